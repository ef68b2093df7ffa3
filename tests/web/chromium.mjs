import { spawn } from 'node:child_process';
import { EventEmitter, once } from 'node:events';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const FLAGS = [
  '--headless', '--remote-debugging-pipe', '--no-first-run', '--disable-quic', '--disable-sync',
  '--disable-background-networking', '--disable-component-update', '--disable-dev-shm-usage', '--mute-audio',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  ...(process.getuid() === 0 ? ['--no-sandbox'] : []),
];

/** A headless Chromium spoken to in the DevTools protocol. Each tab's events are emitted under its session id. */
export class Chromium extends EventEmitter {
  #profile = fs.mkdtempSync(path.join(os.tmpdir(), 'velthorn-'));
  #process;
  #calls = new Map();
  #lastId = 0;

  /** `flags` are added to the usual ones. */
  constructor(flags = []) {
    super();
    this.#process = spawn(process.env.CHROMIUM ?? 'chromium', [...FLAGS, ...flags, `--user-data-dir=${this.#profile}`], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'],
    });
    let unread = '';
    this.#process.stdio[4].setEncoding('utf8').on('data', (text) => {
      const messages = (unread + text).split('\0');
      unread = messages.pop();
      for (const message of messages) this.#receive(JSON.parse(message));
    });
  }

  send(method, params = {}, sessionId = undefined) {
    const id = ++this.#lastId;
    this.#process.stdio[3].write(`${JSON.stringify({ id, method, params, sessionId })}\0`);
    return new Promise((resolve, reject) => this.#calls.set(id, { method, resolve, reject }));
  }

  async close() {
    this.send('Browser.close');
    await once(this.#process, 'exit');
    fs.rmSync(this.#profile, { recursive: true, force: true, maxRetries: 10 });
  }

  #receive({ id, result, error, sessionId, method, params }) {
    if (!id) return this.emit(sessionId, method, params);
    const call = this.#calls.get(id);
    this.#calls.delete(id);
    if (error) call.reject(new Error(`${call.method}: ${error.message}`));
    else call.resolve(result);
  }
}
