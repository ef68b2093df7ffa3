import { Decoder } from './decoder.js';
import { STEPS_A_SECOND } from './pacer.js';

const SAMPLE_RATE = 44100;
/** Larger files are music or narration, some 30 MB each once decoded whole: they are decoded as they play. */
const LARGEST_EFFECT = 150000;
/** The bake gives lengths to the millisecond; a decoder may end a little before or after. */
const LENGTH_TOLERANCE = 0.01;
/** Frames of music decoded at a time, 0.74 s: a few calls a second, small beside a track. */
const CHUNK = 32768;
/** Seconds of music decoded and handed to the speakers ahead of what they play, which covers a busy page. */
const AHEAD = 4;
/** Seconds from a track's being started to its first sound, time enough to hand it over. */
const LEAD_IN = 0.05;
/** In milliseconds: how often the music is topped up, besides at every step. */
const TOP_UP_EVERY = 250;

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

/**
 * A track on the Web Audio clock: decoded a chunk at a time by the program's decoder, a few seconds ahead, and
 * played as buffers one right after the other, to the sample, on through the start where it loops. Held speakers
 * hold it with their clock. What it has decoded before it can start is kept until then.
 */
class Music {
  /** Counts the times that the speakers ran dry, which leaves a gap: a busy page, not the seams. */
  static gaps = 0;
  /** Counts the tracks opened, each decoded from its start or from where it joins in. */
  static opened = 0;
  #stream;
  #loop;
  #onFailure;
  #primed = null;
  #primedFrom;
  #from = null;
  #context = null;
  #output = null;
  #next = 0;
  #reading = null;
  #sources = new Set();
  #over = false;

  /** `onFailure` is told what is wrong if the track cannot be played on to its end. */
  constructor(stream, loop, from, onFailure) {
    this.#stream = stream;
    this.#loop = loop;
    this.#primedFrom = from;
    this.#onFailure = onFailure;
    ++Music.opened;
  }

  get duration() {
    return this.#stream.length / this.#stream.sampleRate;
  }

  /** Seconds decoded and not yet played, for the tests: bounded, whatever the track's length. */
  get held() {
    const frames = [...this.#sources].reduce((sum, source) => sum + (source.buffer?.length ?? 0), 0);
    return (frames + (this.#primed?.[0]?.length ?? 0)) / this.#stream.sampleRate;
  }

  /** Resolves once its first chunk is decoded, so that it can start at once. */
  async prime() {
    this.#primed = await this.#read(this.#primedFrom);
  }

  /** Starts it at this frame of the track, into `output`. */
  start(context, output, frame) {
    this.#context = context;
    this.#output = output;
    this.#next = Math.ceil((context.currentTime + LEAD_IN) * context.sampleRate);
    const primed = this.#primed;
    this.#primed = null;
    const skip = frame - this.#primedFrom;
    if (primed && skip >= 0 && skip < primed[0].length) this.#schedule(primed.map((channel) => channel.subarray(skip)));
    else this.#from = frame;
    this.topUp();
  }

  topUp() {
    if (this.#over || this.#reading || !this.#context) return;
    if (this.#next / this.#context.sampleRate - this.#context.currentTime >= AHEAD) return;
    const from = this.#from;
    this.#from = null;
    this.#reading = this.#read(from).then((channels) => {
      this.#reading = null;
      if (this.#over || !channels) return;
      this.#schedule(channels);
      this.topUp();
    });
  }

  stop() {
    this.#over = true;
    this.#primed = null;
    for (const source of this.#sources) this.#let(source, true);
    this.#stream.close();
  }

  async #read(from) {
    try {
      const channels = await this.#stream.read(CHUNK, this.#loop, from ?? undefined);
      // Short only at the end of a sound that does not loop, and empty once closed.
      if (!this.#loop && channels[0]?.length < CHUNK) this.#over = true;
      return channels[0]?.length ? channels : null;
    } catch (error) {
      if (!this.#over) this.#onFailure(error.message);
      this.#over = true;
      return null;
    }
  }

  #schedule(channels) {
    const context = this.#context;
    const rate = context.sampleRate;
    // Late, the speakers ran dry: the music goes on from now, which is all that can be done.
    if (this.#next / rate < context.currentTime) {
      ++Music.gaps;
      this.#next = Math.ceil((context.currentTime + LEAD_IN) * rate);
    }
    const buffer = new AudioBuffer({ numberOfChannels: channels.length, length: channels[0].length, sampleRate: rate });
    channels.forEach((channel, i) => buffer.copyToChannel(channel, i));
    const source = new AudioBufferSourceNode(context, { buffer });
    source.connect(this.#output);
    source.onended = () => this.#let(source, false);
    source.start(this.#next / rate);
    this.#sources.add(source);
    this.#next += buffer.length;
  }

  /** A buffer played, or stopped, is let go at once. */
  #let(source, stop) {
    this.#sources.delete(source);
    source.onended = null;
    if (stop) source.stop();
    // A stopped source keeps its buffer until it has ended, which it never does while the sound is held.
    source.buffer = null;
    source.disconnect();
  }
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
  #topping = null;

  /** `onUndecodable` is told once of each sound that cannot be played whole, with its path and what is wrong. */
  constructor(downloads, onUndecodable) {
    this.#downloads = downloads;
    this.#decoder = new Decoder(downloads);
    this.#onUndecodable = onUndecodable;
  }

  /** Which decodes the effects, 'browser' or 'program', once a sound has been decoded; music is the program's. */
  get decoder() {
    return this.#decoder.kind;
  }

  /** False while a room's music is being readied, so that the room can wait for it rather than start silent. */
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

  /** How many tracks are being decoded as they play. */
  get tracks() {
    return this.#music().length;
  }

  /**
   * The most seconds that a track holds decoded, and since the page opened, how often the speakers ran dry and how
   * many tracks were opened.
   */
  get music() {
    return { held: Math.max(0, ...this.#music().map((track) => track.held)), gaps: Music.gaps, opened: Music.opened };
  }

  #music() {
    return [...this.#voices.values()].map((voice) => voice.buffer).filter((buffer) => buffer instanceof Music);
  }

  loadEffects() {
    this.#decoder.start();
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
    this.#topUp();
  }

  /** `seconds` is how long the sound should last, and what it is held to. */
  play(number, path, loop, gain, seconds) {
    this.#silence(number);
    // A download is not waited for: on a slow network, music that joins in late is better than a room that waits.
    const awaited = loop && !this.#isEffect(path) && this.#downloads.has(path);
    const voice = { path, loop, gain, since: this.#steps, awaited };
    this.#voices.set(number, voice);
    (this.#isEffect(path) ? this.#decode(path) : this.#track(voice)).then((buffer) => {
      // What there is of a sound cut short is still played.
      if (buffer && buffer.duration < seconds - LENGTH_TOLERANCE) {
        this.#name(path, `it is cut short, at ${buffer.duration.toFixed(3)} of its ${seconds.toFixed(3)} seconds`);
      }
      if (this.#voices.get(number) !== voice) return buffer instanceof Music && buffer.stop();
      voice.buffer = buffer;
      this.#start(voice);
    });
  }

  stop(number) {
    this.#silence(number);
  }

  #silence(number) {
    const voice = this.#voices.get(number);
    this.#voices.delete(number);
    if (voice?.buffer instanceof Music) voice.buffer.stop();
    const source = voice?.source;
    if (!(source instanceof AudioBufferSourceNode)) return;
    source.stop();
    // A stopped source keeps its buffer until it has ended, which it never does while the sound is held.
    source.buffer = null;
    source.disconnect();
  }

  #followHold() {
    // A refusal only means silence until the next touch. Music goes by the context's clock, and holds with it.
    (this.#held ? this.#context?.suspend() : this.#context?.resume())?.catch(() => {});
  }

  /** The music is topped up at every step, and between them for a page whose frames come slowly. */
  #topUp() {
    const music = [...this.#voices.values()].filter((voice) => voice.source instanceof Music);
    for (const voice of music) voice.source.topUp();
    if (music.length > 0 && !this.#topping) this.#topping = setInterval(() => this.#topUp(), TOP_UP_EVERY);
    if (music.length === 0 && this.#topping) this.#topping = void clearInterval(this.#topping);
  }

  #start(voice) {
    const { buffer, loop, gain } = voice;
    if (!buffer || !this.#context || voice.source) return;
    const late = loop ? 0 : (this.#steps - voice.since) / STEPS_A_SECOND;
    if (late >= buffer.duration) return;
    const volume = new GainNode(this.#context, { gain });
    volume.connect(this.#limiter);
    if (buffer instanceof Music) {
      voice.source = buffer;
      buffer.start(this.#context, volume, Math.round(late * SAMPLE_RATE));
      return this.#topUp();
    }
    voice.source = new AudioBufferSourceNode(this.#context, { buffer, loop });
    voice.source.connect(volume);
    voice.source.start(0, late);
  }

  /** Resolves with the track opened and its first chunk decoded, or with nothing where it cannot be played. */
  async #track(voice) {
    const wanted = () => [...this.#voices.values()].includes(voice);
    const blob = await this.#downloads.need(voice.path).catch(() => null);
    if (!blob) return void this.#name(voice.path, 'it cannot be had');
    if (!wanted()) return null;
    const from = voice.loop ? 0 : Math.round(((this.#steps - voice.since) / STEPS_A_SECOND) * SAMPLE_RATE);
    try {
      const stream = await this.#decoder.open(await blob.arrayBuffer(), from);
      const music = new Music(stream, voice.loop, Math.min(from, stream.length), (problem) =>
        this.#name(voice.path, `it cannot be decoded: ${problem}`),
      );
      if (!wanted()) return void stream.close();
      await music.prime();
      return music;
    } catch (error) {
      return void this.#name(voice.path, `it cannot be decoded: ${error?.message ?? error}`);
    }
  }

  #isEffect(path) {
    return this.#downloads.size(path) <= LARGEST_EFFECT;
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
