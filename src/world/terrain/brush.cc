/*
 * Paints the cells of a relief onto a canvas as mapped quads and sprites. The painting of a range
 * runs pass by pass over all its cells; for each cell it makes a Spot, notes the layer in
 * back_wall_ and hands over to the painter of that pass. The painters look at the neighbouring
 * tiles to decide which edges, caps and corners show, and shade() takes tints from the corner
 * depths, which must be measured beforehand. Variety comes from Dice seeded by the cell, so a cell
 * painted again, in any order, looks the same.
 */
#include "world/terrain/brush.h"

#include <cstdint>

namespace velthorn {
namespace {

constexpr int kRepeat = 8;  ///< Cells after which fills and strips repeat.
constexpr double kLitDepth = 8;
constexpr double kDarkDepth = 116;

constexpr int kInlayPercent = 26;
constexpr int kInlayJitter = 7;
constexpr int kHangingPercent = 32;
constexpr int kGrowthJitter = 8;

constexpr double kWallShadowReach = 56;
constexpr double kWallTexture = 0.3;
constexpr double kWallShadow = 0.5;
constexpr double kHollowLight = 0.2;
constexpr int kWallShift = 3;  ///< In cells; keeps a wall's joints from lining up with the ground's.

enum class Choice : std::uint32_t { Inlay, Tuft, Hanging };

/// Numbers that depend on the cell alone, so that painting never draws on the game's random generator.
class Dice {
 public:
  // Unsigned arithmetic wraps, so negative cells are fine as seeds. The choice gives each decision
  // about a cell its own sequence.
  Dice(int column, int row, Choice choice)
      : state_(static_cast<std::uint32_t>(column) * 0x9E3779B1U +
               static_cast<std::uint32_t>(row) * 0x85EBCA77U +
               static_cast<std::uint32_t>(choice) * 0xC2B2AE3DU) {}

  int below(int bound) {
    // The added 1 gets a state of zero moving, as for the inlay of cell (0, 0); shifts and
    // products alone would leave it there.
    state_ = (state_ ^ (state_ >> 15U)) * 0x2C1B3C6DU + 1;
    state_ = (state_ ^ (state_ >> 13U)) * 0x297A2D39U;
    // The upper 16 bits are never negative as an int, so the result lies in 0 to bound - 1. The
    // bound must be above zero.
    return static_cast<int>(state_ >> 16U) % bound;
  }
  bool percent(int chance) { return below(100) < chance; }
  // A reach of 7 draws 0 to 14 and gives -7 to 7.
  int jitter(int reach) { return below(2 * reach + 1) - reach; }
  /// Frames wrap round, so any number picks a variant.
  int variant() { return below(256); }

 private:
  std::uint32_t state_;
};

// The second remainder keeps cells left of or above the room in range: -3 gives -3, then 5, so it
// maps like cell 5.
double repeated(int cell) { return (cell % kRepeat + kRepeat) % kRepeat * kTile; }

/// The painted part of a strip, which is all that may be mapped.
Rect extent(const Canvas& canvas, Sprite sprite, int frame = 0) {
  const Picture& picture = canvas.assets().sprite(sprite).pictures[frame];
  return {picture.left, picture.top, picture.width, picture.height};
}

}  // namespace

/// A tile with its place.
struct Brush::Spot {
  int column;
  int row;
  const Tile& tile;
  const Land& land;

  double x(double share = 0) const { return (column + share) * kTile; }
  double y(double share = 0) const { return (row + share) * kTile; }
  // Heights count up from the cell's bottom while y grows downwards. With left 0 and right kTile,
  // a share of 0.5 lies half a tile above the bottom.
  double surface(double share) const { return y(1) - (tile.left + (tile.right - tile.left) * share); }
};

Box Brush::cells_in_view() const {
  const Rect& area = canvas_.area();
  Box cells =
      cells_under({pixel(area.x), pixel(area.y), pixel(area.x + area.width), pixel(area.y + area.height)})
          .grown(1);
  --cells.top;  // Vines hang further than a cell.
  return cells;
}

bool Brush::fills(Layer layer, int column, int row) const {
  const Tile& tile = relief_.at(column, row);
  if (!tile.land) return false;
  // A back wall's cell is first a flat rectangle; the ground's is its fill, whole only where the cell is.
  if (layer == Layer::BackWall) return true;
  // A slope leaves part of its cell bare, and a fill picture that is not solid lets things show
  // through. KeptPaint reports these cells as covered, so a wrong yes would hide what should be
  // seen.
  const SpriteInfo& fill = canvas_.assets().sprite((*tile.land)[LandPiece::Fill]);
  return tile.full() && !fill.pictures.empty() && canvas_.assets().solid(fill.pictures.front());
}

void Brush::paint(Layer layer, const Box& cells) {
  for (int pass = 0; pass < passes(layer); ++pass) {
    each_cell(cells, [&](int column, int row) { paint(layer, pass, column, row); });
  }
}

void Brush::paint(Layer layer, int pass, int column, int row) {
  const Tile& tile = relief_.at(column, row);
  // Empty cells paint nothing in any pass, and the Spot below needs a land to refer to.
  if (!tile.land) return;
  const Spot spot{column, row, tile, *tile.land};
  const auto corners_both_ways = [&] {
    for (const int way : {-1, 1}) corners(spot, way);
  };
  // Set before any painter runs, since shade(), edges() and corners() read it.
  back_wall_ = layer == Layer::BackWall;
  if (back_wall_) {
    const auto light = [&](int dx, int dy) {
      // Depth 14 gives a light of 0.25, and 56 or more gives full light.
      return std::min(relief_.depth(column + dx, row + dy) / kWallShadowReach, 1.0);
    };
    switch (pass) {
      // Every flat quad first, so that a host draws them in one batch.
      case 0: return canvas_.rectangle(spot.x(), spot.y(), spot.x(1), spot.y(1), spot.land.wall);
      case 1: return gloom(spot, {light(0, 0), light(1, 0), light(1, 1), light(0, 1)});
      case 2: return edges(spot);
      default: return corners_both_ways();
    }
  }
  // Growth comes first so that the fill hides its roots, and corners come last to cover the joints
  // of strips and caps. The numbering must agree with passes() and filling_pass().
  switch (pass) {
    case 0: return growth(spot);
    case 1: return fill(spot);
    case 2: return inlay(spot);
    case 3: return edges(spot);
    case 4: return cap(spot);
    default: return corners_both_ways();
  }
}

void Brush::paint_hollow(int column, int row, const Land& land) {
  // Taken as a full block whatever the relief holds there; gloom() looks at no neighbours, so the
  // even light is all that shades it.
  const Tile tile = Tile::block(&land);
  const Spot spot{column, row, tile, land};
  canvas_.rectangle(spot.x(), spot.y(), spot.x(1), spot.y(1), land.wall);
  gloom(spot, {kHollowLight, kHollowLight, kHollowLight, kHollowLight});
}

const Tile& Brush::beside(const Spot& spot, int dx, int dy) const {
  // Past the relief's edge this is the nearest edge tile again, so full ground runs on without
  // showing a side there.
  return relief_.at(spot.column + dx, spot.row + dy);
}

bool Brush::surfaced(const Spot& spot) const { return !spot.tile.full() || beside(spot, 0, -1).empty(); }

int Brush::covered(const Spot& spot, int way) const {
  const Tile& other = beside(spot, way, 0);
  // At a seam of two lands the harder one counts as uncovered and the softer one as hidden, so
  // only one of them paints the edge. Otherwise the neighbour hides as much as its height on the
  // touching side.
  return other.land && harder(spot.land, *other.land) ? 0 : other.height(-way);
}

bool Brush::shows_edge(const Spot& spot, int dy) const {
  const Tile& other = beside(spot, 0, dy);
  return other.empty() || (other.land && harder(spot.land, *other.land));
}

Color Brush::shade(const Spot& spot, int dx, int dy) const {
  if (back_wall_) return spot.land.rim;
  const double depth = relief_.depth(spot.column + dx, spot.row + dy);
  // Depths up to 8 stay white, 62 is halfway and 116 or more takes the full deep colour. Cells of
  // one land that share a corner get the same tint there, so no seam shows.
  return mix(kWhite, spot.land.deep, std::clamp((depth - kLitDepth) / (kDarkDepth - kLitDepth), 0.0, 1.0));
}

void Brush::fill(const Spot& spot) {
  const Point from{repeated(spot.column), repeated(spot.row)};
  const auto at = [&](int dx, int dy) {
    // The upper corners follow the surface and the picture is cut at the same height, so a slope
    // trims the fill instead of squeezing it.
    const double y = dy == 0 ? spot.surface(dx) : spot.y(1);
    return MappedCorner{{spot.x(dx), y}, {from.x + dx * kTile, from.y + y - spot.y()}, shade(spot, dx, dy)};
  };
  canvas_.mapped(spot.land[LandPiece::Fill], 0, {at(0, 0), at(1, 0), at(1, 1), at(0, 1)});
}

void Brush::gloom(const Spot& spot, const std::array<double, 4>& light) {
  const Point from{repeated(spot.column + kWallShift), repeated(spot.row + kWallShift)};
  // The lights run clockwise from the top left. Strength falls from 0.5 in full shadow to 0.3 in
  // full light, as the tint goes from the wall's gloom to white.
  const auto at = [&](int dx, int dy, double lit) {
    return MappedCorner{{spot.x(dx), spot.y(dy)},
                        {from.x + dx * kTile, from.y + dy * kTile},
                        mix(spot.land.wall, kWhite, lit),
                        kWallShadow + (kWallTexture - kWallShadow) * lit};
  };
  canvas_.mapped(spot.land[LandPiece::Fill], 0,
                 {at(0, 0, light[0]), at(1, 0, light[1]), at(1, 1, light[2]), at(0, 1, light[3])});
}

void Brush::inlay(const Spot& spot) {
  // Only one cell in four is a candidate, so two inlays never touch.
  if (spot.row % 2 != 0 || (spot.column + spot.row / 2) % 2 != 0) return;
  // The order of the draws is part of the look: one more or one fewer before the others changes
  // the inlays that follow from them.
  Dice dice(spot.column, spot.row, Choice::Inlay);
  bool fits = dice.percent(kInlayPercent);
  each_cell(Box{}.grown(1), [&](int dx, int dy) {
    const Tile& other = beside(spot, dx, dy);
    // The cell and all those around it must be full, not plain and of the very same land, so that
    // a shifted inlay stays clear of edges. Lands are compared by address.
    fits = fits && other.full() && other.land == &spot.land && !other.plain;
  });
  if (!fits) return;
  const Point at{spot.x(0.5) + dice.jitter(kInlayJitter), spot.y(0.5) + dice.jitter(kInlayJitter)};
  // A sprite takes a single tint, so it gets the middle of two opposite corners.
  canvas_.sprite(spot.land[LandPiece::Inlay], dice.variant(), at.x, at.y,
                 {.tint = mix(shade(spot, 0, 0), shade(spot, 1, 1), 0.5)});
}

void Brush::growth(const Spot& spot) {
  const auto sprout = [&](Choice choice, LandPiece piece, int chance) {
    Dice dice(spot.column, spot.row, choice);
    if (!dice.percent(chance)) return;
    const double share = 0.5 + static_cast<double>(dice.jitter(kGrowthJitter)) / kTile;
    const bool hangs = piece == LandPiece::Hanging;
    // Tufts lean with the slope they stand on; hanging growth starts from the flat underside and
    // stays upright.
    const Style style{.scale_x = dice.percent(50) ? 1.0 : -1.0,
                      .angle = hangs ? 0 : direction({0, spot.surface(0)}, {kTile, spot.surface(1)})};
    canvas_.sprite(spot.land[piece], dice.variant(), spot.x(share), hangs ? spot.y(1) : spot.surface(share),
                   style);
  };
  if (surfaced(spot) && !spot.tile.drowned) sprout(Choice::Tuft, LandPiece::Tuft, spot.land.tuft_percent);
  if (beside(spot, 0, 1).empty()) sprout(Choice::Hanging, LandPiece::Hanging, kHangingPercent);
}

void Brush::edges(const Spot& spot) {
  for (const int way : {-1, 1}) side(spot, way);
  if (shows_edge(spot, 1)) ledge(spot, 1);
  // Walkable ground gets its top from cap(). A back wall has no such pass, so its open tops are
  // always closed here.
  if (shows_edge(spot, -1) && (back_wall_ || !surfaced(spot))) ledge(spot, -1);
}

void Brush::side(const Spot& spot, int way) {
  // Both are measured down from the cell's top. A full tile beside one of half height gets top 0
  // and bottom kTile / 2, so only its upper half shows a side.
  const int top = kTile - spot.tile.height(way);
  const int bottom = kTile - covered(spot, way);
  if (top >= bottom) return;
  const int dx = way < 0 ? 0 : 1;
  const Sprite strip = spot.land[LandPiece::Side];
  // Frame 0 is the left strip and frame 1 the right one.
  const Rect paint = extent(canvas_, strip, dx);
  const auto at = [&](double out, int dy) {
    const int down = dy == 0 ? top : bottom;
    return MappedCorner{
        {spot.x(dx) + out, spot.y() + down}, {out, repeated(spot.row) + down}, shade(spot, dx, dy)};
  };
  const double right = paint.x + paint.width;
  canvas_.mapped(strip, dx, {at(paint.x, 0), at(right, 0), at(right, 1), at(paint.x, 1)});
}

/// The underside (+1), or the same strip turned over for a top that nobody walks on (-1).
void Brush::ledge(const Spot& spot, int dy) {
  const Sprite strip = spot.land[LandPiece::Under];
  const Rect paint = extent(canvas_, strip);
  const int level = dy < 0 ? 0 : 1;
  const auto at = [&](int dx, double out) {
    // Multiplying by dy mirrors the strip about the cell's border, while the mapped part stays the
    // same.
    return MappedCorner{{spot.x(dx), spot.y(level) + out * dy},
                        {repeated(spot.column) + dx * kTile, out},
                        shade(spot, dx, level)};
  };
  const double bottom = paint.y + paint.height;
  canvas_.mapped(strip, 0, {at(0, paint.y), at(1, paint.y), at(1, bottom), at(0, bottom)});
}

void Brush::cap(const Spot& spot) {
  if (!surfaced(spot)) return;
  const Sprite strip = spot.land[LandPiece::Top];
  const Rect paint = extent(canvas_, strip);
  const auto at = [&](int dx, double down) {
    // Each end sits at the surface of its own side, so the strip slants with a slope and meets the
    // next cap at equal height.
    return MappedCorner{{spot.x(dx), spot.surface(dx) + down}, {repeated(spot.column) + dx * kTile, down}};
  };
  const double bottom = paint.y + paint.height;
  canvas_.mapped(strip, 0, {at(0, paint.y), at(1, paint.y), at(1, bottom), at(0, bottom)});
}

void Brush::corners(const Spot& spot, int way) {
  const int dx = way < 0 ? 0 : 1;
  const Corner lower = way < 0 ? Corner::BottomLeft : Corner::BottomRight;
  const int height = spot.tile.height(way);
  const bool open = covered(spot, way) < height;
  if (open && shows_edge(spot, 1)) corner(spot, lower, {spot.x(dx), spot.y(1)}, shade(spot, dx, 1));

  // A stone plugs the nook where a wall meets a ceiling.
  if (!back_wall_ && beside(spot, way, 0).empty() && !surfaced(spot) && !beside(spot, way, -1).empty()) {
    corner(spot, lower, {spot.x(dx), spot.y()}, kWhite);
  }

  if (back_wall_ || !surfaced(spot)) {
    if (!open || !shows_edge(spot, -1)) return;
    // The lower stone is turned over to match the ledge that closes this top.
    canvas_.sprite(spot.land[LandPiece::Corner], static_cast<int>(lower), spot.x(dx), spot.y(),
                   {.scale_y = -1, .tint = shade(spot, dx, 0)});
    return;
  }
  // A cap is rounded off wherever no other takes it up: over a drop, and also at the foot of a wall.
  const int next = beside(spot, way, 0).height(-way);
  // A neighbour of equal height is no wall by itself; only a tile standing on it makes it one.
  const bool wall = next > height || (height == kTile && beside(spot, way, -1).height(-way) > 0);
  // A slope that runs down to nothing has its neighbour one row lower: if that one is full at the
  // touching side, the cap carries on and is not rounded.
  const bool drop = height == 0 ? beside(spot, way, 1).height(-way) < kTile : open;
  if (wall || drop) {
    corner(spot, way < 0 ? Corner::TopLeft : Corner::TopRight, {spot.x(dx), spot.surface(dx)}, kWhite);
  }
}

void Brush::corner(const Spot& spot, Corner which, Point at, Color tint) {
  // The enum's value is the frame number, so the order of Corner must match the sprite's frames.
  canvas_.sprite(spot.land[LandPiece::Corner], static_cast<int>(which), at.x, at.y, {.tint = tint});
}

}  // namespace velthorn
