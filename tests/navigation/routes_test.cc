/*
 * Checks which room follows which: through the loading screens, the bridge, the doors on the maps
 * and the Back key. The first two are made directly, by spawning a screen in a stage or by saving
 * a stage number for the bridge. The doors are then tried in the order of the stages, each one
 * first shut and then opened by finishing the stage before it.
 */
#include "support/journeys.h"

namespace velthorn {
namespace {

using enum Room;

TEST(LoadingScreens, LeadFromTheStagesAfterFortyFiveFrames) {
  struct Case {
    Type screen;
    Room from;
    Room to;
    // The number of the stage arrived at, or of the one left where the way leads to a menu or map.
    // From the tutorial to rm_lvl1 it becomes 2, while from rm_lvl5 to the map it stays 6.
    int level;
  };
  const Case cases[] = {
      {Type::Loading_screen_next, rm_tutorial, rm_lvl1, 2},
      {Type::Loading_screen_next, rm_Act_2_lvl11, rm_Act_2_lvl_Boss, 24},
      {Type::Loading_screen_next, rm_Act_2_lvl_Boss, rm_area, 24},
      {Type::Loading_screen_next, rm_Act_3_lvl_Boss, rm_Act_3_lvl8, 32},
      {Type::Loading_screen_next, rm_Final_Boss, rm_levels_2_Act_3, 36},
      {Type::Loading_screen_previous, rm_lvl1, rm_tutorial, 1},
      {Type::Loading_screen_previous, rm_Act_2_lvl2, rm_menu, 14},
      {Type::Loading_screen_Levels, rm_lvl5, rm_levels, 6},
      {Type::Loading_screen_Levels, rm_Act_2_lvl7, rm_levels_2_Act_2, 19},
      {Type::Loading_screen, rm_tutorial, rm_levels, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(name_of(c.from));
    Play play;
    play.arena(c.from).spawn(c.screen, 0, 0);
    EXPECT_EQ(play.step_until([&] { return play.game().room() != c.from; }), kLoadingFrames);
    EXPECT_EQ(play.game().room(), c.to);
    EXPECT_EQ(play.globals().level, c.level);
    // The intro music belongs to menus and maps, so it must be silent where the way leads into a
    // stage.
    EXPECT_EQ(play.playing(Sound::snd_intro), stage_in(c.to) ? 0 : 1);
  }
}

TEST(Bridge, LeadsToTheMainMenuForAnUnknownStage) {
  // One below zero and one past the last stage, which has number 36.
  for (const int stage : {-1, 37}) {
    Play play;
    play.save(saved::kBridgeStage, stage).enter(rm_Bridge).step(kBridgeFrames);
    EXPECT_EQ(play.game().room(), rm_menu);
    EXPECT_EQ(music(play), std::vector{Sound::snd_intro});
  }
}

TEST(MapDoors, EachOpensOnceTheStageBeforeItIsFinished) {
  Play play;
  // Null on the first turn, when no stage has gone before.
  const Stage* before = nullptr;
  for (const Stage& stage : stages()) {
    SCOPED_TRACE(name_of(stage.room));
    // The act's own door guards the first level of an act.
    if (before && before->act_number == stage.act_number) {
      // Tried while still locked: the tap leads nowhere and the door shows frame 0.
      play.enter(stage.page).tap(stage.door);
      EXPECT_EQ(play.game().room(), stage.page);
      EXPECT_EQ(play.the(stage.door).frame, 0);
      play.arena(before->room).step();
      reach_exit(play);
    }
    play.enter(stage.page);
    // Started by hand, so that the tap on the open door has something to silence.
    play.game().BGFX(Sound::snd_intro);
    // An open door shows its stage's number counted from 0. For stage 1 that is the same frame as
    // a locked door, which is why the tap has to prove it open.
    EXPECT_EQ(play.the(stage.door).frame, stage.number - 1);
    play.tap(stage.door);
    EXPECT_TRUE(music(play).empty());
    EXPECT_EQ(play.step_until_in(stage.room), kBridgeFrames);
    EXPECT_EQ(play.globals().level, stage.number);
    before = &stage;
  }
}

TEST(BackKey, LeadsFromTheLastMapPageToTheExitConfirmation) {
  Play play;
  play.enter(rm_levels_2_Act_3);
  for (const Room next : {rm_levels_Act_3, rm_area, rm_menu}) {
    play.press(Key::Back);
    EXPECT_EQ(after_loading(play), next);
  }
  // Held on purpose, since the menu is reached: Back must now bring up the question instead of
  // another room.
  play.hold(Key::Back);
  play.step(30);
  EXPECT_EQ(play.count(Type::Button_YES), 1);
}

}  // namespace
}  // namespace velthorn
