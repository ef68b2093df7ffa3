// What build/web/ costs a phone's line, in Chromium: the bytes of a first visit, and the first stage's music on a
// slow line.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import { Chromium } from './chromium.mjs';
import { NOTE_FIRST_FRAME, SLOW_LINE, bytesOf, logRequests, noteShown, throttle } from './line.mjs';
import { Phone } from './phone.mjs';
import { REFUSE_OGG, TAP_SPEAKERS } from './refusals.mjs';

/** What a phone may fetch before it shows anything of the game, whatever the server compresses. */
const FIRST_FRAME_BYTES = 800e3;
/** How long the first stage may be silent on the slow line. */
const SILENT_AT_MOST = 10000;
/** How long a new player watches the story. */
const WATCHING = 15000;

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

test('the first frame needs little over a server that compresses nothing, and each file is fetched once', (t) =>
  onPhone([NOTE_FIRST_FRAME], async (phone) => {
    const log = logRequests(phone);
    await phone.open();
    const drawn = await phone.until(() => window.firstDrawn);
    const early = log.filter(({ at }) => at <= drawn);
    await phone.shot('first-frame');
    t.diagnostic(`${bytesOf(early)} bytes in ${early.length} files before the first frame`);
    assert.ok(bytesOf(early) <= FIRST_FRAME_BYTES, `${bytesOf(early)} bytes before the first frame: ${early.map(({ name }) => name)}`);

    await controlled(phone);
    const names = log.map(({ name }) => name);
    assert.deepEqual(names.filter((name, i) => names.indexOf(name) !== i), [], 'fetched more than once');
  }));

for (const [decoder, scripts] of [['browser', [TAP_SPEAKERS]], ['program', [TAP_SPEAKERS, REFUSE_OGG]]]) {
  for (const watching of [WATCHING, 0]) {
    const player = watching ? 'watched for a while' : 'skipped at once';
    test(`on a slow line, the first stage's music is heard soon after it is shown, the story ${player}, the effects decoded by the ${decoder}`, (t) =>
      onPhone(scripts, async (phone) => {
        await throttle(phone, SLOW_LINE);
        await phone.open();
        await phone.inRoom('rm_intro');
        // The tap that lets sound start, and a player who watches some of the story before skipping it, or none.
        await phone.tap(await phone.onPage(400, 240));
        await phone.run(noteShown, 'rm_tutorial', 'sounds/snd_music.ogg');
        if (watching) await sleep(watching);
        await phone.tapInstance('b_Skip');
        const shown = await phone.until(({ shown }) => shown);
        await phone.hears(0.01);
        const silent = Date.now() - shown.at;
        t.diagnostic(`silent for ${silent} ms once shown; the music ${shown.arrived ? 'had' : 'had not'} arrived`);
        assert.equal(await phone.run(({ speaker }) => speaker.decoder), decoder);
        // Right behind the stage's pictures, ahead of what a story skipped would have needed.
        assert.ok(shown.arrived, 'the music had not arrived when the stage was shown');
        assert.ok(silent <= SILENT_AT_MOST, `the stage was silent for ${silent} ms`);
        await phone.shot(`slow-line-${decoder}-${watching ? 'watched' : 'skipped'}`);
      }));
  }
}
