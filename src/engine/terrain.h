#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"

namespace engine {

/// A room's fixed ground: a grid of cells, so a test looks only at the cells under the box.
class Terrain {
 public:
  static constexpr int kCell = 32;

  /// Slopes are floors; "up" rises to the right. A half-steep slope is a low cell and a high cell.
  enum class Shape : std::uint8_t { Empty, Full, Up, Down, UpLow, UpHigh, DownHigh, DownLow };

  struct Cell {
    Shape shape = Shape::Empty;
    std::uint8_t material = 0;  ///< An index into materials().
  };

  Terrain() = default;
  Terrain(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  /// Empty outside the grid.
  Cell at(int column, int row) const;
  void set(int column, int row, Shape shape, std::string_view material);
  const std::vector<std::string>& materials() const { return materials_; }

  bool overlaps(const Box& box) const;

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<Cell> cells_;
  std::vector<std::string> materials_;
};

}  // namespace engine
