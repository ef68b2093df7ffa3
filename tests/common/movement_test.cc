/*
 * Puts the hero at a known spot, sets his speeds, places blocks a few pixels from him and calls
 * one mover directly. Each case must call reset() before block(), since reset() makes the arena
 * anew, and result() then gives the distance come and the speeds left.
 */
#include "support/play.h"

namespace velthorn {
namespace {

/// Calls the movers by hand on the hero, among blocks placed to the pixel.
class Movers : public testing::Test {
 protected:
  /// A 64 x 64 block whose top-left pixel is (left, top).
  void block(int left, int top) {
    Instance& made = play.spawn(Type::Solid, left, top);
    made.mask = Sprite::spr_marker;
    made.scale_x = made.scale_y = 2;
  }

  void reset(double hspd, double vspd = 0, double y = kArenaStart.y) {
    play.arena();
    body = &play.hero();
    body->y = y;
    body->hspd = hspd;
    body->vspd = vspd;
  }

  /// How far it has come, and its speeds.
  std::vector<double> result(double from_y = kArenaStart.y) const {
    return {body->x - kArenaStart.x, body->y - from_y, body->hspd, body->vspd};
  }

  static constexpr int kFront = 1012;  ///< The first pixel to the right of him.
  Play play;
  HeroBody* body = nullptr;
};

using Result = std::vector<double>;

TEST_F(Movers, AWallStopsFlushOrThrowsBack) {
  reset(5);
  block(kFront + 3, 750);
  body->move2();
  EXPECT_EQ(result(), (Result{3, 0, 0, 0}));

  // A wall 2 pixels off at speed 6 leaves him 1 pixel behind his start, with half the speed turned
  // round.
  reset(6);
  block(kFront + 2, 750);
  body->horizontal_move_bounce(Type::Solid);
  EXPECT_EQ(result(), (Result{-1, 0, -3, 0}));

  // He starts 1 pixel above the floor but is measured from it, so 0 means he has landed.
  for (const auto& [speed, after] : {std::pair{3, 0}, std::pair{10, -5}}) {
    reset(0, speed, kArenaStart.y - 1);
    body->direction_move_bounce(Type::Solid);
    EXPECT_EQ(result(), (Result{0, 1.0 * after, 0, 1.0 * after}));
  }
}

TEST_F(Movers, TheHeroKeepsToStepsOfHisSpeedPlusOne) {
  // At speed 8 a step of 9 is climbed, while one of 10 stops him flush after the 2 free pixels.
  for (const auto& [height, expected] :
       {std::pair{9, Result{8, -9, 8, 0}}, std::pair{10, Result{2, 0, 0, 0}}}) {
    reset(8);
    block(kFront + 2, 800 - height);
    body->move();
    EXPECT_EQ(result(), expected) << "up " << height;
  }
  for (const auto& [height, drop] : {std::pair{9, 9.0}, std::pair{10, 0.0}}) {
    reset(8, 0, kArenaStart.y - height);
    block(990 - 64, 800 - height);
    body->move();
    EXPECT_EQ(result(kArenaStart.y - height), (Result{8, drop, 8, 0})) << "down " << height;
  }
  reset(2, 0, kArenaStart.y - 3);
  block(990 - 64, 797);
  body->move_slope();
  EXPECT_FALSE(body->on_ground());
}

TEST_F(Movers, TheCarryIsUsedOnceAndNeverPushesIntoAWall) {
  // Two moves still come to 3, so the carry is spent by the first. With 1 pixel free it is dropped
  // whole.
  for (const auto& [wall, moved] : {std::pair{50, 3.0}, std::pair{1, 0.0}}) {
    reset(0);
    block(kFront + wall, 750);
    body->hspd_carry = 3;
    body->move();
    body->move();
    EXPECT_EQ(result(), (Result{moved, 0, 0, 0}));
  }
}

TEST_F(Movers, FrictionActsAlongTheFacing) {
  // Facing 1 takes 2 off the size of the speed, 3 to 1 and -2 to 0; facing -1 adds it, 3 to 5;
  // facing 0 changes nothing.
  for (const auto& [hspd, facing, after] : {std::tuple{3, 1, 1}, {3, -1, 5}, {-2, 1, 0}, {3, 0, 3}}) {
    reset(hspd);
    body->face(facing);
    body->apply_friction(2);
    EXPECT_EQ(body->hspd, after);
    EXPECT_EQ(body->box().width(), 24);
  }
}

}  // namespace
}  // namespace velthorn
