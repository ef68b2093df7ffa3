/** Starts the decoder, from its script (a Blob) and its WebAssembly (an ArrayBuffer). */
export async function loadVorbis(script, wasm) {
  const url = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
  const { default: instantiate } = await import(url);
  return instantiate({ wasmBinary: wasm, locateFile: (name) => name });
}

/**
 * Decodes a file with the program's Vorbis decoder, a module made by vorbis_main.cc, chunk by chunk.
 * @returns {{ sampleRate: number, channels: Float32Array[] }}
 */
export function decodeVorbis(module, bytes) {
  const track = module._vorbis_track(bytes.byteLength);
  try {
    module.HEAPU8.set(new Uint8Array(bytes), module._vorbis_bytes(track));
    if (!module._vorbis_open(track)) throw new Error('This is not Ogg Vorbis');
    const length = module._vorbis_length(track);
    if (length < 1) throw new Error('This sound is empty');
    const channels = Array.from({ length: module._vorbis_channels(track) }, () => new Float32Array(length));
    let at = 0;
    for (let frames; at < length && (frames = module._vorbis_decode(track)) > 0; at += frames) {
      frames = Math.min(frames, length - at);
      channels.forEach((channel, i) => {
        const from = module._vorbis_output(track, i) / 4;
        channel.set(module.HEAPF32.subarray(from, from + frames), at);
      });
    }
    // The length is the last page's word; a file damaged before it ends sooner.
    if (at < length) throw new Error(`This sound breaks off after ${at} of its ${length} frames`);
    return { sampleRate: module._vorbis_rate(track), channels };
  } finally {
    module._vorbis_close(track);
  }
}

