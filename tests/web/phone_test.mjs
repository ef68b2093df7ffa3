// Drives build/web/ in Chromium as a touch phone. Screenshots are left in build/web-shots/.
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, test } from 'node:test';

import { Chromium } from './chromium.mjs';
import { Phone } from './phone.mjs';
import { REFUSE_OGG, TAP_SPEAKERS } from './refusals.mjs';
import { watchHero } from './watch.mjs';

const RIGHT_PAD = [216, 424];
const ATTACK_PAD = [584, 424];
const JUMP_PAD = [728, 424];
const RESUME_BUTTON = [400, 115];

const browser = new Chromium();
after(() => browser.close());

function onPhone(name, body, site = undefined) {
  test(name, async () => {
    const phone = await Phone.switchOn(browser, site);
    try {
      await body(phone);
      assert.deepEqual(phone.errors, []);
    } finally {
      await phone.switchOff();
    }
  });
}

async function skipToTutorial(phone) {
  await phone.inRoom('rm_intro');
  await phone.shot('story');
  await phone.tapInstance('b_Skip');
  await phone.inRoom('rm_tutorial');
  await phone.steps(45);
}

/** The steps that the game takes while the screen refreshes twenty times. */
const stepsInAWhile = (phone) =>
  phone.run(async ({ loop }) => {
    const before = loop.steps;
    for (let i = 0; i < 20; ++i) await new Promise(requestAnimationFrame);
    return loop.steps - before;
  });

const onPads = (phone, ...pads) => Promise.all(pads.map((pad) => phone.onPage(...pad)));

onPhone('a first launch leads to play, and its save outlasts a reload', async (phone) => {
  await phone.open();
  await skipToTutorial(phone);
  await phone.until(({ speaker }) => speaker.audible);

  await phone.run(watchHero);
  await phone.press(...(await onPads(phone, RIGHT_PAD, JUMP_PAD)));
  await phone.until(({ seen }) => seen.ran && seen.jumped);
  await Promise.all([phone.shot('jump'), phone.lift()]);

  const backControl = await phone.middleOf('#back');
  for (const pause of [() => phone.tap(backControl), () => phone.run(() => history.back())]) {
    await pause();
    await phone.until(({ game }) => !game.find('Player'));
    await phone.shot('paused');
    await phone.tap(await phone.onPage(...RESUME_BUTTON));
    await phone.until(({ game }) => game.find('Player'));
  }

  await phone.reload();
  await phone.inRoom('rm_menu');
  await phone.shot('menu');

  await phone.tap(await phone.middleOf('#back'));
  await phone.tapInstance('Button_YES');
  await phone.showing('#message');
  await phone.shot('ended');
  await phone.tap(await phone.middleOf('#message button'));
  await phone.inRoom('rm_menu');
});

/** A sound is heard, not merely started, once this much reaches the speakers. */
const AUDIBLE = 0.01;

onPhone('where the browser cannot decode Ogg, the program does, in the story and in a stage', async (phone) => {
  for (const source of [REFUSE_OGG, TAP_SPEAKERS]) await phone.send('Page.addScriptToEvaluateOnNewDocument', { source });
  await phone.open();
  await phone.inRoom('rm_intro');
  await phone.tap(await phone.onPage(400, 240));
  await phone.until(({ speaker }) => speaker.audible);
  await phone.hears(AUDIBLE);
  assert.equal(await phone.run(({ speaker }) => speaker.decoder), 'program');

  await phone.tapInstance('b_Skip');
  await phone.inRoom('rm_tutorial');
  const playing = await phone.run(({ speaker }) => speaker.playing);
  assert.ok(playing.some((path) => /music/.test(path)), `the stage plays ${playing}`);
  await phone.hears(AUDIBLE);
  assert.deepEqual(await phone.run(({ told }) => told ?? []), [], 'no notice, of silence or else');
});

onPhone('both decoders decode every shipped sound to its end', async (phone) => {
  await phone.open();
  await phone.until(({ speaker }) => speaker);
  const { decoded, wrong } = await phone.run(async ({ downloads }) => {
    const { decodeVorbis, loadVorbis } = await import('./vorbis_track.js');
    const [script, wasm] = await Promise.all(['vorbis.js', 'vorbis.wasm'].map((path) => downloads.need(path)));
    const program = await loadVorbis(script, await wasm.arrayBuffer());
    const lengths = JSON.parse(await (await downloads.need('data.json')).text())['sounds/sounds.toml'];
    const found = [];
    let count = 0;
    for (const [, name, seconds] of lengths.matchAll(/^(\w+) = \{ seconds = ([\d.]+)/gm)) {
      const path = `sounds/${name}.ogg`;
      ++count;
      const bytes = async () => (await downloads.need(path)).arrayBuffer();
      const inBrowser = (await new OfflineAudioContext(2, 1, 44100).decodeAudioData(await bytes())).duration;
      const { sampleRate, channels } = decodeVorbis(program, await bytes());
      for (const [decoder, decoded] of [['browser', inBrowser], ['program', channels[0].length / sampleRate]]) {
        if (Math.abs(decoded - seconds) > 0.01) found.push(`${path}: ${decoded} of ${seconds} seconds by the ${decoder}`);
      }
    }
    return { decoded: count, wrong: found };
  });
  assert.deepEqual(wrong, []);
  assert.ok(decoded > 30, `only ${decoded} sounds`);
});

onPhone('after one visit, it can be installed, and starts and plays whole without the network', async (phone) => {
  await phone.open();
  await phone.inRoom('rm_intro');
  await phone.until(() => navigator.serviceWorker.controller !== null);
  // The test's browser profiles are private ones, which cannot install anything.
  const { installabilityErrors } = await phone.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.filter(({ errorId }) => errorId !== 'in-incognito'), []);
  // Each icon is a picture of the size it claims; launchers want these.
  const icons = await phone.run(async () => {
    const { icons } = await (await fetch('manifest.json')).json();
    return Promise.all(icons.map(async ({ src, sizes, purpose = 'any' }) => {
      const { width, height } = await createImageBitmap(await (await fetch(src)).blob());
      return { claimed: `${sizes} ${purpose}`, actual: `${width}x${height}` };
    }));
  });
  for (const { claimed, actual } of icons) assert.equal(claimed.split(' ')[0], actual, claimed);
  const claimed = icons.map((icon) => icon.claimed);
  for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(claimed.includes(wanted), wanted);
  // A home screen that rounds the icon itself shows what is transparent in it as black.
  const seeThrough = await phone.run(async () => {
    const href = document.querySelector('link[rel="apple-touch-icon"]').href;
    const bitmap = await createImageBitmap(await (await fetch(href)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    canvas.drawImage(bitmap, 0, 0);
    return canvas.getImageData(0, 0, bitmap.width, bitmap.height).data.filter((value, i) => i % 4 === 3 && value < 255).length;
  });
  assert.equal(seeThrough, 0, 'see-through pixels in the home-screen icon');
  await phone.goOffline();
  await phone.reload();
  await phone.inRoom('rm_intro');

  const missing = await phone.run(async () => {
    const { files } = await (await fetch('files.json')).json();
    const sizes = await Promise.all(
      Object.entries(files).map(async ([path, { version, packed }]) => {
        const response = await fetch(`${path}${packed ? '.gz' : ''}?v=${version}`);
        return [path, (await response.blob()).size];
      }),
    );
    return sizes.filter(([path, size]) => size !== files[path].bytes).map(([path]) => path);
  });
  assert.deepEqual(missing, [], 'files that are not kept');
  await skipToTutorial(phone);
  await phone.run(watchHero);
  await phone.press(...(await onPads(phone, RIGHT_PAD, JUMP_PAD)));
  await phone.until(({ seen }) => seen.ran && seen.jumped);
  await Promise.all([phone.shot('offline'), phone.lift()]);

  // A page that was never kept: the game's own words, not the browser's error.
  await phone.open('nowhere.html');
  const expression = `document.querySelector('#message h1')?.textContent`;
  const { result } = await phone.send('Runtime.evaluate', { expression });
  assert.equal(result.value, 'The road is blocked');
  await phone.shot('offline-unkept');
});

/** A copy of the site, to be changed by a test. */
const copySite = () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'velthorn-site-'));
  after(() => fs.rmSync(copy, { recursive: true, force: true }));
  fs.cpSync('build/web', copy, { recursive: true });
  return copy;
};
/** A copy of the site with some of its files replaced, and the listing's sizes and versions brought into line. */
function damagedSite(replacements) {
  const site = copySite();
  const listingPath = path.join(site, 'files.json');
  const listing = JSON.parse(fs.readFileSync(listingPath, 'utf8'));
  for (const [name, bytes] of Object.entries(replacements)) {
    fs.writeFileSync(path.join(site, name), bytes);
    listing.files[name].bytes = bytes.length;
    listing.files[name].version = createHash('sha1').update(bytes).digest('hex').slice(0, 10);
  }
  fs.writeFileSync(listingPath, JSON.stringify(listing));
  return site;
}

/** On a site whose damage the page is expected to report, and the console with it. */
async function onDamagedSite(site, body) {
  const phone = await Phone.switchOn(browser, site);
  try {
    await body(phone);
  } finally {
    await phone.switchOff();
  }
}

test('a page of another size than its sheet states stops the game, naming the file', async () => {
  const page = 'sheets/ui_splash_0.png';
  const site = damagedSite({ [page]: fs.readFileSync('build/web/sheets/ui_back_0.png') });
  await onDamagedSite(site, async (phone) => {
    await phone.open();
    let said = '';
    for (const deadline = Date.now() + 20000; !said && Date.now() < deadline; ) {
      said = await phone.run(
        () => document.querySelector('#message').getClientRects().length > 0 && document.querySelector('#message p').textContent,
      );
    }
    assert.match(said, /^sheets\/ui_splash_0\.png: the picture is \d+ x \d+ pixels, but its sheet says \d+ x \d+$/);
  });
});

test('each sound that cannot be played whole is named once, and the game plays on', async () => {
  const click = 'sounds/snd_click.ogg';
  const whole = fs.readFileSync(`build/web/${click}`);
  const text = 'sounds/snd_death_2.ogg';
  const site = damagedSite({ [click]: whole.subarray(0, whole.length / 2), [text]: 'no sound\n'.repeat(1000) });
  await onDamagedSite(site, async (phone) => {
    await phone.send('Page.addScriptToEvaluateOnNewDocument', {
      source: `{ const warn = console.warn; window.warned = []; console.warn = (...all) => { warned.push(all.join(' ')); warn(...all); }; }`,
    });
    await phone.open();
    await skipToTutorial(phone);
    for (let i = 0; i < 3; ++i) await phone.tap(await phone.onPage(400, 100));
    const named = await phone.until((_, paths) => {
      const lines = paths.map((name) => warned.filter((line) => line.startsWith(`${name}: `)));
      return lines.every((found) => found.length > 0) && lines;
    }, [click, text]);
    await phone.steps(30);
    assert.deepEqual(await phone.run(() => warned.length), 2, 'each is named once');
    assert.match(named[0][0], /cut short|cannot be decoded/);
    assert.match(named[1][0], /cannot be decoded/);
    assert.match((await phone.run(({ told }) => told)).join('\n'), /partly silent/);
  });
});

onPhone('a stage whose music has arrived starts, partly silent, where the music decoder never starts', async (phone) => {
  const music = 'sounds/snd_music.ogg';
  phone.admit = (name) => name !== 'vorbis_worker.js';
  await phone.open();
  await phone.inRoom('rm_intro');
  // Music that is already here is waited for as the stage is entered, where music still on its way is not.
  await phone.until(({ downloads }, path) => downloads.has(path), music);
  await phone.tapInstance('b_Skip');
  await phone.inRoom('rm_tutorial');
  await phone.steps(30);
  assert.match((await phone.run(({ told }) => told)).join('\n'), /partly silent/);
});

onPhone('a second tab says that it saves nothing, and leaves the first one its progress', async (phone) => {
  const saved = (tab) =>
    tab.run(() => Object.fromEntries(Object.entries(localStorage).filter(([key]) => key.startsWith('velthorn/'))));
  const notice = (tab) => tab.run(({ told }) => (told ?? []).join('\n'));
  await phone.open();
  await skipToTutorial(phone);
  const progress = await saved(phone);
  assert.notDeepEqual(progress, {}, 'the first tab saves');

  const second = await phone.anotherTab();
  try {
    await second.open();
    // Told before the game began, it is on its first screen.
    await second.until(({ game }) => game?.notices().some((text) => /another tab/.test(text)));
    await second.shot('second-tab');
    await second.inRoom('rm_menu');
    assert.match(await notice(second), /open in another tab, so this one saves nothing/);
    assert.equal(await second.run(({ saves }) => saves.write('Save.ini', '[Collector]\nMaxGold=0\n')), true);
    assert.equal(await second.run(({ saves }) => saves.remove('Setting.ini')), true);
    await second.steps(60);
    assert.deepEqual(await saved(second), progress);
    assert.deepEqual(second.errors, []);
  } finally {
    await second.switchOff();
  }
  assert.doesNotMatch(await notice(phone), /another tab/);
  assert.equal(await phone.run(({ saves }) => saves.write('Probe.ini', '[s]\n')), true, 'the first tab still saves');
});

onPhone('refused storage is reported, and three fingers play on', async (phone) => {
  await phone.send('Page.addScriptToEvaluateOnNewDocument', {
    source: `Object.defineProperty(window, 'localStorage', { get() { throw new DOMException('', 'SecurityError'); } })`,
  });
  await phone.open();
  await skipToTutorial(phone);
  assert.match((await phone.run(({ told }) => told)).join('\n'), /could not save/);
  const [right, jump, attack] = await onPads(phone, RIGHT_PAD, JUMP_PAD, ATTACK_PAD);
  await phone.run(watchHero);
  await phone.press(right, jump);
  await phone.until(({ seen }) => seen.ran && seen.jumped);
  await phone.press(right, jump, attack);
  await phone.until(({ seen }) => seen.struck);
  await phone.shot('no-storage');
});

onPhone('the splash needs little, a room waits for its pictures, and a failed download is retried', async (phone) => {
  let bytesBeforeSplash = 0;
  let release;
  const released = new Promise((resolve) => (release = resolve));
  let reachable = false;
  phone.admit = async (name, bytes) => {
    bytesBeforeSplash += bytes;
    if (name.includes('splash')) await released;
    return reachable || !name.includes('splash');
  };
  await phone.open();
  await phone.until(({ loop }) => loop);
  await stepsInAWhile(phone);
  assert.equal(await stepsInAWhile(phone), 0);
  await phone.showing('#loading');
  await phone.shot('loading');
  assert.ok(bytesBeforeSplash <= 4e6, `${bytesBeforeSplash} bytes before the splash`);

  release();
  await phone.showing('#message');
  await phone.shot('retry');
  reachable = true;
  await phone.tap(await phone.middleOf('#message button'));
  await phone.inRoom('rm_intro');
});

onPhone('the game stands still while upright, hidden or without its WebGL context', async (phone) => {
  await phone.open();
  await phone.inRoom('rm_intro');
  await phone.tap(await phone.onPage(400, 240));
  await phone.until(({ speaker }) => speaker.audible);

  const setHidden = (_, hidden) => {
    Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  };
  const loseContext = (running) => {
    running.loser = document.querySelector('#screen').getContext('webgl').getExtension('WEBGL_lose_context');
    running.loser.loseContext();
  };
  const interruptions = {
    upright: [() => phone.resize(390, 844), () => phone.resize(844, 390)],
    hidden: [() => phone.run(setHidden, true), () => phone.run(setHidden, false)],
    'context-lost': [() => phone.run(loseContext), () => phone.run(({ loser }) => loser.restoreContext())],
  };
  for (const [name, [begin, end]] of Object.entries(interruptions)) {
    await begin();
    await phone.until(({ speaker }) => !speaker.audible);
    assert.equal(await stepsInAWhile(phone), 0, name);
    await phone.shot(name);
    await end();
    await phone.steps(2);
    await phone.until(({ speaker }) => speaker.audible);
  }

  const lit = await phone.run(({ game, renderer }) => {
    const gl = document.querySelector('#screen').getContext('webgl');
    const pixels = new Uint8Array(gl.drawingBufferWidth * gl.drawingBufferHeight * 4);
    renderer.draw(game.mesh());
    gl.readPixels(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
    return pixels.some((value, i) => i % 4 < 3 && value > 0);
  });
  assert.ok(lit, 'nothing is drawn with the restored context');
});

onPhone('the page fits its pace, layout and loudness to any device', async (phone) => {
  phone.admit = (name) => name !== 'files.json' || new Promise(() => {});
  await phone.open();

  for (const hertz of [20, 60, 90, 120, 144]) {
    const steps = await phone.run(async (_, rate) => {
      const pacer = new (await import('./pacer.js')).Pacer();
      return Array.from({ length: rate * 10 }, (_, i) => pacer.stepsAt((i * 1000) / rate + Math.sin(i)));
    }, hertz);
    assert.ok(Math.abs(steps.reduce((sum, count) => sum + count) - 300) <= 1, `pace at ${hertz} Hz`);
    if (hertz % 30 === 0) assert.ok(steps.every((count, i) => count === +(i % (hertz / 30) === 0)), `judder at ${hertz} Hz`);
  }

  for (const [width, height] of [[844, 390], [667, 375], [800, 480], [1280, 800], [1024, 768]]) {
    await phone.resize(width, height);
    await phone.run(async () => {
      for (let i = 0; i < 3; ++i) await new Promise(requestAnimationFrame);
    });
    await phone.until((_, w, h) => {
      const [game, back] = ['#screen', '#back'].map((part) => document.querySelector(part).getBoundingClientRect());
      const inside = [game, back].every((box) => box.left >= 0 && box.top >= 0 && box.right <= w && box.bottom <= h);
      const apart = back.right <= game.left || back.bottom <= game.top;
      return innerWidth === w && inside && apart && (game.width > 0.9 * w || game.height > 0.9 * h);
    }, width, height);
  }

  const peakFor = (level) =>
    phone.run(async (_, gain) => {
      const context = new OfflineAudioContext(1, 44100, 44100);
      const tone = new OscillatorNode(context);
      tone.connect(new GainNode(context, { gain })).connect((await import('./speaker.js')).createLimiter(context));
      tone.start(0.3);
      return (await context.startRendering()).getChannelData(0).reduce((a, b) => Math.max(a, Math.abs(b)));
    }, level);
  assert.ok(Math.abs((await peakFor(0.1)) - 0.28) < 0.01, 'a quiet mix is brought up');
  assert.ok((await peakFor(1)) <= 1, 'a loud mix clips');
});
