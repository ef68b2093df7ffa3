/** Run in a page before its own scripts: the browser refuses to decode Ogg, as some do. */
export const REFUSE_OGG = `{
  const decode = BaseAudioContext.prototype.decodeAudioData;
  BaseAudioContext.prototype.decodeAudioData = function (bytes, ...callbacks) {
    if (new TextDecoder().decode(new Uint8Array(bytes, 0, 4)) === 'OggS') {
      return Promise.reject(new DOMException('Decoding failed', 'EncodingError'));
    }
    return decode.call(this, bytes, ...callbacks);
  };
}`;

/** Run in a page before its own scripts: whatever the page plays into the speakers also goes to `heard`. */
export const TAP_SPEAKERS = `{
  const connect = AudioNode.prototype.connect;
  window.heard = [];
  AudioNode.prototype.connect = function (target, ...rest) {
    if (!(target instanceof AudioDestinationNode)) return connect.call(this, target, ...rest);
    const tap = new AnalyserNode(this.context, { fftSize: 2048 });
    connect.call(this, tap);
    connect.call(tap, target);
    heard.push(tap);
    return target;
  };
}`;
