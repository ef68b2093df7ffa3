#pragma once

#include "bot/goals.h"

namespace velthorn::bot {

/// Which goal to go for next: the nearest that does not cut the hero off from any that matters, else the one
/// that cuts him off from the fewest. An enemy who is closing in counts as nearest. Extras count only when
/// they are close. `last` is taken when nothing else that matters is within reach, or, if it is `urgent`,
/// before all that is not close.
std::optional<Goal> choose_goal(std::span<const Goal> goals, const Goal& last, bool urgent, const Game& game,
                                Ways& ways, const Reach& reach);

}  // namespace velthorn::bot
