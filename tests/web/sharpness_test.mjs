// A canvas that grows has the pages in view decoded again for its new size, as sharp as on a page opened at that
// size, and no frame goes without a picture meanwhile. In Chromium, as a phone: node tests/web/sharpness_test.mjs.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';

import { Chromium } from './chromium.mjs';
import { inUse, settle, sharpAfterGrowing, watchFrames } from './growing.mjs';
import { Phone } from './phone.mjs';

const SITE = process.env.SITE ?? 'build/web';

const browser = new Chromium();
after(() => browser.close());

const CASES = [
  { title: 'a phone opened upright and turned sideways', from: [360, 780, 2], to: [780, 360, 2], room: 'rm_intro' },
  { title: 'a window grown in the middle of a stage', from: [640, 360, 1], to: [1366, 1024, 1], room: 'rm_lvl1' },
];

for (const { title, from, to, room } of CASES) {
  test(`${title} is as sharp as one opened at its new size`, async (t) => {
    const grown = await Phone.switchOn(browser, SITE);
    const sideways = await Phone.switchOn(browser, SITE);
    try {
      await settle(sideways, to, room);
      const reference = await inUse(sideways);
      // The screen may show others than the room's at first, such as the title's: all that the other holds compare.
      const held = await sideways.run(({ renderer }) => renderer.textures.texelsOf());
      // Upright, a phone holds the game at its first screen.
      if (from[0] > from[1]) {
        await settle(grown, from, room);
      } else {
        await grown.resize(...from);
        await grown.open();
      }
      await grown.until(({ renderer }) => renderer?.textures.texels > 0);
      await grown.run(watchFrames, { ...held, ...reference });
      await new Promise((resolve) => setTimeout(resolve, 1000));
      const before = await grown.run(({ renderer }) => renderer.textures.texelsOf());

      await grown.resize(...to);
      const turned = Date.now();
      // Those on the screen come first, timed in the page from the moment that the canvas grew.
      const { shown, longestFrame } = await sharpAfterGrowing(grown);
      // The pages in use on both, as sharp on both; the game may have moved on to others meanwhile.
      const common = await grown.until(({ game, renderer }, room, wanted) => {
        const texels = renderer.textures.texelsOf({ inUse: true });
        const pages = Object.keys(texels).filter((page) => page in wanted);
        const same = pages.length > 0 && pages.every((page) => texels[page] === wanted[page]);
        return game.room() === room && same && pages;
      }, room, reference);
      const sum = (counts) => common.reduce((total, page) => total + (counts[page] ?? 0), 0);
      t.diagnostic(`pages ${common}: ${sum(before)} texels before, ${sum(reference)} after, as opened at that size, ` +
        `in ${Date.now() - turned} ms, those on the screen in ${shown.toFixed(0)} ms, ` +
        `the longest frame meanwhile ${longestFrame.toFixed(0)} ms`);
      assert.ok(common.some((page) => before[page] < reference[page]), 'no page in use was decoded again');
      assert.equal(await grown.run(({ missing }) => missing), 0, 'frames drawn with a picture missing');
      assert.deepEqual([...grown.errors, ...sideways.errors], []);
    } finally {
      await grown.switchOff();
      await sideways.switchOff();
    }
  });
}
