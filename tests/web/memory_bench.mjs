// Measures the memory of the page's process over a session of the menu, the village, a stage of each act and a boss
// arena, in WebKit and Firefox: xvfb-run node tests/web/memory_bench.mjs [SITE [ENGINE,...]] (after scripts/web).
// Linux only, since it reads the processes' own figures.
import { once } from 'node:events';
import fs from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';

import { fileServer } from '../../tools/web/server.mjs';
import { Firefox } from './firefox.mjs';
import { WebKit } from './webkit.mjs';

const SITE = process.argv[2] ?? 'build/web';
const ROOMS = ['rm_menu', 'rm_area', 'rm_lvl1', 'rm_Act_2_lvl1', 'rm_Act_3_lvl1', 'rm_lvl_Boss'];
/** Of play in each room, after it has come in: ten seconds. */
const STEPS = 300;
/** The process that runs a page: WebKit's, and Firefox's, with and without a process for each site. */
const PAGE_PROCESS = /^(WebKitWebProces|Isolated Web Co|Web Content)$/;
const MB = 2 ** 20;

function processes() {
  return fs
    .readdirSync('/proc')
    .filter((name) => /^\d+$/.test(name))
    .flatMap((pid) => {
      try {
        const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
        const field = (name) => status.match(new RegExp(`^${name}:\\s*(.*)$`, 'm'))?.[1];
        return [{ pid: +pid, parent: +field('PPid'), name: field('Name'), rss: parseInt(field('VmRSS')) * 1024,
          peak: parseInt(field('VmHWM')) * 1024 }];
      } catch {
        return [];
      }
    });
}

/**
 * Where a process's memory lies, from its mappings: the C library's heap (where a software GL keeps its textures),
 * anonymous mappings (the script heap, the program's memory, decoded pictures) and mapped files (libraries, fonts).
 */
function kinds(pid) {
  const sums = { heap: 0, anonymous: 0, files: 0 };
  let kind = null;
  try {
    for (const line of fs.readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
      const mapping = line.match(/^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/);
      if (mapping) kind = mapping[1] === '[heap]' ? 'heap' : /^(\[anon|$)/.test(mapping[1]) ? 'anonymous' : 'files';
      const rss = line.match(/^Rss:\s+(\d+) kB/);
      if (rss && kind) sums[kind] += rss[1] * 1024;
    }
  } catch {
    return {};
  }
  return sums;
}

/** The largest page process among this one's descendants. */
function pageProcess() {
  const all = processes();
  const ours = new Set([process.pid]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const { pid, parent } of all) if (ours.has(parent) && !ours.has(pid)) grew = ours.add(pid);
  }
  return all.filter(({ pid, name }) => ours.has(pid) && PAGE_PROCESS.test(name)).sort((a, b) => b.rss - a.rss)[0];
}

const inPage = (action, ...values) =>
  `import('./main.js').then(({ running }) => (${action})(running, ...${JSON.stringify(values)}))`;

async function until(browser, question, ...values) {
  for (;;) {
    const answer = await browser.evaluate(inPage(question, ...values));
    if (answer) return answer;
    await sleep(200);
  }
}

async function play(browser, steps) {
  const goal = (await browser.evaluate(inPage(({ loop }) => loop.steps))) + steps;
  await until(browser, ({ loop }, least) => loop.steps >= least, goal);
}

/** What the page itself keeps: texels on the GPU, where it says, and the decoded tracks it holds. */
const kept = () =>
  inPage(({ renderer, speaker }) => ({ texels: renderer.textures.texels ?? null, tracks: speaker.tracks ?? null }));

async function session(Engine) {
  const server = fileServer(SITE);
  await once(server.listen(0, '127.0.0.1'), 'listening');
  const browser = await Engine.start({ width: 844, height: 390 });
  const rows = [];
  try {
    await browser.open(`http://127.0.0.1:${server.address().port}/`);
    await until(browser, ({ game }) => game?.room() === 'rm_intro');
    await play(browser, 60);
    const screen = () => document.querySelector('#screen').getBoundingClientRect().toJSON();
    const box = await browser.evaluate(inPage(screen));
    // A touch lets the sound start.
    await browser.click(box.x + box.width / 2, box.y + box.height / 2);
    await play(browser, 30);
    for (const room of ['rm_intro', ...ROOMS]) {
      if (room !== 'rm_intro') await browser.evaluate(inPage(({ game }, name) => game.visit(name), room));
      await until(browser, ({ game, speaker }, name) => game.room() === name && speaker.ready, room);
      await play(browser, STEPS);
      const page = pageProcess();
      rows.push({ room, ...(await browser.evaluate(kept())), ...page, ...kinds(page.pid) });
    }
    // A page cannot ask for a collection, but garbage enough brings one on; Firefox's cycle collector follows. Not in
    // WebKit, whose peak the garbage itself would raise.
    if (Engine !== Firefox) return rows;
    await browser.evaluate(`(async () => {
      for (let i = 0; i < 64; ++i) {
        new Uint8Array(16 << 20).fill(1);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    })()`);
    await sleep(5000);
    rows.push({ room: 'after a collection', ...(await browser.evaluate(kept())), ...pageProcess() });
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
  }
  return rows;
}

const figure = (bytes) => (bytes === null ? '-' : `${(bytes / MB).toFixed(0)} MB`);
const ENGINES = { WebKit, Firefox };
for (const Engine of (process.argv[3]?.split(',') ?? Object.keys(ENGINES)).map((name) => ENGINES[name])) {
  const rows = await session(Engine);
  console.log(`\n${Engine.label}, ${SITE}`);
  console.table(rows.map(({ room, texels, tracks, rss, peak, heap, anonymous, files }) => ({
    room, 'textures kept': texels === null ? '-' : figure(texels * 4), 'tracks held': tracks ?? '-',
    'process now': figure(rss), 'process peak': figure(peak),
    'C heap': figure(heap ?? null), anonymous: figure(anonymous ?? null), files: figure(files ?? null),
  })));
  const played = rows.slice(0, ROOMS.length + 1);
  const growth = (played.at(-1).rss - played[0].rss) / ROOMS.length;
  console.log(`grew ${figure(growth)} a room on average, peak ${figure(Math.max(...played.map((row) => row.peak)))}`);
}
