#pragma once

#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>

#include "engine/host.h"
#include "platform/sdl/handles.h"
#include "platform/sdl/limiter.h"

namespace platform {

/// Streams music and keeps effects in memory. Without a sound device it plays nothing. A sound that cannot be
/// played whole is named on stderr once, and what of it can be played is played.
class Mixer : public engine::Speaker {
 public:
  explicit Mixer(std::string assets_dir);
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;
  ~Mixer() override;

  void play(int voice, const engine::SoundInfo& sound, bool loop, double gain) override;
  void stop(int voice) override;
  void pause(bool paused) const;

 private:
  static constexpr int kNoVoice = -1;

  void forget_idle_effects();
  /// Names the sound, unless it has been named before.
  void complain(const std::string& path, const std::string& problem);
  /// For one that opens, but lasts less than the bake said it would.
  void check_length(const std::string& path, const engine::SoundInfo& sound, double seconds);

  std::string assets_dir_;
  bool open_ = false;
  Limiter limiter_;
  std::map<std::string, Handle<Mix_Chunk, Mix_FreeChunk>> effects_;
  Handle<Mix_Music, Mix_FreeMusic> music_;
  int music_voice_ = kNoVoice;
  std::set<std::string> named_;
};

}  // namespace platform
