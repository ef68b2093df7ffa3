/*
 * Plays stages up to their exit and checks what the exit saves, which objects it leaves in the
 * room and where the results panel leads. A test enters a room with arena() and steps once, since
 * entering a run resets its progress; only then does it set what the hero has earned. After
 * reach_exit() it reads the stored files back through stored(), or steps, taps and presses on to
 * see the walk-off and the next room.
 */
#include <set>
#include <sstream>

#include "support/journeys.h"
#include "support/screen_spots.h"

namespace velthorn {
namespace {

using enum Room;
using Entries = std::set<std::string>;

/// All that a stored file holds, each entry as "[section]key=value".
Entries stored(Play& play, const std::string& file = "Save.ini") {
  Entries entries;
  std::istringstream text(play.host.store.files[file]);
  std::string section;
  for (std::string line; std::getline(text, line);) {
    if (line.starts_with('[')) {
      // The brackets stay on, so the header serves as the prefix of each entry below it. Letter
      // case is kept too: "[level_1]" and "[Level_1]" count as different sections.
      section = line;
    } else if (!line.empty()) {
      entries.insert(section + line);
    }
  }
  return entries;
}

TEST(LevelExit, WritesExactlyTheKeysOfItsStage) {
  // Jail numbers run on from act to act, while Bigstar_31 to 33 occur in both Act 2 and Act 3,
  // where only the section tells them apart. An empty set means that the exit must write nothing,
  // even with everything earned.
  const std::pair<Room, Entries> cases[] = {
      {rm_tutorial, {"[survivor]mey=1", "[Level_Tutorial]TresureChest_Tutorial=1", "[game_buttons]lvl_1=1"}},
      {rm_lvl1,
       {"[level_1]Jail_1=1", "[level_1]Jail_2=1", "[level_1]Jail_3=1", "[level_1]Bigstar_1=1",
        "[level_1]Bigstar_2=1", "[level_1]Bigstar_3=1", "[Level_1]TresureChest_1=1",
        "[game_buttons]lvl_2=1"}},
      {rm_Act_2_lvl11,
       {"[Act2_level_11]Jail_61=1", "[Act2_level_11]Jail_62=1", "[Act2_level_11]Jail_63=1",
        "[Act2_level_11]Bigstar_31=1", "[Act2_level_11]Bigstar_32=1", "[Act2_level_11]Bigstar_33=1",
        "[Act2_level_11]TresureChest_11=1", "[Act_2_Button]lvl_Bosslv2=1"}},
      {rm_Act_3_lvl11,
       {"[Act3_level_11]Jail_94=1", "[Act3_level_11]Jail_95=1", "[Act3_level_11]Jail_96=1",
        "[Act3_level_11]Bigstar_31=1", "[Act3_level_11]Bigstar_32=1", "[Act3_level_11]Bigstar_33=1",
        "[Act3_level_11]TresureChest_11=1", "[Act_Button]Final_Boss=1"}},
      {rm_lvl_Boss, {"[infinity_stone]lava=1", "[Act_Button]Act_2=1"}},
      {rm_Act_2_lvl_Boss, {"[infinity_stone]Metal=1", "[Act_Button]Act_3=1"}},
      {rm_Act_3_lvl_Boss, {"[Act_3_Button]lvl_8=1"}},
      {rm_Final_Boss, {}},
  };
  for (const auto& [room, expected] : cases) {
    // A fresh Play for each case keeps the keys of one stage out of the next comparison.
    Play play;
    play.arena(room).step();
    // Everything is earned, so a key of another stage would show.
    Globals& g = play.globals();
    g.jail.fill(1);
    g.BigStar.fill(1);
    g.TresureChest = true;
    g.InfinityStoneLava = g.InfinityStoneMetal = 1;
    reach_exit(play);
    EXPECT_EQ(stored(play), expected) << name_of(room);
  }
}

TEST(LevelExit, SavesOnlyWhatWasEarned) {
  Play play;
  play.arena(rm_lvl2).step();
  // Only the middle one of three is earned, so Jail_4 and Jail_6 must be absent, as must the
  // chest. The next level is unlocked regardless, and without gold Games.ini stays empty.
  play.globals().jail[5] = play.globals().BigStar[5] = 1;
  reach_exit(play);
  EXPECT_EQ(stored(play), (Entries{"[level_2]Jail_5=1", "[level_2]Bigstar_5=1", "[game_buttons]lvl_3=1"}));
  EXPECT_EQ(stored(play, "Games.ini"), Entries{});
}

TEST(LevelExit, BanksGoldAndPotionsOnTopOfTheSave) {
  Play play;
  play.save(saved::kGold, 500).save(saved::kHeartPotions, 3).arena().step();
  play.globals().gold = 120;
  play.globals().HPotion = 2;
  play.globals().MPotion = 1;
  // Changes the save in mid-run. The exit must add to the count as it stands then: 2 + 2 gives 4,
  // where the count at the start would give 5.
  play.save(saved::kHeartPotions, 2);  // One is drunk on the way.
  reach_exit(play);
  // Further steps must not bank again; a second time would turn 500 + 120 = 620 into 740.
  play.step(10);
  EXPECT_EQ(stored(play), (Entries{"[Collector]MaxGold=620", "[Inventory]MaxHP=4", "[Inventory]MaxMP=1",
                                   "[game_buttons]lvl_2=1"}));
  EXPECT_EQ(stored(play, "Games.ini"), Entries{"[scores]gold=620"});
}

// A negative balance counts as zero: -5 with 3 gold gives 3, not -2, and -2 potions with 1 found
// give 1, not -1.
TEST(LevelExit, BanksOnNothingWhenTheSaveHoldsLessThanNothing) {
  Play play;
  play.save(saved::kGold, -5).save(saved::kHeartPotions, -2).arena().step();
  EXPECT_EQ(play.globals().purse(), 0);
  play.globals().gold = 3;
  play.globals().HPotion = 1;
  reach_exit(play);
  const Entries saved = stored(play);
  EXPECT_TRUE(saved.contains("[Collector]MaxGold=3")) << testing::PrintToString(saved);
  EXPECT_TRUE(saved.contains("[Inventory]MaxHP=1")) << testing::PrintToString(saved);
}

TEST(LevelExit, FreezesPlayWhileTheHeroWalksOffInHisOwnLook) {
  Play play;
  play.save(saved::kArmor).arena().step();
  play.spawn_on_floor(Type::Orc, 1400);
  reach_exit(play);
  for (const Type type : {Type::Player, Type::Orc, Type::Backspace, Type::Control, Type::Inventory}) {
    EXPECT_EQ(play.count(type), 0) << name_of(type);
  }

  play.step(10);
  const Instance& walker = play.the(Type::obj_player_winner);
  EXPECT_EQ(walker.sprite, Sprite::spr_player_walk_Armor_Upgrade);
  // The hero no longer counts as present, but his position can still be read and is where the walk
  // is measured from.
  EXPECT_EQ(walker.x, play.hero().x + 40);
  EXPECT_EQ(walker.y, play.hero().y);
  // Back must still lead out, although the Backspace object is gone by now.
  play.press(Key::Back);
  EXPECT_EQ(play.game().room(), rm_levels);
}

TEST(Tracker, StartsEveryRunFromTheSaveAlone) {
  Play play;
  play.save(saved::kMasterFreed).save(saved::kGold, 70).arena(rm_Act_2_lvl1).step();
  Globals& g = play.globals();
  EXPECT_EQ(g.jail_GUI, 1);
  // Jail 33 raises the count from the 1 that the save gives to 2. None of these values is stored,
  // so entering the room again must drop them all, and purse() must read 70, not 100.
  g.jail[33] = g.BigStar[3] = g.InfinityStoneLava = 1;
  g.gold = 30;
  play.step();
  EXPECT_EQ(g.jail_GUI, 2);

  play.arena(rm_Act_2_lvl1).step();
  EXPECT_EQ(g.jail_GUI, 1);
  EXPECT_EQ(g.purse(), 70);
  EXPECT_EQ(g.BigStar[3], 0);
  EXPECT_EQ(g.InfinityStoneLava, 0);
}

TEST(Results, ButtonsWaitForTheExitAndThenLeadOn) {
  struct Case {
    Room from;
    Point button;
    Room to;
    Sound track;
  };
  for (const Case& c : {Case{rm_tutorial, spot::kResultsHome, rm_levels, Sound::snd_intro},
                        Case{rm_tutorial, spot::kResultsRestart, rm_tutorial, Sound::snd_music},
                        Case{rm_lvl6, spot::kResultsHome, rm_levels_2, Sound::snd_intro},
                        Case{rm_Act_2_lvl3, spot::kResultsRestart, rm_Act_2_lvl3, Sound::snd_music_Act_2},
                        Case{rm_Act_3_lvl6, spot::kResultsNext, rm_Act_3_lvl_Boss, Sound::snd_music_Act_3},
                        Case{rm_lvl_Boss, spot::kResultsNext, rm_area, Sound::snd_intro}}) {
    SCOPED_TRACE(name_of(c.from));
    Play play;
    play.arena(c.from).step();
    // A tap before the exit must do nothing, so the results object is still there afterwards.
    play.tap(c.button);
    EXPECT_EQ(play.count(play.game().stage()->act().results), 1);

    reach_exit(play);
    play.tap(c.button);
    // Checked before after_loading(), because the track of the new room is expected only once
    // loading is over.
    EXPECT_TRUE(music(play).empty());
    EXPECT_EQ(after_loading(play), c.to);
    EXPECT_EQ(music(play), std::vector{c.track});
    EXPECT_EQ(play.count(Type::obj_player_winner), 0);
  }
}

TEST(Results, EveryRoomShowsTheSamePanel) {
  // Reduces a quad to its texture page and coordinates. Screen position is left out, so the panel
  // matches wherever a room draws it.
  const auto corners = [](const Quad& quad) {
    std::vector<float> uv;
    for (const Vertex& corner : quad.corners) uv.insert(uv.end(), {corner.u, corner.v});
    return std::pair{quad.page, uv};
  };
  Play play;
  DrawList alone;
  Canvas(play.game().assets(), alone).sprite(Sprite::spr_end_menu_Gui, 0, 400, 221);
  // front() on an empty list would be undefined, so the test has to stop here.
  ASSERT_FALSE(alone.empty());
  const auto panel = corners(alone.front());
  for (const Room room :
       {rm_tutorial, rm_lvl3, rm_lvl_Boss, rm_Act_2_lvl_Boss, rm_Act_3_lvl_Boss, rm_Final_Boss}) {
    play.arena(room).step();
    reach_exit(play);
    play.step();
    const auto& drawn = play.game().draw_list();
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const Quad& quad) {
      return corners(quad) == panel;
    })) << name_of(room);
  }
}

TEST(Results, OfTwoButtonsAtOnceOnlyTheFirstCounts) {
  Play play;
  play.arena(rm_lvl3).step();
  reach_exit(play);
  // Restart is still held when Next is pressed. Staying in rm_lvl3 with level at 4 shows that Next
  // had no effect.
  play.hold(Key::ResultsRestart);
  play.press(Key::ResultsNext);
  EXPECT_EQ(after_loading(play), rm_lvl3);
  EXPECT_EQ(play.globals().level, 4);
}

}  // namespace
}  // namespace velthorn
