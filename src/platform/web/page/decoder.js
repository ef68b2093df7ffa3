const SAMPLE_RATE = 44100;

const decodeInBrowser = (bytes) => new OfflineAudioContext(2, 1, SAMPLE_RATE).decodeAudioData(bytes);

function toAudioBuffer({ sampleRate, channels }) {
  const buffer = new AudioBuffer({ numberOfChannels: channels.length, length: channels[0].length, sampleRate });
  channels.forEach((channel, i) => buffer.copyToChannel(channel, i));
  return buffer;
}

/**
 * Decodes the game's Ogg Vorbis: with the browser's own decoder if it can decode the smallest sound, or else with
 * the program's, in a worker. Trying is the only sure way to know, since browsers of one name differ by version.
 */
export class Decoder {
  /** Which one is at work once chosen: 'browser' or 'program'. */
  kind = null;
  #downloads;
  #chosen = null;
  #calls = new Map();
  #lastCall = 0;

  constructor(downloads) {
    this.#downloads = downloads;
  }

  /** Resolves with an AudioBuffer, and rejects where neither decoder can. The bytes are handed over. */
  async decode(bytes) {
    this.#chosen ??= this.#choose();
    return (await this.#chosen)(bytes);
  }

  /** Resolves with the kind, once chosen. */
  async choose() {
    this.#chosen ??= this.#choose();
    await this.#chosen;
    return this.kind;
  }

  async #choose() {
    const sounds = this.#downloads.paths.filter((path) => path.startsWith('sounds/'));
    const [smallest] = sounds.sort((a, b) => this.#downloads.size(a) - this.#downloads.size(b));
    try {
      await decodeInBrowser(await (await this.#downloads.need(smallest)).arrayBuffer());
      this.kind = 'browser';
      return decodeInBrowser;
    } catch {
      this.kind = 'program';
      return this.#startWorker();
    }
  }

  async #startWorker() {
    const [script, wasm] = await Promise.all(['vorbis.js', 'vorbis.wasm'].map((path) => this.#downloads.need(path)));
    const worker = new Worker('vorbis_worker.js', { type: 'module' });
    worker.onmessage = ({ data }) => {
      const call = this.#calls.get(data.id);
      this.#calls.delete(data.id);
      if (data.error) call.reject(new Error(data.error));
      else call.resolve(toAudioBuffer(data));
    };
    worker.onerror = (event) => {
      for (const call of this.#calls.values()) call.reject(new Error(event.message));
      this.#calls.clear();
    };
    worker.postMessage({ script, wasm: await wasm.arrayBuffer() });
    return (bytes) =>
      new Promise((resolve, reject) => {
        const id = ++this.#lastCall;
        this.#calls.set(id, { resolve, reject });
        worker.postMessage({ id, bytes }, [bytes]);
      });
  }
}
