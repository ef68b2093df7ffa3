#pragma once

#include "engine/geometry.h"

/// Where a thumb lands for each button of the overlays. Not taken from the game, so that a button which moves
/// is noticed.
namespace velthorn::spot {

inline constexpr engine::Point kPauseResume{400, 115};
inline constexpr engine::Point kPauseRestart{400, 198};
inline constexpr engine::Point kPauseMap{400, 281};
inline constexpr engine::Point kPauseQuit{400, 364};

inline constexpr engine::Point kContinueByVideo{400, 170};
inline constexpr engine::Point kContinueForGold{400, 253};
inline constexpr engine::Point kDefeatRestart{400, 336};

inline constexpr engine::Point kResultsHome{280, 360};
inline constexpr engine::Point kResultsRestart{400, 360};
inline constexpr engine::Point kResultsNext{520, 360};

inline constexpr engine::Point kInventoryOpen{40, 130};
inline constexpr engine::Point kInventoryClose{40, 40};
inline constexpr engine::Point kHeartPotion{120, 250};

inline constexpr engine::Point kVideoClose{755, 32};
inline constexpr engine::Point kRecordsBack{40, 40};

}  // namespace velthorn::spot
