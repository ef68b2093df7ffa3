#pragma once

// The measures of the hero's moves, in pixels and Steps. The bot plans with the same ones.

namespace velthorn::moves {

inline constexpr int maxspd = 8;
inline constexpr int acc = 2;
inline constexpr int jumpspeed = 15;
inline constexpr int kWadingSpeed = 3;
inline constexpr int kSpringSpeed = 25;

/// From the press to the hitbox, and to the next air attack.
inline constexpr int kAirAttackHitSteps = 4;
inline constexpr int kAirAttackSteps = 8;

}  // namespace velthorn::moves
