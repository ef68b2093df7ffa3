#pragma once

#include "bot/script.h"
#include "common/game.h"

namespace velthorn::bot {

/// Fights any boss with hops and air attacks alone, which work with every sword and need no ring. Each frame
/// it tries some two hundred ways to move for the next second against a forecast of the fight, and starts on
/// the best.
class BossTactics {
 public:
  /// True while there is a boss, a corpse or a dropped stone to strike.
  static bool has_work(const Game& game);

  /// Call once a frame and obey: it counts the jumps and swings that it has asked for. It walks up to a
  /// distant boss by itself, over level or falling ground.
  Keys decide(const Game& game);

 private:
  static constexpr int kLongAgo = 100;

  bool air_jump_ = true;
  int since_swing_ = kLongAgo;
};

}  // namespace velthorn::bot
