#pragma once

#include <string>
#include <vector>

#include "app/content.h"
#include "common/stages.h"

namespace velthorn::bot {

/// What is wrong with a stage's layout once all its gates are open and its bridges raised: goals that fair
/// jumps do not reach, and places from which they do not lead to the exit. It knows nothing of timing or
/// enemies.
std::vector<std::string> check_layout(const Content& content, const Stage& stage);

}  // namespace velthorn::bot
