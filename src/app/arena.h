#pragma once

#include "common/game.h"
#include "engine/room_plan.h"

namespace velthorn {

inline constexpr Size kArenaSize{4000, 1000};
inline constexpr double kArenaFloor = 800;
inline constexpr Point kArenaStart{1000, 768};

/// A stage room with only a flat floor, the hero and the objects that run any stage, for trying things out.
RoomPlan arena_plan(Game& game, const Stage& stage);

/// Enters a room at once, with `level` set as a door would have set it.
void visit(Game& game, Room room);
void visit(Game& game, Room room, RoomPlan plan);

}  // namespace velthorn
