import { SCREEN } from './layout.js';

const BACK = 8;
/** Opens the pause menu in a stage, and unlike going back neither closes it nor does anything elsewhere. */
const PAUSE = 76;
const KEYS = {
  Escape: BACK, Backspace: BACK, Space: 32, PageUp: 33, PageDown: 34,
  Numpad0: 96, Numpad1: 97, Numpad2: 98, Numpad3: 99,
};
const GUARD = 'playing';

const keyCode = ({ code, key }) => KEYS[code] ?? (/^[a-z]$/i.test(key) ? key.toUpperCase().charCodeAt(0) : null);
const clamp = (value, size) => Math.min(Math.max(value, 0), size - 1);

/** Passes fingers, the mouse, keys and every way of going back on to the game. */
export class Controls {
  #game;
  #view;
  #fingers = new Set();
  #pauseDue = false;

  constructor(game, view) {
    this.#game = game;
    this.#view = view;
    this.#listenToPointers();
    this.#listenToKeys();
    this.#listenForBack();
    this.#listenForLeaving();
    addEventListener('blur', () => this.releaseAll());
  }

  releaseAll() {
    this.#fingers.clear();
    this.#game.releaseAll();
  }

  /** To be called before each step of the game. */
  beforeStep() {
    if (!this.#pauseDue) return;
    this.#pauseDue = false;
    this.#game.keyDown(PAUSE);
    this.#game.keyUp(PAUSE);
  }

  #pressBack() {
    if (this.#view.covered) return;
    this.#game.keyDown(BACK);
    this.#game.keyUp(BACK);
  }

  /** A thumb that slips into the margin still holds the pad at that edge. */
  #touch({ pointerId, clientX, clientY }) {
    const box = this.#view.canvas.getBoundingClientRect();
    const x = ((clientX - box.left) / box.width) * SCREEN.width;
    const y = ((clientY - box.top) / box.height) * SCREEN.height;
    this.#game.touch(pointerId | 0, clamp(x, SCREEN.width), clamp(y, SCREEN.height));
  }

  #listenToPointers() {
    addEventListener('pointerdown', (event) => {
      if (event.button !== 0 || this.#view.covered || event.target.closest('button')) return;
      this.#fingers.add(event.pointerId);
      this.#touch(event);
    });
    addEventListener('pointermove', (event) => this.#fingers.has(event.pointerId) && this.#touch(event));
    for (const type of ['pointerup', 'pointercancel']) {
      addEventListener(type, ({ pointerId }) => this.#fingers.delete(pointerId) && this.#game.lift(pointerId | 0));
    }
    // Some phones zoom or magnify whatever the style sheet says. Buttons need the default for their click.
    const refuse = (event) => event.cancelable && !event.target.closest?.('button') && event.preventDefault();
    addEventListener('touchstart', refuse, { passive: false });
    addEventListener('contextmenu', (event) => event.preventDefault());
  }

  #listenToKeys() {
    addEventListener('keydown', (event) => {
      const code = keyCode(event);
      if (!code || event.ctrlKey || event.metaKey || event.altKey || this.#view.covered) return;
      event.preventDefault();
      this.#game.keyDown(code);
    });
    addEventListener('keyup', (event) => keyCode(event) && this.#game.keyUp(keyCode(event)));
  }

  #listenForBack() {
    // Not a click, which never comes while another finger is down.
    this.#view.backControl.addEventListener('pointerdown', () => this.#pressBack());

    // One extra history entry catches the browser's back action. Browsers honour it only after a gesture.
    for (const type of ['pointerup', 'keydown']) {
      addEventListener(type, () => history.state === GUARD || history.pushState(GUARD, ''));
    }
    addEventListener('popstate', ({ state }) => {
      if (state === GUARD) return;
      if (this.#view.showsMessage) return history.back();
      this.#pressBack();
      history.forward();
    });

    // In full screen a phone spends its back action on leaving that. A page hidden meanwhile is covered, and
    // pauses below.
    document.addEventListener('fullscreenchange', () => {
      if (!document.fullscreenElement && this.#game.inStage()) this.#pressBack();
    });
  }

  /**
   * A stage left for another app or tab comes back paused, so that the hero waits for the player's thumbs. The key
   * is pressed at the first step after that, since whatever holds the game till then lets go of all keys. A blur
   * alone leaves the game in view, and playing.
   */
  #listenForLeaving() {
    const leave = () => (this.#pauseDue ||= this.#game.inStage());
    document.addEventListener('visibilitychange', () => document.hidden && leave());
    addEventListener('pagehide', leave);
  }
}
