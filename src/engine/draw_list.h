#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/color.h"
#include "engine/geometry.h"

namespace engine {

/// The screen that draw lists and touches are measured in. Hosts letterbox it into their window.
inline constexpr Size kScreen{800, 480};

struct Vertex {
  float x = 0, y = 0;  ///< On the screen.
  float u = 0, v = 0;  ///< On the page, 0 to 1.
  Color color;
  std::uint8_t alpha = 255;  ///< Not premultiplied.

  bool operator==(const Vertex&) const = default;
};

/// The part of the screen that a quad may paint. A pixel is in it when its centre is.
struct Clip {
  float left = 0, top = 0;
  float right = static_cast<float>(kScreen.width), bottom = static_cast<float>(kScreen.height);

  bool empty() const { return !(left < right && top < bottom); }
  bool operator==(const Clip&) const = default;
};

/// Two triangles: corners 0 1 2 and 0 2 3.
struct Quad {
  static constexpr int kPlain = -1;

  int page = kPlain;  ///< An index into Assets::pages().
  std::array<Vertex, 4> corners;
  /// Only ever narrower than the screen for a quad whose edges run along the screen's.
  Clip clip;
  /// Every pixel it paints within its clip hides what was there, as nothing shows through it.
  bool opaque = false;

  bool operator==(const Quad&) const = default;
};

/// A whole frame, back to front, over black.
using DrawList = std::vector<Quad>;

/// The smallest clip round the quad.
inline Clip bounds(const Quad& quad) {
  const auto& c = quad.corners;
  return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

/// What two clips share.
inline Clip meet(const Clip& a, const Clip& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}
/// Its area on the screen, or 0.
inline float area(const Clip& clip) {
  return clip.empty() ? 0 : (clip.right - clip.left) * (clip.bottom - clip.top);
}
inline bool contains(const Clip& outer, const Clip& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}
/// Whether corner 0 is one corner of a rectangle along the screen's edges and corner 2 the opposite one.
inline bool upright(const Quad& quad) {
  const auto& c = quad.corners;
  return c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
}
/// An upright quad cut down to its clip, for a host that cannot clip; any other quad as it is.
Quad clipped(const Quad& quad);
/// How many times over the list paints the screen: the area of each quad on it, within its clip.
double screens_painted(const DrawList& list);

/// The largest rectangle of the screen's proportions, centred in a window.
constexpr Rect letterbox(Size window) {
  const double scale = std::min(window.width / kScreen.width, window.height / kScreen.height);
  const Size fitted{kScreen.width * scale, kScreen.height * scale};
  return {(window.width - fitted.width) / 2, (window.height - fitted.height) / 2, fitted.width,
          fitted.height};
}

}  // namespace engine
