#include "world/terrain/kept_paint.h"

namespace velthorn {
namespace {

constexpr int kBlock = KeptPaint::kBlock;

int block_of(int cell) { return cell >= 0 ? cell / kBlock : -((kBlock - 1 - cell) / kBlock); }

}  // namespace

void KeptPaint::draw(Canvas& canvas, const Relief& relief, const Box& cells) {
  if (shown_kept_ && canvas.area() == shown_area_ && cells == shown_cells_) {
    const std::size_t mark = canvas.mark();
    canvas.repeat(shown_);
    return canvas.cover_again(shown_covers_, mark);
  }
  const Box blocks{block_of(cells.left), block_of(cells.top), block_of(cells.right), block_of(cells.bottom)};
  // Blocks well out of view go, and the ring around it stays, for a view that goes to and fro.
  const Box kept = blocks.grown(1);
  std::erase_if(blocks_, [&](const Block& block) {
    return block.column < kept.left || block.column > kept.right || block.row < kept.top ||
           block.row > kept.bottom;
  });
  // All are painted before any is pointed at, since painting one may move the others.
  each_cell(blocks, [&](int column, int row) { find_or_paint(canvas, relief, column, row); });
  in_view_.clear();
  each_cell(blocks,
            [&](int column, int row) { in_view_.push_back(&find_or_paint(canvas, relief, column, row)); });

  const std::size_t mark = canvas.mark();
  std::size_t filling = mark;
  const std::span<const Block* const> view(in_view_);
  for (int pass = 0; pass < Brush::passes(layer_); ++pass) {
    if (pass == Brush::filling_pass(layer_)) filling = canvas.mark();
    for (int row = cells.top; row <= cells.bottom; ++row) {
      // The row's run of cells, across the blocks that it spans.
      for (const Block* block : view.subspan((block_of(row) - blocks.top) * blocks.width(), blocks.width())) {
        const int first = std::max(cells.left, block->column * kBlock);
        const int last = std::min(cells.right, block->column * kBlock + kBlock - 1);
        const std::size_t from = start(*block, pass, row, first);
        canvas.show(std::span(block->quads).subspan(from, start(*block, pass, row, last + 1) - from));
      }
    }
  }
  const std::span<const Quad> drawn = canvas.drawn_since(mark);
  shown_.assign(drawn.begin(), drawn.end());
  shown_area_ = canvas.area();
  shown_cells_ = cells;
  shown_kept_ = true;
  // The cells stay the same while the view moves within a cell.
  if (!filled_known_ || cells != filled_cells_) {
    find_filled(Brush(canvas, relief), cells);
    filled_cells_ = cells;
    filled_known_ = true;
  }
  const std::size_t noted = canvas.covers_noted();
  for (const Box& b : filled_) {
    canvas.cover(filling, b.left * kTile, b.top * kTile, (b.right + 1) * kTile, (b.bottom + 1) * kTile);
  }
  shown_covers_ = canvas.covers_since(noted, mark);
}

void KeptPaint::forget(int first_column, int last_column) {
  // A cell's paint depends on the cells beside it.
  const int left = block_of(first_column - 1);
  const int right = block_of(last_column + 1);
  std::erase_if(blocks_, [&](const Block& block) { return block.column >= left && block.column <= right; });
  shown_kept_ = false;
  filled_known_ = false;
}

const KeptPaint::Block& KeptPaint::find_or_paint(const Canvas& canvas, const Relief& relief, int column,
                                                 int row) {
  for (const Block& known : blocks_) {
    if (known.column == column && known.row == row) return known;
  }
  Block& made = blocks_.emplace_back(Block{.column = column, .row = row});
  DrawList unused;
  Canvas keeper(canvas.assets(), unused);
  keeper.keep_in(&made.quads);
  Brush brush(keeper, relief);
  made.starts.reserve(static_cast<std::size_t>(Brush::passes(layer_)) * kBlock * kBlock + 1);
  for (int pass = 0; pass < Brush::passes(layer_); ++pass) {
    each_cell({column * kBlock, row * kBlock, column * kBlock + kBlock - 1, row * kBlock + kBlock - 1},
              [&](int cell_column, int cell_row) {
                made.starts.push_back(static_cast<std::uint32_t>(made.quads.size()));
                brush.paint(layer_, pass, cell_column, cell_row);
              });
  }
  made.starts.push_back(static_cast<std::uint32_t>(made.quads.size()));
  made.quads.shrink_to_fit();
  return made;
}

void KeptPaint::find_filled(const Brush& brush, const Box& cells) {
  // Runs of a row, each carried on down while the next row has the same run.
  filled_.clear();
  open_.clear();
  for (int row = cells.top; row <= cells.bottom; ++row) {
    carried_.clear();
    for (int column = cells.left; column <= cells.right; ++column) {
      if (!brush.fills(layer_, column, row)) continue;
      const int first = column;
      while (column < cells.right && brush.fills(layer_, column + 1, row)) ++column;
      const auto above = std::find_if(open_.begin(), open_.end(), [&](std::size_t i) {
        return filled_[i].left == first && filled_[i].right == column;
      });
      if (above != open_.end()) {
        filled_[*above].bottom = row;
        carried_.push_back(*above);
      } else {
        carried_.push_back(filled_.size());
        filled_.push_back({first, row, column, row});
      }
    }
    open_.swap(carried_);
  }
}

std::size_t KeptPaint::start(const Block& block, int pass, int row, int column) const {
  // One past a row's last column is where the next row begins, as the starts run on without a break.
  const int across = column - block.column * kBlock;
  const int down = row - block.row * kBlock;
  return block.starts[(static_cast<std::size_t>(pass) * kBlock + down) * kBlock + across];
}

}  // namespace velthorn
