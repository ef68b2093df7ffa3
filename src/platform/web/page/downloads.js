const STALLED_AFTER = 30000;
/** Files fetched at a time: more would share the line with what may no longer be wanted by the time they arrive. */
const AT_ONCE = 4;
/** In milliseconds: files asked for within this of each other are one batch, fetched in the order asked. */
const BATCH = 500;

/** The server answered, but not with this build's file: a sign that a new build has replaced it. */
class NotOurs extends Error {}

/** The version of a file is the beginning of its digest, which a secure page can check. */
async function digestOf(blob) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-1', await blob.arrayBuffer()));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

/** What the packer compressed is expanded only when wanted, and kept compressed. */
const expand = (blob) => new Response(blob.stream().pipeThrough(new DecompressionStream('gzip'))).blob();

/**
 * The files of files.json, each fetched once and then kept as it came, compressed. On a visit that no service
 * worker serves yet, each is also put where the worker will look, so that installing it fetches them no more; and
 * what an earlier such visit kept is taken from there, so that one cut short is resumed rather than begun again.
 */
export class Downloads {
  /** The files that the first frame needs besides the program. */
  first = [];
  #listing = {};
  /** The page's own files, which the worker keeps besides these. */
  #own = [];
  #cache = null;
  #blobs = new Map();
  #underWay = new Map();
  #received = new Map();
  #needed = new Set();
  #fetching = 0;
  #waiting = [];
  #askToRetry;
  #moveOn;
  #build = null;

  /**
   * `askToRetry` tells the player of a failure, whether the server answered or not, and resolves once they want to
   * try again; `moveOn` is called once this page's build is no longer served, to open the new one.
   */
  constructor(askToRetry, moveOn) {
    this.#askToRetry = askToRetry;
    this.#moveOn = moveOn;
  }

  async open() {
    const [listing, { cache, first, files, own }] = await this.#insist(async () => {
      const response = await fetch('files.json', { cache: 'no-cache' });
      return [response, await response.clone().json()];
    });
    this.#build = cache;
    this.#listing = files;
    this.first = first;
    this.#own = own;
    // Storage for the worker is there only for pages served securely.
    if (globalThis.caches && !navigator.serviceWorker?.controller) this.#cache = caches.open(cache).catch(() => null);
    this.#keep('files.json', listing.headers, await listing.blob());
  }

  /**
   * Puts the page's own files where the worker will look, as the browser's cache has them from loading the page, so
   * that a worker that cannot see that cache need not fetch them again. The worker checks each against its digest.
   */
  async handOver() {
    const cache = await this.#cache;
    if (!cache) return;
    const page = location.href.split('#')[0];
    const handOne = async (name) => {
      if (await cache.match(name)) return;
      for (const address of name === 'index.html' ? [page, name] : [name]) {
        const response = await fetch(address, { cache: 'force-cache' });
        if (response.ok) return cache.put(name, response);
      }
    };
    await Promise.all(this.#own.map((name) => handOne(name).catch(() => {})));
  }

  get paths() {
    return Object.keys(this.#listing);
  }

  size(path) {
    return this.#listing[path].bytes;
  }

  /** Whether the file is here, so that need() resolves at once. */
  has(path) {
    return this.#blobs.has(path);
  }

  /** The share of these files' bytes that has arrived. */
  progress(paths) {
    const total = (bytesOf) => paths.reduce((sum, path) => sum + (bytesOf(path) ?? 0), 0);
    return total((path) => this.#received.get(path)) / (total((path) => this.#listing[path]?.bytes) || 1);
  }

  /** Resolves with a Blob, however many tries that takes. */
  async need(path) {
    let blob = this.#blobs.get(path);
    if (!blob) {
      const batch = Math.floor(performance.now() / BATCH);
      const download = this.#insist(() => this.#fetchOnce(path, batch));
      this.#needed.add(download);
      blob = await download.finally(() => this.#needed.delete(download));
    }
    return this.#listing[path].packed ? expand(blob) : blob;
  }

  /** Fetches all the rest, giving way to whatever is needed now. */
  async fetchAhead() {
    for (const path of this.paths) {
      while (this.#needed.size > 0) await Promise.all(this.#needed);
      // A failure here is no trouble yet, need() will try again; unless the build has changed.
      if (!this.#blobs.has(path)) await this.#fetchOnce(path).catch((error) => this.#whetherMoved(error));
    }
  }

  /** Failing to keep it costs only a second download when the worker installs. */
  async #keep(name, headers, blob) {
    (await this.#cache)?.put(name, new Response(blob, { headers })).catch(() => {});
  }

  async #insist(attempt) {
    for (;;) {
      try {
        return await attempt();
      } catch (error) {
        await this.#whetherMoved(error);
        await this.#askToRetry(error instanceof NotOurs);
      }
    }
  }

  /** A file not of this build may be one of the next: then the page moves on to it, and this never resolves. */
  async #whetherMoved(error) {
    if (!(error instanceof NotOurs) || !this.#build) return;
    const served = await fetch('files.json', { cache: 'no-cache' })
      .then((response) => response.json())
      .catch(() => null);
    if (served?.cache && served.cache !== this.#build) {
      this.#moveOn();
      await new Promise(() => {});
    }
  }

  /**
   * The latest batch is fetched first: what a room left behind (a story skipped) waits behind what the room shown
   * needs, its pictures and its music. What is fetched ahead comes last.
   */
  #fetchOnce(path, batch = -Infinity) {
    if (!this.#underWay.has(path)) {
      const fetched = this.#turn(path, batch).then(() => this.#fetch(path).finally(() => this.#next()));
      this.#underWay.set(path, fetched.finally(() => this.#underWay.delete(path)));
    }
    // Needed now, a file still waiting moves up.
    const waiting = this.#waiting.find((entry) => entry.path === path);
    if (waiting) waiting.batch = Math.max(waiting.batch, batch);
    return this.#underWay.get(path);
  }

  #turn(path, batch) {
    if (this.#fetching >= AT_ONCE) return new Promise((resolve) => this.#waiting.push({ path, batch, resolve }));
    ++this.#fetching;
    return Promise.resolve();
  }

  #next() {
    --this.#fetching;
    if (this.#waiting.length === 0) return;
    // Sorted stably: in the order asked within a batch.
    this.#waiting.sort((a, b) => b.batch - a.batch);
    ++this.#fetching;
    this.#waiting.shift().resolve();
  }

  #addressOf(path) {
    const { packed, version } = this.#listing[path];
    return `${path}${packed ? '.gz' : ''}?v=${version}`;
  }

  /** Whether a file that has the right size is also the right one, where the page can tell. */
  async #isOurs(path, blob) {
    if (!globalThis.crypto?.subtle) return true;
    return (await digestOf(blob)).startsWith(this.#listing[path].version);
  }

  /** The file as an earlier visit kept it, if it did; the name holds its digest, so any build's copy will do. */
  async #kept(path) {
    const cache = await this.#cache;
    const address = this.#addressOf(path);
    const kept = cache && (await caches.match(address).catch(() => null));
    const blob = await kept?.blob();
    if (blob?.size !== this.#listing[path].bytes) return null;
    if (!(await cache.match(address))) this.#keep(address, kept.headers, blob);
    return blob;
  }

  async #fetch(path) {
    const { bytes } = this.#listing[path];
    const kept = await this.#kept(path).catch(() => null);
    if (kept) {
      this.#received.set(path, bytes);
      this.#blobs.set(path, kept);
      return kept;
    }
    const address = this.#addressOf(path);
    const stalled = new AbortController();
    const patiently = (promise) => {
      const timer = setTimeout(() => stalled.abort(), STALLED_AFTER);
      return promise.finally(() => clearTimeout(timer));
    };
    const response = await patiently(fetch(address, { signal: stalled.signal }));
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (let chunk; (chunk = (await patiently(reader.read())).value); ) {
      chunks.push(chunk);
      this.#received.set(path, (received += chunk.length));
    }
    // The size also gives away a network's sign-in page served in the file's place, or a newer build's file.
    const blob = new Blob(chunks);
    if (!response.ok || received !== bytes || !(await this.#isOurs(path, blob))) {
      throw new NotOurs(`${path} is not this build's`);
    }
    this.#blobs.set(path, blob);
    this.#keep(address, response.headers, this.#blobs.get(path));
    return this.#blobs.get(path);
  }
}
