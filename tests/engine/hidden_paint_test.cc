/*
 * Draws a translucent quad over the whole screen, hides parts of it, and checks the clip it is
 * left with. Opaque quads hide it in the first test, covers handed in beside the list in the
 * second. The third runs a HiddenPaint through a series of frames and expects the result of a
 * fresh leave_out_hidden each time.
 */
#include <gtest/gtest.h>

#include "engine/hidden_paint.h"
#include "support/quads.h"

namespace engine {
namespace {

// Names every quad in the list, so each can hide others and be hidden.
void hide(DrawList& list) {
  std::vector<std::size_t> all(list.size());
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
  leave_out_hidden(list, all);
}

TEST(HiddenPaint, PaintIsLeftOutOnlyWhereOpaquePaintDrawnLaterHidesIt) {
  struct Case {
    const char* what;
    DrawList later;
    Clip left;  ///< Of the screen-wide quad drawn first.
  };
  // An empty clip says that nothing is left to paint, whereas Clip{} leaves the quad whole.
  const Clip nowhere{0, 0, 0, 0};
  // A pixel on a quad's own edge may be left to what lies under it, so that much more of it is kept.
  constexpr float kRim = 1.0F / 64;
  // What is left is one rectangle. A hole in the middle cannot be expressed that way, so the quad
  // stays whole; an alpha of 254 hides nothing at all.
  for (const auto& [what, later, left] : {
           Case{"opaque over all of it", {rectangle(0, 0, 800, 480, 255)}, nowhere},
           Case{"translucent over all of it", {rectangle(0, 0, 800, 480, 254)}, Clip{}},
           Case{"over its lower half", {rectangle(-10, 240, 810, 500, 255)}, Clip{0, 0, 800, 240 + kRim}},
           Case{"two that meet across it",
                {rectangle(0, 300, 400, 480, 255), rectangle(400, 300, 800, 480, 255)},
                Clip{0, 0, 800, 300 + kRim}},
           Case{"a hole in the middle", {rectangle(100, 100, 700, 380, 255)}, Clip{}},
       }) {
    DrawList list{rectangle(0, 0, 800, 480, 128)};
    list.insert(list.end(), later.begin(), later.end());
    hide(list);
    EXPECT_EQ(list.front().clip, left) << what;
  }
}

TEST(HiddenPaint, CoversHideWhatIsDrawnBeforeThemWhereTheyMeetButNotTheirRims) {
  struct Case {
    const char* what;
    // The number in a cover is a place in the drawing order: 1 hides quad 0, while 0 does not, as
    // the cover is then drawn with it.
    std::vector<Cover> covers;
    Clip left;  ///< Of the screen-wide quad drawn first; a rim of what the covers leave is kept with it.
  };
  const Clip nowhere{0, 0, 0, 0};
  constexpr float kRim = 1.0F / 64;
  // Covers that share an edge leave no seam. With a gap from 399 to 401, the gap is kept and a rim
  // of 1/64 on either side.
  for (const auto& [what, covers, left] : {
           Case{"over all of it", {{1, {-10, -10, 810, 490}}}, nowhere},
           Case{"over all of it, but drawn with it", {{0, {-10, -10, 810, 490}}}, Clip{}},
           Case{"over its lower half", {{1, {0, 240, 800, 480}}}, Clip{0, 0, 800, 240 + kRim}},
           Case{"two that meet along an edge", {{1, {0, 0, 400, 480}}, {2, {400, 0, 800, 480}}}, nowhere},
           Case{"two with a gap between them",
                {{1, {0, 0, 399, 480}}, {2, {401, 0, 800, 480}}},
                Clip{399 - kRim, 0, 401 + kRim, 480}},
           Case{"an L, which leaves a corner",
                {{1, {0, 0, 800, 240}}, {1, {0, 240, 400, 480}}},
                Clip{400 - kRim, 240 - kRim, 800, 480}},
           Case{"the lower half, and a clip over the upper half",
                {{1, {0, 240, 800, 480}}},
                Clip{0, 240, 800, 240 + kRim}},
       }) {
    // The two small quads give the covers numbered 1 and 2 a place in the list; not being named in
    // `large`, they hide nothing themselves.
    DrawList list{rectangle(0, 0, 800, 480, 128), rectangle(0, 0, 10, 10, 255), rectangle(0, 0, 10, 10, 255)};
    std::vector<std::size_t> large{0};
    // Here a quad hides the upper half and a cover the lower. The quad's edge keeps its rim, so a
    // strip of 1/64 below 240 remains, unlike between two covers.
    if (std::string_view(what).ends_with("upper half")) {
      list.push_back(rectangle(0, 0, 800, 480, 255));
      list.back().clip = {0, 0, 800, 240};
      large.push_back(list.size() - 1);
    }
    leave_out_hidden(list, large, covers);
    EXPECT_EQ(list.front().clip, left) << what;
  }
}

TEST(HiddenPaint, RememberedClipsAreGivenOnlyToAFrameLikeTheLast) {
  struct Frame {
    float top;  ///< Of an opaque quad over the lower part of the screen.
    std::vector<Cover> covers;
  };
  const std::vector<Cover> left_half{{2, {0, 0, 400, 480}}};
  HiddenPaint hidden;
  // A first frame, a repeat, a moved quad, the same quads with a new cover, then the first frame
  // again and its repeat. A clip kept past a change of either kind would differ from the fresh
  // one.
  for (const auto& [top, covers] : {Frame{240, {}}, Frame{240, {}}, Frame{300, {}}, Frame{300, left_half},
                                    Frame{240, {}}, Frame{240, {}}}) {
    const DrawList drawn{rectangle(0, 0, 800, 480, 128), rectangle(-10, top, 810, 500, 255)};
    const std::vector<std::size_t> large{0, 1};
    // leave_out changes the clips in place, so each way gets its own copy of the frame.
    DrawList remembered = drawn;
    hidden.leave_out(remembered, large, covers);
    DrawList fresh = drawn;
    leave_out_hidden(fresh, large, covers);
    EXPECT_EQ(remembered, fresh) << top << " with " << covers.size() << " covers";
  }
}

}  // namespace
}  // namespace engine
