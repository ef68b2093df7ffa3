// Two tabs of the game over plain http, at a name that is not the machine's own, so that the page is not a secure
// context and has no locks: still only one of them saves. In Chromium, which maps the name to this machine.
import assert from 'node:assert/strict';
import { after, test } from 'node:test';

import { Chromium } from './chromium.mjs';
import { Phone } from './phone.mjs';

const HOST = 'velthorn.test';
const SITE = process.env.SITE ?? 'build/web';

const browser = new Chromium([`--host-resolver-rules=MAP ${HOST} 127.0.0.1`]);
after(() => browser.close());

const saved = (tab) =>
  tab.run(() => Object.fromEntries(Object.entries(localStorage).filter(([key]) => key.startsWith('velthorn/'))));
const told = (tab) => tab.run(({ told }) => (told ?? []).join('\n'));
const started = (tab) => tab.until(({ game, saves }) => game?.room() === 'rm_intro' && saves);
const probe = (tab, text) => tab.run(({ saves }, value) => saves.write('Probe.ini', value), text);

test('over plain http, a second tab is told that it saves nothing, and the first keeps saving', async () => {
  const first = await Phone.switchOn(browser, SITE, HOST);
  const tabs = [first];
  try {
    await first.open();
    await started(first);
    const page = await first.run(() => ({ secure: isSecureContext, locks: 'locks' in navigator }));
    assert.deepEqual(page, { secure: false, locks: false }, 'the page must be insecure for this test');
    assert.equal(await probe(first, '[first]\n'), true);

    const second = await first.anotherTab();
    tabs.push(second);
    await second.open();
    await second.until(({ game }) => game?.notices().some((text) => /another tab/.test(text)));
    await started(second);
    assert.equal(await second.run(({ saves }) => saves.saves()), false);
    assert.equal(await probe(second, '[second]\n'), true, 'a write that is not kept is taken as done');
    assert.match((await saved(second))['velthorn/Probe.ini'], /first/);

    // The first tab gives its lease up as it reloads, and has it again.
    await first.send('Page.bringToFront');
    await first.reload();
    await started(first);
    assert.equal(await first.run(({ saves }) => saves.saves()), true, 'the first tab saves after a reload');
    assert.doesNotMatch(await told(first), /another tab/);
    assert.deepEqual(second.errors, []);

    // Once both are gone, the next tab saves.
    await second.switchOff();
    tabs.pop();
    await first.send('Page.navigate', { url: 'about:blank' });
    const third = await first.anotherTab();
    tabs.push(third);
    await third.open();
    await started(third);
    assert.equal(await third.run(({ saves }) => saves.saves()), true, 'a tab opened after the others saves');
    assert.doesNotMatch(await told(third), /another tab/);
    assert.deepEqual([...first.errors, ...third.errors], []);

    // A tab whose timers the browser slowed past its lease may wake to find it taken: it saves nothing more.
    await third.run(() =>
      localStorage.setItem('velthorn:saves-owner', JSON.stringify({ id: 'a later tab', until: Date.now() + 10000 })),
    );
    assert.equal(await probe(third, '[third]\n'), true);
    assert.doesNotMatch((await saved(third))['velthorn/Probe.ini'], /third/);
    assert.equal(await third.run(({ saves }) => saves.saves()), false);
    await third.until(({ game }) => game?.notices().some((text) => /another tab/.test(text)));
  } finally {
    for (const tab of tabs.reverse()) await tab.switchOff();
  }
});
