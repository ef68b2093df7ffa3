// A stage left for another app or tab comes back paused, in each engine that phones run, and a menu as it was.
// Needs a display: xvfb-run node tests/web/away_test.mjs. Screenshots are left in build/web-shots/.
import assert from 'node:assert/strict';
import { once } from 'node:events';
import { after, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { fileServer } from '../../tools/web/server.mjs';
import { Chromium } from './chromium.mjs';
import { Firefox } from './firefox.mjs';
import { Phone } from './phone.mjs';
import { WebKit } from './webkit.mjs';

const SITE = process.env.SITE ?? 'build/web';
const SHOTS = 'build/web-shots';
const SCREEN = { width: 844, height: 390 };
/** Only there to end a test that would hang. Software drawing is slow, so it is generous. */
const PATIENCE = 180000;
const QUIT_BUTTON = [400, 364];

/** As on an iPhone, or installed: the page cannot go full screen, and leaving gives it no back action. */
const NO_FULL_SCREEN = `{
  Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });
  delete Element.prototype.requestFullscreen;
}`;

const chromium = new Chromium();
after(() => chromium.close());

/** One way of speaking to a page: `run` calls a function in it with its `running` parts, as Phone.run does. */
async function inChromium(scripts) {
  const phone = await Phone.switchOn(chromium, SITE);
  for (const source of scripts) await phone.send('Page.addScriptToEvaluateOnNewDocument', { source });
  await phone.open();
  return {
    run: (action, ...values) => phone.run(action, ...values),
    tap: async (x, y) => phone.tap(await phone.onPage(x, y)),
    leave: () => phone.leave(),
    comeBack: () => phone.comeBack(),
    shot: (name) => phone.shot(name),
    close: () => phone.switchOff(),
  };
}

function inEngine(Engine) {
  return async () => {
    const server = fileServer(SITE);
    await once(server.listen(0, '127.0.0.1'), 'listening');
    const browser = await Engine.start(SCREEN);
    await browser.open(`http://127.0.0.1:${server.address().port}/`);
    const run = (action, ...values) =>
      browser.evaluate(`import('./main.js').then(({ running }) => (${action})(running, ...${JSON.stringify(values)}))`);
    return {
      run,
      tap: async (x, y) => {
        const box = await run(() => document.querySelector('#screen').getBoundingClientRect().toJSON());
        await browser.click(box.x + (box.width * x) / 800, box.y + (box.height * y) / 480);
      },
      leave: () => browser.leave(),
      comeBack: () => browser.comeBack(),
      shot: (name) => browser.screenshot(`${SHOTS}/${name}.png`),
      close: async () => {
        await browser.close();
        server.close();
        server.closeAllConnections();
      },
    };
  };
}

async function until(page, question, ...values) {
  for (const deadline = Date.now() + PATIENCE; Date.now() < deadline; await sleep(50)) {
    const answer = await page.run(question, ...values);
    if (answer) return answer;
  }
  // What the page shows then, to tell a page stuck on its way from one that is merely slow.
  const seen = await page
    .run(({ game, loop }) => ({ room: game?.room() ?? null, steps: loop?.steps ?? null, text: document.body.innerText }))
    .catch((error) => error.message);
  throw new Error(`Gave up waiting for ${question} ${values}; the page: ${JSON.stringify(seen)}`);
}

async function steps(page, count) {
  const goal = (await page.run(({ loop }) => loop.steps)) + count;
  await until(page, ({ loop }, least) => loop.steps >= least, goal);
}

async function awayAndBack(page) {
  await page.leave();
  await until(page, () => document.hidden);
  await page.comeBack();
  await until(page, () => !document.hidden);
  // Enough for the fade of the pause menu, and for the hero to have moved on had it not opened.
  await steps(page, 15);
}

/** The pause menu takes the hero out of play; nothing else in the tutorial does. */
const paused = (page) => page.run(({ game }) => game.find('Player') === null);

async function comesBackPaused(open, name) {
  const page = await open();
  const shot = (what) => page.shot(`away-${name.toLowerCase().replaceAll(' ', '-')}-${what}`);
  try {
    await until(page, ({ game }) => game?.room() === 'rm_intro');
    await steps(page, 60);
    const skip = await until(page, ({ game }) => game.find('b_Skip'));
    await page.tap(skip.screenX, skip.screenY);
    await until(page, ({ game }) => game.room() === 'rm_tutorial');
    await steps(page, 60);
    assert.equal(await paused(page), false, 'paused before leaving');

    await awayAndBack(page);
    await shot('stage');
    assert.equal(await paused(page), true, 'the stage came back playing');
    // A second time, the open menu stays open rather than closing as a toggle would.
    await awayAndBack(page);
    assert.equal(await paused(page), true, 'the pause menu closed');

    await page.tap(...QUIT_BUTTON);
    await until(page, ({ game }) => game.room() === 'rm_menu');
    await steps(page, 30);
    await awayAndBack(page);
    await shot('menu');
    // Going back there would have asked whether to leave the game.
    const menu = await page.run(({ game }) => ({ room: game.room(), asked: game.find('Button_YES') !== null }));
    assert.deepEqual(menu, { room: 'rm_menu', asked: false });
  } finally {
    await page.close();
  }
}

const TITLE = 'a stage comes back paused, and a menu as it was';

// Chromium draws off screen, so alongside the others. They take turns, since Firefox takes a page that another
// window covers for hidden, as it is.
describe('coming back', { concurrency: true }, () => {
  test(`Chromium: ${TITLE}`, () => comesBackPaused(() => inChromium([]), 'Chromium'));
  test(`Chromium without the Fullscreen API: ${TITLE}`, () =>
    comesBackPaused(() => inChromium([NO_FULL_SCREEN]), 'Chromium without full screen'));
  describe('on the display', { concurrency: 1 }, () => {
    for (const Engine of [Firefox, WebKit]) {
      test(`${Engine.label}: ${TITLE}`, () => comesBackPaused(inEngine(Engine), Engine.label));
    }
  });
});
