#pragma once

#include "common/stages.h"
#include "platform/headless/headless.h"
#include "village/wares.h"

namespace velthorn::bot {

/// Gear counts the blacksmith's wares; one more is the legendary sword.
inline constexpr int kBestGear = static_cast<int>(std::size(kSmithsWares)) + 1;

/// What a player who replays nothing has by a stage.
int usual_gear(const Stage& stage);
platform::MemoryStore saves_with(int gear);

}  // namespace velthorn::bot
