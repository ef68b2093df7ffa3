#pragma once

#include "engine/geometry.h"

/// The hero adds these touch keys, and the defeat screen draws its buttons over them.
namespace velthorn::defeat_buttons {

inline constexpr engine::Rect kVideo{258, 137, 284, 67};
inline constexpr engine::Rect kGold{258, 220, 284, 67};
inline constexpr engine::Rect kRestart{258, 303, 284, 67};

}  // namespace velthorn::defeat_buttons
