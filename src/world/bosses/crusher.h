#pragma once

#include "engine/audio.h"

/// How the golem's crusher moves, in pixels and Steps. The bot foresees it with the same numbers.
namespace velthorn::crusher {

inline constexpr double kTopSpeed = 16;
inline constexpr double kLift = 1.5;
inline constexpr double kFall = 2;
/// The share of the gap to the hero that it closes each Step.
inline constexpr double kPursuit = 0.05;
inline constexpr int kStallSteps = engine::kRoomSpeed;

}  // namespace velthorn::crusher
