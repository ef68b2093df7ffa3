#pragma once

#include <span>

#include "bot/chart.h"
#include "bot/run.h"
#include "hero/moves.h"

namespace velthorn::bot {

inline constexpr int kNone = -1;

struct Stance {
  int x = 0;
  int y = 0;
  int hspd = 0;
  int vspd = 0;
  bool air_jump = true;
  int riding = kNone;  ///< Which of the movers he stands on.

  Pixel at() const { return {x, y}; }
};

/// The hero's movement rules played out on a chart, hundreds of times faster than the game runs them. It is
/// exact on fixed ground and close on moving platforms; every move that it suggests is then tried in the game
/// itself.
class Motion {
 public:
  Motion(const Chart& chart, std::span<const Mover> movers, Stance stance)
      : chart_(chart), movers_(movers), stance_(stance) {}
  /// As things stand in the game, which must have a hero.
  static Motion of(Run& run, Chart& chart);

  void step(const Keys& keys);

  const Stance& stance() const { return stance_; }
  int frames() const { return frames_; }
  Box deck(int mover, int frames_ahead = 0) const {
    return movers_[mover].deck_after(frames_ + frames_ahead);
  }
  bool grounded() const { return stance_.riding != kNone || blocked(stance_.x, stance_.y + 1); }
  bool sprung() const { return stance_.vspd == -moves::kSpringSpeed; }
  bool lost() const { return !chart_.contains(stance_.at()); }
  /// True when there is nothing to walk on `dx` further on.
  bool brink(int dx) const;
  /// The same, two running strides to that side.
  bool brink_ahead(int side) const { return brink(side * 2 * moves::maxspd); }
  /// All the traits met so far.
  std::uint8_t met() const { return met_; }

 private:
  bool blocked(int x, int y) const;
  int ride();
  void walk(int dx);
  void fall();
  void touch(int previous_y);

  const Chart& chart_;
  std::span<const Mover> movers_;
  Stance stance_;
  int frames_ = 0;
  bool dropping_ = false;
  std::uint8_t met_ = 0;
};

}  // namespace velthorn::bot
