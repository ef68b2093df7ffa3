#pragma once

// How the moving platforms travel, in pixels and Steps. The bot plans with the same numbers.

namespace velthorn {

inline constexpr int kShuttleSpeed = 3;
/// A shuttle carries a hero who is within this height above it.
inline constexpr int kShuttleCarryZone = 32;
inline constexpr int kLiftSpeed = 2;

}  // namespace velthorn
