/*
 * Feeds key and touch events to an Input between frames and reads two keys once begin_frame has
 * taken those events in. Keyboard and fingers press the same keys, here through two touch
 * rectangles side by side.
 */
#include "engine/input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Key kLeft{65};
constexpr Key kRight{68};

class TwoPads : public testing::Test {
 protected:
  TwoPads() {
    input.add_touch_key(kLeft, {0, 0, 100, 100});
    input.add_touch_key(kRight, {100, 0, 100, 100});
  }

  /// For each key after the next frame begins: "P" pressed, "h" only held, "-" up.
  std::string next() {
    input.begin_frame();
    const auto mark = [&](Key key) { return input.pressed(key) ? "P" : (input.held(key) ? "h" : "-"); };
    return std::string(mark(kLeft)) + mark(kRight);
  }

  Input input;
};

TEST_F(TwoPads, NothingShorterThanAFrameIsLost) {
  input.key_down(kLeft);
  input.key_up(kLeft);
  input.touch(0, {150, 50});
  input.lift(0);
  EXPECT_EQ(next(), "PP");
  EXPECT_EQ(input.taps().size(), 1);
  EXPECT_EQ(input.lifts().size(), 1);
  EXPECT_EQ(next(), "--");
}

TEST_F(TwoPads, ASlidingFingerChangesKeyAndASecondOnePressesAgain) {
  input.touch(0, {50, 50});
  EXPECT_EQ(next(), "P-");
  input.touch(0, {60, 50});
  EXPECT_EQ(next(), "h-");
  // x = 100 belongs to the right rectangle. The slide presses its key but is no tap.
  input.touch(0, {100, 50});
  EXPECT_EQ(next(), "-P");
  EXPECT_TRUE(input.taps().empty());
  input.touch(1, {150, 50});
  EXPECT_EQ(next(), "-P");
  input.lift(1);
  // The first finger still rests there, so lifting the second does not release the key.
  EXPECT_EQ(next(), "-h");
  input.lift(0);
  input.touch(0, {150, 50});
  // Lifted and set down between two frames, the key counts as pressed anew, not as held on.
  EXPECT_EQ(next(), "-P");
}

TEST_F(TwoPads, KeyRepeatAndRectanglesAppearingUnderAFingerPressNothing) {
  input.clear_touch_keys();
  input.key_down(kLeft);
  input.touch(0, {150, 50});
  EXPECT_EQ(next(), "P-");
  input.key_down(kLeft);
  input.add_touch_key(kRight, {100, 0, 100, 100});
  EXPECT_EQ(next(), "hh");
  input.release_all();
  EXPECT_EQ(next(), "--");
  // Letting go of everything at once is not reported as fingers lifted.
  EXPECT_TRUE(input.lifts().empty());
}

}  // namespace
}  // namespace engine
