/*
 * Walks through the menu screens by taps and the Back key, and checks the room reached, the music
 * playing and what is kept in the ini files. Most tests enter a room directly after saving the
 * keys that it reads, while the first one begins at launch and finds its way by touch alone. Room
 * changes take time, so a tap is followed by go() or after_loading() before the room is judged.
 * Options are tested both for what their buttons show and for what the game then does.
 */
#include "support/journeys.h"
#include "support/screen_spots.h"

namespace velthorn {
namespace {

using enum Room;
using enum Type;

// Frames from a launch to the first room after the splash, which is the intro on a fresh save and
// the menu once there is progress.
constexpr int kSplashFrames = 115;

/// Taps a button, and gives the first room after this one that is not the bridge.
Room go(Play& play, Type button) {
  // Noted before the tap, because leaving is judged against it. The bridge is only passed through
  // on the way to a stage, so stopping there would give the wrong answer.
  const Room from = play.game().room();
  play.tap(button);
  play.step_until([&] { return play.game().room() != from && play.game().room() != rm_Bridge; });
  return play.game().room();
}

TEST(Menus, TouchesAloneLeadThroughEveryScreenAndASecondLaunchFindsTheProgress) {
  Play play;
  EXPECT_EQ(play.step_until_in(rm_intro), kSplashFrames);
  EXPECT_EQ(music(play), std::vector{Sound::snd_music_story});
  ASSERT_EQ(go(play, b_Skip), rm_tutorial);
  EXPECT_EQ(music(play), std::vector{Sound::snd_music});
  // Finishing the tutorial is the progress that the relaunch further down must find.
  reach_exit(play);
  play.tap(spot::kResultsHome);
  ASSERT_EQ(after_loading(play), rm_levels);

  // Only the first act has been opened by play, so the other two are opened through the save for
  // the walk to enter them.
  play.save(saved::kAct2Open).save(saved::kAct3Open);
  // Each entry starts in the room where the one before it ended, so the order matters. Adding a
  // screen means adding the way back as well.
  const std::pair<Type, Room> walk[] = {
      {b_exit, rm_levels_2},
      {b_exit, rm_levels},
      {b_Cancel, rm_area},
      {Button_area_2, rm_levels_Act_2},
      {b_exit, rm_levels_2_Act_2},
      {b_exit, rm_levels_Act_2},
      {b_Cancel, rm_area},
      {Button_area_3, rm_levels_Act_3},
      {b_exit, rm_levels_2_Act_3},
      {b_exit, rm_levels_Act_3},
      {b_Cancel, rm_area},
      {b_Cancel, rm_menu},
      {Shop, rm_Shop},
      {b_Cancel, rm_menu},
      {b_achievement, rm_Google_Services},
      {b_Cancel, rm_menu},
      {Button_Options, rm_options},
      {b_Cancel, rm_menu},
  };
  for (const auto& [button, room] : walk) {
    // An assertion that ends the test, since every later tap would look for its button in the
    // wrong room.
    ASSERT_EQ(go(play, button), room) << name_of(button);
    EXPECT_EQ(music(play), std::vector{Sound::snd_intro}) << name_of(room);
  }

  // The same splash now ends in the menu instead of the intro, because the tutorial has been
  // finished.
  play.relaunch();
  play.step(kSplashFrames);
  ASSERT_EQ(play.game().room(), rm_menu);
  EXPECT_EQ(music(play), std::vector{Sound::snd_intro});
  ASSERT_EQ(go(play, Tap_to_start), rm_area);
  ASSERT_EQ(go(play, Button_area_1), rm_levels);
  EXPECT_EQ(go(play, obj_lvl1), rm_lvl1);
}

TEST(Menus, NoTwoButtonsOfAScreenOverlap) {
  // Goes by the order of Room, from the menu up to but not including the bridge, so a screen added
  // between them is checked without a change here.
  for (Room room = rm_menu; room != rm_Bridge; room = nth_after(room, 1)) {
    Play play;
    // With the credits earned, the options screen holds its extra button too. Inactive things are
    // taken as well, so a button hidden at first is still compared.
    auto things = play.save(saved::kCredits).enter(room).game().all_active_or_not();
    // Leaves out what has no mask to touch, and a few types that are allowed to lie over or under
    // others.
    std::erase_if(things, [](const Instance* thing) {
      return !thing->has_mask() || thing->is(Menu_Picture) || thing->is(Player_manu) || thing->is(Setting) ||
             thing->is(b_Leaderboard);
    });
    for (const Instance* a : things) {
      for (const Instance* b : things) {
        EXPECT_TRUE(a == b || !a->overlaps(*b)) << name_of(a->type()) << " and " << name_of(b->type());
      }
    }
  }
}

TEST(ActSelect, ALockedActStaysShut) {
  Play play;
  play.enter(rm_area).tap(Button_area_2);
  // Without kAct2Open in the save the tap leads nowhere, and the room is the same after the time a
  // loading would take.
  EXPECT_EQ(after_loading(play), rm_area);
}

TEST(SpareBoard, LeavingItMarksTheFirstRunAsDone) {
  Play play;
  EXPECT_EQ(go(play.enter(rm_table), b_exit1), rm_options);
  EXPECT_TRUE(play.ini().is_set(saved::kIntroSeen));
}

TEST(ExitConfirmation, HidesTheMenuUntilItIsAnswered) {
  Play play;
  // Read while the button is still there, since the question that Back brings up hides it.
  const Point options = play.enter(rm_menu).the(Button_Options).position();
  play.press(Key::Back);
  play.step(30);
  EXPECT_EQ(play.the(Button_NO).y, 170);
  // The position is in GUI units and a tap is in screen units, hence the scale. The tap goes where
  // the hidden button was and must not open the options.
  play.tap({options.x * kGuiScale.scale, options.y * kGuiScale.scale});
  EXPECT_EQ(after_loading(play), rm_menu);

  play.tap(Button_NO);
  // Answering no brings the hidden button back and takes the question away.
  EXPECT_EQ(play.count(Button_Options), 1);
  EXPECT_EQ(play.count(Exit_menu), 0);

  play.press(Key::Back);
  play.step(30);
  play.tap(Button_YES);
  EXPECT_TRUE(play.game().ended());
}

TEST(Options, SwitchesActAtOnceAndOutlastALaunch) {
  const Type switches[] = {BGFX_ON_OFF, FXDB_ON_OFF, Control_RIGHT_and_LEFT};
  Play play;
  // With the intro marked as seen, the splash leads to the menu and its music, which gives the
  // music switch something to silence.
  play.save(saved::kIntroSeen).step(kSplashFrames);
  play.enter(rm_options);
  // One tap turns each switch over from its first state, so all three show frame 1 after the
  // relaunch.
  for (const Type type : switches) play.tap(type);
  EXPECT_TRUE(music(play).empty());

  play.relaunch();
  play.step(kSplashFrames);
  EXPECT_TRUE(music(play).empty());
  for (const IniKey& key : {saved::kMusicSwitch, saved::kEffectsSwitch, saved::kControlLayout}) {
    EXPECT_TRUE(play.ini().is_set(key));
  }
  play.enter(rm_options);
  for (const Type type : switches) EXPECT_EQ(play.the(type).frame, 1);

  // Switching music on again starts the menu's tune at once, without a change of room.
  play.tap(BGFX_ON_OFF);
  EXPECT_EQ(play.game().audio().playing(), std::vector{Sound::snd_intro});
}

TEST(Options, AHandEditedSwitchShowsWhatTheGameDoes) {
  // The jump button of each layout; in the other it is a move key.
  constexpr Point kJumpOfLayout[] = {{728, 424}, {72, 424}};
  struct Case {
    const IniKey& key;
    Type button;
    double stored;
    int shown;
  };
  // Any stored number must end as one of two frames: 0.5 and 0.7 become 1, 0.2 becomes 0, 2 is
  // held to 1, and the negative ones to 0.
  const Case cases[] = {
      {saved::kMusicSwitch, BGFX_ON_OFF, 2, 1},
      {saved::kMusicSwitch, BGFX_ON_OFF, -3, 0},
      {saved::kEffectsSwitch, FXDB_ON_OFF, 0.5, 1},
      {saved::kEffectsSwitch, FXDB_ON_OFF, 0.2, 0},
      {saved::kControlLayout, Control_RIGHT_and_LEFT, 2, 1},
      {saved::kControlLayout, Control_RIGHT_and_LEFT, 0.7, 1},
      {saved::kControlLayout, Control_RIGHT_and_LEFT, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(name_of(c.button)) + " stored as " + std::to_string(c.stored));
    Play play;
    play.save(c.key, c.stored).enter(rm_options);
    EXPECT_EQ(play.the(c.button).frame, c.shown);
    // Frame 0 is the switched-on look, so a stored 0 means sound.
    const bool on = c.shown == 0;
    if (c.button == BGFX_ON_OFF) {
      play.game().BGFX(Sound::snd_music);
      EXPECT_EQ(play.playing(Sound::snd_music), on ? 1 : 0);
    } else if (c.button == FXDB_ON_OFF) {
      play.game().FXDB(Sound::snd_hurt);
      EXPECT_EQ(play.playing(Sound::snd_hurt), on ? 1 : 0);
    } else {
      play.arena().step();
      // Taps where this layout has its jump button. Were the other layout in force, the tap would
      // hit a move key and the hero would stay on the ground.
      play.tap(kJumpOfLayout[c.shown]);
      EXPECT_LT(play.hero().vspd, 0);
    }
  }
}

TEST(Options, ResetAsksFirstAndErasesOnlyTheSave) {
  Play play;
  play.save(saved::kGold, 900).save(saved::kControlLayout).enter(rm_options);
  play.tap(Reset);
  // The other buttons are away while the question stands, and Back does not leave the screen
  // either.
  EXPECT_EQ(play.count(Button_Story), 0);
  play.press(Key::Back);
  EXPECT_EQ(after_loading(play), rm_options);
  play.tap(Button_NO_RESET);
  EXPECT_EQ(play.ini().read(saved::kGold), 900);
  // That tap lies over the effects switch, which has just come back.
  EXPECT_FALSE(play.ini().is_set(saved::kEffectsSwitch));
  EXPECT_EQ(play.count(Button_Story), 1);
  EXPECT_EQ(play.count(Button_Credits), 0);

  play.tap(Reset);
  EXPECT_EQ(go(play, Button_YES_RESET), rm_intro);
  // The save lives in a file of its own, so erasing it leaves the control layout, which is kept
  // elsewhere.
  EXPECT_FALSE(play.host.store.files.contains("Save.ini"));
  EXPECT_TRUE(play.ini().is_set(saved::kControlLayout));
}

TEST(Options, ShowTheCreditsOnlyOnceTheWizardHasFallen) {
  // Only a stored value of exactly 1 shows the button. There is no rounding here as there is for
  // the switches, so 0.5 and 2 both leave it hidden.
  for (const double credits : {0.0, 1.0, 2.0, -1.0, 0.5}) {
    Play play;
    play.save(saved::kCredits, credits).enter(rm_options).step();
    EXPECT_EQ(play.count(Button_Credits), credits == 1 ? 1 : 0) << credits;
  }
}

TEST(Options, ReplayTheStoryAndTheEarnedEnding) {
  Play play;
  EXPECT_EQ(go(play.enter(rm_options), Button_Story), rm_intro);
  EXPECT_EQ(music(play), std::vector{Sound::snd_music_story});
  EXPECT_EQ(go(play.save(saved::kCredits).enter(rm_options), Button_Credits), rm_Ending);
}

}  // namespace
}  // namespace velthorn
