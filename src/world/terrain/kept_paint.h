#pragma once

#include <cstdint>
#include <vector>

#include "world/terrain/brush.h"

namespace velthorn {

/// The paint of one layer of a relief, kept a block of cells at a time from when the block first comes into
/// view until it is far out of it. A frame then only places what a brush painted once, in the very order in
/// which the brush would paint it, so the picture is the same to the pixel.
class KeptPaint {
 public:
  /// Cells a side.
  static constexpr int kBlock = 16;

  explicit KeptPaint(Brush::Layer layer) : layer_(layer) {}

  /// Shows the cells as Brush::paint() would paint them on this canvas, and tells it where that paint hides
  /// what was drawn before it.
  void draw(Canvas& canvas, const Relief& relief, const Box& cells);
  /// To be told of every change to the relief's tiles or depths, in these columns.
  void forget(int first_column, int last_column);
  std::size_t blocks_kept() const { return blocks_.size(); }

 private:
  struct Block {
    int column;  ///< In blocks.
    int row;
    std::vector<KeptQuad> quads;
    /// Where the quads of each pass, row and column begin, in that order, and where the last one ends.
    std::vector<std::uint32_t> starts;
  };

  /// Painted when first asked for. Another block's painting may move it.
  const Block& find_or_paint(const Canvas& canvas, const Relief& relief, int column, int row);
  std::size_t start(const Block& block, int pass, int row, int column) const;
  /// The cells that the filling pass fills whole, as few rectangles of them.
  void find_filled(const Brush& brush, const Box& cells);

  Brush::Layer layer_;
  std::vector<Block> blocks_;
  std::vector<const Block*> in_view_;

  // What the last call showed, to be shown again while the area and the paint stay as they are.
  Rect shown_area_;
  Box shown_cells_;
  std::vector<Quad> shown_;
  std::vector<engine::Cover> shown_covers_;  ///< What it told the canvas, from the start of shown_ on.
  std::vector<Box> filled_;                  ///< In cells, of filled_cells_.
  Box filled_cells_;
  bool filled_known_ = false;
  std::vector<std::size_t> open_;  ///< Those of filled_ that the last row carried on, for find_filled().
  std::vector<std::size_t> carried_;
  bool shown_kept_ = false;
};

}  // namespace velthorn
