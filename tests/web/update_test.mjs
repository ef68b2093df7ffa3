// A new build published during a first visit, which is still fetching, changes three of act 3's sheets; then the
// player enters an act-3 stage. The page must see that its build is gone and open the new one by itself, saves and
// all, in each engine that phones run. Needs a display: xvfb-run node tests/web/update_test.mjs.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { fileServer } from '../../tools/web/server.mjs';
import { Chromium } from './chromium.mjs';
import { Firefox } from './firefox.mjs';
import { inPage } from './in_page.mjs';
import { Phone } from './phone.mjs';
import { WebKit } from './webkit.mjs';

const ROOT = process.env.ROOT ?? '.';
const SITE = path.join(ROOT, 'build/web');
const SCREEN = { width: 844, height: 390 };
/** Only there to end a test that would hang. Software drawing is slow, so it is generous. */
const PATIENCE = 180000;
const STAGE = 'rm_Act_3_lvl1';
/** Drawn only in act 3, and refused by the server until the new build is out, so that the visit is still fetching. */
const CHANGED = ['lands_snow_0.png', 'lands_snow_1.png', 'lands_snow_2.png'];
const FONTS = ['league-spartan/LeagueSpartan-Bold.otf', 'cabin/Cabin-Medium.otf'].map(
  (font) => `/usr/share/fonts/opentype/${font}`,
);

const chromium = new Chromium();
after(() => chromium.close());

/** A folder that is removed at exit: one made in a test may be wanted by the next. */
function temporary(prefix) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
  return folder;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
const crc32 = (bytes) => (bytes.reduce((c, byte) => CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8), 0xffffffff) ^ 0xffffffff) >>> 0;

/** The same picture, with a line of text before its end, as a redrawn sheet would differ in its bytes. */
function retouched(png) {
  const body = Buffer.concat([Buffer.from('tEXt'), Buffer.from('Comment\0redrawn')]);
  const chunk = Buffer.alloc(body.length + 8);
  chunk.writeUInt32BE(body.length - 4);
  body.copy(chunk, 4);
  chunk.writeUInt32BE(crc32(body), body.length + 4);
  const end = png.length - 12;
  return Buffer.concat([png.subarray(0, end), chunk, png.subarray(end)]);
}

/** The next build, packed once by the packer of ROOT with its programs. */
let next = null;
function nextBuild() {
  if (next) return next;
  const work = temporary('velthorn-build-');
  fs.cpSync(path.join(ROOT, 'assets'), path.join(work, 'assets'), { recursive: true });
  for (const name of CHANGED) {
    const file = path.join(work, 'assets/sheets', name);
    fs.writeFileSync(file, retouched(fs.readFileSync(file)));
  }
  fs.symlinkSync(path.resolve(ROOT, 'tools'), path.join(work, 'tools'));
  fs.cpSync(path.join(ROOT, 'src/platform/web/page'), path.join(work, 'src/platform/web/page'), { recursive: true });
  next = path.join(work, 'site');
  fs.cpSync(SITE, next, { recursive: true });
  execFileSync('node', ['tools/web/pack.mjs', next, path.resolve(ROOT, 'build/wasm'), ...FONTS], { cwd: work });
  return next;
}

function inChromium(folder) {
  return Phone.switchOn(chromium, folder).then((phone) => ({
    phone,
    run: (action, ...values) => phone.run(action, ...values),
    open: () => phone.open(),
    close: () => phone.switchOff(),
  }));
}

function inEngine(Engine) {
  return async (folder) => {
    const visit = { admit: () => true };
    const server = fileServer(folder, (name, bytes) => visit.admit(name, bytes));
    await once(server.listen(0, '127.0.0.1'), 'listening');
    const browser = await Engine.start(SCREEN);
    return Object.assign(visit, {
      run: (action, ...values) => browser.evaluate(inPage(action, ...values)),
      open: () => browser.open(`http://127.0.0.1:${server.address().port}/`),
      close: async () => {
        await browser.close();
        server.close();
        server.closeAllConnections();
      },
    });
  };
}

/** Asks the page until it answers, and stops at once where it blames the line. */
async function until(visit, question, ...values) {
  for (const deadline = Date.now() + PATIENCE; Date.now() < deadline; await sleep(100)) {
    const answer = await visit.run(question, ...values).catch(() => null);
    const message = await visit
      .run(() => document.body.dataset.curtain === 'message' && document.querySelector('#message').textContent)
      .catch(() => null);
    assert.doesNotMatch(message || '', /connection/, 'the page blamed the connection');
    if (answer) return answer;
  }
  throw new Error(`Gave up waiting for ${question} ${values}`);
}

const inStage = ({ game, loop }, room) => game?.room() === room && loop.steps > 0;

async function updateMidVisit(open) {
  const site = temporary('velthorn-site-');
  fs.cpSync(SITE, site, { recursive: true });
  const newSite = nextBuild();
  const build = (folder) => JSON.parse(fs.readFileSync(path.join(folder, 'files.json'), 'utf8')).cache;
  const visit = await open(site);
  let published = false;
  const admit = (name) => published || !CHANGED.some((changed) => name.endsWith(changed));
  if (visit.phone) visit.phone.admit = admit;
  else visit.admit = admit;
  try {
    await visit.open();
    await until(visit, ({ game }) => game?.room() === 'rm_intro');
    await visit.run(({ saves }) => saves.write('Probe.ini', '[Kept]\nGold=7\n'));
    await visit.run(() => (window.before = true));

    fs.cpSync(newSite, site, { recursive: true });
    published = true;
    // Told what happens, it opens the new build by itself.
    await visit.run(({ game }, room) => game.visit(room), STAGE);
    const told = await until(visit, () => document.body.dataset.curtain === 'message' && document.querySelector('#message h1').textContent);
    assert.match(told, /new version/);
    await visit.phone?.shot('new-version');
    await until(visit, ({ game }) => !window.before && game?.room());
    assert.equal(await visit.run(() => fetch('files.json').then((response) => response.json()).then(({ cache }) => cache)), build(newSite));
    assert.equal(await visit.run(({ saves }) => saves.read('Probe.ini')), '[Kept]\nGold=7\n', 'the saves were kept');

    await until(visit, ({ game }) => game?.room() === 'rm_intro');
    await visit.run(({ game }, room) => game.visit(room), STAGE);
    await until(visit, inStage, STAGE);
  } finally {
    await visit.close();
  }
}

const TITLE = 'a build published during a first visit is taken up at once, with the saves';

describe('updates', { concurrency: true }, () => {
  test(`Chromium: ${TITLE}`, () => updateMidVisit(inChromium));
  describe('on the display', { concurrency: 1 }, () => {
    for (const Engine of [Firefox, WebKit]) test(`${Engine.label}: ${TITLE}`, () => updateMidVisit(inEngine(Engine)));
  });
});
