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
 * Decodes pictures with createImageBitmap()'s options, in workers of short life where the browser allows it, up to
 * `workers` at once. What it gives, texImage2D() takes: a worker's pixels, or where it cannot, a bitmap decoded here.
 */
export class Pictures {
  #workers = [];
  #most;
  #calls = new Map();
  #lastCall = 0;
  #inWorkers = typeof Worker === 'function';

  /** How many pictures workers have decoded, and how many workers are still there, for the tests. */
  fromWorkers = 0;
  alive = 0;

  constructor(workers = 1) {
    this.#most = workers;
  }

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
    const worker = this.#free();
    ++worker.decoded;
    ++worker.busy;
    clearTimeout(worker.idle);
    const id = ++this.#lastCall;
    return new Promise((resolve, reject) => {
      this.#calls.set(id, { worker, resolve, reject });
      worker.postMessage({ id, bytes, options }, [bytes]);
    });
  }

  /** A worker with nothing to do, a new one while there are fewer than the most, or else the least busy. */
  #free() {
    const usable = this.#workers.filter((worker) => worker.decoded < PICTURES_A_WORKER);
    const idle = usable.find((worker) => worker.busy === 0);
    if (idle) return idle;
    if (this.#workers.length < this.#most || usable.length === 0) return this.#startWorker();
    return usable.reduce((least, worker) => (worker.busy < least.busy ? worker : least));
  }

  #startWorker() {
    workerScript ??= URL.createObjectURL(new Blob([`(${decodeInWorker})();`], { type: 'text/javascript' }));
    const worker = new Worker(workerScript);
    Object.assign(worker, { decoded: 0, busy: 0, idle: null });
    ++this.alive;
    worker.onmessage = ({ data: { id, width, height, pixels, error } }) => {
      const call = this.#calls.get(id);
      this.#calls.delete(id);
      --worker.busy;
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
      worker.busy = 0;
      worker.decoded = PICTURES_A_WORKER;
      this.#whenDone(worker);
    };
    this.#workers.push(worker);
    return worker;
  }

  /** A worker that has decoded its share goes once it has nothing left to do; the others, once idle a while. */
  #whenDone(worker) {
    if (worker.busy > 0) return;
    if (worker.decoded < PICTURES_A_WORKER) worker.idle = setTimeout(() => this.#retire(worker), IDLE_WORKER);
    else this.#retire(worker);
  }

  #retire(worker) {
    if (!this.#workers.includes(worker)) return;
    worker.terminate();
    --this.alive;
    this.#workers.splice(this.#workers.indexOf(worker), 1);
  }
}
