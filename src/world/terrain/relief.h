#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/terrain.h"
#include "world/terrain/land.h"

namespace velthorn {

inline constexpr int kTile = Terrain::kCell;

/// One cell as the painter sees it.
struct Tile {
  const Land* land = nullptr;  ///< Null for air, and for what is solid but somebody else's to paint.
  int left = 0;                ///< The height of the ground at the cell's left edge, in pixels.
  int right = 0;
  bool plain = false;    ///< Gets no inlay.
  bool drowned = false;  ///< Under water or lava, so nothing grows on it.

  static Tile block(const Land* land) { return {land, kTile, kTile}; }

  bool empty() const { return left == 0 && right == 0; }
  bool full() const { return left == kTile && right == kTile; }
  /// `way` is -1 for the left edge and +1 for the right.
  int height(int way) const { return way < 0 ? left : right; }

  bool operator==(const Tile&) const = default;
};

/// A grid of tiles, and how deep in the ground each of their corners lies.
class Relief {
 public:
  Relief() : Relief(1, 1) {}
  Relief(int columns, int rows);
  explicit Relief(const Terrain& terrain);

  /// Beyond its edges the grid continues as it ends.
  const Tile& at(int column, int row) const;
  /// Does nothing outside the grid.
  void set(int column, int row, const Tile& tile);
  /// The land nearest along the cell's row and column; null if there is none.
  const Land* land_near(int column, int row) const;

  /// To be called once the tiles are set.
  void measure_depths();
  /// Pixels from the air to the cell's top-left corner.
  double depth(int column, int row) const { return depths_[corner_index(column, row)]; }

  /// The first and last columns in which a tile or a corner's depth differs from those of another relief of
  /// the same size, counting what lies beyond the edges; none if they are alike.
  std::optional<std::pair<int, int>> columns_unlike(const Relief& other) const;

 private:
  int corner_index(int column, int row) const;
  void spread_depths(int way);

  int columns_;
  int rows_;
  std::vector<Tile> tiles_;
  std::vector<float> depths_;
};

/// The cells that an area of the room touches, as a box of columns and rows.
Box cells_under(const Box& pixels);

template <class Visit>
void each_cell(const Box& cells, Visit visit) {
  for (int row = cells.top; row <= cells.bottom; ++row) {
    for (int column = cells.left; column <= cells.right; ++column) visit(column, row);
  }
}

}  // namespace velthorn
