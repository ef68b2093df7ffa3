import { Pacer, STEPS_A_SECOND } from './pacer.js';
import { pagesOf } from './renderer.js';

/** Milliseconds before a wait shows the progress bar. One for decoding alone is soon over, and should not flash it. */
const PATIENCE = { downloading: 500, decoding: 3000 };

/** Steps and draws the game, and holds it whenever the player or a picture is not there. */
export class Loop {
  steps = 0;
  #parts;
  #pacer = new Pacer();
  #room = null;
  #likely = [];
  #onScreen = [];
  #entering = false;
  #stale = true;
  #waitingSince = null;

  /** `parts`: game, renderer, speaker, controls, view, and onDrawn, which is called after each picture. */
  constructor(parts) {
    this.#parts = parts;
    // No refresh comes to a hidden tab, so this cannot wait for one.
    document.addEventListener('visibilitychange', () => document.hidden && this.#hold());
  }

  /** Resolves when the game ends. */
  async play() {
    const { game } = this.#parts;
    game.launch(crypto.getRandomValues(new Uint32Array(1))[0]);
    this.#onScreen = [];
    this.#lookAhead();
    while (!game.ended()) this.#refresh(await new Promise(requestAnimationFrame));
    this.#hold();
  }

  redraw() {
    this.#stale = true;
  }

  #refresh(now) {
    const { renderer, view } = this.#parts;
    if (view.holdsGame) this.#hold();
    // A picture that had to wait is shown before the game moves on.
    else if (!this.#stale && this.#ready()) this.#advance(this.#pacer.stepsAt(now));

    const mesh = this.#stale ? this.#parts.game.mesh() : null;
    if (mesh) this.#onScreen = pagesOf(mesh);
    renderer.textures.want([...this.#onScreen, ...this.#likely]);
    if (this.#ready()) this.#show(mesh);
    else this.#wait(now);
  }

  #advance(steps) {
    const { game, speaker, controls } = this.#parts;
    for (; steps > 0 && !this.#entering && !game.ended(); --steps) {
      controls.beforeStep();
      speaker.step();
      game.step();
      this.#stale = true;
      if (++this.steps % STEPS_A_SECOND === 0 || game.room() !== this.#room) this.#lookAhead();
    }
  }

  #lookAhead() {
    const { game } = this.#parts;
    this.#entering ||= game.room() !== this.#room;
    this.#room = game.room();
    this.#likely = game.likelyPages();
  }

  /** A new room waits for all that it is likely to draw, and its music; after that, only for what is on the screen. */
  get #needed() {
    return this.#entering ? [...new Set([...this.#onScreen, ...this.#likely])] : this.#onScreen;
  }

  #ready() {
    const { renderer, speaker } = this.#parts;
    return renderer.canDraw(this.#needed) && (!this.#entering || speaker.ready);
  }

  #show(mesh) {
    const { game, renderer, speaker, view, onDrawn } = this.#parts;
    this.#entering = this.#stale = false;
    this.#waitingSince = null;
    speaker.hold(view.holdsGame);
    if (!mesh) return;
    renderer.draw(mesh);
    if (mesh.runs.length > 0) onDrawn();
    view.showGame(game.inStage());
  }

  #wait(now) {
    const { renderer, speaker, view } = this.#parts;
    this.#stale = true;
    this.#pacer.hold();
    this.#waitingSince ??= now;
    const progress = renderer.textures.progress(this.#needed);
    if (now - this.#waitingSince < (progress < 1 ? PATIENCE.downloading : PATIENCE.decoding)) return;
    speaker.hold(true);
    view.showProgress(progress);
  }

  #hold() {
    this.#pacer.hold();
    this.#parts.speaker.hold(true);
    this.#parts.controls.releaseAll();
  }
}
