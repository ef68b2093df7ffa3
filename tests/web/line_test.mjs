// What build/web/ costs a phone's line, in Chromium: the bytes of a first visit and of one cut short, and the first
// stage's music on a slow line.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';

import { Chromium } from './chromium.mjs';
import { NOTE_FIRST_FRAME, SLOW_LINE, bytesOf, logRequests, noteShown, throttle } from './line.mjs';
import { Phone } from './phone.mjs';
import { REFUSE_OGG, TAP_SPEAKERS } from './refusals.mjs';

/** What a phone may fetch before it shows anything of the game, whatever the server compresses. */
const FIRST_FRAME_BYTES = 800e3;
/** How long the first stage may be silent on the slow line. */
const SILENT_AT_MOST = 10000;

const browser = new Chromium();
after(() => browser.close());

async function onPhone(scripts, body) {
  const phone = await Phone.switchOn(browser);
  try {
    for (const source of scripts) await phone.send('Page.addScriptToEvaluateOnNewDocument', { source });
    await body(phone);
    assert.deepEqual(phone.errors, []);
  } finally {
    await phone.switchOff();
  }
}

const controlled = (phone) => phone.until(() => navigator.serviceWorker.controller !== null);

test('the first frame needs little over a server that compresses nothing, and each file is fetched once', () =>
  onPhone([NOTE_FIRST_FRAME], async (phone) => {
    const log = logRequests(phone);
    await phone.open();
    const drawn = await phone.until(() => window.firstDrawn);
    const early = log.filter(({ at }) => at <= drawn);
    await phone.shot('first-frame');
    assert.ok(bytesOf(early) <= FIRST_FRAME_BYTES, `${bytesOf(early)} bytes before the first frame: ${early.map(({ name }) => name)}`);

    await controlled(phone);
    const names = log.map(({ name }) => name);
    assert.deepEqual(names.filter((name, i) => names.indexOf(name) !== i), [], 'fetched more than once');
  }));

/** The files in the page's storage, as seen from another page of the site, which does not start the game. */
const kept = (phone) =>
  phone.run(async () => {
    const names = [];
    for (const cache of await caches.keys()) {
      for (const request of await (await caches.open(cache)).keys()) names.push(new URL(request.url).pathname.slice(1));
    }
    return names;
  });

test('a first visit cut short keeps what has arrived, and the next fetches only the rest', () =>
  onPhone([], async (phone) => {
    // The line goes dead partway through the fetching ahead, and the player gives up.
    let served = 0;
    phone.admit = () => ++served < 60 || new Promise(() => {});
    await phone.open();
    await phone.until(() => served >= 60);
    await phone.open('privacy.html');
    const before = await phone.until(async () => {
      const names = await kept(phone);
      return names.length >= 25 && names;
    });

    const log = logRequests(phone);
    await phone.open();
    await controlled(phone);
    const again = log.map(({ name }) => name).filter((name) => before.includes(name));
    assert.deepEqual(again, [], 'fetched again');
  }));

for (const [decoder, scripts] of [['browser', [TAP_SPEAKERS]], ['program', [TAP_SPEAKERS, REFUSE_OGG]]]) {
  test(`on a slow line, the first stage's music is heard soon after it is shown, decoded by the ${decoder}`, () =>
    onPhone(scripts, async (phone) => {
      await throttle(phone, SLOW_LINE);
      await phone.open();
      await phone.inRoom('rm_intro');
      // The tap that lets sound start, and then a player who skips the story at once.
      await phone.tap(await phone.onPage(400, 240));
      await phone.run(noteShown, 'rm_tutorial');
      await phone.tapInstance('b_Skip');
      const shown = await phone.until(({ shownAt }) => shownAt);
      await phone.hears(0.01);
      const silent = Date.now() - shown;
      assert.equal(await phone.run(({ speaker }) => speaker.decoder), decoder);
      assert.ok(silent <= SILENT_AT_MOST, `the stage was silent for ${silent} ms`);
      await phone.shot(`slow-line-${decoder}`);
    }));
}
