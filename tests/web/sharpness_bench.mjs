// Measures how long after a window grew mid-stage, from 640 x 360 to 1366 x 1024, the pages on the screen are as sharp
// as on a page opened at that size, and the longest frame meanwhile: node tests/web/sharpness_bench.mjs [runs]
// (after scripts/web; SITE=folder for another build, CPU=4 for a page's thread four times slower, like a phone's).
import { Chromium } from './chromium.mjs';
import { inUse, settle, sharpAfterGrowing, watchFrames } from './growing.mjs';
import { Phone } from './phone.mjs';

const SITE = process.env.SITE ?? 'build/web';
const RUNS = Number(process.argv[2] ?? 5);
const SLOWER = Number(process.env.CPU ?? 1);
const FROM = [640, 360, 1];
const TO = [1366, 1024, 1];
const ROOM = 'rm_lvl1';

const browser = new Chromium();
const sideways = await Phone.switchOn(browser, SITE);
await settle(sideways, TO, ROOM);
const reference = await inUse(sideways);
await sideways.switchOff();

const runs = [];
for (let run = 0; run < RUNS; ++run) {
  const phone = await Phone.switchOn(browser, SITE);
  await settle(phone, FROM, ROOM);
  await phone.run(watchFrames, reference);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  await phone.send('Emulation.setCPUThrottlingRate', { rate: SLOWER });
  await phone.resize(...TO);
  const { shown, longestFrame } = await sharpAfterGrowing(phone);
  await phone.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  const missing = await phone.run(({ missing }) => missing);
  runs.push({ shown, longestFrame, missing });
  console.log(`run ${run + 1}: the pages on the screen sharp in ${shown.toFixed(0)} ms, ` +
    `the longest frame meanwhile ${longestFrame.toFixed(0)} ms, ${missing} pages drawn missing`);
  await phone.switchOff();
}
await browser.close();
const sorted = runs.map(({ shown }) => shown).sort((a, b) => a - b);
console.log(`median ${sorted[Math.floor(RUNS / 2)].toFixed(0)} ms, slowest ${sorted.at(-1).toFixed(0)} ms`);
