import { spawn } from 'node:child_process';
import net from 'node:net';
import fs from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';

/** WebKitGTK's small browser, which Debian keeps under the machine's own library folder. */
function findBrowser() {
  for (const folder of fs.readdirSync('/usr/lib').filter((name) => name.includes('-linux-'))) {
    for (const version of ['4.1', '4.0']) {
      const browser = `/usr/lib/${folder}/webkit2gtk-${version}/MiniBrowser`;
      if (fs.existsSync(browser)) return browser;
    }
  }
  throw new Error('WebKitGTK has no MiniBrowser here');
}

const freePort = () =>
  new Promise((resolve) => {
    const server = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });

/** WebKit, the engine of Safari, in its GTK port's small browser, spoken to in classic WebDriver. */
export class WebKit {
  static label = 'WebKit';
  static speaks = true;
  #driver;
  #address;
  #session;
  #rect = null;

  static async start({ width, height }) {
    const engine = new WebKit();
    const port = await freePort();
    engine.#driver = spawn(process.env.WEBKIT_DRIVER ?? 'WebKitWebDriver', [`--port=${port}`], { stdio: 'ignore' });
    engine.#address = `http://127.0.0.1:${port}`;
    const options = { binary: process.env.WEBKIT_BROWSER ?? findBrowser(), args: ['--automation'] };
    for (let tries = 0; !engine.#session; ++tries) {
      try {
        const { sessionId } = await engine.#call('POST', '/session', {
          capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': options } },
        });
        engine.#session = `/session/${sessionId}`;
      } catch (error) {
        if (tries > 50) throw error;
        await sleep(100);
      }
    }
    await engine.#call('POST', `${engine.#session}/window/rect`, { width, height });
    return engine;
  }

  /** The driver's process, whose descendants run the browser and its pages. */
  get pid() {
    return this.#driver.pid;
  }

  async open(url) {
    await this.#call('POST', `${this.#session}/url`, { url });
  }

  async evaluate(expression) {
    const { value, error } = await this.#call('POST', `${this.#session}/execute/async`, {
      script: `const done = arguments[0];
        Promise.resolve()
          .then(() => ${expression})
          .then((value) => done({ value }), (error) => done({ error: String(error) }));`,
      args: [],
    });
    if (error) throw new Error(error);
    return value;
  }

  click(x, y) {
    return this.#act({
      type: 'pointer', id: 'finger', parameters: { pointerType: 'mouse' },
      actions: [
        { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
      ],
    });
  }

  holdKeys(...keys) {
    return this.#act({ type: 'key', id: 'keys', actions: keys.map((value) => ({ type: 'keyDown', value })) });
  }

  releaseKeys(...keys) {
    return this.#act({ type: 'key', id: 'keys', actions: keys.map((value) => ({ type: 'keyUp', value })) });
  }

  /** Hides the page, as switching to another app would; with no window manager, another tab would not. */
  async leave() {
    this.#rect = await this.#call('GET', `${this.#session}/window/rect`);
    await this.#call('POST', `${this.#session}/window/minimize`, {});
  }

  async comeBack() {
    await this.#call('POST', `${this.#session}/window/rect`, this.#rect);
  }

  async screenshot(file) {
    fs.writeFileSync(file, await this.#call('GET', `${this.#session}/screenshot`), 'base64');
  }

  async close() {
    await this.#call('DELETE', this.#session).catch(() => {});
    this.#driver.kill();
  }

  #act(source) {
    return this.#call('POST', `${this.#session}/actions`, { actions: [source] });
  }

  async #call(method, path, body) {
    const response = await fetch(this.#address + path, {
      method, headers: { 'Content-Type': 'application/json' }, body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }
}
