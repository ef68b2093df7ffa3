#pragma once

#include "support/play.h"

namespace velthorn {

/// The village, reduced to a flat floor.
class VillagePlay : public Play {
 public:
  static constexpr Point kMidScreen{400, 400};

  /// Enters the room with one thing placed `dx` from the hero, and lets everything settle.
  void meet(Type type, double dx = 30, Room room = Room::rm_tutorial) {
    arena_with(room, {{.type = type, .at = {kArenaStart.x + dx, kArenaFloor}}}).step(3);
  }

  void talk(int taps = 1) {
    for (int i = 0; i < taps; ++i) {
      tap(kMidScreen);
      step();
    }
  }

  /// Through the whole of a shopkeeper's village talk.
  void open_shop() { talk(5); }

  void tap_on(Type button) {
    tap(button);
    step();
  }

  /// Whether the last frame drew something in this colour, such as a line of dialogue.
  bool shows(Color color) {
    return std::ranges::any_of(game().draw_list(),
                               [&](const Quad& quad) { return quad.corners[0].color == color; });
  }
};

}  // namespace velthorn
