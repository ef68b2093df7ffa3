// Gates and doors under the real overlays, and the ways in which a guardian could be lost.

#include "world/duel.h"

namespace velthorn {
namespace {

using enum Room;
using enum Type;

// The gate is tied to its room as well as to its guardian: the yeti holds a Wall_2 in one room and
// a Cave_Door in another.
struct Post {
  Room room;
  Type gate;
  Type guardian;
};

constexpr Post kPosts[] = {
    {rm_lvl1, Wall, Orc},
    {rm_lvl7, Wall, Spider_Boss},
    {rm_Act_2_lvl6, Wall, Orc_Boss},
    {rm_Act_3_lvl6, Wall_2, Yeti_Snow_Monster},
    {rm_Act_3_lvl2, Cave_Door, Yeti_Snow_Monster},
    {rm_Act_3_lvl9, Cave_Door, Monster_Ice},
    {rm_lvl_Boss, Wall, Dark_Knight},
    {rm_Act_2_lvl_Boss, Wall, Boss_Golum},
    {rm_Act_3_lvl_Boss, Wall, Boss_Ice},
    {rm_Final_Boss, Wall, Final_Boss},
};

bool stands(Play& play, Type gate) {
  // The count comes first, so that the gate is looked up only when there is exactly one. A shut
  // gate ends one pixel above the floor line, and a raised one would not.
  return play.count(gate) == 1 && play.the(gate).box().bottom == kArenaFloor - 1;
}

TEST(Guardian, HoldsItsGateThroughPauseInventoryAndDefeat) {
  for (const auto [room, gate, guardian] : kPosts) {
    SCOPED_TRACE(testing::Message() << name_of(guardian) << " in " << name_of(room));
    Duel duel(0, Ring::None, room);
    duel.meet(guardian, 1000);
    duel.spawn_on_floor(gate, 2500);

    for (const auto& [open, close] : {std::pair{engine::Key::Pause, engine::Key::PauseResume},
                                      {engine::Key::InventoryOpen, engine::Key::InventoryClose}}) {
      duel.press(open);
      duel.step(20);
      // The hero is taken out of the room while the overlay is open, and the guardian's absence at
      // such a time must not pass for its death.
      ASSERT_EQ(duel.count(Player), 0);
      duel.press(close);
      duel.step();
      EXPECT_TRUE(stands(duel, gate));
    }

    // The gold has to be there before the defeat, as it pays for the continue below.
    duel.globals().currentGold = 250;
    duel.globals().PlayerHp = 0;
    duel.step(50);
    ASSERT_EQ(duel.count(guardian), 0);
    EXPECT_TRUE(stands(duel, gate));
    if (duel.game().in_boss_room()) continue;

    duel.press(engine::Key::ContinueForGold);
    duel.step();
    EXPECT_TRUE(stands(duel, gate));
    // The blow takes just the hp that is left, so the gate has to open for a real death after all
    // that came before.
    wound(duel.the(guardian), hp_of(duel.foe()));
    duel.step(2);
    EXPECT_FALSE(stands(duel, gate));
  }
}

TEST(Guardian, LostDownAPitLeavesNoGateShut) {
  for (const auto [room, gate, guardian] : kPosts) {
    SCOPED_TRACE(name_of(guardian));
    Duel duel(0, Ring::None, room);
    // At -200 the guardian is beyond the room's left edge and falls out of it. It is lost without
    // a blow, and the gate has to open all the same.
    duel.meet(guardian, 1000).x = -200;
    duel.spawn_on_floor(gate, 2500);
    duel.step(40);
    EXPECT_FALSE(stands(duel, gate));
  }
}

TEST(Guardian, IsNeverThrownThroughItsGate) {
  for (const Type guardian : {Dark_Knight, Final_Boss}) {
    // Twenty distances are tried, because the length of the last stretch before the gate decides
    // whether a fast body could skip over it.
    for (int gap = 900; gap < 1100; gap += 10) {
      SCOPED_TRACE(testing::Message() << name_of(guardian) << " from " << gap);
      Duel duel;
      Actor& thrown = duel.meet(guardian, 500);
      const double gate = thrown.x + gap;
      duel.spawn(Solid, gate, 0).scale_y = kArenaFloor / Terrain::kCell;
      thrown.y = 50;
      thrown.face(-1);
      Instance& blast = duel.spawn(Force_Damage, thrown.x - 10, thrown.y);
      duel.step();
      // The blast is removed after one step, so that it throws him only once.
      blast.destroy();
      int farthest = 0;
      for (int i = 0; i < 60; ++i, duel.step()) farthest = std::max(farthest, thrown.box().right);
      // The highest value over the whole flight is compared. It must be equal, so a throw that
      // falls short of the gate fails as well as one that goes through it.
      EXPECT_EQ(farthest, gate - 1);
    }
  }
}

}  // namespace
}  // namespace velthorn
