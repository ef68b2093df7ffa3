/** The newer clipboard interface is missing from pages served over plain http. */
function copy(text) {
  const field = Object.assign(document.createElement('textarea'), { value: text, readOnly: true });
  document.body.append(field);
  field.select();
  const copied = document.execCommand('copy');
  field.remove();
  return copied;
}

/** Shares and opens links. The game asks as a finger goes down, but browsers agree only once it is lifted. */
export class Outside {
  #notify;
  #fingerDown = false;
  #waiting = null;

  constructor(notify) {
    this.#notify = notify;
    addEventListener('pointerdown', () => (this.#fingerDown = true));
    addEventListener('pointercancel', () => (this.#fingerDown = false));
    const lifted = () => {
      this.#fingerDown = false;
      this.#waiting?.();
      this.#waiting = null;
    };
    // Captured, to come before going full screen, which uses up the browser's consent.
    addEventListener('pointerup', lifted, { capture: true });
  }

  /** The game tells the player that the text was copied; the share sheet comes on top, where there is one. */
  share(text) {
    this.#onceLifted(() => {
      if (!copy(text)) this.#notify(`The browser would not copy this: ${text}`);
      navigator.share?.({ text }).catch(() => {});
    });
  }

  openLink(url) {
    this.#onceLifted(() => {
      const opened = open(url, '_blank');
      if (opened) opened.opener = null;
      else this.#notify(`The browser would not open ${url}`);
    });
  }

  #onceLifted(action) {
    if (this.#fingerDown) this.#waiting = action;
    else action();
  }
}
