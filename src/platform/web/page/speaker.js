import { Decoder } from './decoder.js';
import { STEPS_A_SECOND } from './pacer.js';

const SAMPLE_RATE = 44100;
/**
 * Larger files are music or narration, some 30 MB each once decoded. Where the browser decodes Ogg, they are streamed
 * through a media element rather than decoded whole; either way they are kept only while in use.
 */
const LARGEST_EFFECT = 150000;
/** The bake gives lengths to the millisecond; a decoder may end a little before or after. */
const LENGTH_TOLERANCE = 0.01;
const OGG = 'audio/ogg; codecs=vorbis';
/** In milliseconds. */
const STREAM_PATIENCE = 3000;

/** The sounds are baked quiet; this is the gain of platform/sdl/limiter.h. */
const MAKE_UP_GAIN = 2.8;
const THRESHOLD_DB = -2;
const RATIO = 20;

/** The node to play into: it brings the mix up to a normal loudness and keeps it from clipping. */
export function createLimiter(context) {
  const input = new GainNode(context, { gain: MAKE_UP_GAIN });
  const compressor = new DynamicsCompressorNode(context, {
    threshold: THRESHOLD_DB, ratio: RATIO, knee: 0, attack: 0, release: 0.1,
  });
  // A compressor node adds a gain of its own, 0.6 of what it takes from a full-scale signal.
  const trim = new GainNode(context, { gain: 10 ** ((0.6 * THRESHOLD_DB * (1 - 1 / RATIO)) / 20) });
  input.connect(compressor).connect(trim).connect(context.destination);
  return input;
}

/** The game's voices on Web Audio. A sound that cannot start at once joins in where it would be by then. */
export class Speaker {
  #downloads;
  #decoder;
  #onUndecodable;
  #named = new Set();
  #context = null;
  #limiter = null;
  #decoded = new Map();
  #voices = new Map();
  #steps = 0;
  #held = false;

  /** `onUndecodable` is told once of each sound that cannot be played whole, with its path and what is wrong. */
  constructor(downloads, onUndecodable) {
    this.#downloads = downloads;
    this.#decoder = new Decoder(downloads);
    this.#onUndecodable = onUndecodable;
  }

  /** 'browser' or 'program', once a sound has been decoded. */
  get decoder() {
    return this.#decoder.kind;
  }

  /** False while a room's music is being decoded, so that the room can wait for it rather than start silent. */
  get ready() {
    return [...this.#voices.values()].every((voice) => !voice.awaited || 'buffer' in voice);
  }

  /** The files that are sounding now. */
  get playing() {
    return [...this.#voices.values()].filter((voice) => voice.source).map((voice) => voice.path);
  }

  get audible() {
    return this.#context?.state === 'running';
  }

  loadEffects() {
    for (const path of this.#downloads.paths) {
      if (path.startsWith('sounds/') && this.#isEffect(path)) this.#decode(path);
    }
  }

  /** Browsers allow sound only from within a touch or a key press. */
  unlock() {
    if (!this.#context) {
      this.#context = new AudioContext({ sampleRate: SAMPLE_RATE });
      this.#limiter = createLimiter(this.#context);
      for (const voice of this.#voices.values()) this.#start(voice);
    }
    this.#followHold();
  }

  hold(held) {
    if (held === this.#held) return;
    this.#held = held;
    this.#followHold();
  }

  step() {
    ++this.#steps;
    // Over by the game's clock, a sound is let go, even where held speakers never played it out.
    for (const [number, { loop, buffer, since }] of this.#voices) {
      if (!loop && buffer && (this.#steps - since) / STEPS_A_SECOND >= buffer.duration) this.stop(number);
    }
  }

  /** `seconds` is how long the sound should last, and what it is held to. */
  play(number, path, loop, gain, seconds) {
    this.#silence(number);
    // A download is not waited for: on a slow network, music that joins in late is better than a room that waits.
    const awaited = loop && !this.#isEffect(path) && this.#downloads.has(path);
    const voice = { path, loop, gain, since: this.#steps, awaited };
    this.#voices.set(number, voice);
    if (!this.#isEffect(path)) this.#dropUnusedTracks();
    (this.#isEffect(path) ? this.#decode(path) : this.#track(voice)).then((buffer) => {
      // What there is of a sound cut short is still played.
      if (buffer && buffer.duration < seconds - LENGTH_TOLERANCE) {
        this.#name(path, `it is cut short, at ${buffer.duration.toFixed(3)} of its ${seconds.toFixed(3)} seconds`);
      }
      if (this.#voices.get(number) !== voice) return;
      voice.buffer = buffer;
      this.#start(voice);
    });
  }

  /** A track that no voice plays any more is let go at once, rather than when the next one begins. */
  stop(number) {
    const path = this.#voices.get(number)?.path;
    this.#silence(number);
    if (path && !this.#isEffect(path)) this.#dropUnusedTracks();
  }

  /** How many tracks are kept decoded, or ready to stream. */
  get tracks() {
    const streamed = [...this.#voices.values()].filter((voice) => voice.stream).length;
    return [...this.#decoded.keys()].filter((path) => !this.#isEffect(path)).length + streamed;
  }

  #silence(number) {
    const voice = this.#voices.get(number);
    this.#voices.delete(number);
    if (voice?.stream) this.#closeStream(voice.stream);
    const source = voice?.source;
    if (!source) return;
    if (source instanceof AudioBufferSourceNode) {
      source.stop();
      // A stopped source keeps its buffer until it has ended, which it never does while the sound is held.
      source.buffer = null;
    }
    source.disconnect();
  }

  #followHold() {
    // A refusal only means silence until the next touch.
    (this.#held ? this.#context?.suspend() : this.#context?.resume())?.catch(() => {});
    // A media element keeps its own clock, which a suspended context does not stop.
    for (const voice of this.#voices.values()) {
      if (voice.source && voice.stream) this.#followClock(voice);
    }
  }

  #followClock({ stream }) {
    if (this.#held) stream.pause();
    else if (!stream.ended) stream.play().catch(() => {});
  }

  #start(voice) {
    const { buffer, loop, gain } = voice;
    if (!buffer || !this.#context || voice.source) return;
    const late = loop ? 0 : (this.#steps - voice.since) / STEPS_A_SECOND;
    if (late >= buffer.duration) return;
    const volume = new GainNode(this.#context, { gain });
    volume.connect(this.#limiter);
    if (voice.stream) {
      voice.stream.loop = loop;
      voice.stream.currentTime = late;
      voice.source = new MediaElementAudioSourceNode(this.#context, { mediaElement: voice.stream });
      voice.source.connect(volume);
      this.#followClock(voice);
      return;
    }
    voice.source = new AudioBufferSourceNode(this.#context, { buffer, loop });
    voice.source.connect(volume);
    voice.source.start(0, late);
  }

  /**
   * Resolves with what plays the track: a media element that streams it, once it can play, where the browser
   * decodes Ogg, or else the whole track decoded.
   */
  async #track(voice) {
    const kind = await this.#decoder.choose();
    if (kind !== 'browser' || !new Audio().canPlayType(OGG)) return this.#decode(voice.path);
    const blob = await this.#downloads.need(voice.path).catch(() => null);
    if (!blob) return void this.#name(voice.path, 'it cannot be had');
    const wanted = () => [...this.#voices.values()].includes(voice);
    if (!wanted()) return null;
    const stream = new Audio();
    stream.preload = 'auto';
    voice.stream = stream;
    const playable = await new Promise((resolve) => {
      stream.addEventListener('canplay', () => resolve(true), { once: true });
      stream.addEventListener('error', () => resolve(false), { once: true });
      // Some browsers buffer nothing before the first play: the room waits no longer than this for them.
      setTimeout(() => resolve(true), STREAM_PATIENCE);
      stream.src = URL.createObjectURL(blob);
    });
    if (!playable && wanted()) this.#name(voice.path, 'it cannot be decoded');
    return playable ? stream : null;
  }

  #closeStream(stream) {
    stream.pause();
    URL.revokeObjectURL(stream.src);
    // Without a source, the element lets go of its decoder and what it buffered.
    stream.removeAttribute('src');
    stream.load();
  }

  #isEffect(path) {
    return this.#downloads.size(path) <= LARGEST_EFFECT;
  }

  #dropUnusedTracks() {
    const inUse = new Set([...this.#voices.values()].map((voice) => voice.path));
    for (const path of this.#decoded.keys()) {
      if (!this.#isEffect(path) && !inUse.has(path)) this.#decoded.delete(path);
    }
  }

  #name(path, problem) {
    if (this.#named.has(path)) return;
    this.#named.add(path);
    this.#onUndecodable(path, problem);
  }

  /** Resolves with nothing where the browser cannot decode the file. */
  #decode(path) {
    if (!this.#decoded.has(path)) {
      const decoding = this.#downloads
        .need(path)
        .then((blob) => blob.arrayBuffer())
        .then((bytes) => this.#decoder.decode(bytes))
        .catch((error) => void this.#name(path, `it cannot be decoded: ${error?.message ?? error}`));
      this.#decoded.set(path, decoding);
    }
    return this.#decoded.get(path);
  }
}
