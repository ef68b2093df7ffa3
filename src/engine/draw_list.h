#pragma once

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

/// Two triangles: corners 0 1 2 and 0 2 3.
struct Quad {
  static constexpr int kPlain = -1;

  int page = kPlain;  ///< An index into Assets::pages().
  std::array<Vertex, 4> corners;

  bool operator==(const Quad&) const = default;
};

/// A whole frame, back to front, over black.
using DrawList = std::vector<Quad>;

/// The largest rectangle of the screen's proportions, centred in a window.
constexpr Rect letterbox(Size window) {
  const double scale = std::min(window.width / kScreen.width, window.height / kScreen.height);
  const Size fitted{kScreen.width * scale, kScreen.height * scale};
  return {(window.width - fitted.width) / 2, (window.height - fitted.height) / 2, fitted.width,
          fitted.height};
}

}  // namespace engine
