#pragma once

#include "bot/report.h"
#include "bot/run.h"

namespace velthorn::bot {

/// Beats the room's boss, if it has one, and takes what it leaves. A lost fight is taken back and fought
/// anew.
bool fight_boss(Run& run, StageReport& report);

}  // namespace velthorn::bot
