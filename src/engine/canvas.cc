/*
 * Turns drawing calls in room coordinates into quads on a draw list in screen coordinates.
 * Sprites, text and shapes work out four corners, clockwise from the top left, and pass them
 * through textured() or plain() to place(), which applies the view set by show() and drops what is
 * out of sight. While kept_ is set, quads are stored in room coordinates instead, to be placed
 * later under the view of that time. Large quads and covers are noted by their index in the list,
 * so what lies before them must stay put.
 */
#include "engine/canvas.h"

#include "engine/text.h"

namespace engine {
namespace {

constexpr int kCornerSegments = 4;
/// The height of the bands that a tall piece of a picture is drawn in.
constexpr float kBand = kScreen.height / 4;
/// The least area of a piece to be drawn in bands.
constexpr float kBanded = kScreen.width * kScreen.height / 4;

// Gives null for a sprite without pictures and for a blank frame. Frame numbers wrap both ways:
// with 4 pictures, frame 5 shows picture 1 and frame -1 shows picture 3. The epsilon lets a frame
// that rounding left just short of a whole number count as that number.
const Picture* picture_of(const SpriteInfo& sprite, double frame) {
  if (sprite.pictures.empty()) return nullptr;
  const int count = static_cast<int>(sprite.pictures.size());
  const Picture& picture = sprite.pictures[(floor_to_int(frame + kEpsilon) % count + count) % count];
  return picture.width > 0 ? &picture : nullptr;
}

std::array<Point, 4> corners_of(double left, double top, double right, double bottom) {
  return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}};
}

std::array<Point, 4> corners_of(const Picture& p) {
  return corners_of(p.left, p.top, p.left + p.width, p.top + p.height);
}

Color color_at(const Paint& paint, const Rect& block, Point at) {
  // The divisor is at least 1, so an empty block does not divide by 0, and the clamp keeps glyph
  // corners that stick out of the block at the edge colour.
  const double across = std::clamp((at.x - block.x) / std::max(block.width, 1.0), 0.0, 1.0);
  const double down = std::clamp((at.y - block.y) / std::max(block.height, 1.0), 0.0, 1.0);
  const auto& [top_left, top_right, bottom_right, bottom_left] = paint.corners;
  return mix(mix(top_left, top_right, across), mix(bottom_left, bottom_right, across), down);
}

/// How much of a text lies before its anchor.
template <class Alignment>
double share_before(Alignment alignment) {
  // Rests on the enumerators' values: 0 puts nothing before the anchor, 1 half of the text, 2 all
  // of it.
  return static_cast<int>(alignment) / 2.0;
}

}  // namespace

Canvas::Canvas(const Assets& assets, DrawList& list) : assets_(assets), list_(list) {
  set_layer_size(kScreen);
}

// The area is stretched to fill the screen, so one half as wide as the screen gives a zoom of 2
// across. Its sides must not be 0.
void Canvas::show(const Rect& area) {
  area_ = area;
  zoom_ = {kScreen.width / area.width, kScreen.height / area.height};
}

void Canvas::sprite(Sprite id, double frame, double x, double y, const Style& style) {
  const Point scale{style.scale * style.scale_x, style.scale * style.scale_y};
  if (!may_show(id, x, scale, style.alpha)) return;
  if (const Picture* picture = picture_of(assets_.sprite(id), frame)) {
    placed_sprite(*picture, {x, y}, scale, style);
  }
}

bool Canvas::may_show(Sprite id, double x, Point scale, double alpha) const {
  if (id == kNoSprite || alpha <= 0) return false;
  const SpriteInfo& info = assets_.sprite(id);
  // Markers have no picture. Most of a room is far out of view, so rule that out before anything else.
  if (info.pictures.empty()) return false;
  // The larger of the two scales is used for both axes, which can overstate the reach but never
  // understates it.
  const double reach = info.reach * std::max(std::abs(scale.x), std::abs(scale.y));
  // Kept quads are not culled, as the view they will be shown under is not known yet. The test
  // looks across and not down; place() checks the height.
  return kept_ || !(x + reach < area_.x || x - reach > area_.x + area_.width);
}

void Canvas::placed_sprite(const Picture& picture, Point origin, Point scale, const Style& style) {
  // The axis is the turned x direction, of length 1. Corners are scaled about the origin first and
  // turned after, so a stretched sprite keeps its shape at any angle.
  const Point axis = style.angle == 0 ? Point{1, 0} : polar(1, style.angle);
  const auto local = corners_of(picture);
  std::array<Point, 4> at;
  for (std::size_t i = 0; i < at.size(); ++i) {
    const Point p{local[i].x * scale.x, local[i].y * scale.y};
    at[i] = {origin.x + p.x * axis.x - p.y * axis.y, origin.y + p.x * axis.y + p.y * axis.x};
  }
  const Vertex corner = tinted(style.tint, style.alpha);
  textured(picture, {corner, corner, corner, corner}, at);
}

void Canvas::tiled(Sprite id, double frame, double x, double y) {
  const SpriteInfo& info = assets_.sprite(id);
  const Point corner{x - info.origin.x, y - info.origin.y};
  const auto [width, height] = info.size;
  // Starts at the tile that holds the view's top edge, and likewise for the left: with tiles 100
  // wide from 0 and a view that begins at 250, the first column is 2, at 200. The sprite's size
  // sets the spacing, so neither side may be 0.
  for (int row = floor_to_int((area_.y - corner.y) / height);
       corner.y + row * height < area_.y + area_.height; ++row) {
    for (int column = floor_to_int((area_.x - corner.x) / width);
         corner.x + column * width < area_.x + area_.width; ++column) {
      sprite(id, frame, x + column * width, y + row * height);
    }
  }
}

void Canvas::mapped(Sprite id, double frame, const std::array<MappedCorner, 4>& corners) {
  const Picture* p = picture_of(assets_.sprite(id), frame);
  if (!p) return;
  Quad quad{.page = p->page};
  std::array<Point, 4> at;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const MappedCorner& corner = corners[i];
    at[i] = corner.at;
    Vertex& made = quad.corners[i] = tinted(corner.tint, corner.alpha);
    // Corners are given in the picture's own room pixels about its origin: left maps to u0 and
    // left plus width to u1, with a straight line between them.
    made.u = p->u0 + (p->u1 - p->u0) * (static_cast<float>(corner.from.x) - p->left) / p->width;
    made.v = p->v0 + (p->v1 - p->v0) * (static_cast<float>(corner.from.y) - p->top) / p->height;
  }
  // Goes past textured(), which would overwrite these texture coordinates with the picture's full
  // range, so the picture's cuts are not used either.
  add(quad, at);
}

void Canvas::rectangle(double left, double top, double right, double bottom, Color color, double alpha) {
  plain(corners_of(left, top, right, bottom), color, alpha);
}

void Canvas::rounded_rectangle(double left, double top, double right, double bottom, Color color,
                               double alpha, double radius) {
  // More than half of a side would make the corners cross; at exactly half, that side is all
  // curve.
  radius = std::min({radius, (right - left) / 2, (bottom - top) / 2});
  rectangle(left, top + radius, right, bottom - radius, color, alpha);
  // Stacked trapezoids that never overlap, so a translucent shape stays even.
  for (int i = 0; i < kCornerSegments; ++i) {
    const Point a = polar(radius, 90.0 * i / kCornerSegments);
    const Point b = polar(radius, 90.0 * (i + 1) / kCornerSegments);
    // The same strip serves both ends, mirrored by `way`. Its sides follow the arc from one angle
    // to the next, in steps of 22.5 degrees.
    for (const auto& [middle, way] : {std::pair{top + radius, 1}, std::pair{bottom - radius, -1}}) {
      plain({{{left + radius - a.x, middle + way * a.y},
              {right - radius + a.x, middle + way * a.y},
              {right - radius + b.x, middle + way * b.y},
              {left + radius - b.x, middle + way * b.y}}},
            color, alpha);
    }
  }
}

void Canvas::fill(Color color, double alpha) {
  rectangle(area_.x, area_.y, area_.x + area_.width, area_.y + area_.height, color, alpha);
}

void Canvas::text(std::string_view text, double x, double y, const TextStyle& style) {
  if (style.shadow) {
    TextStyle black = style;
    black.color = kBlack;
    // Without this the call below would repeat for ever. The shadow is drawn first, so that the
    // text lies over it.
    black.shadow.reset();
    this->text(text, x + style.shadow->x, y + style.shadow->y, black);
  }
  const FontInfo& font = assets_.font(style.font);
  const TextLayout layout = lay_out(font, text, style.wrap, style.row_spacing);
  // The colours blend over the block of all rows together, not row by row, so this box must match
  // where the glyphs go.
  const Rect block{x - layout.size.width * share_before(style.align),
                   y - layout.size.height * share_before(style.valign), layout.size.width,
                   layout.size.height};
  const auto& paint = style.color.corners;
  // One colour throughout is common enough to test once, which spares the blend at each glyph's
  // corners.
  const bool even = std::all_of(paint.begin(), paint.end(), [&](Color c) { return c == paint[0]; });
  Point pen{0, block.y};
  for (const std::string_view row : layout.rows) {
    // Rows align by their own widths, so a centred short row sits in the middle of a longer one.
    pen.x = x - row_width(font, row) * share_before(style.align);
    for (const char c : row) {
      const FontInfo::Glyph& glyph = font.glyph(c);
      if (glyph.picture.width > 0) {
        const auto local = corners_of(glyph.picture);
        std::array<Point, 4> at;
        std::array<Vertex, 4> corners;
        for (std::size_t i = 0; i < corners.size(); ++i) {
          at[i] = {pen.x + local[i].x, pen.y + local[i].y};
          corners[i] =
              tinted(even ? style.color.corners[0] : color_at(style.color, block, at[i]), style.alpha);
        }
        textured(glyph.picture, corners, at);
      }
      // Outside the test above, so that a character without a picture still moves the pen.
      pen.x += glyph.advance;
    }
    pen.y += layout.row_spacing;
  }
}

Size Canvas::measure(std::string_view text, Font font) const {
  return lay_out(assets_.font(font), text).size;
}

Vertex Canvas::tinted(Color color, double alpha) {
  // Clamped before the cast, because a value such as 1.2 would make 306, which does not fit in 8
  // bits.
  return {.color = color, .alpha = static_cast<std::uint8_t>(pixel(std::clamp(alpha, 0.0, 1.0) * 255))};
}

void Canvas::plain(const std::array<Point, 4>& corners, Color color, double alpha) {
  const Vertex corner = tinted(color, alpha);
  const Quad quad{.corners = {corner, corner, corner, corner}, .opaque = corner.alpha == UINT8_MAX};
  // Kept quads have no place in the draw list yet, so there is no index to note.
  if (kept_) return add(quad, corners);
  place_noted(quad, corners, {}, false);
}

void Canvas::textured(const Picture& picture, std::array<Vertex, 4> corners, const std::array<Point, 4>& at) {
  corners[0].u = corners[3].u = picture.u0;
  corners[1].u = corners[2].u = picture.u1;
  corners[0].v = corners[1].v = picture.v0;
  corners[2].v = corners[3].v = picture.v1;
  // A kept picture is stored whole, without its cuts.
  if (picture.cuts == 0 || kept_) return add({picture.page, corners}, at);
  const auto cuts = std::span(assets_.cuts()).subspan(picture.first_cut, picture.cuts);
  // A cut marked solid hides what is under it just when all four corners are at full alpha.
  const bool opaque =
      std::all_of(corners.begin(), corners.end(), [](const Vertex& v) { return v.alpha == UINT8_MAX; });
  place_noted({picture.page, corners}, at, cuts, opaque);
}

void Canvas::add(const Quad& quad, const std::array<Point, 4>& at) {
  if (kept_) {
    kept_->push_back({quad, at});
  } else {
    place(quad, at);
  }
}

void Canvas::show(std::span<const KeptQuad> kept) {
  // Uses the view of this moment, and adds no notes of large quads or covers.
  for (const KeptQuad& quad : kept) place(quad.quad, quad.at);
}

void Canvas::cover(std::size_t from, double left, double top, double right, double bottom) {
  if (!covers_ || kept_) return;
  // Placed as place() places corners, so that the edges are those of the quads.
  const auto x = [this](double at) { return static_cast<float>((at - area_.x) * zoom_.x); };
  const auto y = [this](double at) { return static_cast<float>((at - area_.y) * zoom_.y); };
  const Clip area = meet({x(left), y(top), x(right), y(bottom)}, Clip{});
  constexpr auto kWorthIt = static_cast<float>(kSmallestCover * kScreen.width * kScreen.height);
  // Measured after clipping, so a wide cover that barely enters the screen is dropped as too
  // small.
  if (!area.empty() && (area.right - area.left) * (area.bottom - area.top) >= kWorthIt) {
    covers_->push_back({from, area});
  }
}

std::vector<Cover> Canvas::covers_since(std::size_t noted, std::size_t mark) const {
  std::vector<Cover> since;
  for (std::size_t i = noted; i < covers_noted(); ++i) {
    since.push_back((*covers_)[i]);
    // Makes the index relative to the mark, so that cover_again() can move it: noted at 120 with a
    // mark of 100 it becomes 20, and replayed at a mark of 300 it is 320. The mark must not exceed
    // the index, which is unsigned.
    since.back().from -= mark;
  }
  return since;
}

void Canvas::cover_again(std::span<const Cover> covers, std::size_t mark) {
  if (!covers_ || kept_) return;
  for (const Cover& cover : covers) covers_->push_back({cover.from + mark, cover.area, cover.ends_at_clip});
}

// Returns the area of the quad's upright bounding box on the screen, before any clipping, or 0
// when nothing was added. With a view from 100 and a zoom of 2, a corner at 150 lands at 100.
float Canvas::place(const Quad& quad, const std::array<Point, 4>& at) {
  std::array<float, 4> xs;
  std::array<float, 4> ys;
  for (std::size_t i = 0; i < at.size(); ++i) {
    xs[i] = static_cast<float>((at[i].x - area_.x) * zoom_.x);
    ys[i] = static_cast<float>((at[i].y - area_.y) * zoom_.y);
  }
  const auto [left, right] = std::minmax({xs[0], xs[1], xs[2], xs[3]});
  const auto [top, bottom] = std::minmax({ys[0], ys[1], ys[2], ys[3]});
  // Written as a negation so that a coordinate that is not a number fails the test and the quad is
  // dropped.
  if (!(right > 0 && left < kScreen.width && bottom > 0 && top < kScreen.height)) return 0;
  Quad& placed = list_.emplace_back(quad);
  for (std::size_t i = 0; i < at.size(); ++i) {
    placed.corners[i].x = xs[i];
    placed.corners[i].y = ys[i];
  }
  return (right - left) * (bottom - top);
}

void Canvas::place_noted(const Quad& quad, const std::array<Point, 4>& at, std::span<const PictureCut> cuts,
                         bool opaque) {
  const std::size_t before = list_.size();
  const float area = place(quad, at);
  // The list's length tells whether the quad was placed; an area of 0 would not, since a quad with
  // no width can be placed too.
  if (list_.size() == before) return;
  constexpr auto kLarge = static_cast<float>(kLargeQuad * kScreen.width * kScreen.height);
  // Most are small and whole; for an upright quad the box's area is its own.
  if (cuts.empty()) {
    if (large_ && area >= kLarge) large_->push_back(before);
    return;
  }
  const auto note = [&](float width, float height) {
    // A mirrored picture has its first corner to the right of or below the opposite one, which
    // makes a side negative, hence the absolute value.
    if (large_ && std::abs(width * height) >= kLarge) large_->push_back(list_.size() - 1);
  };
  constexpr auto kSmallest = static_cast<float>(kSmallestCover * kScreen.width * kScreen.height);
  const Quad& placed = list_.back();
  const auto& first = placed.corners[0];
  const auto& opposite = placed.corners[2];
  // A turned picture is drawn whole. Otherwise each cut is the same quad again, clipped to the cut, so that
  // each pixel it paints comes out as it would of the whole.
  if (!upright(placed)) return note(opposite.x - first.x, opposite.y - first.y);
  // Copied before the pop, which ends the life of the quad that `placed` refers to.
  const Quad whole = placed;
  list_.pop_back();
  const auto across = [&](float share) {
    return whole.corners[0].x + (whole.corners[2].x - whole.corners[0].x) * share;
  };
  const auto down = [&](float share) {
    return whole.corners[0].y + (whole.corners[2].y - whole.corners[0].y) * share;
  };
  for (const PictureCut& cut : cuts) {
    // Mirroring swaps the ends of a cut, so they are sorted again before they become a clip.
    const auto [cut_left, cut_right] = std::minmax({across(cut.left), across(cut.right)});
    const auto [cut_top, cut_bottom] = std::minmax({down(cut.top), down(cut.bottom)});
    const Clip clip = meet({cut_left, cut_top, cut_right, cut_bottom}, Clip{});
    if (clip.empty()) continue;
    const bool solid = opaque && cut.solid;
    // A tall solid piece goes in bands across the screen, each of which paint drawn later may hide alone,
    // where hidden paint is to be left out.
    const bool banded = solid && large_ && clip.bottom - clip.top > kBand &&
                        (clip.right - clip.left) * (clip.bottom - clip.top) >= kBanded;
    for (float top = clip.top, bottom = 0; top < clip.bottom; top = bottom) {
      // The band ends at the next multiple of kBand below `top`. If bands were 100 high, a piece
      // from 30 to 250 would become 30 to 100, 100 to 200 and 200 to 250. A top that lies on a
      // multiple moves on to the next, so the loop advances; an unbanded piece takes one pass.
      bottom = banded ? std::min(clip.bottom, (std::floor(top / kBand) + 1) * kBand) : clip.bottom;
      const Clip part{clip.left, top, clip.right, bottom};
      Quad& piece = list_.emplace_back(whole);
      piece.clip = part;
      piece.opaque = solid;
      const float size = (part.right - part.left) * (part.bottom - part.top);
      // A piece goes in one list or the other: a large one is noted as large whether solid or not,
      // and a smaller one counts as a cover if it is solid.
      if (large_ && size >= kLarge) {
        large_->push_back(list_.size() - 1);
      } else if (solid && covers_ && size >= kSmallest) {
        // Too small to be worth narrowing, it may yet hide a part of what lies under it.
        covers_->push_back({list_.size() - 1, part, ends_at_clip(part, bounds(whole))});
      }
    }
  }
}

}  // namespace engine
