// Writes the folder to serve. Run from the project's root by cmake/Web.cmake.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { cut } from './png.mjs';

const [site, programs, ...fonts] = process.argv.slice(2);

/**
 * The page fetches ahead in this order, which is roughly that in which a new player meets things: the story, the
 * tutorial's music at once, so that the first stage is not silent on a slow line, the tutorial, and then the menu,
 * where a player who has seen the story starts.
 */
const ORDER = [
  /^sounds\/(?!snd_(music|intro|boss_music|story))/,
  /story|fonts|ui_loading/,
  /snd_music\./,
  /hero_(plain|fireballs|force|portraits)|ui_(hud|overlays|inventory)|world_|village|woods|forest|skies|clouds/,
  /ui_(title|main_menu)|hero_title|snd_intro/,
  /ui_/,
  /enemies_|lands_/,
  /./,
];

/** The pictures of the first frame, the splash: fetched beside the program rather than once it has started. */
const FIRST_FRAME = /^sheets\/(ui_splash|fonts)_/;

const filesUnder = (folder) =>
  fs.readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(folder, entry.name);
    return entry.isDirectory() ? filesUnder(file) : [file];
  });

const digest = (bytes) => createHash('sha1').update(bytes).digest('hex');

/** Every file written, with its size and digest, for the service worker to keep. */
const written = {};
function write(name, bytes) {
  written[name] = { bytes: Buffer.byteLength(bytes), digest: digest(bytes) };
  fs.mkdirSync(path.dirname(path.join(site, name)), { recursive: true });
  fs.writeFileSync(path.join(site, name), bytes);
}

/** The first frame of a baked sprite as a picture of its own. */
function cutOut(bundle, sprite) {
  const heading = `[sprites.${sprite}]`;
  const sheet = Object.values(bundle).find((text) => text.includes(heading));
  const [page, x, y, width, height] = JSON.parse(sheet.split(heading)[1].match(/\[\d[^\]]*\]/)[0]);
  const [file] = JSON.parse(sheet.match(/\["[^\]]*\]/g)[page]);
  return cut(fs.readFileSync(`assets/sheets/${file}`), x, y, width, height);
}

/**
 * Text and programs travel compressed whatever the server does, and the page expands them. The same bytes always
 * give the same file, so an update leaves them be.
 */
const PACKED = /^(data\.json|velthorn\.(js|wasm)|vorbis\.(js|wasm))$/;

// What the page's script downloads is listed with its size, and with a version that defeats stale caches.
const listing = {};
function list(name, contents) {
  const packed = PACKED.test(name);
  const bytes = packed ? zlib.gzipSync(contents, { level: 9 }) : contents;
  const file = packed ? `${name}.gz` : name;
  const version = digest(bytes).slice(0, 10);
  write(file, bytes);
  // The page asks for it under this name, and the service worker keeps it so.
  written[`${file}?v=${version}`] = written[file];
  delete written[file];
  listing[name] = { bytes: bytes.length, version, ...(packed && { packed: true }) };
}

/**
 * A data file with its lines of comment left empty, so that errors still give the right line; this takes a quarter
 * off the text data that the first frame waits for. A long string may hold lines that begin with #, and is kept.
 */
function withoutComments(text) {
  let open = null;
  return text
    .split('\n')
    .map((line) => {
      if (!open && /^\s*#/.test(line)) return '';
      // Where a long string opens or closes on this line, only its own quotes end it.
      for (let at = 0; ; ) {
        const [found, quotes] = open
          ? [line.indexOf(open, at), open]
          : ['"""', "'''"].map((q) => [line.indexOf(q, at), q]).filter(([i]) => i >= 0).sort((a, b) => a[0] - b[0])[0] ?? [-1];
        if (found < 0) break;
        open = open ? null : quotes;
        at = found + 3;
      }
      return line;
    })
    .join('\n');
}

const rank = (name) => ORDER.findIndex((pattern) => pattern.test(name));
const assets = filesUnder('assets').map((file) => path.relative('assets', file));
const bundle = {};
for (const name of assets.sort((a, b) => rank(a) - rank(b))) {
  const bytes = fs.readFileSync(`assets/${name}`);
  if (/^icon.*\.png$/.test(name)) write(name, bytes);
  else if (/\.(png|ogg)$/.test(name)) list(name, bytes);
  else bundle[name] = name.endsWith('.toml') ? withoutComments(bytes.toString()) : bytes.toString();
  // The pages that the game opens, such as its privacy statement, stand beside it.
  if (name.endsWith('.html')) write(name, bytes);
}
list('data.json', Buffer.from(JSON.stringify(bundle)));
for (const name of ['velthorn.js', 'velthorn.wasm', 'vorbis.js', 'vorbis.wasm']) {
  list(name, fs.readFileSync(path.join(programs, name)));
}

/** The modules that this one imports, and theirs. */
function importsOf(module, found = new Set()) {
  for (const [, name] of fs.readFileSync(`src/platform/web/page/${module}`, 'utf8').matchAll(/from '\.\/([\w.]+)'/g)) {
    if (!found.has(name)) importsOf(name, found.add(name));
  }
  return found;
}

// All of the page's modules are asked for at once, rather than each only once the one importing it has arrived.
const MAIN = '<script type="module" src="main.js"></script>';
const preloads = [...importsOf('main.js')].sort().map((module) => `<link rel="modulepreload" href="${module}">`);
const withPreloads = (name, bytes) => (name === 'index.html' ? bytes.toString().replace(MAIN, [...preloads, MAIN].join('\n  ')) : bytes);

write('logo.png', cutOut(bundle, 'spr_title'));
const WORKER = 'service_worker.js';
for (const file of [...filesUnder('src/platform/web/page'), ...fonts]) {
  const name = path.basename(file);
  if (name !== WORKER) write(name, withPreloads(name, fs.readFileSync(file)));
}
// The fonts' licence asks to travel with them.
for (const font of fonts) {
  const name = `fonts-${path.basename(path.dirname(font))}`;
  const licence = `/usr/share/doc/${name}/copyright`;
  if (fs.existsSync(licence)) write(`${name}.txt`, fs.readFileSync(licence));
}

// The cache's name changes with any file, so that each build is kept apart and replaces the last only when whole.
const names = Object.keys(written).sort();
const cache = `velthorn-${digest(JSON.stringify(names.map((name) => [name, written[name].digest]))).slice(0, 12)}`;
const first = Object.keys(listing).filter((name) => FIRST_FRAME.test(name));
// The page hands the worker its own files as the browser's cache has them, for a worker that cannot see it.
const own = names.filter((name) => !name.includes('?'));
// The worker checks each file it keeps: those listed by their version, which begins their digest, and the page's own
// by the size and digest given here. So the worker itself carries only the listing's, and stays small enough to be
// checked for a new build on every visit; the rest it reads from the listing, which it fetches once a build.
const digests = Object.fromEntries(own.map((name) => [name, [written[name].bytes, written[name].digest]]));
write('files.json', JSON.stringify({ cache, first, own, digests, files: listing }));
const worker = fs.readFileSync(`src/platform/web/page/${WORKER}`, 'utf8');
const { bytes: listingBytes, digest: listingDigest } = written['files.json'];
const header = `const CACHE = '${cache}';\nconst LISTING = [${listingBytes}, '${listingDigest}'];\n\n`;
fs.writeFileSync(path.join(site, WORKER), header + worker);

// What an older build left here is no part of this one.
const files = new Set([...Object.keys(written).map((name) => name.split('?')[0]), WORKER]);
for (const file of filesUnder(site)) if (!files.has(path.relative(site, file))) fs.rmSync(file);
