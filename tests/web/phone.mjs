import { once } from 'node:events';
import fs from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';

import { fileServer } from '../../tools/web/server.mjs';

const SITE = 'build/web';
const SHOTS = 'build/web-shots';
/** Only there to end a test that would hang, so it is far longer than any wait should be. */
const PATIENCE = 120000;
/** The server's answer when a test's `admit` says no, which the console rightly notes. */
const REFUSED = 'status of 503';

/** One emulated touch phone with storage and a server of its own. */
export class Phone {
  /** What the console complained of. */
  errors = [];
  /** Asked about each request, with the file's name and size. */
  admit = () => true;
  #browser;
  #session;
  #context;
  #server;
  #target;
  /** A further tab of another phone, whose storage and server are that phone's. */
  #borrowed = false;
  #loaded = () => {};
  #address = null;
  #host = '127.0.0.1';
  #elsewhere = null;

  /** `site` is the folder that its server serves, and `host` the name that the page is opened at. */
  static async switchOn(browser, site = SITE, host = '127.0.0.1') {
    const phone = new Phone();
    phone.#host = host;
    phone.#server = fileServer(site, (name, bytes) => phone.admit(name, bytes));
    await phone.#attach(browser);
    return phone;
  }

  /** Another tab, which shares this one's storage and server. */
  async anotherTab() {
    const tab = new Phone();
    tab.#server = this.#server;
    tab.#context = this.#context;
    tab.#borrowed = true;
    tab.#host = this.#host;
    await tab.#attach(this.#browser);
    return tab;
  }

  async #attach(browser) {
    this.#browser = browser;
    if (!this.#server.listening) await once(this.#server.listen(0, '127.0.0.1'), 'listening');
    this.#context ??= await browser.send('Target.createBrowserContext');
    const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank', ...this.#context });
    this.#target = targetId;
    this.#session = (await browser.send('Target.attachToTarget', { targetId, flatten: true })).sessionId;
    browser.on(this.#session, (method, { entry, type, args, exceptionDetails }) => {
      if (method === 'Page.loadEventFired') this.#loaded();
      if (method === 'Log.entryAdded' && entry.level === 'error' && !entry.text.includes(REFUSED)) this.errors.push(entry.text);
      if (method === 'Log.entryAdded' && /WebGL: INVALID|GL_INVALID/.test(entry.text)) this.errors.push(entry.text);
      if (method === 'Runtime.consoleAPICalled' && type === 'error') this.errors.push(args[0].value);
      if (method === 'Runtime.exceptionThrown') this.errors.push(exceptionDetails.exception.description);
    });
    for (const domain of ['Page', 'Runtime', 'Log']) await this.send(`${domain}.enable`);
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await this.resize(844, 390);
  }

  async switchOff() {
    if (this.#borrowed) return this.#browser.send('Target.closeTarget', { targetId: this.#target });
    await this.#browser.send('Target.disposeBrowserContext', this.#context);
    this.#stopServer();
  }

  /** The server goes away, and the page is told that it is offline. */
  async goOffline() {
    this.#stopServer();
    await this.send('Network.enable');
    await this.send('Network.emulateNetworkConditions', {
      offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
    });
  }

  #stopServer() {
    if (!this.#server.listening) return;
    this.#server.close();
    this.#server.closeAllConnections();
  }

  /** Goes to another tab, which hides this one, as switching to another app would. */
  async leave() {
    const tab = await this.#browser.send('Target.createTarget', { url: 'about:blank', ...this.#context });
    this.#elsewhere = tab.targetId;
    await this.#browser.send('Target.activateTarget', { targetId: this.#elsewhere });
  }

  async comeBack() {
    await this.#browser.send('Target.closeTarget', { targetId: this.#elsewhere });
  }

  send(method, params) {
    return this.#browser.send(method, params, this.#session);
  }

  resize(width, height, deviceScaleFactor = 1.5) {
    return this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor, mobile: true });
  }

  open(page = '') {
    this.#address ??= `http://${this.#host}:${this.#server.address().port}/`;
    return this.#load('Page.navigate', { url: this.#address + page });
  }

  reload() {
    return this.#load('Page.reload');
  }

  #load(method, params) {
    return Promise.all([new Promise((resolve) => (this.#loaded = resolve)), this.send(method, params)]);
  }

  /** Calls a function inside the page, with the page's `running` parts and then these values. */
  async run(action, ...values) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression: `import('./main.js').then(({ running }) => (${action})(running, ...${JSON.stringify(values)}))`,
      awaitPromise: true,
      returnByValue: true,
    });
    if (exceptionDetails) throw new Error(exceptionDetails.exception.description);
    return result.value;
  }

  /** Runs it until it gives something, and returns that. */
  async until(question, ...values) {
    for (const deadline = Date.now() + PATIENCE; Date.now() < deadline && this.errors.length === 0; await sleep(30)) {
      const answer = await this.run(question, ...values);
      if (answer) return answer;
    }
    await this.shot('failure');
    throw new Error(`Gave up waiting for ${question} ${values}\n${this.errors.join('\n')}`);
  }

  /** Waits for a sound louder than `least` on its way to the speakers (TAP_SPEAKERS), and gives its peak. */
  hears(least) {
    return this.until((_, threshold) => {
      const peaks = heard.map((tap) => {
        const samples = new Float32Array(tap.fftSize);
        tap.getFloatTimeDomainData(samples);
        return samples.reduce((peak, sample) => Math.max(peak, Math.abs(sample)), 0);
      });
      const peak = Math.max(0, ...peaks);
      return peak > threshold && peak;
    }, least);
  }

  /** Lets the game take this many more steps. */
  async steps(count) {
    const from = await this.run(({ loop }) => loop.steps);
    await this.until(({ loop }, goal) => loop.steps >= goal, from + count);
  }

  async inRoom(name) {
    await this.until(({ game }, room) => game?.room() === room, name);
    await this.steps(2);
  }

  showing(selector) {
    return this.until((_, shown) => document.querySelector(shown).getClientRects().length > 0, selector);
  }

  /** From the game's 800 x 480 screen to the page. */
  onPage(x, y) {
    return this.#within('#screen', x / 800, y / 480);
  }

  middleOf(selector) {
    return this.#within(selector, 0.5, 0.5);
  }

  async #within(selector, across, down) {
    const box = await this.run((_, target) => document.querySelector(target).getBoundingClientRect().toJSON(), selector);
    return { x: box.x + box.width * across, y: box.y + box.height * down };
  }

  press(...points) {
    const touchPoints = points.map((point, id) => ({ ...point, id }));
    return this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints });
  }

  lift() {
    return this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  /** Both halves are sent at once, so that no delay can turn it into a long press. */
  tap(point) {
    return Promise.all([this.press(point), this.lift()]);
  }

  async tapInstance(type) {
    const { screenX, screenY } = await this.until(({ game }, name) => game.find(name), type);
    await this.tap(await this.onPage(screenX, screenY));
  }

  async shot(name) {
    const { data } = await this.send('Page.captureScreenshot');
    fs.mkdirSync(SHOTS, { recursive: true });
    fs.writeFileSync(`${SHOTS}/${name}.png`, data, 'base64');
  }
}
