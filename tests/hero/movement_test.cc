/*
 * Checks how the hero runs, jumps, wades and climbs, then the touch pads and the camera, by
 * stepping a scripted game and reading speeds and positions after each frame. The y axis points
 * down, so a negative vertical speed means rising. Two helpers do the sampling: one records
 * speeds, the other measures a jump and waits for the landing, so that measurements can follow one
 * another.
 */
#include "support/play.h"

namespace velthorn {
namespace {

std::vector<double> speeds_over(Play& play, int frames) {
  std::vector<double> speeds;
  for (int i = 0; i < frames; ++i) {
    // Steps before it reads, so the first entry is the speed after one frame.
    play.step();
    speeds.push_back(play.hero().hspd);
  }
  return speeds;
}

/// Presses jump, and again at the top if asked, and returns how high he got.
double jump_height(Play& play, bool twice) {
  const double start = play.hero().y;
  // Each round presses jump and waits until he stops rising, so the second jump starts from the
  // top of the first.
  for (int jumps = twice ? 2 : 1; jumps > 0; --jumps) {
    play.press(Key::Jump);
    play.step_until([&] { return play.hero().vspd >= 0; });
  }
  const double height = start - play.hero().y;
  play.step_until([&] { return play.hero().on_ground(); });
  return height;
}

TEST(HeroMovement, RunsUpToSpeedAndStopsInFourSteps) {
  Play play;
  play.arena().hold(Key::Right);
  EXPECT_EQ(speeds_over(play, 5), (std::vector<double>{2, 4, 6, 8, 8}));
  // Right is still held. With both keys down the earlier direction carries on at full speed.
  play.hold(Key::Left);
  EXPECT_EQ(speeds_over(play, 2), (std::vector<double>{8, 8}));
  play.release(Key::Left);
  play.release(Key::Right);
  EXPECT_EQ(speeds_over(play, 5), (std::vector<double>{6, 4, 2, 0, 0}));
}

TEST(HeroMovement, JumpsTwiceButNotThrice) {
  Play play;
  play.arena();
  EXPECT_EQ(jump_height(play, false), 120);
  EXPECT_EQ(jump_height(play, true), 240);
  // Three presses in successive frames. By the third, the second jump has begun to lose speed, and
  // a third jump would have launched him afresh.
  for (int i = 0; i < 3; ++i) play.press(Key::Jump);
  EXPECT_EQ(play.hero().vspd, -14);
}

TEST(HeroMovement, WadesSlowlyAndJumpsOutOfWaterOnlyOnce) {
  Play play;
  play.arena().spawn(Type::water_2, 900, 768).scale_x = 10;
  play.hold(Key::Right);
  EXPECT_EQ(speeds_over(play, 3), (std::vector<double>{2, 3, 3}));
  play.release(Key::Right);
  // Two jumps are asked for, yet the height may not exceed that of a single one.
  EXPECT_LE(jump_height(play, true), 120);
  EXPECT_GT(play.playing(Sound::snd_splash), 0);
  EXPECT_EQ(play.count(Type::Dust_Landing), 0);
}

TEST(HeroMovement, KeepsToEverySlopeBothWays) {
  using enum Terrain::Shape;
  Play play;
  play.arena(Room::rm_lvl1, [](RoomPlan& plan) {
    int column = 34;
    // Ten shapes fill columns 34 to 43, 320 px in all. Sixty frames at up to 8 px are enough to
    // run across them.
    for (const auto shape : {Up, Full, Down, Empty, UpLow, UpHigh, DownHigh, DownLow, Up, Down}) {
      plan.terrain.set(column++, 24, shape, "forest");
    }
  });
  for (const Key key : {Key::Right, Key::Left}) {
    play.hold(key);
    for (int i = 0; i < 60; ++i) {
      play.step();
      ASSERT_TRUE(play.hero().on_ground()) << play.hero().x;
    }
    // Still at full speed, so no slope has slowed or stopped him.
    EXPECT_EQ(std::abs(play.hero().hspd), 8);
    play.release(key);
  }
}

TEST(TouchControls, BothLayoutsRunJumpAndStrikeWithThreeFingers) {
  struct Layout {
    int hand;
    Point right;
    Point jump;
    Point attack;
  };
  for (const Layout& layout :
       {Layout{0, {200, 420}, {720, 420}, {580, 420}}, Layout{1, {720, 420}, {70, 420}, {200, 420}}}) {
    Play play;
    play.save(saved::kControlLayout, layout.hand).arena().step();
    Input& input = play.game().input();
    input.touch(0, layout.right);
    input.touch(1, layout.jump);
    play.step(2);
    input.touch(2, layout.attack);
    // The first two fingers stay down, so the attack comes in mid-jump and must not cancel the run
    // or the rise.
    play.step(5);
    EXPECT_EQ(play.hero().hspd, 8);
    EXPECT_LT(play.hero().vspd, 0);
    EXPECT_EQ(play.count(Type::Damage), 1);
  }
}

TEST(Camera, KeepsTheGroundInSightDuringAJump) {
  Play play;
  play.arena().step();
  const double at_rest = play.game().view().area().y;
  play.press(Key::Jump);
  // The condition also serves as the check: it runs on each step until he lands, with 20 px
  // allowed for a jump of about 120.
  play.step_until([&] {
    EXPECT_NEAR(play.game().view().area().y, at_rest, 20);
    return play.hero().on_ground();
  });
}

TEST(Camera, LeadsInABossRoomAndKeepsAFallingHeroAboveThePads) {
  constexpr double kTopOfThePads = 368;
  Play play;
  play.arena(Room::rm_lvl_Boss).hold(Key::Right);
  play.step(10);
  // Taken when the key is let go. The camera must rest 120 px ahead of this point, although
  // braking carries him a little farther.
  const double lead = play.hero().x + 120;
  play.release(Key::Right);
  play.step(10);
  EXPECT_EQ(play.the(Type::Camera).x, lead);

  play.arena().hero().y = 100;
  play.step();
  play.step_until([&] {
    // Only y matters, so x is 0. The factor 1.0 turns the integer edge into a double, which the
    // braces would otherwise reject as narrowing.
    EXPECT_LT(play.on_screen({0, 1.0 * play.hero().box().bottom}).y, kTopOfThePads);
    return play.hero().on_ground();
  });
}

}  // namespace
}  // namespace velthorn
