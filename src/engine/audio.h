#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/assets.h"

namespace engine {

/// Frames a second, in every room.
inline constexpr int kRoomSpeed = 30;

/// Keeps track of what plays by counting frames, so the game's logic never depends on a sound card.
class Audio {
 public:
  static constexpr int kVoices = 32;

  Audio(const Assets& assets, Speaker& speaker) : assets_(assets), speaker_(speaker) {}

  /// With every voice busy it takes that of the least important sound, unless all outrank this one.
  void play(Sound sound, int priority, double gain = 1) { start(sound, priority, false, gain); }
  void loop(Sound sound, int priority) { start(sound, priority, true, 1); }
  void stop(Sound sound);
  void stop_loops();
  void stop_all();

  bool is_playing(Sound sound) const;
  bool is_looping(Sound sound) const;
  /// One entry for each playback under way.
  std::vector<Sound> playing() const;

  void advance_frame();

 private:
  friend class World;

  struct Playback {
    Sound sound;
    int priority;
    bool loop;
    int frames_left;
  };
  using Voices = std::array<std::optional<Playback>, kVoices>;

  void start(Sound sound, int priority, bool loop, double gain);
  template <class Test>
  void stop_if(Test test);

  const Assets& assets_;
  Speaker& speaker_;
  Voices voices_;
};

}  // namespace engine
