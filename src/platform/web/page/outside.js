/** Shares and opens links. The game asks as a finger goes down, but browsers agree only once it is lifted. */
export class Outside {
  #notify;
  #fingerDown = false;
  #waiting = null;

  constructor(notify) {
    this.#notify = notify;
    addEventListener('pointerdown', () => (this.#fingerDown = true));
    addEventListener('pointercancel', () => (this.#fingerDown = false));
    addEventListener('pointerup', () => {
      this.#fingerDown = false;
      this.#waiting?.();
      this.#waiting = null;
    });
  }

  share(text) {
    this.#onceLifted(async () => {
      try {
        if (navigator.share) return await navigator.share({ text });
        await navigator.clipboard.writeText(text);
        this.#notify('Copied, ready to paste.');
      } catch (error) {
        if (error.name !== 'AbortError') this.#notify(`This browser cannot share from here. Pass it on: ${text}`);
      }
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
