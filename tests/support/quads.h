#pragma once

#include <cstdint>

#include "engine/draw_list.h"

namespace engine {

/// A plain rectangle from corner 0 to corner 2, mirrored when `left` exceeds `right`.
inline Quad rectangle(float left, float top, float right, float bottom, std::uint8_t alpha,
                      Color color = {}) {
  const Vertex v{.color = color, .alpha = alpha};
  Quad quad{.corners = {v, v, v, v}, .opaque = alpha == UINT8_MAX};
  quad.corners[0].x = quad.corners[3].x = left;
  quad.corners[1].x = quad.corners[2].x = right;
  quad.corners[0].y = quad.corners[1].y = top;
  quad.corners[2].y = quad.corners[3].y = bottom;
  return quad;
}

}  // namespace engine
