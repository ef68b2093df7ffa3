// Decodes Ogg Vorbis with the program's own decoder, away from the page's thread. The first message brings the
// decoder; each after that brings a file and gets back its channels.
import { decodeVorbis, loadVorbis } from './vorbis_track.js';

let decoder = null;

onmessage = async ({ data }) => {
  if (data.script) {
    decoder = loadVorbis(data.script, data.wasm);
    return;
  }
  try {
    const decoded = decodeVorbis(await decoder, data.bytes);
    postMessage({ id: data.id, ...decoded }, decoded.channels.map((channel) => channel.buffer));
  } catch (error) {
    postMessage({ id: data.id, error: String(error) });
  }
};
