/*
 * Plays short scenes in an arena to check that what the hero stands on carries, lifts, drops or
 * throws him. The helpers place a platform by the top of its box, set the hero on it and measure
 * the gap under his feet; the tests then step the game and compare positions. Boxes include their
 * last pixel, and y grows downward, so higher means smaller. The step by step checks are ASSERTs:
 * the first failure ends the whole test, including the types still to come.
 */
#include "support/play.h"

namespace velthorn {
namespace {

constexpr int kThreeMinutes = 3 * 60 * kRoomSpeed;

/// With its deck at `top`.
Instance& platform_at(Play& play, Type type, double x, double top) {
  Instance& platform = play.spawn(type, x, top);
  // The origin of a type need not be the top of its box, so the instance is shifted by the
  // difference: a box that came out at 592 for a top of 600 moves down by 8.
  platform.y -= platform.box().top - top;
  return platform;
}

int height_above(Play& play, const Instance& platform) {
  // Zero means standing: with a deck at 600 the last pixel of the feet is 599, and 600 - 599 - 1 =
  // 0. Feet one pixel into the deck give -1, and a hero in the air gives a positive number.
  return platform.box().top - play.hero().box().bottom - 1;
}

void board(Play& play, const Instance& platform) {
  play.hero().move_to({platform.x, platform.box().top - 32.0});
}

Instance& lift_between(Play& play, double upper, double lower) {
  play.spawn(Type::Spider_Point_Return, 990, upper);
  play.spawn(Type::Spider_Point_Return, 990, lower);
  return platform_at(play, Type::Moveplatform_up_down, 1000, lower - 40);
}

TEST(OneWayPlatform, LetsTheHeroJumpUpAndDropDown) {
  for (const Type type : {Type::Adobe, Type::Adobe_half, Type::Moveplatform, Type::Moveplatform_half,
                          Type::Moveplatform_up_down}) {
    SCOPED_TRACE(name_of(type));
    Play play;
    play.arena();
    // Posts and markers keep the moving ones over the hero.
    const Instance& platform = platform_at(play, type, 1000, 720);
    platform_at(play, Type::Solid, platform.box().left - 50, 700);
    platform_at(play, Type::Solid, platform.box().right + 18, 700);
    play.spawn(Type::Spider_Point_Return, 990, 670);
    play.spawn(Type::Spider_Point_Return, 990, 750);

    // Each round meets it at another point of its travel.
    for (int round = 0; round < 24; ++round) {
      play.step(round + 1);
      play.hero().x = 1000;
      play.press(Key::Jump);
      play.step(35);
      ASSERT_NEAR(height_above(play, platform), 0, 2) << round;
      play.press(Key::Down);
      play.step(25);
      ASSERT_EQ(play.hero().y, kArenaStart.y) << round;
    }
  }
}

TEST(MovingPlatform, CarriesTheHeroBetweenWallsForMinutes) {
  for (const Type type : {Type::Moveplatform, Type::Moveplatform_half}) {
    Play play;
    play.arena();
    const Instance& platform = platform_at(play, type, 1000, 600);
    const Instance& left_wall = platform_at(play, Type::Solid, 801, 600);
    const Instance& right_wall = platform_at(play, Type::Solid, 1201, 600);
    board(play, platform);
    Box swept = platform.box();
    for (int i = 0; i < kThreeMinutes; ++i) {
      play.step();
      ASSERT_EQ(height_above(play, platform), 0) << i;
      ASSERT_NEAR(play.hero().x, platform.x, 10) << i;
      swept.left = std::min(swept.left, platform.box().left);
      swept.right = std::max(swept.right, platform.box().right);
    }
    // Both ends must be met exactly. If the wall's last pixel is 832, the platform has to reach
    // 833, so turning early fails and so does sinking into the wall.
    EXPECT_EQ(swept.left, left_wall.box().right + 1);
    EXPECT_EQ(swept.right, right_wall.box().left - 1);
  }
}

TEST(Lift, KeepsAStandingOrPacingHeroOnHisFeetForMinutes) {
  for (const double upper : {300, 301}) {
    Play play;
    play.arena();
    const Instance& lift = lift_between(play, upper, 700);
    board(play, lift);
    double highest = lift.y;
    for (int i = 0; i < kThreeMinutes; ++i) {
      if (i > kThreeMinutes / 2) {
        const bool leftward = play.hero().x > lift.x;
        play.hold(leftward ? Key::Left : Key::Right);
        play.release(leftward ? Key::Right : Key::Left);
      }
      play.step();
      // Anything from -2 to 0 passes: the deck may cut up to two pixels into his feet, but no gap
      // may open.
      ASSERT_NEAR(height_above(play, lift), -1, 1) << i;
      ASSERT_EQ(play.count(Type::Dust_Landing), 0) << i;
      highest = std::min(highest, lift.y);
    }
    // A lift that stood still would pass the checks above, so it must also have come near its
    // upper marker.
    EXPECT_LT(highest, upper + 10);
  }
}

TEST(Lift, CatchesAHeroWhoJumpsOnItEitherWay) {
  Play play;
  play.arena();
  const Instance& lift = lift_between(play, 300, 700);
  board(play, lift);
  for (int round = 0; round < 40; ++round) {
    play.press(Key::Jump);
    play.step(5);
    ASSERT_GT(height_above(play, lift), 30) << round;
    play.step(35 + round % 7);
    ASSERT_NEAR(height_above(play, lift), -1, 1) << round;
  }
}

TEST(Boat, SailsOnlyWithTheHeroWakesThePiranhasAndStopsAtTheBank) {
  Play play;
  play.arena();
  const Instance& boat = platform_at(play, Type::Boat, 200, 600);
  const Instance& bank = platform_at(play, Type::Solid, 3800, 600);
  play.spawn(Type::Deactivate_Spawn_Piranha, 600, 605).mask = Sprite::spr_marker;
  play.spawn(Type::Spawn_Piranha, 100, 790).set_active(false);
  play.step(10);
  EXPECT_EQ(boat.x, 200);
  // The spawner exists but is inactive, and the count leaves it out. The count of 1 at the end
  // therefore shows that it was switched on.
  EXPECT_EQ(play.count(Type::Spawn_Piranha), 0);

  board(play, boat);
  play.step(kThreeMinutes / 2);
  EXPECT_EQ(height_above(play, boat), 0);
  EXPECT_NEAR(play.hero().x, boat.x, 2);
  EXPECT_EQ(boat.box().right, bank.box().left - 1);
  EXPECT_EQ(play.count(Type::Deactivate_Spawn_Piranha), 0);
  EXPECT_EQ(play.count(Type::Spawn_Piranha), 1);
}

TEST(Bridge, LiftsItsRiderAndIgnoresTheDownKey) {
  Play play;
  play.arena();
  const Instance& piece = play.spawn(Type::Bridge, 1000, 600);
  board(play, piece);
  for (int i = 0; i < 200; ++i) {
    // No step is called in this loop: the press itself advances the game, since the piece has to
    // rise more than 80 pixels by the end.
    play.press(Key::Down);
    ASSERT_NEAR(height_above(play, piece), 0, 1) << i;
  }
  EXPECT_LT(piece.y, 520);
}

TEST(BridgeLock, RaisesItsRoomsBridgeOnce) {
  struct Case {
    Room room;
    std::vector<double> offsets;
    int below_floor;
  };
  for (const auto& [room, offsets, below_floor] :
       {Case{Room::rm_tutorial, {80, 164, 248, 332, 416}, 0},
        Case{Room::rm_lvl6, {80, 164, 248, 332, 416}, 20}, Case{Room::rm_lvl10, {-895, -1103}, 0},
        Case{Room::rm_lvl2, {}, 0}}) {
    SCOPED_TRACE(name_of(room));
    Play play;
    play.arena(room).hero().x = 1960;
    const Instance& lock = play.spawn_on_floor(Type::Bridge_Lock, 2000);
    play.press(Key::Attack);
    play.step(25);
    // No more than the first piece is out after 25 steps, so the second attack comes while a
    // longer bridge is still being built, and must not add pieces to it.
    EXPECT_EQ(play.count(Type::Bridge), offsets.empty() ? 0 : 1);
    play.press(Key::Attack);
    play.step(300);

    std::vector<double> raised;
    for (const Instance* piece : play.game().all(Type::Bridge)) {
      raised.push_back(piece->x - lock.x);
      EXPECT_EQ(piece->box().top, kArenaFloor + below_floor);
    }
    EXPECT_EQ(raised, offsets);
  }
}

TEST(FallingStep, AddsUpItsContactsThenFallsOutOfTheRoom) {
  for (const Type type : {Type::Trap, Type::Bridge_fall}) {
    Play play;
    play.arena();
    const Instance& step = platform_at(play, type, 1200, 300);
    // Neither contact is enough alone. After 3 steps and a pause the top must still be at 300,
    // which is checked as the second round begins; 2 more make 5, and it falls with the hero
    // already gone.
    for (const int contact : {3, 2}) {
      EXPECT_EQ(step.box().top, 300);
      board(play, step);
      play.step(contact);
      play.hero().move_to(kArenaStart);
      play.step(10);
    }
    EXPECT_GT(step.box().top, 300);
    EXPECT_GE(play.step_until([&] { return play.count(type) == 0; }), 0);
  }
}

TEST(Spring, ThrowsTheHeroTenCellsUpAndRecovers) {
  Play play;
  play.arena();
  const Instance& spring = play.spawn_on_floor(Type::Spring, 1000);
  play.hero().y -= 100;
  ASSERT_GE(play.step_until([&] { return spring.frame == 1; }), 0);
  play.step(25);
  // Measured from kArenaStart, not from the point 100 above it where his fall began.
  EXPECT_GE(kArenaStart.y - play.hero().y, 10 * Terrain::kCell);
  play.step(5);
  EXPECT_EQ(spring.frame, 0);
}

}  // namespace
}  // namespace velthorn
