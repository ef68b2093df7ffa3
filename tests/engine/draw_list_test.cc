/*
 * Checks two sums over quads: how many screens of paint a list costs, and what remains of a quad
 * cut to its clip.
 */
#include <gtest/gtest.h>

#include "engine/draw_list.h"
#include "support/quads.h"

namespace engine {
namespace {

TEST(DrawList, CountsTheScreensPaintedWithinClips) {
  DrawList list{rectangle(-100, -100, 900, 580, 255), rectangle(0, 0, 400, 240, 100)};
  list[1].clip = {0, 0, 200, 240};
  Quad turned = rectangle(0, 0, 100, 100, 255);
  std::swap(turned.corners[1], turned.corners[3]);  // Still a square, but not in the usual order.
  list.push_back(turned);
  // The first quad counts as 1, as what lies off the screen is not painted; the second is clipped
  // to 200 by 240 of 800 by 480, which is 0.125.
  EXPECT_NEAR(screens_painted(list), 1 + 0.125 + 10'000.0 / (800 * 480), 1e-6);
  list.front().clip = {0, 0, 0, 0};
  EXPECT_NEAR(screens_painted(list), 0.125 + 10'000.0 / (800 * 480), 1e-6);
}

TEST(DrawList, AHostCutsAClippedQuadDownToItsClipWithTheSameTexels) {
  Quad quad = rectangle(100, 100, 300, 200, 255);
  quad.corners[1].u = quad.corners[2].u = 1;
  quad.corners[2].v = quad.corners[3].v = 1;
  quad.clip = {150, 0, 800, 150};
  const Quad cut = clipped(quad);
  EXPECT_EQ(cut.corners[0].x, 150);
  EXPECT_EQ(cut.corners[2].y, 150);
  // The cut at x = 150 lies 50 into a width of 200; the one at y = 150, 50 into a height of 100.
  EXPECT_FLOAT_EQ(cut.corners[0].u, 0.25F);
  EXPECT_FLOAT_EQ(cut.corners[2].v, 0.5F);
  EXPECT_EQ(cut.clip, Clip{});
}

}  // namespace
}  // namespace engine
