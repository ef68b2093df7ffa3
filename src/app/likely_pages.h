#pragma once

#include <set>

#include "common/game.h"

namespace velthorn {

/// The pages that the current room may well draw, as indices into Assets::pages(), for a host that cannot
/// load one at a moment's notice.
std::set<int> likely_pages(const Game& game);

}  // namespace velthorn
