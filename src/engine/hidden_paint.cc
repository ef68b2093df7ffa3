#include "engine/hidden_paint.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

/// The most rectangles of later paint that a quad is compared with; any more are let go.
constexpr std::size_t kMostCovers = 16;
constexpr Clip kNowhere{0, 0, 0, 0};

/// A rectangle that hides what lies under it. Paint that a clip's edge ends, ends exactly there; but a pixel
/// whose centre lies on a quad's own edge may go to the paint under it, or to neither of two quads that meet
/// at a clip's edge. Quads that meet at their own edges share each such pixel, though, so covers made of them
/// hide all of their union but the pixels at its rim.
struct Hider {
  Clip area;
  bool ends_at_clip = true;  ///< As ends_at_clip() tells of its edges; false for quads' own edges.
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
    if (hider.ends_at_clip && contains(c, live)) return kNowhere;
    if (c.left < live.right + kRim && c.right > live.left - kRim && c.top < live.bottom + kRim &&
        c.bottom > live.top - kRim) {
      (hider.ends_at_clip ? exact[exacts++] : of_quads[quads++]) = c;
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
    const bool alike = hiders[i].ends_at_clip == added.ends_at_clip;
    if (alike && ((same_rows && c.left <= a.right && a.left <= c.right) ||
                  (same_columns && c.top <= a.bottom && a.top <= c.bottom))) {
      added = {{std::min(c.left, a.left), std::min(c.top, a.top), std::max(c.right, a.right),
                std::max(c.bottom, a.bottom)},
               added.ends_at_clip};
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

}  // namespace

bool ends_at_clip(const Clip& part, const Clip& own) {
  const auto width = static_cast<float>(kScreen.width);
  const auto height = static_cast<float>(kScreen.height);
  return (part.left != own.left || part.left <= 0) && (part.top != own.top || part.top <= 0) &&
         (part.right != own.right || part.right >= width) &&
         (part.bottom != own.bottom || part.bottom >= height);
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
      if (!on_screen.empty()) add_cover(hiders, count, {on_screen, cover.ends_at_clip});
    }
    Quad& quad = list[at];
    if (!upright(quad)) continue;
    const Clip live = narrowed(meet(bounds(quad), quad.clip), std::span(hiders).first(count));
    quad.clip = live.empty() ? kNowhere : live;
    if (quad.opaque && area(live) >= kSmallestCover * kScreen.width * kScreen.height) {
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
  return !large.upright ||
         (large.opaque == quad.opaque && large.first_x == c[0].x && large.first_y == c[0].y &&
          large.opposite_x == c[2].x && large.opposite_y == c[2].y);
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
