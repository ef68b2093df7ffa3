// What the game plays, recorded where it connects to the speakers, and measured there: the seams of its loops.
import fs from 'node:fs';
import http from 'node:http';

import { fileServer } from '../../tools/web/server.mjs';

/**
 * Run in a page before its own scripts: `finalNodes` are the nodes that play into the speakers, and
 * `recordSpeakers(seconds)` records what the first of them plays, from now on, into `recorded` (the first channel)
 * on an AudioWorklet, which sees every frame that the speakers are given, however busy the page.
 */
export const RECORD_SPEAKERS = `{
  const connect = AudioNode.prototype.connect;
  window.finalNodes = [];
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode && !this.unrecorded) finalNodes.push(this);
    return connect.call(this, target, ...rest);
  };
  const RECORDER = \`registerProcessor('recorder', class extends AudioWorkletProcessor {
    constructor({ processorOptions: { frames } }) {
      super();
      this.samples = new Float32Array(frames);
      this.at = 0;
    }
    process([input]) {
      if (this.at >= this.samples.length) return false;
      const channel = input[0] ?? new Float32Array(128);
      this.samples.set(channel.subarray(0, this.samples.length - this.at), this.at);
      this.at += channel.length;
      if (this.at >= this.samples.length) this.port.postMessage(this.samples, [this.samples.buffer]);
      return true;
    }
  });\`;
  window.recordSpeakers = async (seconds) => {
    const [node] = finalNodes;
    const { context } = node;
    await context.audioWorklet.addModule(URL.createObjectURL(new Blob([RECORDER], { type: 'text/javascript' })));
    const frames = Math.ceil(seconds * context.sampleRate);
    const recorder = new AudioWorkletNode(context, 'recorder', { processorOptions: { frames } });
    const silent = new GainNode(context, { gain: 0 });
    silent.unrecorded = true;
    recorder.port.onmessage = ({ data }) => (window.recorded = data);
    node.connect(recorder);
    recorder.connect(silent).connect(context.destination);
  };
}`;

/** The site, with these scripts run in its page before the game's own, for a browser driven by WebDriver. */
export function serveWith(site, ...scripts) {
  const files = fileServer(site).listeners('request')[0];
  const page = fs.readFileSync(`${site}/index.html`, 'utf8');
  const patched = page.replace('<script', `${scripts.map((script) => `<script>${script}</script>`).join('')}<script`);
  return http.createServer((request, response) =>
    ['/', '/index.html'].includes(request.url)
      ? response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(patched)
      : files(request, response),
  );
}

/**
 * Run in the page with its `running` parts: the game's own voices are stopped and kept quiet, and then the track
 * plays alone, looping, as the game would play it, while the speakers are recorded for `seconds`.
 */
export async function playAlone({ speaker }, path, seconds, recording) {
  const { play } = Object.getPrototypeOf(speaker);
  for (let voice = 0; voice < 256; ++voice) speaker.stop(voice);
  speaker.play = () => {};
  await recordSpeakers(recording);
  play.call(speaker, 1000, path, true, 1, seconds);
}

/**
 * Run in the page with its `running` parts, once `recorded` is there: finds the track's start in the recording,
 * twice, to the sample, by matching it against the track as the program decodes it whole, and measures the seam
 * between: its period in frames, the largest difference from the track there, and the longest silence, in ms.
 */
export async function measureSeam({ downloads }, path) {
  const { loadVorbis, decodeVorbis } = await import('./vorbis_track.js');
  const [script, wasm] = await Promise.all(['vorbis.js', 'vorbis.wasm'].map((name) => downloads.need(name)));
  const module = await loadVorbis(script, await wasm.arrayBuffer());
  const track = decodeVorbis(module, await (await downloads.need(path)).arrayBuffer()).channels[0];
  const rate = 44100;
  const length = track.length;
  const heard = window.recorded;
  const MATCHED = 1024;
  // A second into the track, where it is not silent.
  const marker = rate;
  const misfit = (at) => {
    let product = 0;
    let power = 0;
    for (let i = 0; i < MATCHED; ++i) {
      product += heard[at + i] * track[marker + i];
      power += track[marker + i] ** 2;
    }
    const gain = product / power;
    let error = 0;
    let loudness = 0;
    for (let i = 0; i < MATCHED; ++i) {
      error += (heard[at + i] - gain * track[marker + i]) ** 2;
      loudness += heard[at + i] ** 2;
    }
    return { error: error / (loudness || 1), gain };
  };
  const find = (from, to) => {
    let best = { error: Infinity };
    for (let at = Math.max(0, from); at < Math.min(to, heard.length - MATCHED); ++at) {
      const fit = misfit(at);
      if (fit.error < best.error) best = { ...fit, at };
    }
    return best;
  };
  const sounding = heard.findIndex((sample) => Math.abs(sample) > 1e-4);
  if (sounding < 0) return { error: 'nothing was heard' };
  const first = find(sounding + marker - rate / 2, sounding + marker + rate / 2);
  const second = find(first.at + length - 1.5 * rate, first.at + length + 0.5 * rate);
  const start = first.at - marker;
  const period = second.at - first.at;
  // Around the seam, what was heard against the track looped, at the gain it was heard at.
  const seam = start + length;
  let worst = 0;
  let silence = 0;
  let longest = 0;
  for (let at = seam - rate / 5; at < seam + rate / 5 && at < heard.length; ++at) {
    worst = Math.max(worst, Math.abs(heard[at] - first.gain * track[(at - start) % length]));
    silence = Math.abs(heard[at]) < 1e-5 ? silence + 1 : 0;
    longest = Math.max(longest, silence);
  }
  // The same, in the middle of the first time through: what the limiter alone makes of the difference.
  let usual = 0;
  for (let at = start + Math.floor(length / 2); at < start + Math.floor(length / 2) + rate / 5; ++at) {
    usual = Math.max(usual, Math.abs(heard[at] - first.gain * track[at - start]));
  }
  return { length, period, start, worst, usual, silentMs: (longest / rate) * 1000, matched: [first.error, second.error] };
}
