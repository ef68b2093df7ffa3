/** Starts the decoder, from its script (a Blob) and its WebAssembly (an ArrayBuffer). */
export async function loadVorbis(script, wasm) {
  const url = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
  const { default: instantiate } = await import(url);
  return instantiate({ wasmBinary: wasm, locateFile: (name) => name });
}

/**
 * A file opened in the program's Vorbis decoder, a module made by vorbis_main.cc, to be decoded chunk by chunk from
 * any frame. Its length is the file's last page's word; `close()` lets go of it.
 */
export class VorbisTrack {
  #module;
  #track;
  /** The next frame that read() gives. */
  at = 0;

  constructor(module, bytes) {
    this.#module = module;
    this.#track = module._vorbis_track(bytes.byteLength);
    module.HEAPU8.set(new Uint8Array(bytes), module._vorbis_bytes(this.#track));
    if (!module._vorbis_open(this.#track)) {
      this.close();
      throw new Error('This is not Ogg Vorbis');
    }
    this.length = module._vorbis_length(this.#track);
    this.channels = module._vorbis_channels(this.#track);
    this.sampleRate = module._vorbis_rate(this.#track);
    if (this.length < 1) {
      this.close();
      throw new Error('This sound is empty');
    }
  }

  seek(frame) {
    if (frame === this.at) return;
    if (!this.#module._vorbis_seek(this.#track, frame)) throw new Error(`This sound cannot be read from frame ${frame}`);
    this.at = frame;
  }

  /**
   * Up to `frames` frames from `at`, as one Float32Array a channel; with `loop`, on from the start past the end, so
   * that the seam is within the chunk, to the sample. Short only at the end of a sound that does not loop.
   */
  read(frames, loop) {
    const channels = Array.from({ length: this.channels }, () => new Float32Array(frames));
    let filled = 0;
    while (filled < frames) {
      if (this.at >= this.length) {
        if (!loop) break;
        this.seek(0);
      }
      const wanted = Math.min(this.length - this.at, frames - filled);
      const decoded = Math.min(this.#module._vorbis_decode(this.#track, wanted), wanted);
      // The length is the last page's word; a file damaged before it ends sooner.
      if (decoded <= 0) throw new Error(`This sound breaks off after ${this.at} of its ${this.length} frames`);
      channels.forEach((channel, i) => {
        const from = this.#module._vorbis_output(this.#track, i) / 4;
        channel.set(this.#module.HEAPF32.subarray(from, from + decoded), filled);
      });
      filled += decoded;
      this.at += decoded;
    }
    return filled < frames ? channels.map((channel) => channel.slice(0, filled)) : channels;
  }

  close() {
    this.#module._vorbis_close(this.#track);
  }
}

/**
 * Decodes a whole file with the program's Vorbis decoder.
 * @returns {{ sampleRate: number, channels: Float32Array[] }}
 */
export function decodeVorbis(module, bytes) {
  const track = new VorbisTrack(module, bytes);
  try {
    return { sampleRate: track.sampleRate, channels: track.read(track.length, false) };
  } finally {
    track.close();
  }
}
