// Across room changes in Firefox, the music of the rooms left is let go, and that of the rooms entered is decoded a
// few seconds at a time, never whole. Firefox has no sound card here, so its sound
// stays held all along, as any browser's is while the game waits. Needs a display: xvfb-run node
// tests/web/memory_test.mjs.
import assert from 'node:assert/strict';
import { once } from 'node:events';
import { test } from 'node:test';

import { fileServer } from '../../tools/web/server.mjs';
import { Firefox } from './firefox.mjs';
import { inPage, waitingAtMost } from './in_page.mjs';

const SITE = process.env.SITE ?? 'build/web';
/** Each with music of its own. */
const ROOMS = ['rm_lvl1', 'rm_Act_2_lvl1', 'rm_Act_3_lvl1', 'rm_lvl_Boss'];
/** Only there to end a test that would hang. */
const PATIENCE = 120000;

/**
 * Run in the page before its own scripts: `decoded` keeps a weak reference to every sound that the browser decoded,
 * track or not, and `streamed` to every media element given a file to play, which the game no longer uses.
 */
const WATCH_DECODING = `{
  const decode = BaseAudioContext.prototype.decodeAudioData;
  window.decoded = [];
  BaseAudioContext.prototype.decodeAudioData = async function (...values) {
    const buffer = await decode.apply(this, values);
    decoded.push({ buffer: new WeakRef(buffer), seconds: buffer.duration });
    return buffer;
  };
  const source = Object.getOwnPropertyDescriptor(HTMLMediaElement.prototype, 'src');
  window.streamed = [];
  Object.defineProperty(HTMLMediaElement.prototype, 'src', { ...source, set(url) {
    streamed.push(new WeakRef(this));
    source.set.call(this, url);
  } });
}`;

/** The longest effect lasts a few seconds; the shortest track, some twenty. */
const TRACK_SECONDS = 15;

const until = waitingAtMost(PATIENCE);

/** A page cannot ask for a collection, but garbage enough brings one on, and the cycle collector after it. */
const collectGarbage = async () => {
  for (let i = 0; i < 48; ++i) {
    new Uint8Array(16 << 20).fill(1);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
};

test('Firefox lets go of the music of the rooms left', async () => {
  const html = (await import('node:fs')).readFileSync(`${SITE}/index.html`, 'utf8');
  const files = fileServer(SITE).listeners('request')[0];
  const page = html.replace('<script', `<script>${WATCH_DECODING}</script><script`);
  const server = (await import('node:http')).createServer((request, response) =>
    ['/', '/index.html'].includes(request.url)
      ? response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(page)
      : files(request, response),
  );
  await once(server.listen(0, '127.0.0.1'), 'listening');
  const browser = await Firefox.start({ width: 844, height: 390 });
  try {
    await browser.open(`http://127.0.0.1:${server.address().port}/`);
    await until(browser, ({ game }) => game?.room() === 'rm_intro');
    // A touch lets the sound start, or would, with a sound card.
    await browser.click(422, 195);
    for (const room of ROOMS) {
      await browser.evaluate(inPage(({ game }, name) => game.visit(name), room));
      await until(browser, ({ game, speaker, loop }, name) => {
        const playing = speaker.playing.filter((path) => /music/.test(path));
        return game.room() === name && playing.length > 0 && loop.steps > 0 && speaker.ready;
      }, room);
    }
    // Music and narration are the large files.
    const { audible, playing } = await browser.evaluate(inPage(({ speaker, downloads }) => ({
      audible: speaker.audible, playing: speaker.playing.filter((path) => downloads.size(path) > 150000),
    })));
    assert.equal(audible, false, 'this test needs the sound held');

    // Weak references hold on till the end of a task, so the count comes in a later one.
    await browser.evaluate(`(${collectGarbage})()`);
    const whole = await browser.evaluate(`Promise.resolve(
      decoded.filter(({ buffer, seconds }) => seconds > ${TRACK_SECONDS} && buffer.deref()).length +
      streamed.filter((element) => element.deref()?.hasAttribute('src')).length)`);
    assert.equal(whole, 0, 'tracks decoded whole or streamed by a media element');
    // Each track playing is open in the program's decoder, with a few seconds of it decoded; no other is.
    const { tracks, music } = await browser.evaluate(inPage(({ speaker }) => ({ tracks: speaker.tracks, music: speaker.music })));
    assert.equal(tracks, playing.length, `tracks open, with ${playing} playing`);
    assert.ok(music.held > 0 && music.held < TRACK_SECONDS, `${music.held} s of a track decoded`);
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
  }
});
