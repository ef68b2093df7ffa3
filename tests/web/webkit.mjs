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

/**
 * A port for the browser's inspector or the driver to listen on. The system hands the ports of its ephemeral range
 * to any program that asks for one, so one found free there may go to another in the moment before ours listens on
 * it; a driver sent there would then reach that program, or another test's browser and take it over. Below that
 * range, only a program that names the port itself can take it.
 */
async function unusedPort() {
  const [lowest] = fs.readFileSync('/proc/sys/net/ipv4/ip_local_port_range', 'utf8').split(/\s+/).map(Number);
  for (;;) {
    const port = lowest > 11000 ? 10000 + Math.floor(Math.random() * (lowest - 10000)) : 0;
    const server = net.createServer();
    const free = await new Promise((resolve) => {
      server.once('error', () => resolve(null));
      server.listen(port, '127.0.0.1', () => resolve(server.address().port));
    });
    if (free === null) continue;
    await new Promise((resolve) => server.close(resolve));
    return free;
  }
}

/** The inode of each socket bound to this port, and whether it listens. */
function socketsOn(port) {
  const hex = port.toString(16).toUpperCase().padStart(4, '0');
  // A machine without IPv6 has no table of its sockets.
  const read = (table) => (fs.existsSync(table) ? fs.readFileSync(table, 'utf8') : '');
  return ['/proc/net/tcp', '/proc/net/tcp6'].flatMap((table) =>
    read(table)
      .split('\n')
      .slice(1)
      .map((line) => line.trim().split(/\s+/))
      .filter((fields) => fields.length > 9 && fields[1].endsWith(`:${hex}`) && fields[9] !== '0')
      .map((fields) => ({ inode: fields[9], listens: fields[3] === '0A' })),
  );
}

/** The inodes of the sockets that a process or any of its descendants (a wrapper script's, say) has open. */
function socketsOf(root) {
  const parents = new Map();
  for (const pid of fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name))) {
    try {
      parents.set(+pid, +fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1]);
    } catch {
      // Gone meanwhile.
    }
  }
  const family = new Set([root]);
  for (let grew = true; grew; ) {
    grew = false;
    for (const [pid, parent] of parents) if (family.has(parent) && !family.has(pid)) grew = family.add(pid);
  }
  const inodes = new Set();
  for (const pid of family) {
    try {
      for (const fd of fs.readdirSync(`/proc/${pid}/fd`)) {
        const link = fs.readlinkSync(`/proc/${pid}/fd/${fd}`, { throwIfNoEntry: false });
        if (link?.startsWith('socket:[')) inodes.add(link.slice('socket:['.length, -1));
      }
    } catch {
      // Gone meanwhile.
    }
  }
  return inodes;
}

/** Milliseconds for a program to listen on its port: many times what either takes on a busy machine. */
const LISTENING_WITHIN = 60000;

/**
 * Starts a program with `launch(port)` and resolves with it and its port once it listens there itself. Where another
 * program holds the port, or this one exits or never listens, it is started again on another.
 */
async function onItsOwnPort(launch, { ports = unusedPort, tries = 10 } = {}) {
  for (let attempt = 1; ; ++attempt) {
    const port = await ports();
    const child = launch(port);
    const exited = new Promise((resolve) => child.once('exit', resolve));
    let problem = `it did not listen on port ${port}`;
    const deadline = Date.now() + LISTENING_WITHIN;
    for (; Date.now() < deadline; await Promise.race([sleep(50), exited])) {
      if (child.exitCode !== null || child.signalCode !== null) {
        problem = 'it exited';
        break;
      }
      const sockets = socketsOn(port);
      if (sockets.length === 0) continue;
      const own = socketsOf(child.pid);
      if (sockets.some(({ inode, listens }) => listens && own.has(inode))) return { child, port };
      if (sockets.some(({ inode }) => !own.has(inode))) {
        problem = `another program holds port ${port}`;
        break;
      }
    }
    child.kill();
    if (attempt >= tries) throw new Error(`${child.spawnfile} could not be started: ${problem}`);
  }
}

/**
 * WebKit, the engine of Safari, in its GTK port's small browser, spoken to in classic WebDriver. The browser is
 * started here rather than by the driver, so that the port of its inspector is known to be its own before the driver
 * goes there.
 */
export class WebKit {
  static label = 'WebKit';
  static speaks = true;
  #browser = null;
  #driver = null;
  #address;
  #session = null;
  #rect = null;

  /** `ports` gives each port to try, for the tests. */
  static async start({ width, height, ports }) {
    const engine = new WebKit();
    try {
      const browser = await onItsOwnPort(
        (port) =>
          spawn(process.env.WEBKIT_BROWSER ?? findBrowser(), ['--automation'], {
            env: { ...process.env, WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${port}` },
            stdio: 'ignore',
          }),
        { ports },
      );
      engine.#browser = browser.child;
      const driverArgs = (port) => [`--port=${port}`, `--target=127.0.0.1:${browser.port}`];
      const driver = await onItsOwnPort(
        (port) => spawn(process.env.WEBKIT_DRIVER ?? 'WebKitWebDriver', driverArgs(port), { stdio: 'ignore' }),
        { ports },
      );
      engine.#driver = driver.child;
      engine.#address = `http://127.0.0.1:${driver.port}`;
      const { sessionId } = await engine.#call('POST', '/session', { capabilities: { alwaysMatch: {} } });
      engine.#session = `/session/${sessionId}`;
      await engine.#call('POST', `${engine.#session}/window/rect`, { width, height });
    } catch (error) {
      await engine.close();
      throw error;
    }
    return engine;
  }

  /** The browser's process, whose descendants run its pages. */
  get pid() {
    return this.#browser.pid;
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
    if (this.#session) await this.#call('DELETE', this.#session).catch(() => {});
    this.#driver?.kill();
    this.#browser?.kill();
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
