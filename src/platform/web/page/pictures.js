/**
 * What a browser sets aside to decode a picture, it may keep until its next collection of garbage, however soon the
 * bitmap is closed: some 10 to 20 MB for each large page. Decoded in a worker, all of it goes with the worker, which
 * is let go once it has had nothing to do for a moment, or has decoded this many.
 */
const PICTURES_A_WORKER = 6;
/** In milliseconds: a room's pages come one after another, and a worker is not started afresh for each. */
const IDLE_WORKER = 1000;

/**
 * What a worker runs. Each message brings a file's bytes and the options for createImageBitmap(), and gets back its pixels,
 * as they are before alpha is multiplied in, or what went wrong.
 */
function decodeInWorker() {
  onmessage = async ({ data: { id, bytes, options } }) => {
    try {
      const bitmap = await createImageBitmap(new Blob([bytes]), options);
      const { width, height } = bitmap;
      const context = new OffscreenCanvas(width, height).getContext('2d');
      context.drawImage(bitmap, 0, 0);
      bitmap.close();
      const pixels = context.getImageData(0, 0, width, height).data.buffer;
      postMessage({ id, width, height, pixels }, [pixels]);
    } catch (error) {
      postMessage({ id, error: String(error) });
    }
  };
}

/** Made once, so that the workers started one after another fetch nothing. */
let workerScript = null;

/**
 * Decodes pictures with createImageBitmap()'s options, in a worker of short life where the browser allows it. What it
 * gives, texImage2D() takes: the worker's pixels, or where it cannot, a bitmap decoded here.
 */
export class Pictures {
  #worker = null;
  #decoded = 0;
  #calls = new Map();
  #lastCall = 0;
  #inWorkers = typeof Worker === 'function';

  /** How many pictures workers have decoded, and how many workers are still there, for the tests. */
  fromWorkers = 0;
  alive = 0;

  async decode(blob, options) {
    if (this.#inWorkers) {
      try {
        return await this.#inWorker(blob, options);
      } catch {
        // Whether it was the worker or the picture that failed, the page finds out.
      }
    }
    const bitmap = await createImageBitmap(blob, options);
    // The worker could not, where the page can: this browser decodes pictures here, from now on.
    this.#inWorkers = false;
    return bitmap;
  }

  async #inWorker(blob, options) {
    // The file's bytes, not the file: WebKit, handed a file that a worker reads, at times starves the page's media
    // elements of the files that they stream.
    const bytes = await blob.arrayBuffer();
    if (!this.#worker || this.#decoded >= PICTURES_A_WORKER) this.#startWorker();
    ++this.#decoded;
    const worker = this.#worker;
    clearTimeout(worker.idle);
    const id = ++this.#lastCall;
    return new Promise((resolve, reject) => {
      this.#calls.set(id, { worker, resolve, reject });
      worker.postMessage({ id, bytes, options }, [bytes]);
    });
  }

  #startWorker() {
    workerScript ??= URL.createObjectURL(new Blob([`(${decodeInWorker})();`], { type: 'text/javascript' }));
    const worker = new Worker(workerScript);
    ++this.alive;
    worker.onmessage = ({ data: { id, width, height, pixels, error } }) => {
      const call = this.#calls.get(id);
      this.#calls.delete(id);
      if (pixels) {
        ++this.fromWorkers;
        call.resolve(new ImageData(new Uint8ClampedArray(pixels), width, height));
      } else {
        call.reject(new Error(error));
      }
      this.#whenDone(worker);
    };
    worker.onerror = () => {
      for (const [id, call] of this.#calls) {
        if (call.worker !== worker) continue;
        this.#calls.delete(id);
        call.reject(new Error('the worker failed'));
      }
      this.#whenDone(worker);
    };
    this.#worker = worker;
    this.#decoded = 0;
  }

  /** A worker that another has replaced goes once it has nothing left to do; the current one, once idle a while. */
  #whenDone(worker) {
    if ([...this.#calls.values()].some((call) => call.worker === worker)) return;
    if (worker === this.#worker) worker.idle = setTimeout(() => this.#retire(worker), IDLE_WORKER);
    else this.#retire(worker);
  }

  #retire(worker) {
    worker.terminate();
    --this.alive;
    if (this.#worker === worker) this.#worker = null;
  }
}
