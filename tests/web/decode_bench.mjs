// Measures how long the longest sound takes to decode, with the browser's decoder and with the program's, on this
// machine's CPU and on one four times slower, like a phone's: node tests/web/decode_bench.mjs (after scripts/web)
import { Chromium } from './chromium.mjs';
import { Phone } from './phone.mjs';
import { REFUSE_OGG } from './refusals.mjs';

const RUNS = 3;

const browser = new Chromium();
const rows = [];
for (const decoder of ['browser', 'program']) {
  const phone = await Phone.switchOn(browser);
  if (decoder === 'program') await phone.send('Page.addScriptToEvaluateOnNewDocument', { source: REFUSE_OGG });
  await phone.open();
  await phone.until(({ speaker }) => speaker);
  for (const rate of [1, 4]) {
    await phone.send('Emulation.setCPUThrottlingRate', { rate });
    const result = await phone.run(
      async ({ downloads }, runs) => {
        const { Decoder } = await import('./decoder.js');
        const sounds = downloads.paths.filter((path) => path.startsWith('sounds/'));
        const [longest] = sounds.sort((a, b) => downloads.size(b) - downloads.size(a));
        const blob = await downloads.need(longest);
        const decoding = new Decoder(downloads);
        await decoding.decode(await blob.arrayBuffer());
        const times = [];
        let buffer;
        for (let i = 0; i < runs; ++i) {
          const bytes = await blob.arrayBuffer();
          const start = performance.now();
          buffer = await decoding.decode(bytes);
          times.push(performance.now() - start);
        }
        times.sort((a, b) => a - b);
        // A worker escapes the throttling, so the decoder is also timed on the page's own thread.
        let onPage = null;
        let heap = null;
        if (decoding.kind === 'program') {
          const { decodeVorbis, loadVorbis } = await import('./vorbis_track.js');
          const [script, wasm] = await Promise.all(['vorbis.js', 'vorbis.wasm'].map((path) => downloads.need(path)));
          const module = await loadVorbis(script, await wasm.arrayBuffer());
          const start = performance.now();
          decodeVorbis(module, await blob.arrayBuffer());
          onPage = performance.now() - start;
          heap = module.HEAPU8.length;
        }
        return {
          onPage, heap,
          kind: decoding.kind, path: longest, bytes: blob.size, seconds: buffer.duration,
          decoded: buffer.length * buffer.numberOfChannels * 4, median: times[Math.floor(runs / 2)],
        };
      },
      RUNS,
    );
    rows.push({ ...result, rate });
  }
  await phone.switchOff();
}
await browser.close();
for (const { kind, path, bytes, seconds, decoded, median, onPage, heap, rate } of rows) {
  console.log(`${kind} decoder, CPU / ${rate}: ${path} (${bytes} bytes, ${seconds.toFixed(1)} s) in ` +
    `${median.toFixed(0)} ms${onPage ? ` (${onPage.toFixed(0)} ms on the page's thread)` : ''}, ` +
    `${(decoded / 1e6).toFixed(1)} MB decoded${heap ? `, the decoder's memory ${(heap / 1e6).toFixed(1)} MB` : ''}`);
}
