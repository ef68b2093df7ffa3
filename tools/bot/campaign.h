#pragma once

#include <iosfwd>

#include "bot/run.h"

namespace velthorn::bot {

/// Plays a new game to the main menu after the credits, and tells `log` how each stage went. Says whether all
/// that it set out to do got done.
bool play_campaign(Run& run, const AssetFiles& routes, std::ostream& log, std::ostream* trace);

}  // namespace velthorn::bot
