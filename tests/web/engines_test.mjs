// Boots build/web/ and plays it in Firefox and in WebKit, which with Chromium are the engines that phones run.
// They need a display: xvfb-run node tests/web/engines_test.mjs. Screenshots are left in build/web-shots/.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { once } from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import { test } from 'node:test';

import { fileServer } from '../../tools/web/server.mjs';
import { Firefox } from './firefox.mjs';
import { inPage, waitingAtMost } from './in_page.mjs';
import { NOTE_FIRST_FRAME } from './line.mjs';
import { REFUSE_OGG, TAP_SPEAKERS } from './refusals.mjs';
import { watchHero } from './watch.mjs';
import { WebKit } from './webkit.mjs';

const SITE = process.env.SITE ?? 'build/web';
const SHOTS = 'build/web-shots';
const SCREEN = { width: 844, height: 390 };
/** Only there to end a test that would hang. Software drawing is slow, so it is generous. */
const PATIENCE = 180000;

const until = waitingAtMost(PATIENCE);

/** Lets the game take this many more steps: a room fades in over its first ones. */
async function steps(browser, count) {
  const goal = (await browser.evaluate(inPage(({ loop }) => loop.steps))) + count;
  await until(browser, ({ loop }, least) => loop.steps >= least, goal);
}

/** Something audible on its way to the speakers (TAP_SPEAKERS). */
const loudEnough = () =>
  heard.some((tap) => {
    const samples = new Float32Array(tap.fftSize);
    tap.getFloatTimeDomainData(samples);
    return samples.some((sample) => Math.abs(sample) > 0.01);
  });

/** Where an instance of the game is drawn, on the page. */
async function onPage(browser, type) {
  return until(browser, ({ game }, name) => {
    const found = game.find(name);
    const box = document.querySelector('#screen').getBoundingClientRect();
    return found && { x: box.x + (box.width * found.screenX) / 800, y: box.y + (box.height * found.screenY) / 480 };
  }, type);
}

/** Run in the page before its own scripts: what goes wrong there is kept in `troubles`. */
const NOTE_TROUBLES = `{
  window.troubles = [];
  addEventListener('error', ({ message }) => troubles.push(message));
  addEventListener('unhandledrejection', ({ reason }) => troubles.push(String(reason)));
}`;

const sha1 = (text) => createHash('sha1').update(text).digest('hex');

/**
 * The site, with these scripts run in its page before the game's own; WebDriver has no other way to do it. The
 * listing is told the page's new size and digest, and the service worker the listing's, or it would refuse to keep it.
 */
function serve(...scripts) {
  const files = fileServer(SITE).listeners('request')[0];
  const page = fs.readFileSync(`${SITE}/index.html`, 'utf8');
  const patched = page.replace('<script', `${scripts.map((script) => `<script>${script}</script>`).join('')}<script`);
  const listing = JSON.parse(fs.readFileSync(`${SITE}/files.json`, 'utf8'));
  listing.digests['index.html'] = [Buffer.byteLength(patched), sha1(patched)];
  const list = JSON.stringify(listing);
  const worker = fs
    .readFileSync(`${SITE}/service_worker.js`, 'utf8')
    .replace(/const LISTING = \[.*\];/, `const LISTING = [${Buffer.byteLength(list)}, '${sha1(list)}'];`);
  const answers = { '/': ['text/html; charset=utf-8', patched], '/index.html': ['text/html; charset=utf-8', patched],
    '/files.json': ['application/json', list], '/service_worker.js': ['text/javascript', worker] };
  return http.createServer((request, response) => {
    const name = new URL(request.url, 'http://localhost').pathname;
    if (!answers[name]) return files(request, response);
    const [type, body] = answers[name];
    response.writeHead(200, { 'Content-Type': type }).end(body);
  });
}

function stop(server) {
  if (!server.listening) return;
  server.close();
  server.closeAllConnections();
}

const WAYS = {
  '': 'with its sounds',
  'no-ogg': 'with its sounds decoded by the program',
  offline: 'offline after one visit, which fetched little before the first frame',
};

/** What a phone may fetch before it shows anything of the game, whatever the server compresses. */
const FIRST_FRAME_BYTES = 800e3;

/** The files that the server is asked for, with the sizes that the game's own have, and when. */
function logRequests(server) {
  const log = [];
  server.on('request', (request) => {
    const name = new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html';
    const bytes = fs.statSync(`${SITE}/${name}`, { throwIfNoEntry: false })?.size ?? 0;
    log.push({ name, bytes, at: Date.now() });
  });
  return log;
}

/** Little is fetched before the first frame, whatever the server compresses. */
function checkFirstFrame(log, drawn, t) {
  const early = log.filter(({ at }) => at <= drawn);
  const bytes = early.reduce((sum, entry) => sum + entry.bytes, 0);
  t.diagnostic(`${bytes} bytes in ${early.length} files before the first frame`);
  assert.ok(bytes <= FIRST_FRAME_BYTES, `${bytes} bytes before the first frame: ${early.map(({ name }) => name)}`);
}

/**
 * A first visit, up to the whole copy kept, fetches no file twice. WebKit as driven here keeps no HTTP cache at
 * all, for the page or its worker, so what the browser itself loaded for the page (the page, its style, modules,
 * pictures and font) has to be fetched again to be kept; nothing that the game fetched is.
 */
function checkFetchedOnce(Engine, log, t) {
  const names = log.map(({ name }) => name);
  const twice = names.filter((name, i) => names.indexOf(name) !== i);
  t.diagnostic(`${log.length} requests; fetched again: ${twice.join(', ') || 'none'}`);
  const { own = [] } = Engine === WebKit ? JSON.parse(fs.readFileSync(`${SITE}/files.json`, 'utf8')) : {};
  assert.deepEqual(twice.filter((name) => !own.includes(name)), [], 'fetched more than once');
}

async function playIn(Engine, way, t) {
  const refused = way === 'no-ogg';
  const server = serve(NOTE_TROUBLES, TAP_SPEAKERS, NOTE_FIRST_FRAME, ...(refused ? [REFUSE_OGG] : []));
  const log = logRequests(server);
  await once(server.listen(0, '127.0.0.1'), 'listening');
  let browser = null;
  const prefix = `${SHOTS}/${[Engine.label.toLowerCase(), way].filter(Boolean).join('-')}`;
  const shot = (name) => browser.screenshot(`${prefix}-${name}.png`);
  fs.mkdirSync(SHOTS, { recursive: true });
  try {
    browser = await Engine.start(SCREEN);
    const address = `http://127.0.0.1:${server.address().port}/`;
    await browser.open(address);
    await until(browser, ({ game }) => game?.room() === 'rm_intro');
    if (way === 'offline') {
      checkFirstFrame(log, await until(browser, () => window.firstDrawn), t);
      await until(browser, () => navigator.serviceWorker.controller !== null);
      checkFetchedOnce(Engine, log, t);
      stop(server);
      await browser.open(address);
      await until(browser, ({ game }) => game?.room() === 'rm_intro');
    }
    await steps(browser, 60);
    const skip = await onPage(browser, 'b_Skip');
    await shot('story');
    // The tap that skips the story is also the one that lets sound start.
    await browser.click(skip.x, skip.y);
    await until(browser, ({ game }) => game.room() === 'rm_tutorial');
    await until(browser, ({ speaker }) => speaker.playing.some((path) => /music/.test(path)));
    const decoder = await browser.evaluate(inPage(({ speaker }) => speaker.decoder));
    t.diagnostic(`the ${decoder}'s decoder`);
    if (refused) assert.equal(decoder, 'program');
    if (Engine.speaks) await until(browser, loudEnough);
    await steps(browser, 60);

    await browser.evaluate(inPage(watchHero));
    await browser.holdKeys('d', ' ');
    await until(browser, ({ seen }) => seen.ran && seen.jumped);
    await shot('play');
    await browser.releaseKeys('d', ' ');

    // The pages come from workers, which are let go once idle, and what they give is drawn: most of a stage is lit.
    const pictures = await until(browser, ({ game, renderer }) => {
      const { fromWorkers, alive } = renderer.textures.pictures;
      if (alive > 0) return null;
      const gl = document.querySelector('#screen').getContext('webgl');
      const pixels = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
      renderer.draw(game.mesh());
      gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      let lit = 0;
      for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] > 48) ++lit;
      return { fromWorkers, lit: lit / (pixels.length / 4) };
    });
    assert.ok(pictures.fromWorkers > 0, 'no page was decoded in a worker');
    assert.ok(pictures.lit > 0.5, `only ${(pictures.lit * 100).toFixed(0)}% of the stage is lit`);

    const outcome = await browser.evaluate(inPage(({ told }) => ({
      troubles,
      told: told ?? [],
      message: document.body.dataset.curtain === 'message' ? document.querySelector('#message p').textContent : '',
    })));
    assert.deepEqual(outcome, { troubles: [], told: [], message: '' });
  } finally {
    await browser?.close();
    stop(server);
  }
}

for (const way of Object.keys(WAYS)) {
  for (const Engine of [Firefox, WebKit]) {
    test(`${Engine.label} boots and plays, ${WAYS[way]}`, async (t) => playIn(Engine, way, t));
  }
}
