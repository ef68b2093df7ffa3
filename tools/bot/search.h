#pragma once

#include "bot/goals.h"

namespace velthorn::bot {

/// How hard a search tries, and what it may resort to.
struct Effort {
  int moves;  ///< How many it may try.
  bool shield = false;
  int hits = 0;
};

/// The next stretch of play toward a goal. It ends with a blow landed, or a good way nearer.
struct Leg {
  Goal goal;
  double work_left;  ///< To be lessened.
  int from;          ///< The spot to get nearer than.
};

struct Findings {
  bool done = false;
  /// Where a move that was tried and taken back would first have cost a heart, or his life.
  std::optional<Pixel> hurt;
  std::optional<Pixel> died;
};

/// Tries moves in the game itself, the most promising first, until some sequence of them finishes the leg and
/// leaves the hero safe. The run is left at the end of that sequence, or else as it was.
Findings search(Run& run, Ways& ways, const Reach& reach, const Leg& leg, Effort effort);

}  // namespace velthorn::bot
