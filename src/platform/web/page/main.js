import { Controls } from './controls.js';
import { Downloads } from './downloads.js';
import { Loop } from './loop.js';
import { Outside } from './outside.js';
import { Renderer } from './renderer.js';
import { claimSaves, createSaves } from './saves.js';
import { Speaker } from './speaker.js';
import { View } from './view.js';

const PROGRAM = ['velthorn.js', 'velthorn.wasm', 'data.json'];

/** The parts at work, for the browser test and the console: `(await import('./main.js')).running`. */
export const running = {};

const view = new View(() => running.loop?.redraw());
/** What the page has to tell the player, the game shows as its own notices, where each screen has room. */
const early = [];
function notify(text) {
  (running.told ??= []).push(text);
  if (running.game) running.game.notify(text);
  else early.push(text);
}
/** Milliseconds that the player has to read why the game starts again. */
const MOVING_ON = 4000;

/** Once a new version is served in place of this one, the page opens it: the saves stay where they are. */
function openNewVersion() {
  if (running.movedOn) return;
  running.movedOn = true;
  setTimeout(() => location.reload(), MOVING_ON);
  view
    .ask(
      'A new version of the game',
      'It came out while you played, and opens now. Your progress is kept as the game last saved it.',
      'Play on',
    )
    .then(() => location.reload());
}

const downloads = new Downloads(
  (answered) =>
    answered
      ? view.ask('The road is blocked', 'Part of the game could not be had from its server. Try again in a moment.', 'Try again')
      : view.ask('The road is blocked', 'Part of the game did not arrive. Check your connection and try again.', 'Try again'),
  openNewVersion,
);

function once(action) {
  let done = false;
  return () => {
    if (!done) action();
    done = true;
  };
}

async function loadGame(speaker) {
  const owns = claimSaves();
  await downloads.open();
  const meter = setInterval(() => view.showProgress(downloads.progress(PROGRAM)), 100);
  // On a slow line, the splash is then ready as soon as the program is.
  for (const path of downloads.first) downloads.need(path);
  const [script, wasm, data] = await Promise.all(PROGRAM.map((path) => downloads.need(path)));
  clearInterval(meter);
  view.showProgress(1);

  const { default: instantiate } = await import(URL.createObjectURL(new Blob([script], { type: 'text/javascript' })));
  const { Game } = await instantiate({ wasmBinary: await wasm.arrayBuffer(), locateFile: (name) => name });
  running.saves = createSaves(notify, await owns);
  const game = new Game(JSON.parse(await data.text()), running.saves, speaker, new Outside(notify));
  // Until it starts, the game keeps them for its first screen.
  for (const text of early.splice(0)) game.notify(text);
  running.game = game;
  return game;
}

/**
 * The tab's icon and the home screen's. A browser fetches them as soon as it sees them, some both, so they are
 * named only once the first frame is up rather than delay it; until then the page's icon is an empty one, which
 * keeps the browser from asking for one of its own. The tab's is fetched by the page and handed over as it came:
 * fetched by the browser, it could be asked for again by the page and its worker before that one had arrived.
 */
async function nameIcons() {
  const icon = await fetch('icon-96.png')
    .then((response) => (response.ok ? response.blob() : null))
    .catch(() => null);
  if (icon) document.querySelector('link[rel="icon"]').href = URL.createObjectURL(icon);
  document.head.append(Object.assign(document.createElement('link'), { rel: 'apple-touch-icon', href: 'icon-touch.png' }));
}

/** Once all is here, a service worker keeps it for play without the network; installing it fetches little. */
async function keepForOffline() {
  await downloads.handOver();
  // Only secure pages may have one, and a refusal leaves the game as it is.
  navigator.serviceWorker?.register('service_worker.js').catch(() => {});
}

function check(game) {
  if (game.error()) throw new Error(game.error());
}

async function main() {
  const toldOfSilence = once(() => notify('Some of the sounds cannot be played, so the game is partly silent.'));
  const speaker = new Speaker(downloads, (path, problem) => {
    console.warn(`${path}: ${problem}`);
    toldOfSilence();
  });
  for (const type of ['pointerup', 'touchend', 'keydown']) addEventListener(type, () => speaker.unlock());

  const game = await loadGame(speaker);
  check(game);
  const renderer = new Renderer(view.canvas, downloads, game.pages());
  // Not before the splash is up, which they would delay.
  const onDrawn = once(async () => {
    await nameIcons();
    speaker.loadEffects();
    await downloads.fetchAhead();
    await keepForOffline();
  });
  const loop = new Loop({ game, renderer, speaker, view, onDrawn, controls: new Controls(game, view) });
  Object.assign(running, { downloads, game, renderer, speaker, loop });

  for (;;) {
    await loop.play();
    check(game);
    await view.ask('Farewell, hero', 'The kingdom will wait for you.', 'Play again');
  }
}

addEventListener('unhandledrejection', async ({ reason }) => {
  await view.ask('The game has stopped', reason?.message ?? String(reason), 'Reload');
  location.reload();
});

main();
