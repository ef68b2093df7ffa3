// Measures what visits cost a phone, in Chromium: node tests/web/line_bench.mjs [ROOT] [--whole]
// ROOT is a checkout with the phone version built (build/web and build/wasm), by default this one. --whole also
// times the whole copy on the slow line, which takes minutes.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

import { Chromium } from './chromium.mjs';
import { NOTE_FIRST_FRAME, SLOW_LINE, bytesOf, logRequests, nextBuild, noteShown, throttle } from './line.mjs';
import { Phone } from './phone.mjs';
import { REFUSE_OGG, TAP_SPEAKERS } from './refusals.mjs';

const args = process.argv.slice(2);
const root = args.find((arg) => !arg.startsWith('--')) ?? '.';
const whole = args.includes('--whole');
const browser = new Chromium();
const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
const seconds = (ms) => `${(ms / 1000).toFixed(1)} s`;
/** How long the player watches the story before skipping it. */
const WATCHING = 15000;

/** A copy of the site that a test may replace with its next build. */
const site = fs.mkdtempSync(path.join(os.tmpdir(), 'velthorn-site-'));
fs.cpSync(path.join(root, 'build/web'), site, { recursive: true });

async function withPhone(body, scripts = []) {
  const phone = await Phone.switchOn(browser, site);
  try {
    for (const source of [NOTE_FIRST_FRAME, ...scripts]) await phone.send('Page.addScriptToEvaluateOnNewDocument', { source });
    return await body(phone);
  } finally {
    await phone.switchOff();
  }
}

/** Waits for the whole copy to be kept, which on the slow line takes minutes. */
async function controlled(phone) {
  for (const deadline = Date.now() + 900000; Date.now() < deadline; await sleep(500)) {
    if (await phone.run(() => navigator.serviceWorker.controller !== null)) return;
  }
  throw new Error('The whole copy was never kept');
}

async function firstVisit() {
  await withPhone(async (phone) => {
    const log = logRequests(phone);
    await phone.open();
    const drawn = await phone.until(() => window.firstDrawn);
    await controlled(phone);
    await sleep(1000);
    const before = log.filter(({ at }) => at <= drawn);
    console.log(`before the first frame: ${before.length} files, ${megabytes(bytesOf(before))}`);
    const counts = {};
    for (const { name } of log) counts[name] = (counts[name] ?? 0) + 1;
    const again = Object.entries(counts).filter(([, count]) => count > 1);
    const extra = again.reduce((sum, [name, count]) => sum + (count - 1) * log.find((entry) => entry.name === name).bytes, 0);
    console.log(`first visit: ${log.length} requests, ${megabytes(bytesOf(log))}; fetched more than once: ${again.length} files, ${megabytes(extra)} more`);
    console.log(`  ${again.map(([name, count]) => `${name} x${count}`).join(', ')}`);

    const next = nextBuild(root, (page) => fs.appendFileSync(path.join(page, 'style.css'), '\n#message { letter-spacing: 0.01em; }\n'));
    fs.rmSync(site, { recursive: true });
    fs.cpSync(next, site, { recursive: true });
    log.length = 0;
    await phone.run(async () => (await navigator.serviceWorker.getRegistration()).update());
    await phone.until(async () => (await caches.keys()).length === 1 && (await navigator.serviceWorker.getRegistration()).active && !(await navigator.serviceWorker.getRegistration()).installing && !(await navigator.serviceWorker.getRegistration()).waiting);
    await sleep(2000);
    console.log(`update that changes style.css: ${log.length} requests, ${megabytes(bytesOf(log))}: ${log.map(({ name }) => name).slice(0, 8).join(', ')}${log.length > 8 ? ', ...' : ''}`);
  });
}

async function slowVisit(refused) {
  await withPhone(async (phone) => {
    await throttle(phone, SLOW_LINE);
    const log = logRequests(phone);
    const start = Date.now();
    await phone.open();
    const drawn = await phone.until(() => window.firstDrawn);
    const label = refused ? 'with the game\'s decoder' : 'with the browser\'s decoder';
    await phone.inRoom('rm_intro');
    await phone.tap(await phone.onPage(400, 240));
    await phone.run(noteShown, 'rm_tutorial', 'sounds/snd_music.ogg');
    await sleep(WATCHING);
    await phone.tapInstance('b_Skip');
    const { at: stage } = await phone.until(({ shown }) => shown);
    await phone.hears(0.01);
    const heard = Date.now();
    console.log(`slow line, ${label}, the story watched for ${seconds(WATCHING)}: first frame at ${seconds(drawn - start)}, the stage at ${seconds(stage - start)}, its music heard ${seconds(heard - stage)} later`);
    if (!whole || refused) return;
    await controlled(phone);
    console.log(`slow line: the whole copy kept at ${seconds(Date.now() - start)}, ${megabytes(bytesOf(log))} fetched`);
  }, [TAP_SPEAKERS, ...(refused ? [REFUSE_OGG] : [])]);
}

async function cutShort() {
  await withPhone(async (phone) => {
    await throttle(phone, SLOW_LINE);
    const log = logRequests(phone);
    await phone.open();
    await sleep(20000);
    await phone.send('Page.navigate', { url: 'about:blank' });
    const first = bytesOf(log);
    log.length = 0;
    await throttle(phone);
    await phone.open();
    await controlled(phone);
    console.log(`a first visit cut short after 20 s on the slow line fetched ${megabytes(first)}; the next, ${megabytes(bytesOf(log))}`);
  });
}

try {
  await firstVisit();
  fs.rmSync(site, { recursive: true });
  fs.cpSync(path.join(root, 'build/web'), site, { recursive: true });
  await slowVisit(false);
  await slowVisit(true);
  await cutShort();
} finally {
  await browser.close();
  fs.rmSync(site, { recursive: true, force: true });
}
