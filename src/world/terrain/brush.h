#pragma once

#include "engine/canvas.h"
#include "world/terrain/relief.h"

namespace velthorn {

/// Paints cells of a relief. Fills and edge strips are mapped in room space, so they join across cells.
class Brush {
 public:
  Brush(Canvas& canvas, const Relief& relief) : canvas_(canvas), relief_(relief) {}

  /// The ground, or a back wall: dim and flat, and shadowed close to the ground, whose depths its relief
  /// must hold.
  enum class Layer { Ground, BackWall };

  /// A layer is painted in passes, each over all the cells before the next, so that what a pass paints
  /// lies over what the passes before it painted in every cell around.
  static int passes(Layer layer) { return layer == Layer::Ground ? 6 : 4; }

  /// The pass in which each cell that the layer fills whole gets one opaque quad over all of it.
  static int filling_pass(Layer layer) { return layer == Layer::Ground ? 1 : 0; }
  /// Whether that pass fills the cell whole, hiding all that was drawn under it before.
  bool fills(Layer layer, int column, int row) const;

  /// The cells whose paint can reach the canvas.
  Box cells_in_view() const;

  void paint_ground(const Box& cells) { paint(Layer::Ground, cells); }
  void paint_back_wall(const Box& cells) { paint(Layer::BackWall, cells); }
  void paint(Layer layer, const Box& cells);
  /// One cell's share of one pass.
  void paint(Layer layer, int pass, int column, int row);
  /// The gloom inside a secret passage.
  void paint_hollow(int column, int row, const Land& land);

 private:
  struct Spot;
  enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };

  const Tile& beside(const Spot& spot, int dx, int dy) const;
  bool surfaced(const Spot& spot) const;
  /// How much of the spot's left (-1) or right (+1) side its neighbour hides, in pixels from the bottom.
  int covered(const Spot& spot, int way) const;
  bool shows_edge(const Spot& spot, int dy) const;
  Color shade(const Spot& spot, int dx, int dy) const;

  void fill(const Spot& spot);
  void gloom(const Spot& spot, const std::array<double, 4>& light);
  void inlay(const Spot& spot);
  void growth(const Spot& spot);
  void edges(const Spot& spot);
  void side(const Spot& spot, int way);
  void ledge(const Spot& spot, int dy);
  void cap(const Spot& spot);
  void corners(const Spot& spot, int way);
  void corner(const Spot& spot, Corner which, Point at, Color tint);

  Canvas& canvas_;
  const Relief& relief_;
  bool back_wall_ = false;
};

}  // namespace velthorn
