/*
 * Keeps the fixed ground as a row-major grid of cells and tells whether a box touches solid pixels
 * in it. set() fills a cell and stores its material as an index into a list of distinct names.
 * overlaps() turns the box into a range of cells and compares its bottom edge with the height that
 * surface() gives. Box edges are inclusive pixels.
 */
#include "engine/terrain.h"

namespace engine {
namespace {

constexpr int kCell = Terrain::kCell;
constexpr int kLast = kCell - 1;

/// The highest solid pixel row of a cell between two of its pixel columns.
int surface(Terrain::Shape shape, int left, int right) {
  // A rising slope is highest at the right column, a falling one at the left. At right = 31, UpLow
  // gives 31 - 15 = 16; at right = 0, UpHigh goes on from there with 15.
  switch (shape) {
    case Terrain::Shape::Empty: return kCell;
    case Terrain::Shape::Full: return 0;
    case Terrain::Shape::Up: return kLast - right;
    case Terrain::Shape::Down: return left;
    case Terrain::Shape::UpLow: return kLast - right / 2;
    case Terrain::Shape::UpHigh: return kLast / 2 - right / 2;
    case Terrain::Shape::DownHigh: return left / 2;
    case Terrain::Shape::DownLow: return kCell / 2 + left / 2;
  }
  return kCell;
}

}  // namespace

Terrain::Terrain(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns) * rows) {}

Terrain::Cell Terrain::at(int column, int row) const {
  const bool inside = column >= 0 && column < columns_ && row >= 0 && row < rows_;
  return inside ? cells_[row * columns_ + column] : Cell{};
}

void Terrain::set(int column, int row, Shape shape, std::string_view material) {
  if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
  auto known = std::find(materials_.begin(), materials_.end(), material);
  // emplace() returns the new element's place, so the subtraction below holds even if the vector
  // moved.
  if (known == materials_.end()) known = materials_.emplace(known, material);
  cells_[row * columns_ + column] = {shape, static_cast<std::uint8_t>(known - materials_.begin())};
}

bool Terrain::overlaps(const Box& box) const {
  // Division rounds towards zero, so a right edge of -5 would otherwise count as column 0.
  if (box.right < 0 || box.bottom < 0) return false;
  const int last_column = std::min(box.right / kCell, columns_ - 1);
  const int last_row = std::min(box.bottom / kCell, rows_ - 1);
  for (int row = std::max(box.top, 0) / kCell; row <= last_row; ++row) {
    for (int column = std::max(box.left, 0) / kCell; column <= last_column; ++column) {
      const Shape shape = cells_[row * columns_ + column].shape;
      if (shape == Shape::Empty) continue;
      const Box local = box.moved(-column * kCell, -row * kCell);
      // The bottom edge decides alone: ground is solid from its surface down, and the row range
      // already rules out boxes below the cell.
      if (local.bottom >= surface(shape, std::max(local.left, 0), std::min(local.right, kLast))) return true;
    }
  }
  return false;
}

}  // namespace engine
