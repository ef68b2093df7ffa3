#include "engine/draw_list.h"

namespace engine {
namespace {

constexpr auto kLeastCover = static_cast<float>(kLargeQuad / 4);
/// The most rectangles of later paint that a quad is compared with; any more are let go.
constexpr std::size_t kMostCovers = 16;
constexpr Clip kNowhere{0, 0, 0, 0};

float area(const Clip& clip) {
  return clip.empty() ? 0 : (clip.right - clip.left) * (clip.bottom - clip.top);
}

bool contains(const Clip& outer, const Clip& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

/// A rectangle that hides what lies under it. Paint that a clip's edge ends, ends exactly there; but a pixel
/// whose centre lies on a quad's own edge may go to the paint under it, or to neither of two quads that meet
/// at a clip's edge. Quads that meet at their own edges share each such pixel, though, so covers made of them
/// hide all of their union but the pixels at its rim.
struct Hider {
  Clip area;
  bool to_edges = true;  ///< False for quads' own edges.
};

/// More than the error in placing an edge, and less than any host's pixel.
constexpr float kRim = 1.0F / 64;

using Hiders = std::array<Hider, kMostCovers>;

/// The smallest clip round what of `live` the covers leave uncovered.
Clip uncovered(const Clip& live, std::span<const Clip> covers) {
  // In each band between the covers' top and bottom edges, the same covers lie across it from top to bottom.
  std::array<float, 2 * kMostCovers + 2> edges;
  std::size_t bands = 0;
  edges[bands++] = live.top;
  for (const Clip& c : covers) {
    if (c.top > live.top && c.top < live.bottom) edges[bands++] = c.top;
    if (c.bottom > live.top && c.bottom < live.bottom) edges[bands++] = c.bottom;
  }
  std::sort(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(bands));
  bands = static_cast<std::size_t>(
      std::unique(edges.begin(), edges.begin() + static_cast<std::ptrdiff_t>(bands)) - edges.begin());
  edges[bands] = live.bottom;

  Clip found{live.right, live.bottom, live.left, live.top};
  for (std::size_t band = 0; band < bands; ++band) {
    const float top = edges[band];
    const float bottom = edges[band + 1];
    // The first and the last points of the band that no cover holds, walking in from each side.
    float left = live.left;
    float right = live.right;
    for (bool moved = true; moved && left < right;) {
      moved = false;
      for (const Clip& c : covers) {
        if (c.top > top || c.bottom < bottom) continue;
        if (c.left <= left && c.right > left) left = c.right, moved = true;
        if (c.right >= right && c.left < right) right = c.left, moved = true;
      }
    }
    if (!(left < right)) continue;
    found = {std::min(found.left, left), std::min(found.top, top), std::max(found.right, right), bottom};
  }
  return found.empty() ? kNowhere : found;
}

/// What of `live` the covers may leave to be seen.
Clip narrowed(const Clip& live, std::span<const Hider> hiders) {
  // Covers of quads first, as only where they meet one another is a pixel on their edges certain to be
  // theirs; then those that end at clips, with what of the others lies inside their rims.
  std::array<Clip, kMostCovers> of_quads;
  std::array<Clip, kMostCovers> exact;
  std::size_t quads = 0;
  std::size_t exacts = 0;
  for (const Hider& hider : hiders) {
    const Clip& c = hider.area;
    if (hider.to_edges && contains(c, live)) return kNowhere;
    if (c.left < live.right + kRim && c.right > live.left - kRim && c.top < live.bottom + kRim &&
        c.bottom > live.top - kRim) {
      (hider.to_edges ? exact[exacts++] : of_quads[quads++]) = c;
    }
  }
  const auto grown = [](const Clip& c, float by) {
    return Clip{c.left - by, c.top - by, c.right + by, c.bottom + by};
  };
  Clip open = live;
  if (quads > 0) {
    // Whatever lies within the rim of what is uncovered around it may show, but nothing lies beyond the
    // screen.
    const Clip around = uncovered(meet(grown(live, kRim), Clip{}), std::span(of_quads).first(quads));
    if (around.empty()) return kNowhere;
    open = meet(grown(around, kRim), live);
    for (std::size_t i = 0; i < quads; ++i) exact[exacts++] = grown(of_quads[i], -kRim);
  }
  return exacts == 0 ? open : uncovered(open, std::span(exact).first(exacts));
}

/// Joins a rectangle to one that it continues along a whole edge, so that the copies of a tiled picture
/// cover together what neither covers alone.
void add_cover(Hiders& hiders, std::size_t& count, Hider added) {
  for (std::size_t i = 0; i < count; ++i) {
    const Clip& c = hiders[i].area;
    const Clip& a = added.area;
    const bool same_rows = c.top == a.top && c.bottom == a.bottom;
    const bool same_columns = c.left == a.left && c.right == a.right;
    // A clip and a quad's edge that meet may yet leave a pixel between them to neither.
    const bool alike = hiders[i].to_edges == added.to_edges;
    if (alike && ((same_rows && c.left <= a.right && a.left <= c.right) ||
                  (same_columns && c.top <= a.bottom && a.top <= c.bottom))) {
      added = {{std::min(c.left, a.left), std::min(c.top, a.top), std::max(c.right, a.right),
                std::max(c.bottom, a.bottom)},
               added.to_edges};
      hiders[i] = hiders[--count];
      return add_cover(hiders, count, added);
    }
  }
  if (count < hiders.size()) {
    hiders[count++] = added;
    return;
  }
  // Full: the largest are kept, as they hide the most.
  Hider* smallest = std::min_element(hiders.begin(), hiders.end(), [](const Hider& a, const Hider& b) {
    return area(a.area) < area(b.area);
  });
  if (area(smallest->area) < area(added.area)) *smallest = added;
}

/// The area of a polygon cut down to the screen.
double area_on_screen(const Quad& quad) {
  std::vector<std::array<double, 2>> polygon;
  for (const Vertex& v : quad.corners) polygon.push_back({v.x, v.y});
  struct Edge {
    std::size_t axis;
    double bound;
    bool below;  ///< What lies below the bound is kept.
  };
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
  return std::abs(twice) / 2;
}

}  // namespace

bool ends_at_clip(const Clip& part, const Clip& own) {
  const auto width = static_cast<float>(kScreen.width);
  const auto height = static_cast<float>(kScreen.height);
  return (part.left != own.left || part.left <= 0) && (part.top != own.top || part.top <= 0) &&
         (part.right != own.right || part.right >= width) &&
         (part.bottom != own.bottom || part.bottom >= height);
}

bool upright(const Quad& quad) {
  const auto& c = quad.corners;
  return c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x;
}

Quad clipped(const Quad& quad) {
  const Clip whole = bounds(quad);
  if (!upright(quad) || contains(quad.clip, whole)) return quad;
  const Clip part = meet(whole, quad.clip);
  const Vertex& first = quad.corners[0];
  const Vertex& opposite = quad.corners[2];
  const auto share = [](float at, float from, float to) {
    return from == to ? 0 : (at - from) / (to - from);
  };
  const auto mixed = [](float a, float b, float t) { return a + (b - a) * t; };
  Quad cut = quad;
  for (Vertex& v : cut.corners) {
    v.x = std::clamp(v.x, part.left, part.right);
    v.y = std::clamp(v.y, part.top, part.bottom);
    const float across = share(v.x, first.x, opposite.x);
    const float down = share(v.y, first.y, opposite.y);
    const auto at = [&](auto field) {
      const auto& c = quad.corners;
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
  cut.clip = {};
  return cut;
}

double screens_painted(const DrawList& list) {
  double painted = 0;
  for (const Quad& quad : list) {
    painted += upright(quad) ? area(meet(meet(bounds(quad), quad.clip), Clip{})) : area_on_screen(quad);
  }
  return painted / (kScreen.width * kScreen.height);
}

void leave_out_hidden(DrawList& list, std::span<const std::size_t> large, std::span<const Cover> covers) {
  Hiders hiders;
  std::size_t count = 0;
  std::size_t next_cover = covers.size();
  for (std::size_t i = large.size(); i-- > 0;) {
    const std::size_t at = large[i];
    for (; next_cover > 0 && covers[next_cover - 1].from > at; --next_cover) {
      const Cover& cover = covers[next_cover - 1];
      const Clip on_screen = meet(cover.area, Clip{});
      if (!on_screen.empty()) add_cover(hiders, count, {on_screen, cover.clipped});
    }
    Quad& quad = list[at];
    if (!upright(quad)) continue;
    const Clip live = narrowed(meet(bounds(quad), quad.clip), std::span(hiders).first(count));
    quad.clip = live.empty() ? kNowhere : live;
    if (quad.opaque && area(live) >= kLeastCover * kScreen.width * kScreen.height) {
      const Clip on_screen = meet(live, Clip{});
      add_cover(hiders, count, {on_screen, ends_at_clip(on_screen, bounds(quad))});
    }
  }
}

HiddenPaint::Large HiddenPaint::large_at(const DrawList& list, std::size_t at) {
  const Quad& quad = list[at];
  const auto& c = quad.corners;
  return {at, upright(quad), c[0].x, c[0].y, c[2].x, c[2].y, quad.clip, quad.opaque};
}

bool HiddenPaint::same(const Large& large, const DrawList& list, std::size_t at) {
  const Quad& quad = list[at];
  if (large.at != at || large.clip != quad.clip || upright(quad) != large.upright) return false;
  const auto& c = quad.corners;
  return !large.upright || (large.opaque == quad.opaque && large.left == c[0].x && large.top == c[0].y &&
                            large.right == c[2].x && large.bottom == c[2].y);
}

void HiddenPaint::leave_out(DrawList& list, std::span<const std::size_t> large,
                            std::span<const Cover> covers) {
  bool as_before = large.size() == large_.size() &&
                   std::equal(covers.begin(), covers.end(), covers_.begin(), covers_.end());
  for (std::size_t i = 0; as_before && i < large.size(); ++i) as_before = same(large_[i], list, large[i]);
  if (as_before) {
    for (std::size_t i = 0; i < large.size(); ++i) list[large[i]].clip = left_[i];
    return;
  }
  large_.clear();
  for (const std::size_t at : large) large_.push_back(large_at(list, at));
  covers_.assign(covers.begin(), covers.end());
  leave_out_hidden(list, large, covers);
  left_.clear();
  for (const std::size_t at : large) left_.push_back(list[at].clip);
}

}  // namespace engine
