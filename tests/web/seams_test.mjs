// The music's loops, heard where the game connects to the speakers, in the engines that play sound here: Chromium
// and WebKit, each with the effects decoded by the browser and by the program. Each time through a track is as long
// as the track, to the frame, and goes on into the next without a gap or a click. Needs a display for WebKit:
// xvfb-run node tests/web/seams_test.mjs.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { once } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';

import { Chromium } from './chromium.mjs';
import { inPage, waitingAtMost } from './in_page.mjs';
import { Phone } from './phone.mjs';
import { REFUSE_OGG } from './refusals.mjs';
import { RECORD_SPEAKERS, measureSeam, playAlone, serveWith } from './sound.mjs';
import { WebKit } from './webkit.mjs';

const SITE = process.env.SITE ?? 'build/web';
/** The shortest track, the boss fight's. */
const TRACK = 'sounds/snd_boss_music.ogg';
const SECONDS = 63.158;
/** Long enough to hear the track begin, go round once and go on a little. */
const RECORDING = SECONDS + 6;
/** Only there to end a test that would hang; recording takes its time, and software drawing is slow. */
const PATIENCE = 240000;
/**
 * Beyond what the limiter makes of the difference between the track and what is heard elsewhere in it: a click,
 * or a gap, is far more.
 */
const SEAM_AT_MOST = 0.004;
/** A gap is silence; the track itself has none this long at its seam. */
const SILENT_AT_MOST_MS = 1;

const until = waitingAtMost(PATIENCE);

/** Chromium's tabs, through phone.mjs, and WebKit, through WebDriver, asked alike. */
const chromium = new Chromium();
after(() => chromium.close());

async function inChromium(scripts, body, site = SITE) {
  const phone = await Phone.switchOn(chromium, site);
  try {
    for (const source of scripts) await phone.send('Page.addScriptToEvaluateOnNewDocument', { source });
    await phone.open();
    await phone.inRoom('rm_intro');
    await phone.tap(await phone.onPage(400, 240));
    await body({ ask: (question, ...values) => phone.run(question, ...values), until: (q, ...v) => phone.until(q, ...v) });
  } finally {
    await phone.switchOff();
  }
}

async function inWebKit(scripts, body) {
  const server = serveWith(SITE, ...scripts);
  await once(server.listen(0, '127.0.0.1'), 'listening');
  const browser = await WebKit.start({ width: 844, height: 390 });
  try {
    await browser.open(`http://127.0.0.1:${server.address().port}/`);
    await until(browser, ({ game }) => game?.room() === 'rm_intro');
    await browser.click(422, 195);
    await body({
      ask: (question, ...values) => browser.evaluate(inPage(question, ...values)),
      until: (question, ...values) => until(browser, question, ...values),
    });
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
  }
}

const ENGINES = { Chromium: inChromium, WebKit: inWebKit };
const DECODERS = { browser: [RECORD_SPEAKERS], program: [RECORD_SPEAKERS, REFUSE_OGG] };

async function loopsSeamlessly(within, scripts, t) {
  await within(scripts, async ({ ask, until: waitFor }) => {
    await waitFor(({ speaker }) => speaker.audible && window.finalNodes.length > 0);
    await ask(playAlone, TRACK, SECONDS, RECORDING);
    await waitFor(() => Boolean(window.recorded));
    const seam = await ask(measureSeam, TRACK);
    t.diagnostic(JSON.stringify(seam));
    assert.equal(seam.error, undefined);
    assert.equal(seam.period, seam.length, `the loop went round in ${seam.period} frames, not ${seam.length}`);
    assert.ok(seam.silentMs <= SILENT_AT_MOST_MS, `${seam.silentMs.toFixed(1)} ms of silence at the seam`);
    assert.ok(seam.worst <= Math.max(SEAM_AT_MOST, 2 * seam.usual), `the seam is ${seam.worst} off the track`);
  });
}

// All at once: each is recorded as the speakers play it, which takes its time however busy the machine.
test('the music loops seamlessly', { concurrency: true }, async (t) => {
  const cases = Object.entries(ENGINES).flatMap(([engine, within]) =>
    Object.entries(DECODERS).map(([decoder, scripts]) =>
      t.test(`in ${engine}, with the effects decoded by the ${decoder}`, (tt) => loopsSeamlessly(within, scripts, tt)),
    ),
  );
  await Promise.all(cases);
});

/** Run in a page before its own scripts: what the page warns of is kept in `warned`. */
const NOTE_WARNINGS = `{
  window.warned = [];
  const warn = console.warn;
  console.warn = (...values) => warned.push(values.join(' ')) && warn(...values);
}`;

test('a track that breaks off while it plays is named, once', async () => {
  // The site with the track damaged a few seconds in, its size unchanged and its version its own, so that it arrives
  // and starts.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'velthorn-damaged-'));
  try {
    fs.cpSync(fs.realpathSync(SITE), site, { recursive: true });
    const file = `${site}/${TRACK}`;
    const bytes = fs.readFileSync(file);
    bytes.fill(0, Math.floor(bytes.length * 0.1), Math.floor(bytes.length * 0.2));
    fs.writeFileSync(file, bytes);
    // Listed as this build's, so that the page takes it as the track it asked for.
    const listingPath = `${site}/files.json`;
    const listing = JSON.parse(fs.readFileSync(listingPath));
    listing.files[TRACK].version = createHash('sha1').update(bytes).digest('hex').slice(0, 10);
    fs.writeFileSync(listingPath, JSON.stringify(listing));
    await inChromium([NOTE_WARNINGS], async ({ ask, until: waitFor }) => {
      await waitFor(({ speaker }) => speaker.audible);
      await ask(({ speaker }, track, seconds) => {
        for (let voice = 0; voice < 256; ++voice) speaker.stop(voice);
        speaker.play(1000, track, true, 1, seconds);
      }, TRACK, SECONDS);
      const warned = await waitFor((_, track) => warned.some((text) => text.includes(track)) && warned, TRACK);
      // Long enough for a second naming to have come, were there one.
      await ask(({ loop }) => loop.steps).then((from) => waitFor(({ loop }, goal) => loop.steps >= goal, from + 90));
      const named = (await ask(() => warned)).filter((text) => text.includes(TRACK));
      assert.equal(named.length, 1, named.join('\n'));
      assert.match(named[0], /cannot be decoded|breaks off/, warned.join('\n'));
      assert.deepEqual(await ask(({ told }) => told), ['Some of the sounds cannot be played, so the game is partly silent.']);
    }, site);
  } finally {
    fs.rmSync(site, { recursive: true, force: true });
  }
});
