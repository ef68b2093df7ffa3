/*
 * Tests who stands in which room, how near the hero must come to talk, and how a talk opens, goes
 * on and ends. Meetings start from the saves, so a test writes its keys first and then calls meet,
 * which sets up the room with the person at a given distance. Distances are mostly set by moving
 * the hero directly and running a frame for the game to notice.
 */
#include "support/screen_spots.h"
#include "village/village_play.h"

namespace velthorn {
namespace {

// Leaves exactly `gap` pixels between the hero's right edge and the person's left edge, so the
// person must stand to his right. With edges at 1031 and 1100 and a gap of 75, he moves by 1100 -
// 1031 - 75 = -6, to 1025.
void stand_off(VillagePlay& play, Type person, int gap) {
  play.hero().x += play.the(person).box().left - play.hero().box().right - gap;
  play.step();
}

TEST(Village, WhoIsPresentFollowsTheSaves) {
  struct Case {
    Type type;
    Room room;
    IniKey key;
    int before;
    int after;
  };
  // The last two columns are how many of the type are present before and after the key is saved.
  const Case cases[] = {
      {Type::Mey, Room::rm_tutorial, saved::kTutorialDone, 1, 1},
      {Type::Symbol, Room::rm_tutorial, saved::kTutorialDone, 1, 0},
      {Type::Symbol, Room::rm_lvl1, saved::kArmor3, 0, 1},
      {Type::Blacksmith, Room::rm_lvl1, saved::kBlacksmithFreed, 1, 0},
      {Type::Blacksmith, Room::rm_tutorial, saved::kBlacksmithFreed, 0, 1},
      {Type::Blacksmith, Room::rm_lvl2, saved::kBlacksmithFreed, 1, 1},
      {Type::Blacksmith_make_Wepon, Room::rm_tutorial, saved::kBlacksmithFreed, 0, 1},
      {Type::Furnace, Room::rm_tutorial, saved::kBlacksmithFreed, 0, 1},
      {Type::Master, Room::rm_Act_2_lvl1, saved::kMasterFreed, 1, 0},
      {Type::Master, Room::rm_tutorial, saved::kMasterFreed, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << name_of(c.type) << " in " << name_of(c.room));
    // A new game for each case, so no key saved for one row reaches the next.
    VillagePlay play;
    play.meet(c.type, 300, c.room);
    EXPECT_EQ(play.count(c.type), c.before);
    play.save(c.key);
    // The person is met again after the save, so the second count comes from a fresh set-up of the
    // room.
    play.meet(c.type, 300, c.room);
    EXPECT_EQ(play.count(c.type), c.after);
  }
}

TEST(Village, TalkingNeedsTheHeroInsideTheTalkRadius) {
  for (const auto& [person, radius] :
       {std::pair{Type::Mey, 75}, {Type::Blacksmith, 75}, {Type::Master, 37}}) {
    SCOPED_TRACE(name_of(person));
    VillagePlay play;
    play.meet(person, 30, Room::rm_lvl2);
    // The radius itself is already too far: at 75 pixels nothing opens, at 74 the talk begins. For
    // the master the same edge lies between 37 and 36.
    stand_off(play, person, radius);
    play.talk();
    EXPECT_EQ(play.count(Type::obj_Chat), 0);
    EXPECT_FALSE(play.globals().dialogue);

    stand_off(play, person, radius - 1);
    play.talk();
    ASSERT_EQ(play.count(Type::obj_Chat), 1);
    EXPECT_EQ(play.the(Type::obj_Chat).x, play.hero().x);
    EXPECT_TRUE(play.globals().dialogue);
    // The hero is on the left, so the person has turned to face him.
    EXPECT_EQ(play.the(person).scale_x, -1);
  }
}

TEST(Village, ATalkTakesTurnsThenWaitsUnseenUntilTheHeroLeaves) {
  VillagePlay play;
  play.save(saved::kTutorialDone);
  play.meet(Type::Mey);
  // The hero's yellow is also that of the HUD, so May's red tells whose turn it is.
  for (const bool may_speaks : {false, true, false, false, false}) {
    play.talk();
    play.step(10);
    EXPECT_EQ(play.shows(kRed), may_speaks);
    // The text instance is there in every turn, whoever speaks, so its count cannot show whose
    // line is up; the colour does that.
    EXPECT_EQ(play.count(Type::Text_May), 1);
  }

  // Puts the hero's right edge 94 pixels left of May's x, measured from her position and not from
  // her box. The talk survives there and ends two pixels further out.
  play.hero().x += play.the(Type::Mey).x - 94 - play.hero().box().right;
  play.step();
  EXPECT_TRUE(play.globals().dialogue);
  play.hero().x -= 2;
  play.step();
  EXPECT_EQ(play.count(Type::Text_May), 0);
  EXPECT_FALSE(play.globals().dialogue);
}

TEST(Village, OnlyOneBoxIsOpenAndAFirstMeetingOpensNoShop) {
  VillagePlay play;
  play.meet(Type::Blacksmith, 30, Room::rm_lvl1);
  // The master stands on the hero's other side, so both are near enough to talk.
  play.spawn_on_floor(Type::Master, kArenaStart.x - 30);
  play.talk(20);
  EXPECT_EQ(play.count(Type::obj_Chat), 2);
  // Two chat marks but a single text box: whichever of the two answers first keeps the other's
  // from opening.
  EXPECT_EQ(play.count(Type::Text_Blacksmith) + play.count(Type::Text_Master), 1);
  EXPECT_EQ(play.count(Type::Shop_exit_button), 0);

  play.press(Key::InventoryOpen);
  play.step(2);
  EXPECT_FALSE(play.globals().dialogue);
  EXPECT_EQ(play.count(Type::obj_Chat), 0);
}

TEST(Village, TheSpeakersStandClearOfTheBox) {
  constexpr double kBoxBottom = 270;
  VillagePlay play;
  play.meet(Type::Mey);
  play.talk();
  play.step(30);
  // Screen y grows downwards, so the top of the hero's box has to be the larger number.
  EXPECT_GT(play.on_screen({0, 1.0 * play.hero().box().top}).y, kBoxBottom);
}

TEST(Village, TheTapThatEndsAPauseStartsNoTalk) {
  VillagePlay play;
  play.meet(Type::Mey);
  play.press(Key::Back);
  play.tap(spot::kPauseResume);
  // The hero must be back in play first; otherwise the missing dialogue would prove nothing.
  ASSERT_EQ(play.count(Type::Player), 1);
  EXPECT_FALSE(play.globals().dialogue);
}

TEST(Village, ComingNearMayEarnsHerAchievement) {
  constexpr IniKey kMet{"Games.ini", "achievements", "meeting"};
  VillagePlay play;
  play.meet(Type::Mey, 300);
  EXPECT_FALSE(play.ini().is_set(kMet));
  // One pixel inside the talk radius. No talk is started, so coming near is enough.
  stand_off(play, Type::Mey, 74);
  EXPECT_TRUE(play.ini().is_set(kMet));
}

TEST(WorkingBlacksmith, HammersUntilHeSeesTheHeroThenWalksOverToTalk) {
  VillagePlay play;
  play.save(saved::kBlacksmithFreed);
  play.meet(Type::Blacksmith_make_Wepon, 180);
  const auto sparks = [&] { return play.count(Type::FireBubble) > 0; };
  ASSERT_GT(play.step_until(sparks, 50), 0);
  EXPECT_EQ(play.playing(Sound::snd_clang), 1);
  // The sparks are cleared so that the next wait cannot end at once on the old ones; it then
  // measures a whole beat of 50 frames between two blows.
  play.game().destroy_all(Type::FireBubble);
  EXPECT_EQ(play.step_until(sparks), 50);
  EXPECT_EQ(play.the(Type::Blacksmith_make_Wepon).x, kArenaStart.x + 180);

  // One pixel decides it: at 180 the smith keeps working, at 179 he notices the hero.
  play.hero().x += 1;
  // He changes type on the way, from the working smith to the one who talks, and that change marks
  // his arrival. He stops 64 pixels from the hero.
  ASSERT_GT(play.step_until([&] { return play.count(Type::Blacksmith) == 1; }), 0);
  EXPECT_EQ(play.the(Type::Blacksmith).x - play.hero().x, 64);
  play.open_shop();
  EXPECT_EQ(play.count(Type::Shop_exit_button), 1);
}

TEST(WorkingBlacksmith, StaysVisibleWithTheHeroExactlyAtHisFacingOffset) {
  VillagePlay play;
  play.save(saved::kBlacksmithFreed);
  play.meet(Type::Blacksmith_make_Wepon, 150);
  // With the hero at this offset of 8, a facing taken from the sign of the distance would come out
  // as 0, and a horizontal scale of 0 draws nothing. He has to face one way or the other.
  play.hero().x = play.the(Type::Blacksmith_make_Wepon).x + 8;
  play.step();
  EXPECT_EQ(play.the(Type::Blacksmith).scale_x, -1);
}

}  // namespace
}  // namespace velthorn
