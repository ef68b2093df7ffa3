/*
 * Buys from the blacksmith and the master by tapping their buttons, and checks what is paid, what
 * is refused and when a purchase counts. Gold is spent from the saves, while the globals hold what
 * the hero carries and wears, so the tests compare the two. Shopper prepares the saves, meets the
 * keeper and opens the shop; leaving through the exit button brings the hero back with his new
 * gear.
 */
#include "village/village_play.h"

namespace velthorn {
namespace {

struct Shopper : VillagePlay {
  // The saves come before meet, because they decide who is present. With both keepers freed and
  // the door key of the first level set, the same set-up serves either shop.
  void visit_shop(Type keeper, int gold) {
    save(saved::kBlacksmithFreed).save(saved::kMasterFreed).save(saved::kGold, gold);
    save(*stage_in(Room::rm_lvl1)->door_key());
    meet(keeper);
    open_shop();
  }

  int saved_gold() { return ini().read_int(saved::kGold); }
  // Counts both kinds of refusal, too little gold and not yet on offer.
  int notices() { return count(Type::Not_Enough_Gold) + count(Type::Not_Available); }
};

TEST(Smithy, TheWholeLadderIsBoughtByTouchAndTakesEffectOnLeaving) {
  struct Rung {
    Type button;
    Type icon;
    int price;
    std::array<int, 4> sword_armour_hearts_mana;
  };
  // In the order in which they must be bought. The last column holds what the hero has after
  // leaving, so it carries earlier rungs along: armour leaves the sword at 80.
  const Rung ladder[] = {
      {Type::Buy_Sword, Type::Icon_Sword_1, 600, {40, 0, 3, 3}},
      {Type::Buy_Sword_2, Type::Icon_Sword_2, 1200, {60, 0, 3, 3}},
      {Type::Buy_Sword_3, Type::Icon_Sword_3, 1800, {80, 0, 3, 3}},
      {Type::Buy_Armor, Type::Icon_Armor_1, 450, {80, 1, 4, 3}},
      {Type::Buy_Armor_2, Type::Icon_Armor_2, 900, {80, 2, 4, 4}},
      {Type::Buy_Armor_3, Type::Icon_Armor_3, 1350, {80, 3, 4, 4}},
      {Type::Buy_Armor_4, Type::Icon_Armor_4, 1800, {80, 4, 5, 5}},
  };
  Shopper play;
  // The sum of all seven prices, so the last purchase brings the saves to exactly 0.
  int gold = 8100;
  int note = 1;
  play.visit_shop(Type::Blacksmith, gold);
  for (const Rung& rung : ladder) {
    SCOPED_TRACE(name_of(rung.button));
    // While the shop is open the hero is out of play.
    ASSERT_EQ(play.count(Type::Player), 0);
    // The icon goes from frame 1, on offer, to frame 2, bought.
    EXPECT_EQ(play.the(rung.icon).frame, 1);
    EXPECT_EQ(play.the(Type::Velthorn).frame, 0);
    play.tap_on(rung.button);
    gold -= rung.price;
    EXPECT_EQ(play.saved_gold(), gold);
    EXPECT_EQ(play.globals().purse(), gold);
    EXPECT_EQ(play.count(rung.button) + play.notices(), 0);
    EXPECT_EQ(play.the(rung.icon).frame, 2);
    // The note moves on by one with each purchase, from 2 after the first to 8 after the seventh.
    EXPECT_EQ(play.the(Type::Draw).frame, ++note);

    play.tap_on(Type::Shop_exit_button);
    const Globals& g = play.globals();
    // Compared only after the exit, since that is when the purchase reaches the hero.
    EXPECT_EQ((std::array{g.SwordUpgrade, g.ArmorUpgrade, g.PlayerHp, g.PlayerMana}),
              rung.sword_armour_hearts_mana);
    EXPECT_EQ(play.count(rung.icon) + play.count(Type::Velthorn), 0);
    play.open_shop();
  }
  EXPECT_EQ(play.the(Type::Velthorn).frame, 1);
  EXPECT_EQ(play.the(Type::Icon_Armor_1).frame, 2);
}

TEST(Smithy, RefusalsCostNothingDoNotPileUpAndLeaveWithTheShop) {
  Shopper play;
  // One gold short of the first sword. The 50 in hand would make 649, but only saved gold pays.
  play.visit_shop(Type::Blacksmith, 599);
  play.globals().gold = 50;  // Not saved yet, so it cannot be spent.
  play.tap_on(Type::Buy_Armor);
  // The armour costs 450, so gold is not the obstacle: it is refused because the swords come
  // first.
  EXPECT_EQ(play.count(Type::Not_Available), 1);
  for (int i = 0; i < 3; ++i) play.tap_on(Type::Buy_Sword);
  EXPECT_EQ(play.count(Type::Not_Enough_Gold), 1);
  // The new refusal has replaced the earlier one, and three taps have left just one notice.
  EXPECT_EQ(play.notices(), 1);
  EXPECT_EQ(play.saved_gold(), 599);

  play.tap_on(Type::Shop_exit_button);
  EXPECT_EQ(play.notices(), 0);
  EXPECT_EQ(play.globals().SwordUpgrade, tier::kStarting);
}

TEST(Smithy, GoldBankedByAContinueIsCountedOnce) {
  Shopper play;
  play.visit_shop(Type::Blacksmith, 1000);
  // What a gold continue leaves behind, with 100 taken in this run.
  play.globals().gold = 100;
  // 100 and 750 make up the 850 in the saves. Counting this run's gold a second time would give
  // 950.
  play.globals().currentGold = 750;
  play.save(saved::kGold, 850);

  // Refused, as the swords come first, so the purse must still be 850 afterwards. The sword then
  // takes 600 and leaves 250 in purse and saves alike.
  play.tap_on(Type::Buy_Armor);
  EXPECT_EQ(play.globals().purse(), 850);
  play.tap_on(Type::Buy_Sword);
  EXPECT_EQ(play.globals().purse(), 250);
  EXPECT_EQ(play.saved_gold(), 250);
}

TEST(Smithy, TwoFingersOnOneButtonPayOnce) {
  Shopper play;
  play.visit_shop(Type::Blacksmith, 1200);
  // Both touches arrive before the frame runs. Paying for each would leave 0 instead of 600.
  for (const int finger : {1, 2}) play.game().input().touch(finger, {300, 222});
  play.step();
  EXPECT_EQ(play.saved_gold(), 600);
}

TEST(Smithy, TheStoneInTheForestShowsWhetherTheSwordCanBeTaken) {
  VillagePlay play;
  const auto stone_frame = [&] {
    // The room is set up again each time, so the stone picks its frame from the saves as they are
    // now: 2 at first, 3 with the last armour, 4 once the sword is combined.
    play.meet(Type::Velthorn, 300, Room::rm_lvl1);
    return play.the(Type::Velthorn).frame;
  };
  EXPECT_EQ(stone_frame(), 2);
  play.save(saved::kArmor4);
  EXPECT_EQ(stone_frame(), 3);
  play.save(saved::kVelthorn, saved::kVelthornCombined);
  EXPECT_EQ(stone_frame(), 4);

  play.hold(Key::Right);
  play.step(20);
  EXPECT_EQ(play.the(Type::Velthorn).x, kArenaStart.x + 300);
}

TEST(RingShop, OffersNothingWithoutTheLegendarySword) {
  Shopper play;
  // More than the 11400 that the three paid rings cost together, so the empty shelf is not for
  // want of gold.
  play.visit_shop(Type::Master, 20000);
  EXPECT_EQ(play.count(Type::Get_MagicRing_Shield) + play.count(Type::Buy_MagicRing_Dash), 0);
  play.tap_on(Type::Magic_exit_button);
  EXPECT_EQ(play.count(Type::Player), 1);
}

TEST(RingShop, EveryRingIsBoughtByTouchAndCanThenBeChosen) {
  struct Offer {
    Type button;
    int price;
    Key key;
    Ring ring;
  };
  const Offer offers[] = {{Type::Buy_MagicRing_Ice, 3800, Key::RingIce, Ring::Ice},
                          {Type::Buy_MagicRing_Dash, 3800, Key::RingDash, Ring::Dash},
                          {Type::Buy_MagicRing_Force, 3800, Key::RingForce, Ring::Force},
                          {Type::Get_MagicRing_Shield, 0, Key::RingShield, Ring::Shield}};
  Shopper play;
  play.save(saved::kVelthorn);
  // One gold short of a ring.
  play.visit_shop(Type::Master, 3799);
  play.tap_on(Type::Buy_MagicRing_Ice);
  EXPECT_EQ(play.count(Type::Not_Enough_Gold), 1);
  EXPECT_FALSE(play.globals().MRIce);

  // Just enough for the three paid rings; the shield comes last and costs nothing, so it can be
  // had with an empty purse.
  int gold = 3 * 3800;
  play.visit_shop(Type::Master, gold);
  for (const Offer& offer : offers) {
    SCOPED_TRACE(name_of(offer.button));
    play.tap_on(offer.button);
    // The subtraction may stand inside the check because the macro evaluates each argument once.
    EXPECT_EQ(play.saved_gold(), gold -= offer.price);
    EXPECT_EQ(play.count(offer.button) + play.notices(), 0);
    // The ring keys are tried outside the shop, with the hero back in play; the shop is then
    // opened again for the next offer.
    play.tap_on(Type::Magic_exit_button);
    play.press(offer.key);
    play.step();
    EXPECT_EQ(play.globals().currentMacicRing, offer.ring);
    play.open_shop();
  }
}

}  // namespace
}  // namespace velthorn
