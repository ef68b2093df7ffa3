#pragma once

#include "common/game.h"

namespace velthorn {

/// Where a loading screen leads, and what it does on the way.
struct Route {
  Room to;
  std::optional<int> level;
  bool menu_music = false;
  bool marks_intro_seen = false;
};

/// For one of the five loading screens. Going to `from` itself restarts it; with nowhere else to go, the
/// way leads to the main menu.
Route route_of(Type loading_screen, Room from);
/// From the bridge room, for a stage number.
Route route_over_bridge(int stage_number);

void follow(Game& game, const Route& route);
/// Opens a stage or the gold shop by way of the bridge room.
void cross_bridge(Game& game, int stage_number);

}  // namespace velthorn
