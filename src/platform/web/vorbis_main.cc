// The game's own Ogg Vorbis decoder, a module of its own run in a worker by page/vorbis_worker.js: it decodes
// the music of every browser piece by piece as it plays, and the effects too where the browser has no decoder
// of its own.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace {

/// Frames decoded at a time: enough to keep the calls few, small beside a track.
constexpr int kChunk = 8192;
constexpr int kMostChannels = 2;

struct Track {
  std::vector<unsigned char> bytes;
  stb_vorbis* file = nullptr;
  int channels = 0;
  std::array<std::vector<float>, kMostChannels> chunks;
  std::array<float*, kMostChannels> outputs{};

  ~Track() { stb_vorbis_close(file); }
};

}  // namespace

extern "C" {

/// Space for a file of this size, to be filled before vorbis_open.
EMSCRIPTEN_KEEPALIVE Track* vorbis_track(int size) {
  auto track = std::make_unique<Track>();
  track->bytes.resize(size);
  return track.release();
}

EMSCRIPTEN_KEEPALIVE unsigned char* vorbis_bytes(Track* track) { return track->bytes.data(); }

/// False if the bytes are no Ogg Vorbis, or have more channels than the game's sounds.
EMSCRIPTEN_KEEPALIVE bool vorbis_open(Track* track) {
  int error = 0;
  track->file =
      stb_vorbis_open_memory(track->bytes.data(), static_cast<int>(track->bytes.size()), &error, nullptr);
  if (track->file == nullptr) return false;
  track->channels = stb_vorbis_get_info(track->file).channels;
  if (track->channels < 1 || track->channels > kMostChannels) return false;
  for (int channel = 0; channel < track->channels; ++channel) {
    track->chunks[channel].resize(kChunk);
    track->outputs[channel] = track->chunks[channel].data();
  }
  return true;
}

EMSCRIPTEN_KEEPALIVE int vorbis_channels(const Track* track) { return track->channels; }

EMSCRIPTEN_KEEPALIVE int vorbis_rate(const Track* track) {
  return static_cast<int>(stb_vorbis_get_info(track->file).sample_rate);
}

/// The length in frames, as the file's last page gives it.
EMSCRIPTEN_KEEPALIVE int vorbis_length(const Track* track) {
  return static_cast<int>(stb_vorbis_stream_length_in_samples(track->file));
}

/// Decodes up to `frames` frames, and no more than a chunk, into vorbis_output's buffers; returns the frames
/// decoded, 0 at the end. What the decoder had beyond them is where the next call begins.
EMSCRIPTEN_KEEPALIVE int vorbis_decode(Track* track, int frames) {
  return stb_vorbis_get_samples_float(track->file, track->channels, track->outputs.data(),
                                      std::min(frames, kChunk));
}

/// Goes to this frame, exactly, so that the next chunk begins there; false past the end.
EMSCRIPTEN_KEEPALIVE bool vorbis_seek(Track* track, int frame) {
  return frame == 0 ? stb_vorbis_seek_start(track->file) != 0
                    : stb_vorbis_seek(track->file, static_cast<unsigned>(frame)) != 0;
}

EMSCRIPTEN_KEEPALIVE const float* vorbis_output(const Track* track, int channel) {
  return track->chunks[channel].data();
}

EMSCRIPTEN_KEEPALIVE void vorbis_close(Track* track) { delete track; }
}
