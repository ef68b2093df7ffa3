/*
 * Follows the finding of the legendary sword and the stones up to ultimate mode, including
 * leaving, pausing and using the wrong ring on the way. Small helpers each play one scene,
 * building the boss room with the relics placed relative to the hero's start. Progress is kept in
 * the save, so it carries over from one scene to the next within a test, and the order of the
 * scenes matters.
 */
#include "engine/room_plan.h"
#include "support/play.h"

namespace velthorn {
namespace {

/// At the hero's height, `ahead` px to his right, unless it is `raised`.
Placement thing(Type type, double ahead, double raised = 0) {
  // The y axis points down, so raising a thing subtracts from its y.
  return {.type = type, .at = {kArenaStart.x + ahead, kArenaStart.y - 2 - raised}};
}

void walk_to_the_sword(Play& play) {
  play.arena_with(Room::rm_Act_3_lvl_Boss, {thing(Type::Key, 80), thing(Type::Player_take_sword, 80)});
  play.step(2);
  play.hold(Key::Right);
  // Speeding up to 8 px a step, he covers more than the 80 px to the sword.
  play.step(20);
  play.release(Key::Right);
}

void visit_the_ice_stone(Play& play, Ring ring) {
  play.wear(ring);
  play.arena_with(Room::rm_Act_3_lvl_Boss,
                  {thing(Type::Infinity_Stone_Ice, 150), thing(Type::Ultimate_Infinity_Stone, 150, 130)});
  play.step(2);
}

void wait_for_the_flash(Play& play) {
  // The explosion must not come within the first 60 steps. One step after it, the controls are
  // back.
  ASSERT_GT(play.step_until([&] { return play.count(Type::Infinity_Stone_Explosion) == 1; }), 60);
  play.step();
  EXPECT_EQ(play.count(Type::Control), 1);
}

void strike_from_the_air(Play& play) {
  play.press(Key::Jump);
  // After 25 steps he is past the top and falling when he strikes.
  play.step(25);
  play.press(Key::Attack);
  play.step(12);
}

TEST(Relics, LeadFromTheFourthArmourToUltimateMode) {
  Play play;
  walk_to_the_sword(play);
  EXPECT_EQ(play.count(Type::Player), 1);
  EXPECT_EQ(play.count(Type::Key), 1) << "not without the fourth armour";

  play.save(saved::kArmor4);
  walk_to_the_sword(play);
  // The hero is replaced during the animation and comes back when it is over.
  EXPECT_EQ(play.count(Type::Player), 0);
  play.step(60);
  EXPECT_EQ(play.globals().SwordUpgrade, tier::kLegendary);

  play.save(saved::kIceRing);
  visit_the_ice_stone(play, Ring::Ice);
  for (const Type stone : {Type::Infinity_Stone_Lava, Type::Infinity_Stone_Metal}) {
    play.spawn(stone, play.hero().x + 40, play.hero().y - 60);
    play.step(30);
    strike_from_the_air(play);
    EXPECT_EQ(play.count(stone), 0);
  }
  // The room was built with a combined stone, but it is gone as long as the three are not all
  // saved.
  EXPECT_EQ(play.count(Type::Ultimate_Infinity_Stone), 0);
  play.press(Key::Ability);
  play.step(25);
  EXPECT_TRUE(play.ini().is_set(saved::kIceStone));
  // The controls are gone until the flash, which the helper then waits for.
  EXPECT_EQ(play.count(Type::Control), 0);
  wait_for_the_flash(play);
  EXPECT_EQ(play.globals().SwordUpgrade, tier::kUltimate);
}

TEST(LegendarySword, IsKeptWhenTheRoomIsLeftInMidAnimation) {
  Play play;
  play.save(saved::kArmor4);
  walk_to_the_sword(play);
  ASSERT_EQ(play.count(Type::Player_take_sword), 1);
  // Leaves in mid-animation. The sword must count as taken by then, so on return its key is gone.
  play.relaunch();
  walk_to_the_sword(play);
  EXPECT_EQ(play.count(Type::Key), 0);
  EXPECT_EQ(play.globals().SwordUpgrade, tier::kLegendary);
}

TEST(LegendarySword, WakesNoHeroBehindAnOverlay) {
  for (const auto& [open, close] :
       {std::pair{Key::Pause, Key::PauseResume}, {Key::InventoryOpen, Key::InventoryClose}}) {
    Play play;
    play.save(saved::kArmor4);
    walk_to_the_sword(play);
    play.press(open);
    // Ninety steps outlast the animation, and -1 means that no hero appeared behind the overlay.
    EXPECT_EQ(play.step_until_exists(Type::Player, 90), -1);
    play.press(close);
    play.step();
    EXPECT_EQ(play.count(Type::Player), 1);
    EXPECT_EQ(play.globals().SwordUpgrade, tier::kLegendary);
  }
}

TEST(IceStone, ShrugsOffTheSwordAndGivesNothingToADash) {
  Play play;
  play.equip_fully().save(saved::kLavaStone).save(saved::kMetalStone);
  visit_the_ice_stone(play, Ring::Dash);
  // Brings him within 60 px of the stone, near enough to strike it.
  play.hero().x += 90;
  strike_from_the_air(play);
  EXPECT_EQ(play.count(Type::Infinity_Stone_Ice), 1);
  EXPECT_GE(play.count(Type::FireBubble), 7);

  play.press(Key::Ability);
  wait_for_the_flash(play);
  // The dash sets off the flash but saves no stone, so the tier stays as it was.
  EXPECT_FALSE(play.ini().is_set(saved::kIceStone));
  EXPECT_EQ(play.globals().SwordUpgrade, tier::kLegendary);
}

TEST(CombinedStone, FormsOnEntryOnceAllThreeAreSavedAndNeverAgain) {
  Play play;
  play.equip_fully().save(saved::kLavaStone).save(saved::kMetalStone).save(saved::kIceStone);
  visit_the_ice_stone(play, Ring::None);
  // All three are in the save, so nothing has to be struck: entering the room is enough to start
  // the flash.
  EXPECT_EQ(play.count(Type::Infinity_Stone_Ice), 0);
  wait_for_the_flash(play);
  EXPECT_EQ(play.globals().SwordUpgrade, tier::kUltimate);

  // On a second visit the combined stone has already been used and must not form again.
  visit_the_ice_stone(play, Ring::None);
  EXPECT_EQ(play.count(Type::Ultimate_Infinity_Stone), 0);
}

}  // namespace
}  // namespace velthorn
