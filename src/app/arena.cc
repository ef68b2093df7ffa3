/*
 * Strips a stage's room plan down to a flat floor and the objects that run the stage, and enters
 * rooms directly. The plan from arena_plan() goes to the visit() that takes one; the other visit()
 * reads the room's own plan and hands it to the same code.
 */
#include "app/arena.h"

namespace velthorn {

RoomPlan arena_plan(Game& game, const Stage& stage) {
  RoomPlan plan = read_room(stage.room, game.assets(), game.registry());
  const Act& act = stage.act();
  const Type kept[] = {Type::Player,
                       Type::Control,
                       Type::Inventory,
                       Type::Brain_Inventory_collector,
                       Type::Backspace,
                       Type::Game_Restart_after_Player_Lose,
                       Type::obj_Admob_Control,
                       Type::Terrain_Painter,
                       Type::Camera,
                       act.camera,
                       act.music_player,
                       act.tracker,
                       act.results};
  // The exact type is compared, so a child of a kept type goes too.
  std::erase_if(plan.placements, [&](const Placement& thing) {
    return std::find(std::begin(kept), std::end(kept), thing.type) == std::end(kept);
  });
  for (Placement& thing : plan.placements) thing.at = kArenaStart;

  // Rounds up, so that the grid still covers the room if the cell size does not divide it.
  const auto cells = [](double pixels) { return static_cast<int>(std::ceil(pixels / Terrain::kCell)); };
  plan.size = kArenaSize;
  plan.terrain = Terrain(cells(kArenaSize.width), cells(kArenaSize.height));
  for (int row = cells(kArenaFloor); row < plan.terrain.rows(); ++row) {
    for (int column = 0; column < plan.terrain.columns(); ++column) {
      plan.terrain.set(column, row, Terrain::Shape::Full, plan.settings.text_or("material", ""));
    }
  }
  return plan;
}

void visit(Game& game, Room room) { visit(game, room, read_room(room, game.assets(), game.registry())); }

void visit(Game& game, Room room, RoomPlan plan) {
  // A room that is neither a stage nor the shop leaves `level` as it was.
  if (const Stage* stage = stage_in(room)) game.globals.level = stage->number;
  if (room == Room::rm_Shop) game.globals.level = kGoldShopStage;
  // A level exit would clear this, but an arena has none.
  game.globals.button_big_star = false;
  game.enter(room, std::move(plan));
}

}  // namespace velthorn
