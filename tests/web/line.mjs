// What a visit costs a phone: the bytes it fetches and when, on a real line or a slow one.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

/** A slow 4G line, as DevTools calls it, on a phone whose CPU is four times slower than a desktop's. */
export const SLOW_LINE = { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8, cpu: 4 };

/** Run in the page before its own scripts: the time of the first frame drawn, in `firstDrawn`. */
export const NOTE_FIRST_FRAME = `{
  const drawArrays = WebGLRenderingContext.prototype.drawArrays;
  WebGLRenderingContext.prototype.drawArrays = function (...args) {
    window.firstDrawn ??= performance.timeOrigin + performance.now();
    return drawArrays.apply(this, args);
  };
}`;

/**
 * Run in the page with its `running` parts: notes in `running.shown` when the room of this name first showed a
 * frame, and whether the file named had arrived by then.
 */
export function noteShown(running, room, file) {
  const { downloads, game, renderer } = running;
  renderer.draw = (mesh) => {
    if (game.room() === room) running.shown ??= { at: Date.now(), arrived: downloads.has(file) };
    Object.getPrototypeOf(renderer).draw.call(renderer, mesh);
  };
}

/** Slows the phone's line and CPU to these, or back to full speed without them. */
export async function throttle(phone, line = null) {
  await phone.send('Network.enable');
  await phone.send('Network.emulateNetworkConditions', {
    offline: false,
    latency: line?.latency ?? 0,
    downloadThroughput: line?.downloadThroughput ?? -1,
    uploadThroughput: line?.uploadThroughput ?? -1,
  });
  await phone.send('Emulation.setCPUThrottlingRate', { rate: line?.cpu ?? 1 });
}

/** Notes every file that the phone's server is asked for, with its size and when. */
export function logRequests(phone) {
  const log = [];
  phone.admit = (name, bytes) => log.push({ name, bytes, at: Date.now() });
  return log;
}

export const bytesOf = (log) => log.reduce((sum, { bytes }) => sum + bytes, 0);

const FONTS = ['league-spartan/LeagueSpartan-Bold.otf', 'cabin/Cabin-Medium.otf'].map(
  (font) => `/usr/share/fonts/opentype/${font}`,
);

/**
 * The next build of the site built in `root`: its page's files as `change` leaves them (it is given their folder),
 * packed by its own packer with its own programs. Gives the new site's folder, which is removed at exit.
 */
export function nextBuild(root, change) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'velthorn-build-'));
  process.on('exit', () => fs.rmSync(work, { recursive: true, force: true }));
  for (const folder of ['assets', 'tools']) fs.symlinkSync(path.resolve(root, folder), path.join(work, folder));
  fs.cpSync(path.join(root, 'src/platform/web/page'), path.join(work, 'src/platform/web/page'), { recursive: true });
  change(path.join(work, 'src/platform/web/page'));
  const site = path.join(work, 'site');
  fs.cpSync(path.join(root, 'build/web'), site, { recursive: true });
  execFileSync('node', ['tools/web/pack.mjs', site, path.resolve(root, 'build/wasm'), ...FONTS], { cwd: work });
  return site;
}
