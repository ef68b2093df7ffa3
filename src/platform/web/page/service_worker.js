// Keeps every file of the game, so that it starts and plays without the network after one visit. pack.mjs puts
// before this the build's CACHE name and the size and digest of its LISTING, files.json, which gives those of every
// other file; a new build is a new worker. The browser fetches this script on each visit to look for one, so it is
// kept small, and the listing is fetched only when the build has changed.

/* global CACHE, LISTING */

const OURS = /^velthorn-/;

/** Shown for a page that was never kept, in place of the browser's own error. */
const OFFLINE_PAGE = `<!doctype html>
<html lang="en">
<head>
  <meta charset="utf-8">
  <title>Velthorn</title>
  <meta name="viewport" content="width=device-width, initial-scale=1, viewport-fit=cover">
  <link rel="stylesheet" href="style.css">
</head>
<body data-curtain="message">
  <div id="curtain" class="night">
    <img class="logo" src="logo.png" alt="Velthorn">
    <section id="message" role="alert">
      <div class="parchment">
        <h1>The road is blocked</h1>
        <p>This page needs the network. Check your connection and try again.</p>
      </div>
      <button onclick="location.reload()">Try again</button>
    </section>
  </div>
</body>
</html>`;

async function digestOf(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-1', bytes));
  return Array.from(digest, (byte) => byte.toString(16).padStart(2, '0')).join('');
}

/** Each file of this build, with its size and digest, or as much of the digest as the listing gives. */
let FILES = { 'files.json': LISTING };

/** What the listing says of every file. */
function readListing({ files, digests }) {
  FILES = { 'files.json': LISTING, ...digests };
  for (const [path, { bytes, version, packed }] of Object.entries(files)) {
    FILES[`${path}${packed ? '.gz' : ''}?v=${version}`] = [bytes, version];
  }
}

/** A copy of the file this build has, if these are its bytes. */
async function asKept(name, response) {
  const bytes = await response.arrayBuffer();
  const [size, digest] = FILES[name];
  const whole = response.ok && bytes.byteLength === size && (await digestOf(bytes)).startsWith(digest);
  return whole ? new Response(bytes, { headers: response.headers }) : null;
}

/** The file as an older build kept it, where it has not changed since. */
async function fromOlder(older, name) {
  for (const cache of older) {
    const response = await cache.match(name);
    const copy = response && (await asKept(name, response));
    if (copy) return copy;
  }
  return null;
}

/**
 * What the page has just loaded is still in the browser's cache, the page itself perhaps under the folder's
 * address; anything else comes from the network.
 */
async function fromNetwork(name) {
  const tries = [...(name === 'index.html' ? ['./'] : []), name].map((address) => [address, 'force-cache']);
  for (const [address, cache] of [...tries, [name, 'no-cache']]) {
    const copy = await asKept(name, await fetch(address, { cache }));
    if (copy) return copy;
  }
  throw new Error(`${name} did not arrive whole`);
}

/**
 * Fetches only what neither this build's cache nor an older one holds. Only a complete copy lets the worker
 * install; a broken one is resumed later.
 */
async function keepAll() {
  const cache = await caches.open(CACHE);
  const older = [];
  for (const name of await caches.keys()) if (OURS.test(name) && name !== CACHE) older.push(await caches.open(name));
  const fetchOne = async (name) => cache.put(name, await fromNetwork(name));
  /** Whether the file is here, or in an older build's cache; then it is put here, if it was not. */
  const keepOne = async (name) => {
    // What the page put here is taken only with the digest that this build has.
    const kept = await cache.match(name);
    if (kept && (await asKept(name, kept))) return true;
    const copy = await fromOlder(older, name);
    if (copy) await cache.put(name, copy);
    return copy !== null;
  };
  // The listing first, for what it says of the rest. It is read as it is found: a cache just written to may not
  // give back at once what it was given.
  const kept = await cache.match('files.json');
  const listing =
    (kept && (await asKept('files.json', kept))) ?? (await fromOlder(older, 'files.json')) ?? (await fromNetwork('files.json'));
  readListing(await listing.clone().json());
  await cache.put('files.json', listing);
  const missing = [];
  for (const name of Object.keys(FILES)) if (name !== 'files.json' && !(await keepOne(name))) missing.push(name);
  // A few at a time keep the line busy without crowding out the page's own downloads. One failure does not stop
  // the rest, so that the next try has less to do.
  const queue = missing.values();
  const failures = [];
  const fetcher = async () => {
    for (const name of queue) await fetchOne(name).catch((error) => failures.push(error));
  };
  await Promise.all([fetcher(), fetcher(), fetcher(), fetcher()]);
  if (failures.length > 0) throw failures[0];
}

addEventListener('install', (event) => event.waitUntil(keepAll().then(() => skipWaiting())));

addEventListener('activate', (event) => {
  const dropOld = async () => {
    for (const name of await caches.keys()) if (OURS.test(name) && name !== CACHE) await caches.delete(name);
    await clients.claim();
  };
  event.waitUntil(dropOld());
});

function keyOf(request) {
  const url = new URL(request.url);
  const name = url.pathname.slice(new URL(registration.scope).pathname.length) + url.search;
  return request.mode === 'navigate' && (name === '' || name.startsWith('?')) ? 'index.html' : name;
}

async function answer(request) {
  const kept = await caches.match(keyOf(request), { cacheName: CACHE });
  if (kept) return kept;
  try {
    return await fetch(request);
  } catch {
    if (request.mode === 'navigate') {
      return new Response(OFFLINE_PAGE, { headers: { 'Content-Type': 'text/html; charset=utf-8' } });
    }
    return new Response('', { status: 503, statusText: 'Offline' });
  }
}

addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method === 'GET' && new URL(request.url).origin === location.origin) event.respondWith(answer(request));
});
