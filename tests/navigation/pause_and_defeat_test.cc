/*
 * Pauses and defeats the hero in stages of several acts and follows each way on from there. Defeat
 * is brought about by fall(), and playing_on() tells whether play is truly running again. The
 * offer to continue takes taps only after kFramesBeforeOffer, so the tests wait that long before
 * they touch it. Prices and revivals are checked in the save as well as in the run.
 */
#include "common/defeat_buttons.h"
#include "support/journeys.h"
#include "support/screen_spots.h"

namespace velthorn {
namespace {

using enum Room;

// Steps to wait after a defeat until the buttons answer to taps.
constexpr int kFramesBeforeOffer = 45;

// Defeats the hero within one step, which needs him to be standing: in the air he would fall first
// and Player_lose would not be there yet. The assertion leaves only this function, so the caller
// runs on after a failure.
void fall(Play& play) {
  play.globals().PlayerHp = 0;
  play.step();
  ASSERT_EQ(play.count(Type::Player_lose), 1);
}

// Asks for exactly one of each thing that play needs, so both a missing one and one made twice by
// a revival count as not playing.
bool playing_on(Play& play) {
  const Type needed[] = {Type::Player, Type::Control, Type::Inventory, Type::Backspace,
                         play.game().stage()->act().tracker};
  return play.globals().PlayerHp > 0 && play.count(Type::Player_lose) == 0 &&
         std::all_of(std::begin(needed), std::end(needed), [&](Type type) { return play.count(type) == 1; });
}

TEST(Pause, HoldsPlayStillUntilResumed) {
  Play play;
  play.arena().step();
  // Where the quit button will be, but with no pause on, so the tap must do nothing.
  play.tap(spot::kPauseQuit);
  EXPECT_TRUE(playing_on(play));

  play.press(Key::Back);
  // Made after the pause began, so it shows that the hold also covers things that were not there
  // when it was switched on.
  const Instance& latecomer = play.spawn_on_floor(Type::Orc, 1400);
  play.step();
  EXPECT_FALSE(latecomer.active());
  EXPECT_FALSE(play.hero().active());

  play.tap(spot::kPauseResume);
  EXPECT_TRUE(playing_on(play));
  EXPECT_TRUE(latecomer.active());
}

TEST(Pause, EveryWayOutArrivesWithTheRightMusic) {
  for (const Room room : {rm_tutorial, rm_Act_2_lvl8, rm_Final_Boss}) {
    const Stage& stage = *stage_in(room);
    for (const auto& [button, to] :
         {std::pair{spot::kPauseRestart, room}, {spot::kPauseMap, stage.page}, {spot::kPauseQuit, rm_menu}}) {
      SCOPED_TRACE(name_of(room));
      Play play;
      play.arena(room).step();
      // Put on by hand, as the fight that would start it is not played. A restart must go back to
      // the act's own music.
      if (stage.is_boss()) play.game().BGFX(Sound::snd_boss_music);
      play.press(Key::Back);
      play.tap(button);
      EXPECT_EQ(play.playing(Sound::snd_boss_music) + play.playing(stage.act().music), 0);
      EXPECT_EQ(after_loading(play), to);
      // Restarting stays in the stage and gets its act's music, while the map and the menu both
      // play the intro.
      EXPECT_EQ(music(play), std::vector{to == room ? stage.act().music : Sound::snd_intro});
    }
  }
}

TEST(Defeat, GoldContinueTakesItsPriceFromRunAndBankTogether) {
  struct Case {
    int banked, run, saved_after;
    bool revived;
  };
  // The price is 250 of bank and run together. 100 + 149 falls one short and costs nothing, 100 +
  // 150 leaves 0, and 100 + 200 leaves 50 in the save.
  for (const Case& c : {Case{100, 149, 100, false}, Case{100, 150, 0, true}, Case{100, 200, 50, true}}) {
    Play play;
    play.save(saved::kGold, c.banked).arena().step();
    play.globals().gold = c.run;
    play.globals().PlayerMana = 0;
    fall(play);
    play.tap(spot::kContinueForGold);
    EXPECT_FALSE(playing_on(play)) << "nothing is on offer yet";
    play.step(kFramesBeforeOffer);
    play.tap(spot::kContinueForGold);
    EXPECT_EQ(playing_on(play), c.revived);
    EXPECT_EQ(play.ini().read(saved::kGold), c.saved_after);
    if (!c.revived) continue;
    EXPECT_EQ(play.globals().PlayerMana, 3);
    reach_exit(play);
    // What was left of the run's gold has gone into the save with the payment, so reaching the
    // exit must add nothing more.
    EXPECT_EQ(play.ini().read(saved::kGold), c.saved_after) << "the run's gold must not count twice";
  }
}

TEST(Defeat, OnlyAVideoWatchedToItsEndRevives) {
  Play play;
  play.arena().step();
  // So early that no video was ready while he lived.
  ASSERT_FALSE(play.game().services.ads.video_ready());
  fall(play);
  play.step(kFramesBeforeOffer);
  play.tap(spot::kContinueByVideo);
  ASSERT_TRUE(play.application().held());
  // Leaves the video before its end, and a second of frames later he must still be down.
  play.press(Key::Back);
  play.step(60);
  EXPECT_FALSE(playing_on(play));

  play.tap(spot::kContinueByVideo);
  // More than zero steps, so the revival comes after the video has run and not with the tap
  // itself.
  EXPECT_GT(play.step_until([&] { return playing_on(play); }), 0);
  EXPECT_EQ(play.ini().read(saved::kGold), 0);
}

TEST(Defeat, TheFallenHeroLiesBesideTheButtons) {
  // Near the left edge, well inside, and near the right edge, where the view cannot keep him at
  // the same place on the screen.
  for (const double x : {100.0, 1000.0, kArenaSize.width - 250}) {
    Play play;
    play.arena().hero().x = x;
    play.step(30);
    fall(play);
    play.step(kFramesBeforeOffer);
    const double on_screen = play.on_screen({x, kArenaFloor}).x;
    EXPECT_GT(on_screen, 0) << x;
    // Only his place across the screen is his own; the height is the button's, so this asks
    // whether he lies in its column.
    EXPECT_FALSE(defeat_buttons::kGold.contains({on_screen, spot::kContinueForGold.y})) << x;
  }
}

TEST(Defeat, RestartReloadsTheRoom) {
  for (const Room room : {rm_tutorial, rm_lvl4}) {
    Play play;
    play.arena(room).step();
    fall(play);
    play.step(kFramesBeforeOffer);
    play.tap(spot::kDefeatRestart);
    EXPECT_EQ(after_loading(play), room);
    EXPECT_TRUE(playing_on(play));
  }
}

TEST(Defeat, ABossRoomRestartsWithoutAnOffer) {
  Play play;
  // Gold enough for the price, so it is the boss room and not an empty purse that rules out the
  // offer.
  play.save(saved::kGold, 1000).arena(rm_lvl_Boss).step(100);
  EXPECT_EQ(play.count(Type::Loading_screen), 0);
  fall(play);
  play.step(kFramesBeforeOffer);
  play.tap(spot::kContinueForGold);
  // Takes longer than one loading screen, and the tap on the gold button has neither revived him
  // nor cost him anything.
  EXPECT_GT(play.step_until([&] { return playing_on(play); }), kLoadingFrames);
  EXPECT_EQ(play.game().room(), rm_lvl_Boss);
  EXPECT_EQ(play.ini().read(saved::kGold), 1000);
}

}  // namespace
}  // namespace velthorn
