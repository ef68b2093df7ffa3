// What a visit fetches, in each engine that phones run, counted by the server: an update that changes one file, and
// a first visit cut short and then resumed. Needs a display: xvfb-run node tests/web/visits_test.mjs.
import assert from 'node:assert/strict';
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
import { nextBuild } from './line.mjs';
import { Phone } from './phone.mjs';
import { WebKit } from './webkit.mjs';

const SITE = 'build/web';
const SCREEN = { width: 844, height: 390 };
/** Only there to end a test that would hang. Software drawing is slow, so it is generous. */
const PATIENCE = 180000;
/** Where the line drops on a first visit: past the first frame, in the middle of the fetching ahead. */
const CUT_AFTER = 3e6;

const chromium = new Chromium();
after(() => chromium.close());

/** A copy of the site, to be changed by a test. */
function copySite() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'velthorn-site-'));
  after(() => fs.rmSync(copy, { recursive: true, force: true }));
  fs.cpSync(SITE, copy, { recursive: true });
  return copy;
}

/**
 * One way of visiting the site in `folder`: `admit` is asked about each request that reaches its server, as
 * fileServer does, and `run` calls a function in the page with its `running` parts.
 */
async function inChromium(folder) {
  const phone = await Phone.switchOn(chromium, folder);
  const visit = {
    admit: () => true,
    run: (action, ...values) => phone.run(action, ...values),
    open: () => phone.open(),
    leave: () => phone.send('Page.navigate', { url: 'about:blank' }),
    close: () => phone.switchOff(),
  };
  phone.admit = (name, bytes) => visit.admit(name, bytes);
  return visit;
}

function inEngine(Engine) {
  return async (folder) => {
    const visit = { admit: () => true };
    const server = fileServer(folder, (name, bytes) => visit.admit(name, bytes));
    await once(server.listen(0, '127.0.0.1'), 'listening');
    const browser = await Engine.start(SCREEN);
    const address = `http://127.0.0.1:${server.address().port}/`;
    return Object.assign(visit, {
      run: (action, ...values) => browser.evaluate(inPage(action, ...values)),
      open: () => browser.open(address),
      leave: () => browser.open('about:blank'),
      close: async () => {
        await browser.close();
        server.close();
        server.closeAllConnections();
      },
    });
  };
}

async function until(visit, question, ...values) {
  for (const deadline = Date.now() + PATIENCE; Date.now() < deadline; await sleep(100)) {
    const answer = await visit.run(question, ...values);
    if (answer) return answer;
  }
  throw new Error(`Gave up waiting for ${question} ${values}`);
}

const controlled = (visit) => until(visit, () => navigator.serviceWorker.controller !== null);

/** The next build, which changes a small file; packed once, for every engine. */
let next = null;
const nextSite = () =>
  (next ??= nextBuild('.', (page) => fs.appendFileSync(path.join(page, 'style.css'), '#message { letter-spacing: 1px; }\n')));

/** Waits for the service worker that a check for an update finds, and gives how it ends. */
const checkForUpdate = (visit) =>
  visit.run(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const found = new Promise((resolve) => registration.addEventListener('updatefound', resolve, { once: true }));
    await registration.update();
    await found;
    const worker = registration.installing;
    await new Promise((resolve) => {
      worker.onstatechange = () => ['activated', 'redundant'].includes(worker.state) && resolve();
    });
    return worker.state;
  });

async function updateFetchesWhatChanged(open, t) {
  const site = copySite();
  const visit = await open(site);
  try {
    await visit.open();
    await until(visit, ({ game }) => game?.room() === 'rm_intro');
    await controlled(visit);
    const cacheOf = () => visit.run(async () => (await (await fetch('files.json')).json()).cache);
    const old = await cacheOf();

    fs.cpSync(nextSite(), site, { recursive: true });
    const fetched = new Set();
    let bytes = 0;
    visit.admit = (name) => fetched.add(name) && name !== 'style.css';
    assert.equal(await checkForUpdate(visit), 'redundant');
    assert.equal(await cacheOf(), old, 'the copy in use after a broken update');
    assert.ok((await visit.run(() => caches.keys())).includes(old), 'the old copy is kept');

    visit.admit = (name, size) => {
      fetched.add(name);
      bytes += size;
      return true;
    };
    assert.equal(await checkForUpdate(visit), 'activated');
    t.diagnostic(`the update, once the file could be had: ${bytes} bytes`);
    assert.deepEqual([...fetched].sort(), ['files.json', 'service_worker.js', 'style.css'], 'fetched for the update');
    const [now] = await visit.run(() => caches.keys());
    assert.notEqual(now, old);
    await visit.open();
    await until(visit, ({ game }) => game?.room() === 'rm_intro');
    assert.equal(await cacheOf(), now);
    assert.equal(await visit.run(() => getComputedStyle(document.querySelector('#message')).letterSpacing), '1px');
  } finally {
    await visit.close();
  }
}

/** The files in the game's storage at the address the page is at. */
const kept = async () => {
  const names = [];
  for (const name of await caches.keys()) {
    for (const request of await (await caches.open(name)).keys()) names.push(new URL(request.url).pathname.slice(1));
  }
  return names;
};

async function cutShortThenResumed(open, t) {
  const visit = await open(SITE);
  try {
    // The line drops in the middle of a file, answers nothing more, and the player gives up.
    let sent = 0;
    let cut;
    const dropped = new Promise((resolve) => (cut = resolve));
    visit.admit = (name, bytes) => {
      if (sent >= CUT_AFTER) return new Promise(() => {});
      sent += bytes;
      if (sent < CUT_AFTER) return true;
      cut(name);
      return { dropAfter: bytes - (sent - CUT_AFTER) };
    };
    await visit.open();
    const broken = await dropped;
    await sleep(500);
    // The listing is asked for on every visit, which is how a new build is found.
    const before = (await visit.run(kept)).filter((name) => name !== 'files.json');
    await visit.leave();
    assert.ok(before.length >= 25, `${before.length} files kept`);
    assert.ok(!before.includes(broken), `${broken}, cut short, was kept`);

    const fetched = [];
    let bytes = 0;
    visit.admit = (name, size) => {
      fetched.push(name);
      bytes += size;
      return true;
    };
    await visit.open();
    await controlled(visit);
    t.diagnostic(`${before.length} files kept when the line dropped; then ${fetched.length} fetched, ${bytes} bytes`);
    assert.deepEqual(fetched.filter((name) => before.includes(name)), [], 'fetched again');
    assert.ok(fetched.includes(broken), `${broken}, cut short, was not fetched whole`);
  } finally {
    await visit.close();
  }
}

/** What a visit online may fetch when nothing has changed: the browser still asks for the worker, to compare. */
const UNCHANGED_BYTES = 10e3;

async function unchangedVisitFetchesLittle(open, t) {
  const visit = await open(SITE);
  try {
    await visit.open();
    await until(visit, ({ game }) => game?.room() === 'rm_intro');
    await controlled(visit);
    await visit.leave();

    const log = [];
    visit.admit = (name, bytes) => log.push({ name, bytes });
    await visit.open();
    await until(visit, ({ game }) => game?.room() === 'rm_intro');
    // The browser looks for a new worker soon after the page has loaded; then it has all it asks for.
    for (const deadline = Date.now() + 30000; !log.some(({ name }) => name === 'service_worker.js'); await sleep(100)) {
      assert.ok(Date.now() < deadline, 'the browser never checked for a new build');
    }
    await sleep(2000);
    const bytes = log.reduce((sum, entry) => sum + entry.bytes, 0);
    t.diagnostic(`a visit with nothing changed: ${bytes} bytes, ${log.map(({ name }) => name).join(', ')}`);
    assert.ok(bytes < UNCHANGED_BYTES, `${bytes} bytes fetched: ${log.map(({ name, bytes: size }) => `${name} ${size}`)}`);
  } finally {
    await visit.close();
  }
}

const CHECKS = {
  'a visit online with nothing changed fetches little': unchangedVisitFetchesLittle,
  'an update fetches only what changed, and takes over only once that has arrived whole': updateFetchesWhatChanged,
  'a first visit cut short keeps what arrived whole, and the next fetches only the rest': cutShortThenResumed,
};

// Chromium draws off screen, so alongside the others, which take turns on the display.
describe('visits', { concurrency: true }, () => {
  for (const [title, check] of Object.entries(CHECKS)) test(`Chromium: ${title}`, (t) => check(inChromium, t));
  describe('on the display', { concurrency: 1 }, () => {
    for (const Engine of [Firefox, WebKit]) {
      for (const [title, check] of Object.entries(CHECKS)) {
        test(`${Engine.label}: ${title}`, (t) => check(inEngine(Engine), t));
      }
    }
  });
});
