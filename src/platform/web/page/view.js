import { layOut } from './layout.js';

const element = (selector) => document.querySelector(selector);

function place(target, box) {
  for (const [side, pixels] of Object.entries(box)) target.style[side] = `${pixels}px`;
}

/** All of the page but the game's own picture: its place, the margin, and what may cover it. */
export class View {
  canvas = element('#screen');
  backControl = element('#back');
  #touchScreen = matchMedia('(pointer: coarse)');
  #upright = false;
  #answer = null;

  /** `onResize` is called whenever the canvas has been wiped by a change of size. */
  constructor(onResize) {
    new ResizeObserver(([{ contentRect }]) => {
      this.#arrange(contentRect);
      onResize();
    }).observe(element('#safe-area'));
    if (document.fullscreenEnabled) this.#offerFullScreen();
  }

  get showsMessage() {
    return this.#answer !== null;
  }

  /** True while the game must stand still for the player's sake. */
  get holdsGame() {
    return document.hidden || this.#upright || this.showsMessage;
  }

  get covered() {
    return this.holdsGame || document.body.dataset.curtain !== '';
  }

  showProgress(share) {
    element('#progress').style.width = `${share * 100}%`;
    this.#drawCurtain('loading');
  }

  showGame(inStage) {
    this.#drawCurtain('');
    if (inStage === this.backControl.classList.contains('pauses')) return;
    this.backControl.classList.toggle('pauses', inStage);
    this.backControl.setAttribute('aria-label', inStage ? 'Pause' : 'Back');
  }

  /** Covers the game with a message, in place of any other, and resolves when its button is pressed. */
  ask(title, text, action) {
    const button = element('#message button');
    element('#message h1').textContent = title;
    element('#message p').textContent = text;
    button.textContent = action;
    this.#drawCurtain('message');
    this.#answer ??= new Promise((resolve) => button.addEventListener('click', resolve, { once: true })).then(() => {
      this.#answer = null;
      this.#drawCurtain('loading');
    });
    return this.#answer;
  }

  #drawCurtain(kind) {
    if (!this.showsMessage && document.body.dataset.curtain !== kind) document.body.dataset.curtain = kind;
  }

  #arrange({ width, height }) {
    this.#upright = this.#touchScreen.matches && height > width;
    document.body.classList.toggle('upright', this.#upright);
    // Only then is the picture of a phone shown, and the first frame need not wait for its icon.
    if (this.#upright) element('#turn image').setAttribute('href', 'icon.png');
    const { game, margin } = layOut(width, height);
    place(this.canvas, game);
    place(element('#margin'), margin);
    element('#margin').style.flexDirection = margin.top < game.top ? 'row' : 'column';
    this.canvas.width = Math.round(game.width * devicePixelRatio);
    this.canvas.height = Math.round(game.height * devicePixelRatio);
  }

  #offerFullScreen() {
    const button = element('#fullscreen');
    // Either may be refused, and the game plays as well without.
    const enter = () =>
      document.documentElement
        .requestFullscreen({ navigationUI: 'hide' })
        .then(() => screen.orientation.lock('landscape'))
        .catch(() => {});
    button.hidden = false;
    button.addEventListener('click', enter);
    document.addEventListener('fullscreenchange', () => (button.hidden = document.fullscreenElement !== null));
    if (this.#touchScreen.matches) addEventListener('pointerup', enter, { once: true });
  }
}
