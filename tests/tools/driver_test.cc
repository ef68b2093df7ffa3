/*
 * Feeds the driver its script lines one at a time and checks the answer, the state it prints and
 * the pictures it writes. A line that worked gives an empty string, a refused one gives the
 * problem in words. The driver runs no frames by itself: it calls back into the test, which steps
 * the game.
 */
#include "drive/driver.h"

#include <sstream>

#include "platform/disk/disk.h"
#include "support/play.h"

namespace velthorn {
namespace {

class DriverTest : public testing::Test {
 protected:
  void run(std::initializer_list<std::string> lines) {
    // A failed ASSERT leaves this helper, not the test that called it, so the checks after it
    // still run.
    for (const std::string& line : lines) ASSERT_EQ(driver.run(line), "") << line;
  }

  Play play;
  std::ostringstream out;
  // Declared last because it takes the application and the stream from the members above. Its
  // frames go through play.step, so an error in the game throws.
  Driver driver{play.application(), platform::default_assets_dir(), out, [this] {
                  play.step();
                  return true;
                }};
};

TEST_F(DriverTest, PlaysAScriptAndPrintsTheState) {
  // Comments and empty lines are accepted and take no time: the state reports frame 4, which is
  // the step 4 alone.
  run({"arena rm_lvl2  # a comment", "", "hold 68", "step 4", "release 68", "state"});
  for (const char* part :
       {R"({"frame":4,"room":"rm_lvl2","size":[4000,1000],)", R"("level":3,)",
        R"({"type":"Player","active":true,"x":1020,"y":768,"box":[1008,742,1031,799],"facing":1,)",
        R"("hspd":8,"vspd":0,"state":1})"}) {
    // The parts are looked for separately, so fields between them may change without breaking the
    // test.
    EXPECT_NE(out.str().find(part), std::string::npos) << part << "\nnot in\n" << out.str();
  }
}

TEST_F(DriverTest, WritesPicturesOfTheFrameAndTheRoom) {
  const platform::TemporaryFolder folder;
  run({"arena rm_lvl1", "shot " + folder.path() + "/shot.png", "map " + folder.path() + "/map.png"});
  const auto shot = platform::load_png({folder.path() + "/shot.png"});
  const auto map = platform::load_png({folder.path() + "/map.png"});
  ASSERT_TRUE(shot && map);
  EXPECT_EQ((std::vector{shot->width, shot->height, map->width, map->height}),
            (std::vector{1600, 960, 4000, 1000}));
  // Index 2 is the blue channel, read near the top edge at half the width.
  EXPECT_GT(shot->at(800, 20)[2], 150) << "the sky is blue";
}

TEST(DriverNotices, RunOutOnlyWhileAScreenShowsThemWithOrWithoutShots) {
  // Frames that a notice raised on the options screen, which has no room for it, lasts on the main menu.
  const auto frames_on_the_menu = [](bool shots) {
    Play play;
    std::ostringstream out;
    Driver driver{play.application(), platform::default_assets_dir(), out, [&] {
                    play.application().run_frame();
                    // As a window shows each frame; the driver alone draws only for a shot.
                    if (shots) play.application().draw_list();
                    return true;
                  }};
    EXPECT_EQ(driver.run("room rm_options"), "");
    EXPECT_EQ(driver.run("notice The link could not be opened"), "");
    // Time spent on the options screen must not use up the notice, so these 100 frames come before
    // the count begins.
    EXPECT_EQ(driver.run("step 100"), "");
    EXPECT_EQ(driver.run("room rm_menu"), "");
    int frames = 0;
    // The limit of 20 seconds ends the loop if the notice never goes away.
    for (; frames < 20 * kRoomSpeed && !play.application().device().notices().empty(); ++frames) {
      EXPECT_EQ(driver.run("step 1"), "");
    }
    return frames;
  };
  const int unseen = frames_on_the_menu(false);
  EXPECT_GT(unseen, 2 * kRoomSpeed);
  // Equal counts mean that drawing a frame does not itself shorten the notice.
  EXPECT_EQ(unseen, frames_on_the_menu(true));
}

TEST_F(DriverTest, RefusesBadLines) {
  for (const char* line : {"jump", "step", "step -1", "step 1.5", "step 1 2", "hold 256", "touch 0 5",
                           "touch 0 nan 1", "room rm_nowhere", "arena rm_menu", "spawn Dragon 1 1",
                           "warp 1 1", "shot /no/such/x.png", "notice", "notice  "}) {
    EXPECT_NE(driver.run(line), "") << line;
  }
  // No frame has run, so a bad line is refused as a whole: step 1 2 does not take its first step
  // and then complain.
  EXPECT_EQ(play.application().frames_run(), 0);
}

TEST_F(DriverTest, ShowsWhatALineHoldsInPlainCharacters) {
  // Control characters are spelt out as code points, so an escape sequence cannot reach a
  // terminal. The byte CE opens a two-byte UTF-8 character: alone it is shown as a raw byte, while
  // CE A9 is complete and passes unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"st\x01p 1", "unknown command 'st<U+0001>p'"},
      {"room rm_\x1b[2J", "unknown room 'rm_<U+001B>[2J'"},
      {"room rm_\xCE", "unknown room 'rm_<0xCE>'"},
      {"room rm_\xCE\xA9", "unknown room 'rm_\xCE\xA9'"},
  };
  for (const auto& [line, problem] : cases) EXPECT_EQ(driver.run(line), problem);
}

}  // namespace
}  // namespace velthorn
