/*
 * Works out what quads cover once limits are applied. clipped() bakes a clip into the corners of
 * an upright quad, while screens_painted() adds up visible areas, using boxes for upright quads
 * and area_on_screen() for the rest.
 */
#include "engine/draw_list.h"

namespace engine {
namespace {

/// The area of a polygon cut down to the screen.
double area_on_screen(const Quad& quad) {
  std::vector<std::array<double, 2>> polygon;
  for (const Vertex& v : quad.corners) polygon.push_back({v.x, v.y});
  struct Edge {
    std::size_t axis;
    double bound;
    bool below;  ///< What lies below the bound is kept.
  };
  // Each pass cuts the polygon by one screen edge and hands the result to the next. A polygon
  // wholly outside becomes empty and ends with area 0.
  for (const Edge& edge : {Edge{0, 0.0, false}, Edge{0, kScreen.width, true}, Edge{1, 0.0, false},
                           Edge{1, kScreen.height, true}}) {
    const std::size_t axis = edge.axis;
    const double bound = edge.bound;
    std::vector<std::array<double, 2>> kept;
    const auto inside = [&edge](const std::array<double, 2>& p) {
      return edge.below ? p[edge.axis] <= edge.bound : p[edge.axis] >= edge.bound;
    };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      const auto& from = polygon[i];
      const auto& to = polygon[(i + 1) % polygon.size()];
      if (inside(from)) kept.push_back(from);
      if (inside(from) != inside(to)) {
        // The ends lie on different sides, so the divisor is not 0. From x -100 to 300 with bound
        // 0, t is 0.25.
        const double t = (bound - from[axis]) / (to[axis] - from[axis]);
        kept.push_back({from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t});
      }
    }
    polygon = std::move(kept);
  }
  double twice = 0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const auto& a = polygon[i];
    const auto& b = polygon[(i + 1) % polygon.size()];
    twice += a[0] * b[1] - b[0] * a[1];
  }
  // The sum's sign depends on which way round the corners run.
  return std::abs(twice) / 2;
}

}  // namespace

Quad clipped(const Quad& quad) {
  const Clip whole = bounds(quad);
  if (!upright(quad) || contains(quad.clip, whole)) return quad;
  const Clip part = meet(whole, quad.clip);
  const Vertex& first = quad.corners[0];
  const Vertex& opposite = quad.corners[2];
  const auto share = [](float at, float from, float to) {
    // A quad with no width or height would otherwise divide by zero.
    return from == to ? 0 : (at - from) / (to - from);
  };
  const auto mixed = [](float a, float b, float t) { return a + (b - a) * t; };
  Quad cut = quad;
  for (Vertex& v : cut.corners) {
    v.x = std::clamp(v.x, part.left, part.right);
    v.y = std::clamp(v.y, part.top, part.bottom);
    // Shares are measured on the uncut quad: with x from 0 to 100 and a clip starting at 25, the
    // left corners get 0.25, and a u from 0 to 1 starts at 0.25.
    const float across = share(v.x, first.x, opposite.x);
    const float down = share(v.y, first.y, opposite.y);
    const auto at = [&](auto field) {
      const auto& c = quad.corners;
      // Blends along edge 0-1 and edge 3-2, then between them.
      return mixed(mixed(field(c[0]), field(c[1]), across), mixed(field(c[3]), field(c[2]), across), down);
    };
    v.u = at([](const Vertex& c) { return c.u; });
    v.v = at([](const Vertex& c) { return c.v; });
    const auto channel = [&](auto field) { return static_cast<std::uint8_t>(pixel(at(field))); };
    v.color = {channel([](const Vertex& c) { return static_cast<float>(c.color.red); }),
               channel([](const Vertex& c) { return static_cast<float>(c.color.green); }),
               channel([](const Vertex& c) { return static_cast<float>(c.color.blue); })};
    v.alpha = channel([](const Vertex& c) { return static_cast<float>(c.alpha); });
  }
  // The corners now carry the limit, so the clip returns to the whole screen.
  cut.clip = {};
  return cut;
}

double screens_painted(const DrawList& list) {
  double painted = 0;
  for (const Quad& quad : list) {
    // Overlaps count each time: two quads of 800 by 480 give 2.
    painted += upright(quad) ? area(meet(meet(bounds(quad), quad.clip), Clip{})) : area_on_screen(quad);
  }
  return painted / (kScreen.width * kScreen.height);
}

}  // namespace engine
