/*
 * Plays short scenes in the arena and checks what they do to the hero's hearts, gear, gold and
 * potions. A test saves keys first, enters the arena, and only then writes to globals(), because
 * entering a room fills the globals from the save. Things spawned on the hero take effect in the
 * next step, and the timings expected here count those steps exactly, including the one inside
 * drop_on_hero.
 */
#include <set>

#include "support/play.h"
#include "support/screen_spots.h"

namespace velthorn {
namespace {

// Spawns at the hero's own position and runs one frame, so the touch has been dealt with on
// return. That frame counts towards any timing the caller goes on to measure.
void drop_on_hero(Play& play, Type type) {
  play.spawn(type, play.hero().x, play.hero().y);
  play.step();
}

TEST(Hurt, OneHeartInSixtyStepsWithABlinkBetween) {
  Play play;
  play.arena().spawn(Type::Blade_trap, kArenaStart.x, kArenaStart.y);
  drop_on_hero(play, Type::Blade_trap);
  // Two traps touch him in the same frame, yet 3 hearts become 2, not 1.
  EXPECT_EQ(play.globals().PlayerHp, 2);
  play.step();
  EXPECT_EQ(play.hero().alpha, 0.5);
  play.step(5);
  EXPECT_EQ(std::pair(play.hero().alpha, play.hero().tint), std::pair(1.0, kHitTint));
  // The steps since the loss are 1 + 5 + 54 = 60, so the second heart goes exactly sixty steps
  // after the first although the traps never left him.
  EXPECT_EQ(play.step_until([&] { return play.globals().PlayerHp == 1; }), 54);

  play.game().destroy_all(Type::Blade_trap);
  // Sixty-one steps outlast the sixty that follow the second loss, so both the blink and the tint
  // must be over.
  play.step(61);
  EXPECT_EQ(std::pair(play.hero().alpha, play.hero().tint), std::pair(1.0, kWhite));
}

TEST(Hurt, TheDefeatedHeroFallsFirstAndTakesNoHeartOnTheWay) {
  Play play;
  play.arena().press(Key::Jump);
  // The jump has put him in the air, so defeat must wait for the landing. The HUD things and
  // Player_lose are counted as one sum, which is zero only if none of them is there.
  play.globals().PlayerHp = 0;
  play.step();
  EXPECT_EQ(play.count(Type::Control) + play.count(Type::Backspace) + play.count(Type::Player_lose), 0);
  // A heart that touches him while he falls must not lift PlayerHp from 0, or the defeat would be
  // undone halfway.
  drop_on_hero(play, Type::HP);
  EXPECT_EQ(play.globals().PlayerHp, 0);
  play.step(35);
  EXPECT_EQ(play.count(Type::Player_lose), 1);
  EXPECT_FALSE(play.hero().active());
}

TEST(Hurt, LeavingTheRoomAsksForARestartWithoutDefeat) {
  for (const auto& [room, screen] :
       {std::pair{Room::rm_lvl1, Type::Loading_screen}, {Room::rm_tutorial, Type::Loading_screen_Levels}}) {
    Play play;
    // Far below the floor, where resting things have their lower edge near 800.
    play.arena(room).hero().y = 1100;
    play.step(2);
    EXPECT_EQ(play.count(screen), 1);
    EXPECT_EQ(play.count(Type::Player) + play.count(Type::Player_lose) + play.playing(Sound::snd_music), 0);
  }
}

TEST(Equipment, ComesFromTheSaveAtRoomStart) {
  Play play;
  // Enters the arena afresh at each call, so the globals reflect all that has been saved up to
  // then. Saves add up from one expectation to the next.
  const auto gear = [&] {
    const Globals& g = play.arena().globals();
    return std::vector{g.SwordUpgrade, g.ArmorUpgrade, g.PlayerHp, g.PlayerMana, g.currentGold};
  };
  EXPECT_EQ(gear(), (std::vector{20, 0, 3, 3, 0}));
  play.save(saved::kSword).save(saved::kSword2).save(saved::kGold, 120);
  EXPECT_EQ(gear(), (std::vector{60, 0, 3, 3, 120}));
  play.save(saved::kSword3).save(saved::kArmor).save(saved::kArmor2);
  EXPECT_EQ(gear(), (std::vector{80, 2, 4, 4, 120}));
  play.equip_fully();
  EXPECT_EQ(gear(), (std::vector{80, 4, 5, 5, 120}));
  play.step();
  // With everything owned the sword still reads 80 on entering; 100 appears only after the first
  // step.
  EXPECT_EQ(play.globals().SwordUpgrade, 100);
}

TEST(Pickups, AHeartHealsOrIsStoredOrStaysLying) {
  Play play;
  play.save(saved::kHeartPotions, 7).arena().globals().PlayerHp = 2;
  // From 2 hearts the first one heals to 3, the second is stored and makes 8 with the 7 saved, and
  // the third finds no use and is left on the floor.
  for (int i = 0; i < 3; ++i) drop_on_hero(play, Type::HP);
  EXPECT_EQ((std::vector{play.globals().PlayerHp, play.globals().HPotion, play.count(Type::HP)}),
            (std::vector{3, 1, 1}));
}

TEST(Pickups, DropsComeToRestOnTheFloorWithoutBobbing) {
  for (const Type type : {Type::HP, Type::Mana, Type::Dimond}) {
    Play play;
    const Instance& drop = play.arena().spawn(type, 1040, 650);
    play.step(40);
    std::set<double> heights;
    // A set keeps each height once, so a drop that bobbed at all in these ten frames would leave
    // more than one entry.
    for (int i = 0; i < 10; ++i, play.step()) heights.insert(drop.y);
    EXPECT_EQ(heights.size(), 1);
    EXPECT_EQ(std::pair(drop.x, drop.box().bottom), std::pair(1040.0, 799));
  }
}

TEST(Pickups, CoinsStayNearWhereTheyFellAndAllCount) {
  Play play;
  play.arena();
  for (int i = 0; i < 40; ++i) play.spawn(Type::Gold, 1400, 790);
  play.spawn(Type::Silver_Coin, 1400, 790);
  play.spawn(Type::Dimond, 1400, 700);
  play.step(300);
  for (const Instance* coin : play.game().all(Type::Gold)) {
    EXPECT_LT(std::abs(coin->x - 1400), 160);
    EXPECT_TRUE(in_run(coin->box().bottom, 790, 800)) << coin->box().bottom;
  }
  play.hold(Key::Right);
  play.step(75);
  // Each of the forty coins adds 1, and the silver coin and the Dimond add 126 between them, 166
  // in all.
  EXPECT_EQ(play.globals().gold, 40 + 38 + 88);
  play.step(20);
  EXPECT_EQ(play.count(Type::Get_Coin), 0);
}

TEST(Inventory, HoldsTheHeroAndSpendsTheRunsPotionsFirst) {
  Play play;
  play.save(saved::kHeartPotions, 2).arena().press(Key::Jump);
  play.globals().HPotion = 1;
  play.globals().PlayerHp = 1;
  play.tap(spot::kInventoryOpen);
  // Taken in mid-jump with the inventory open, to show later that the potions and taps did not let
  // him move.
  const double height = play.hero().y;

  const auto drink = [&] {
    play.tap(spot::kHeartPotion);
    return std::vector{play.globals().PlayerHp, play.globals().HPotion,
                       play.ini().read_int(saved::kHeartPotions)};
  };
  // Hearts go from 1 to 2 on the run's potion while the 2 saved stay. The next drink takes a saved
  // one, and the third changes nothing because the hearts are full.
  EXPECT_EQ(drink(), (std::vector{2, 0, 2}));
  EXPECT_EQ(drink(), (std::vector{3, 0, 1}));
  EXPECT_EQ(drink(), (std::vector{3, 0, 1}));
  play.tap(spot::kInventoryClose);
  EXPECT_EQ(play.hero().y, height);
  play.step();
  // The jump goes on with its speed kept. Since y grows downwards, 13 less is 13 higher.
  EXPECT_EQ(play.hero().y, height - 13);
}

TEST(Inventory, ChoosesOnlyRingsThatAreOwned) {
  Play play;
  play.save(saved::kForceRing).arena().press(Key::InventoryOpen);
  // Only the force ring is saved. Asking for the dash ring leaves the choice at 0, while the
  // shield can be chosen without a saved key.
  for (const auto& [key, chosen] :
       {std::pair{Key::InventoryDash, 0}, {Key::InventoryForce, 3}, {Key::InventoryShield, 1}}) {
    play.press(key);
    EXPECT_EQ(play.ini().read(saved::kRing), chosen);
  }
}

TEST(Inventory, FoundStonesAddTheirNamesAndNoPlatesOfTheirOwn) {
  // The page's picture has a slot for every name, the same for all four.
  const auto plain_quads = [](bool stones) {
    Play play;
    if (stones) play.save(saved::kLavaStone).save(saved::kMetalStone).save(saved::kIceStone);
    play.arena().press(Key::InventoryOpen);
    const auto& drawn = play.game().draw_list();
    return std::count_if(drawn.begin(), drawn.end(),
                         [](const Quad& quad) { return quad.page == Quad::kPlain; });
  };
  EXPECT_EQ(plain_quads(true), plain_quads(false));
}

}  // namespace
}  // namespace velthorn
