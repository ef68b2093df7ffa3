#pragma once

#include "common/actor.h"

// What enemies and bosses have in common.

namespace velthorn {

/// A state, with the animation that goes with it.
struct Pose {
  State state;
  Sprite sprite;
  double speed;
};

/// Adds `gain` to its sideways speed, unless that has reached `maxspd`.
void accelerate(Body& body, double gain, double maxspd);

/// Throws it up and away from the blast, into the state `flight`, unless it is in that state already.
void throw_back(Actor& victim, State flight, const Instance& blast, Point speed);
/// One Step of that flight, which stops dead on the ground. True if it began the move at rest.
bool tumble(Body& victim);

/// For one that lives on outside the room: keeps its endless fall from overflowing the pixel grid.
void bound_fall(Body& fallen);
/// Is there one of this type still to be fought? One frozen by an overlay is; one that fell down a pit is
/// not.
bool any_left(const World& world, Type type);

/// The gore, cry and gold that a family of enemies leaves.
enum class Spoils { None, Critter, Fighter };
void leave_spoils(const Object& fallen, Spoils spoils);

}  // namespace velthorn
