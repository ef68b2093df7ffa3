#pragma once

#include <iosfwd>
#include <optional>
#include <span>

#include "common/catalogue.h"
#include "engine/input.h"

namespace velthorn::bot {

struct Pixel {
  int x = 0;
  int y = 0;

  bool operator==(const Pixel&) const = default;
};

/// What the thumbs do in one frame.
struct Keys {
  int move = 0;  ///< Holds left (-1), right (+1) or neither.
  bool jump = false;
  bool attack = false;
  std::optional<Key> press = {};
  std::optional<Pixel> touch = {};  ///< A finger rests on the screen there.
};

/// Gives the game the events that lead from one frame's keys to the next's.
void feed(Input& input, const Keys& before, const Keys& now);
/// Writes the same events, for a whole run, as the driver's commands.
void write_script(std::ostream& out, std::span<const Keys> frames);

}  // namespace velthorn::bot
