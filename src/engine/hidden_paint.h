#pragma once

#include <span>
#include <vector>

#include "engine/draw_list.h"

// Leaving out paint that later opaque paint hides, so that a host paints each pixel of the screen about once.

namespace engine {

/// Whether each edge of `part`, a part of a quad whose bounds() are `own`, is one of the quad's clip rather
/// than its own, or lies along the screen's edge: paint ends exactly at such an edge.
bool ends_at_clip(const Clip& part, const Clip& own);
/// The least share of the screen that a quad must cover for leave_out_hidden() to look at it.
inline constexpr double kLargeQuad = 1.0 / 32;
/// The least share of the screen that opaque paint must cover to be compared with the large quads under it:
/// a smaller piece hides too little to pay for it.
inline constexpr double kSmallestCover = kLargeQuad / 4;
/// A rectangle that small opaque quads fill between them, from the quad at `from` in the list on, such as a
/// wall of tiles: what is drawn before `from` does not show within it.
struct Cover {
  std::size_t from = 0;
  Clip area;
  bool ends_at_clip = false;  ///< As ends_at_clip() tells of its edges.

  bool operator==(const Cover&) const = default;
};
/// Narrows the clip of each of the `large` quads, indices into the list in order, to what the large opaque
/// quads and the covers drawn later leave uncovered; a quad wholly hidden is left with an empty clip. The
/// covers are in the order of their `from`.
void leave_out_hidden(DrawList& list, std::span<const std::size_t> large, std::span<const Cover> covers = {});

/// Does what leave_out_hidden() does, but gives the clips that it gave last time to a frame whose large quads
/// and covers lie where they lay then, as in most frames.
class HiddenPaint {
 public:
  void leave_out(DrawList& list, std::span<const std::size_t> large, std::span<const Cover> covers);

 private:
  /// All that leave_out_hidden() looks at of a large quad: of one that is not upright, only that.
  struct Large {
    std::size_t at = 0;
    bool upright = false;
    float first_x = 0, first_y = 0;        ///< Corner 0.
    float opposite_x = 0, opposite_y = 0;  ///< Corner 2, which for a mirrored quad lies left of corner 0.
    Clip clip;
    bool opaque = false;
  };
  static Large large_at(const DrawList& list, std::size_t at);
  static bool same(const Large& large, const DrawList& list, std::size_t at);

  std::vector<Large> large_;
  std::vector<Cover> covers_;
  std::vector<Clip> left_;  ///< Of each large quad.
};

}  // namespace engine
