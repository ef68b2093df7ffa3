// Decodes Ogg Vorbis with the program's own decoder, away from the page's thread. The first message brings the
// decoder. After that, a message with `bytes` alone gets back the whole file's channels; one with `open` keeps the
// file open as a stream of that number, `read` gets its next chunk, and `close` lets go of it.
import { VorbisTrack, decodeVorbis, loadVorbis } from './vorbis_track.js';

let decoder = null;
const streams = new Map();

const answer = (id, decoded) => postMessage({ id, ...decoded }, decoded.channels?.map((channel) => channel.buffer));

async function handle({ id, bytes, open, from, read, frames, loop, close }) {
  // Every call waits for the decoder, so that all keep their order.
  const module = await decoder;
  if (close) {
    streams.get(close)?.close();
    return void streams.delete(close);
  }
  if (open) {
    const track = new VorbisTrack(module, bytes);
    streams.set(open, track);
    track.seek(Math.min(from, track.length));
    return answer(id, { length: track.length, sampleRate: track.sampleRate });
  }
  if (read) {
    const track = streams.get(read);
    // Closed while the call was on its way.
    if (!track) return answer(id, { channels: [] });
    if (from !== undefined) track.seek(Math.min(from, track.length));
    return answer(id, { channels: track.read(frames, loop) });
  }
  return answer(id, decodeVorbis(module, bytes));
}

onmessage = async ({ data }) => {
  if (data.script) {
    decoder = loadVorbis(data.script, data.wasm);
    return;
  }
  try {
    await handle(data);
  } catch (error) {
    if (data.read) streams.get(data.read)?.close();
    if (data.read) streams.delete(data.read);
    postMessage({ id: data.id, error: String(error?.message ?? error) });
  }
};
