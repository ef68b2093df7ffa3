#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "bot/script.h"

namespace velthorn::bot {

/// How a stage went.
struct StageReport {
  int frames = 0;
  int gold = 0;
  int hits = 0;
  /// Where the move that looked best would have cost a heart, or his life, and was taken back. The bot sees
  /// ahead, so these say more about a stage's difficulty than the hits that it takes.
  std::vector<Pixel> close_calls;
  std::vector<Pixel> deaths;
  /// Where it found no way on but to back up, raise the shield or take a hit.
  std::vector<Pixel> tight_spots;
  std::vector<std::string> failures;
};

/// One line, and one more for each failure. `in_detail` adds the cells.
void print(std::ostream& out, Room room, const StageReport& report, bool in_detail);

}  // namespace velthorn::bot
