import puppeteer from 'puppeteer-core';

/** Firefox, spoken to in WebDriver BiDi. Needs a display: software WebGL is there only with one. */
export class Firefox {
  static label = 'Firefox';
  /** Without a sound card its audio never starts, so what it plays is seen started but not heard. */
  static speaks = false;
  #browser;
  #page;
  #elsewhere = null;

  static async start({ width, height }) {
    const engine = new Firefox();
    engine.#browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
      headless: false,
      args: [`--width=${width}`, `--height=${height}`],
    });
    engine.#page = await engine.#browser.newPage();
    await engine.#page.setViewport({ width, height });
    return engine;
  }

  async open(url) {
    await this.#page.goto(url);
  }

  /** The value of an expression, awaited if it is a promise. */
  evaluate(expression) {
    return this.#page.evaluate(expression);
  }

  async click(x, y) {
    await this.#page.mouse.click(x, y);
  }

  async holdKeys(...keys) {
    for (const key of keys) await this.#page.keyboard.down(key);
  }

  async releaseKeys(...keys) {
    for (const key of keys) await this.#page.keyboard.up(key);
  }

  /** Goes to another tab, which hides the game's page, as switching to another app would. */
  async leave() {
    this.#elsewhere = await this.#browser.newPage();
    await this.#elsewhere.bringToFront();
  }

  async comeBack() {
    await this.#elsewhere.close();
    await this.#page.bringToFront();
  }

  async screenshot(file) {
    await this.#page.screenshot({ path: file });
  }

  async close() {
    await this.#browser.close();
  }
}
