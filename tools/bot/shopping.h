#pragma once

#include "bot/gear.h"
#include "bot/run.h"

namespace velthorn::bot {

/// The next thing on the shopping list that is on sale, whatever it costs; null when there is none.
const Ware* next_ware(IniStore& saves);
bool can_afford_next_ware(IniStore& saves);

/// In the village: goes to the blacksmith or the master and buys as far down the list as the gold allows.
bool go_shopping(Run& run);

}  // namespace velthorn::bot
