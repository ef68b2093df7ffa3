#pragma once

#include <span>

#include "bot/motion.h"

namespace velthorn::bot {

enum class Launch {
  Walk,
  Drop,  ///< Through a one-way platform.
  Sink,  ///< Stays on a falling step, and goes down with it.
  Jump,
  RunUp,  ///< Runs to the brink and jumps there.
};

/// A way to get from one footing to the next.
struct Style {
  static constexpr int kNever = 1000;

  Launch launch = Launch::Walk;
  int air_jump_at = kNever;  ///< Once his downward speed has reached this.
  /// For his first `turn` frames in the air he makes for this offset from his start, to get round a corner.
  int via = 0;
  int turn = 0;
};

std::span<const Style> styles();

struct Leap {
  Style style;
  int aim = 0;
  int board = kNone;  ///< The mover to aim at instead.
};

/// The key that brings him to rest nearest to `aim`.
int steer(const Stance& stance, int aim);

/// Chooses a leap's keys frame by frame from where he really is, so it forgives a slightly different start.
/// The same steering flies the model and the game.
class Steering {
 public:
  Steering(const Leap& leap, const Stance& start)
      : leap_(leap), last_(start), takeoff_(start.at()), start_x_(start.x) {}

  /// Nothing once the leap is over.
  std::optional<Keys> next(const Motion& motion);

  Pixel takeoff() const { return takeoff_; }
  bool flew() const { return air_frames_ > 0; }
  bool jumped_twice() const { return jumped_twice_; }
  bool ported() const { return ported_; }
  bool reached_aim() const { return reached_aim_; }

 private:
  Leap leap_;
  Stance last_;
  Pixel takeoff_;
  int start_x_;
  int frames_ = 0;
  int air_frames_ = 0;
  bool jumped_twice_ = false;
  bool ported_ = false;
  bool reached_aim_ = false;
};

/// Whether a jump is within what the game may ask of a player's thumbs.
bool is_fair(const Chart& chart, const Stance& start, const Steering& steering, Pixel landing);

}  // namespace velthorn::bot
