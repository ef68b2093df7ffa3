// Forty room changes in WebKit, each to a room with music of its own: the music is heard in every one, and the page
// process's memory stays within bounds and levels off, with the effects decoded by the browser and by the program,
// in two browsers side by side. Then the same entries in Firefox, which has no sound card here, where the music is
// seen decoded and handed to the speakers back to back. Linux only, since it reads the processes' own figures;
// needs a display: xvfb-run node tests/web/entries_test.mjs.
import assert from 'node:assert/strict';
import { once } from 'node:events';
import fs from 'node:fs';
import { test } from 'node:test';

import { Firefox } from './firefox.mjs';
import { inPage, waitingAtMost } from './in_page.mjs';
import { REFUSE_OGG, TAP_SPEAKERS } from './refusals.mjs';
import { serveWith } from './sound.mjs';
import { WebKit } from './webkit.mjs';

const SITE = process.env.SITE ?? 'build/web';
/** Each with music of its own, so that every entry begins a track. */
const ROOMS = ['rm_lvl1', 'rm_Act_2_lvl1', 'rm_Act_3_lvl1', 'rm_lvl_Boss'];
const ENTRIES = 40;
/** Only there to end a test that would hang. Software drawing is slow, and the machine may be busy. */
const PATIENCE = 120000;
/** WebKit's page process, over the entries. */
const MOST_MEMORY = 800 * 2 ** 20;
/** Seconds of a track decoded at any time: a few, not the track. */
const MOST_HELD = 8;

const until = waitingAtMost(PATIENCE);

/**
 * The resident memory of the largest of a process's descendants that runs pages, in bytes: now, and the most it
 * has held.
 */
function pageMemory(root) {
  const all = fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).flatMap((pid) => {
    try {
      const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
      const field = (name) => status.match(new RegExp(`^${name}:\\s*(.*)$`, 'm'))?.[1];
      return [{ pid: +pid, parent: +field('PPid'), name: field('Name'), rss: parseInt(field('VmRSS')) * 1024,
        peak: parseInt(field('VmHWM')) * 1024 }];
    } catch {
      return [];
    }
  });
  const ours = new Set([root]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const { pid, parent } of all) if (ours.has(parent) && !ours.has(pid)) grew = ours.add(pid);
  }
  const pages = all.filter(({ pid, name }) => ours.has(pid) && /^WebKitWebProces$/.test(name));
  return pages.sort((a, b) => b.rss - a.rss)[0] ?? { rss: 0, peak: 0 };
}

/** Something audible on its way to the speakers (TAP_SPEAKERS). */
const loudEnough = () =>
  heard.some((tap) => {
    const samples = new Float32Array(tap.fftSize);
    tap.getFloatTimeDomainData(samples);
    return samples.some((sample) => Math.abs(sample) > 0.01);
  });

/**
 * Run in the page before its own scripts: `scheduled` gets, for each voice's gain, the frames at which its buffers
 * are started on the clock, and their lengths. Effects start at once, music at a time of its own.
 */
const NOTE_SCHEDULE = `{
  const connect = AudioBufferSourceNode.prototype.connect;
  const start = AudioBufferSourceNode.prototype.start;
  window.scheduled = new Map();
  AudioBufferSourceNode.prototype.connect = function (target, ...rest) {
    this.output = target;
    return connect.call(this, target, ...rest);
  };
  AudioBufferSourceNode.prototype.start = function (when = 0, ...rest) {
    if (when > 0) {
      if (!scheduled.has(this.output)) scheduled.set(this.output, []);
      scheduled.get(this.output).push({ at: when * this.context.sampleRate, frames: this.buffer.length });
    }
    return start.call(this, when, ...rest);
  };
}`;

/**
 * Run in the page: the largest gap or overlap, in frames, between buffers played one after the other by a voice, and
 * how many followed another.
 */
const worstJoin = () => {
  const joins = [...scheduled.values()].flatMap((pieces) =>
    pieces.slice(1).map((piece, i) => Math.abs(piece.at - (pieces[i].at + pieces[i].frames))));
  return { worst: Math.max(0, ...joins), count: joins.length };
};

const musicOf = ({ speaker }) => speaker.playing.filter((path) => /music/.test(path));

async function enterAll(Engine, scripts, t) {
  const server = serveWith(SITE, ...scripts);
  await once(server.listen(0, '127.0.0.1'), 'listening');
  const browser = await Engine.start({ width: 844, height: 390 });
  const memory = [];
  const silent = [];
  const joins = [];
  try {
    await browser.open(`http://127.0.0.1:${server.address().port}/`);
    await until(browser, ({ game }) => game?.room() === 'rm_intro');
    await browser.click(422, 195);
    for (let entry = 0; entry < ENTRIES; ++entry) {
      const room = ROOMS[entry % ROOMS.length];
      await browser.evaluate(inPage(({ game }, name) => game.visit(name), room));
      await until(browser, ({ game, loop, speaker }, name) =>
        game.room() === name && loop.steps > 0 && speaker.ready && speaker.playing.some((path) => /music/.test(path)), room);
      // A second in, what was playing before is long over.
      const goal = (await browser.evaluate(inPage(({ loop }) => loop.steps))) + 30;
      await until(browser, ({ loop }, least) => loop.steps >= least, goal);
      // Heard in WebKit; in Firefox, which cannot play it, decoded and handed to the speakers.
      const heard = Engine.speaks
        ? await until(browser, loudEnough).catch(() => false)
        : await until(browser, ({ speaker }) => speaker.tracks > 0 && speaker.music.held > 1).catch(() => false);
      if (!heard) silent.push(`${entry}: ${room}, ${await browser.evaluate(inPage(musicOf))}`);
      const { held } = await browser.evaluate(inPage(({ speaker }) => speaker.music ?? { held: null }));
      if (Engine === WebKit) memory.push(pageMemory(browser.pid));
      else joins.push(await browser.evaluate(`Promise.resolve((${worstJoin})())`));
      assert.ok(held === null || held <= MOST_HELD, `${held} s of music held decoded`);
    }
    // A stage begun again goes on with its music, which is not decoded again.
    const room = ROOMS[(ENTRIES - 1) % ROOMS.length];
    const { opened } = await browser.evaluate(inPage(({ speaker }) => speaker.music));
    await browser.evaluate(inPage(({ game }, name) => game.visit(name), room));
    const goal = (await browser.evaluate(inPage(({ loop }) => loop.steps))) + 30;
    await until(browser, ({ loop, game }, least, name) => game.room() === name && loop.steps >= least, goal, room);
    const again = await browser.evaluate(inPage(({ speaker }) => ({ ...speaker.music, playing: speaker.playing })));
    assert.equal(again.opened, opened, 'the music was decoded again for the stage begun again');
    assert.ok(again.playing.some((path) => /music/.test(path)), `playing ${again.playing} in the stage begun again`);
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
  }
  t.diagnostic(`silent in ${silent.length} of ${ENTRIES} entries${silent.length ? `: ${silent.join('; ')}` : ''}`);
  if (memory.length) {
    const mb = memory.map(({ rss }) => Math.round(rss / 2 ** 20));
    t.diagnostic(`page process after each entry, MB: ${mb.join(' ')}; at its peak ${Math.round(memory.at(-1).peak / 2 ** 20)}`);
  }
  assert.deepEqual(silent, [], 'silent entries');
  // Handed to the speakers back to back, to the frame.
  if (joins.length) {
    const { worst, count } = joins.at(-1);
    t.diagnostic(`${count} buffers followed another, at most ${worst} frames apart`);
    assert.ok(count >= ENTRIES, `only ${count} buffers followed another`);
    assert.ok(worst < 1e-6, `buffers ${worst} frames apart`);
  }
  if (memory.length) {
    const peak = Math.max(...memory.map((entry) => entry.peak));
    assert.ok(peak < MOST_MEMORY, `the page process reached ${Math.round(peak / 2 ** 20)} MB`);
    // Levelled off: the last ten entries hold no more than the ten after the first ten, give or take a stage's pages.
    const average = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
    const rss = memory.map((entry) => entry.rss);
    const [early, late] = [average(rss.slice(10, 20)), average(rss.slice(-10))];
    assert.ok(late <= early + 60 * 2 ** 20, `the page process grew from ${Math.round(early / 2 ** 20)} to ${Math.round(late / 2 ** 20)} MB`);
  }
}

test('WebKit plays the music of every room entered, within bounded memory, with either decoder', { concurrency: true }, async (t) => {
  await Promise.all([
    t.test('the effects decoded by the browser', (tt) => enterAll(WebKit, [TAP_SPEAKERS], tt)),
    t.test('the effects decoded by the program', (tt) => enterAll(WebKit, [TAP_SPEAKERS, REFUSE_OGG], tt)),
  ]);
});

test('Firefox decodes and hands on the music of every room entered, back to back', (t) =>
  enterAll(Firefox, [TAP_SPEAKERS, NOTE_SCHEDULE], t));
