const SAMPLE_RATE = 44100;

const decodeInBrowser = (bytes) => new OfflineAudioContext(2, 1, SAMPLE_RATE).decodeAudioData(bytes);

function toAudioBuffer({ sampleRate, channels }) {
  const buffer = new AudioBuffer({ numberOfChannels: channels.length, length: channels[0].length, sampleRate });
  channels.forEach((channel, i) => buffer.copyToChannel(channel, i));
  return buffer;
}

/**
 * Decodes the game's Ogg Vorbis. Effects are decoded whole, with the browser's own decoder if it can decode the
 * smallest sound, or else with the program's, in a worker; trying is the only sure way to know, since browsers of
 * one name differ by version. Music is always decoded by the program's, piece by piece as it plays (`open`), which
 * every browser plays alike: a seam exact to the sample, and a few seconds of it decoded at a time.
 */
export class Decoder {
  /** Which one decodes the effects, once chosen: 'browser' or 'program'. */
  kind = null;
  #downloads;
  #chosen = null;
  #worker = null;
  /** Set once the worker has failed, which answers nothing after that. */
  #failure = null;
  #calls = new Map();
  #lastCall = 0;
  #lastStream = 0;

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

  /** Fetches and starts the program's decoder, which music needs in every browser. */
  start() {
    this.#worker ??= this.#startWorker();
    return this.#worker;
  }

  /**
   * Opens a file to be decoded from frame `from` on, a chunk at a time. Resolves with a stream, or rejects where the
   * file is no Ogg Vorbis. The bytes are handed over.
   */
  async open(bytes, from) {
    const worker = await this.start();
    const number = ++this.#lastStream;
    const { length, sampleRate } = await this.#call(worker, { open: number, bytes, from }, [bytes]);
    return {
      length,
      sampleRate,
      /**
       * Resolves with the next chunk's channels, from frame `from` if given: shorter at the end, with `loop` on from
       * the start past it, and none once closed.
       */
      read: (frames, loop, from) =>
        this.#call(worker, { read: number, frames, loop, from }).then(({ channels }) => channels),
      close: () => worker.postMessage({ close: number }),
    };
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
      const worker = await this.start();
      return async (bytes) => toAudioBuffer(await this.#call(worker, { bytes }, [bytes]));
    }
  }

  #call(worker, message, transfer = []) {
    if (this.#failure) return Promise.reject(this.#failure);
    return new Promise((resolve, reject) => {
      const id = ++this.#lastCall;
      this.#calls.set(id, { resolve, reject });
      worker.postMessage({ id, ...message }, transfer);
    });
  }

  async #startWorker() {
    const [script, wasm] = await Promise.all(['vorbis.js', 'vorbis.wasm'].map((path) => this.#downloads.need(path)));
    const worker = new Worker('vorbis_worker.js', { type: 'module' });
    worker.onmessage = ({ data }) => {
      const call = this.#calls.get(data.id);
      this.#calls.delete(data.id);
      if (data.error) call.reject(new Error(data.error));
      else call.resolve(data);
    };
    // One whose script could not be had fails before it is asked anything.
    worker.onerror = (event) => {
      this.#failure = new Error(event.message || 'the decoder could not be started');
      for (const call of this.#calls.values()) call.reject(this.#failure);
      this.#calls.clear();
    };
    worker.postMessage({ script, wasm: await wasm.arrayBuffer() });
    return worker;
  }
}
