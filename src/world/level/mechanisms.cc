#include "common/actor.h"
#include "world/level/families.h"
#include "world/level/fixture.h"
#include "world/terrain/terrain.h"

namespace velthorn {
namespace {

constexpr int kStepsBetweenPieces = 30;

/// Where a switch's pieces appear, relative to it.
struct BridgePlan {
  int pieces = 0;
  Point first;
  double spacing = 0;
};

constexpr InRooms<BridgePlan> kBridges[] = {
    {Room::rm_tutorial, Room::rm_tutorial, {5, {80, 90}, 84}},
    {Room::rm_lvl6, Room::rm_lvl6, {5, {80, 110}, 84}},
    {Room::rm_lvl10, Room::rm_lvl10, {2, {-895, 90}, -208}},
};

/// Once struck, raises its room's bridge piece by piece.
class BridgeLock : public Fixture {
  void create() override {
    plan_ = by_room<BridgePlan>(kBridges, room(), {});
    watch({Type::Damage, Type::Damage_Velthorn});
  }
  void touch(Instance& /*blade*/, Type /*as*/) override { BridgeOn = true; }

  void step() override {
    if (!BridgeOn || raised_ > 0 || plan_.pieces == 0) return;
    frame = 1;
    raise_piece();
  }
  void alarm(int /*number*/) override { raise_piece(); }

  void raise_piece() {
    spawn(Type::Bridge, x + plan_.first.x + raised_ * plan_.spacing, y + plan_.first.y);
    if (++raised_ < plan_.pieces) set_alarm(0, kStepsBetweenPieces);
  }

  BridgePlan plan_;
  int raised_ = 0;
  bool BridgeOn = false;
};

/// The hero's landing presses it and sets the alarm that lets it up again.
class Spring : public Fixture {
  void alarm(int /*number*/) override { frame = 0; }
};

/// Hides a passage until the hero walks into it.
class HiddenWallCover : public Fixture {
  void step() override { frame = meets(Type::Player) ? 1 : 0; }
  void draw(Canvas& canvas) override { paint_as_terrain(canvas, *this); }
};

/// Leads on to the next room in the room order.
class Stoper : public Object {
  void create() override { watch(Type::Player); }
  void touch(Instance& /*hero*/, Type /*as*/) override { world().go_to_next_room(); }
};

}  // namespace

void register_mechanisms(Registry& registry) {
  registry.add<BridgeLock>(Type::Bridge_Lock, Sprite::spr_Bridge_Lock).at_depth(depth::kFurniture);
  registry.add<Spring>(Type::Spring, Sprite::spr_Spring).at_depth(depth::kPlatform);
  registry.add<HiddenWallCover>(Type::small_hidden_wall, Sprite::spr_small_hidden_wall)
      .at_depth(depth::kEffect);
  registry.add<Stoper>(Type::Stoper, Sprite::spr_marker);
  for (const Type marker : {Type::Solid, Type::Block, Type::hidden_wall, Type::Spider_Point_Return,
                            Type::Lava_Point_Return, Type::water_2}) {
    registry.add<Fixture>(marker, Sprite::spr_marker);
  }
}

}  // namespace velthorn
