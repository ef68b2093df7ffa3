#pragma once

#include <vector>

#include "common/actor.h"

namespace velthorn::bot {

/// A hitbox, a shot or a target, with a rough idea of what it will do next.
struct Forecast {
  static constexpr int kLasting = 1000;  ///< Frames; beyond any forecast.

  enum class Course { Ballistic, Homing, CrusherChase, CrusherFall, CrusherStall, CrusherLift };

  Box shape;  ///< About `at`.
  Point at;
  Point velocity;
  double gravity = 0;
  Course course = Course::Ballistic;
  bool lands = false;  ///< Stays on the floor rather than falling through it.
  int from = 0;        ///< The frames, counted from now, in which it is there.
  int until = kLasting;
  int wait = 0;  ///< Frames that a stalled crusher has left.

  bool parried = false;  ///< The sword puts an end to it.
  double worth = 0;      ///< Of a sword hit on it.

  Box box() const { return shape.moved(pixel(at.x), pixel(at.y)); }
  void advance(Point hero, double floor);
};

/// All that threatens the hero, the objects of an attack that is still winding up included.
std::vector<Forecast> forecast_threats(const Game& game);

/// It keeps the speed of its last move.
Forecast coasting(const Instance& instance);

}  // namespace velthorn::bot
