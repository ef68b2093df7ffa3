#pragma once

#include "support/play.h"

// For tests that pass from room to room.

namespace velthorn {

inline constexpr int kLoadingFrames = 45;
inline constexpr int kBridgeFrames = 60;

/// Waits out a loading screen, and gives the room that it led to.
inline Room after_loading(Play& play) {
  play.step(kLoadingFrames);
  return play.game().room();
}

/// Sets the act's level exit down on the hero.
inline void reach_exit(Play& play) {
  play.spawn(play.game().stage()->act().exit, play.hero().x, play.hero().y);
  play.step();
}

/// The music that is playing.
inline std::vector<Sound> music(Play& play) {
  std::vector<Sound> tracks = play.game().audio().playing();
  std::erase_if(tracks, [&](Sound sound) { return !play.game().audio().is_looping(sound); });
  return tracks;
}

}  // namespace velthorn
