/*
 * Holds terrain as a grid of tiles, each with a ground height at its left and right side, and a
 * depth for every corner between cells. Building it or setting tiles leaves the depths alone, so
 * measure_depths() must run before they are read and again after changes. Reads outside the grid
 * give the nearest edge.
 */
#include "world/terrain/relief.h"

#include <limits>

namespace velthorn {
namespace {

constexpr int kHalf = kTile / 2;
constexpr float kBottomless = 10'000;
constexpr float kDiagonal = kTile * 1.41F;

Tile tile_of(Terrain::Shape shape, const Land* land) {
  switch (shape) {
    case Terrain::Shape::Empty: return {};
    case Terrain::Shape::Full: return Tile::block(land);
    case Terrain::Shape::Up: return {land, 0, kTile};
    case Terrain::Shape::Down: return {land, kTile, 0};
    // A low and a high half make one gentle slope over two cells: 0 to kHalf, then kHalf to kTile.
    case Terrain::Shape::UpLow: return {land, 0, kHalf};
    case Terrain::Shape::UpHigh: return {land, kHalf, kTile};
    case Terrain::Shape::DownHigh: return {land, kTile, kHalf};
    case Terrain::Shape::DownLow: return {land, kHalf, 0};
  }
  return {};
}

}  // namespace

Relief::Relief(int columns, int rows)
    : columns_(std::max(columns, 1)),
      rows_(std::max(rows, 1)),
      tiles_(static_cast<std::size_t>(columns_) * rows_),
      depths_(static_cast<std::size_t>(columns_ + 1) * (rows_ + 1)) {}

Relief::Relief(const Terrain& terrain) : Relief(terrain.columns(), terrain.rows()) {
  std::vector<const Land*> lands;
  // Kept in the terrain's order, because its cells name their material by index.
  for (const std::string& material : terrain.materials()) lands.push_back(&land_named(material));
  each_cell({0, 0, columns_ - 1, rows_ - 1}, [&](int column, int row) {
    const auto [shape, material] = terrain.at(column, row);
    if (shape != Terrain::Shape::Empty) set(column, row, tile_of(shape, lands[material]));
  });
}

const Tile& Relief::at(int column, int row) const {
  return tiles_[std::clamp(row, 0, rows_ - 1) * columns_ + std::clamp(column, 0, columns_ - 1)];
}

void Relief::set(int column, int row, const Tile& tile) {
  // Unlike at(), this ignores cells outside, so an edge tile is never overwritten by mistake.
  if (column >= 0 && column < columns_ && row >= 0 && row < rows_) tiles_[row * columns_ + column] = tile;
}

const Land* Relief::land_near(int column, int row) const {
  // Searches a growing cross, not the diagonals; at equal distance above wins, then below, left
  // and right.
  for (int far = 0; far < std::max(columns_, rows_); ++far) {
    for (const auto& [dx, dy] : {std::pair{0, -far}, {0, far}, {-far, 0}, {far, 0}}) {
      if (const Land* land = at(column + dx, row + dy).land) return land;
    }
  }
  return nullptr;
}

void Relief::measure_depths() {
  each_cell({0, 0, columns_, rows_}, [&](int column, int row) {
    // The ground standing on this corner, on its thinner side.
    const int above = std::min(at(column - 1, row - 1).right, at(column, row - 1).left);
    const bool buried = at(column - 1, row).right == kTile && at(column, row).left == kTile;
    const bool far_in = at(column - 1, row - 1).full() && at(column, row - 1).full();
    // A corner that the ground below does not reach on both sides touches air and starts at 0. One
    // between four full cells starts bottomless and waits for the sweeps.
    depths_[corner_index(column, row)] = !buried ? 0 : (far_in ? kBottomless : static_cast<float>(above));
  });
  // Both are needed: the first carries distances down from the top left, the second back up from
  // the bottom right.
  spread_depths(1);
  spread_depths(-1);
}

/// One sweep of a chamfer distance transform, from the top left (+1) or from the bottom right (-1).
void Relief::spread_depths(int way) {
  each_cell({0, 0, columns_, rows_}, [&](int across, int down) {
    // Going backwards for -1 makes sure that the corners read below are already settled.
    const int column = way > 0 ? across : columns_ - across;
    const int row = way > 0 ? down : rows_ - down;
    const auto from = [&](int dx, int dy) { return depths_[corner_index(column + dx, row + dy)]; };
    float& here = depths_[corner_index(column, row)];
    // Steps cost a tile straight and 1.41 tiles slantwise. At the border the clamped index only
    // adds candidates that are too long, so the minimum stays right.
    here = std::min({here, from(-way, 0) + kTile, from(0, -way) + kTile, from(-1, -way) + kDiagonal,
                     from(1, -way) + kDiagonal});
  });
}

std::optional<std::pair<int, int>> Relief::columns_unlike(const Relief& other) const {
  std::optional<std::pair<int, int>> unlike;
  const auto compare = [&](int column, bool same) {
    if (same) return;
    if (!unlike) unlike.emplace(column, column);
    unlike->first = std::min(unlike->first, column);
    unlike->second = std::max(unlike->second, column);
  };
  each_cell({0, 0, columns_ - 1, rows_ - 1},
            [&](int column, int row) { compare(column, at(column, row) == other.at(column, row)); });
  // A corner also belongs to the cell on its left, so whoever repaints must go one column further,
  // as KeptPaint::forget() does.
  each_cell({0, 0, columns_, rows_},
            [&](int column, int row) { compare(column, depth(column, row) == other.depth(column, row)); });
  // Beyond the edges the grid goes on as it ends, so a change along an edge reaches all the way out.
  constexpr int kFarOut = std::numeric_limits<int>::max() / 2;
  // Half the largest int leaves room for such a step without overflow.
  if (unlike && unlike->first <= 0) unlike->first = -kFarOut;
  if (unlike && unlike->second >= columns_ - 1) unlike->second = kFarOut;
  return unlike;
}

int Relief::corner_index(int column, int row) const {
  return std::clamp(row, 0, rows_) * (columns_ + 1) + std::clamp(column, 0, columns_);
}

Box cells_under(const Box& pixels) {
  // Rounding down puts pixel -1 in cell -1, not 0. A right edge exactly on a border takes in the
  // next cell.
  const auto cell = [](double pixel) { return floor_to_int(pixel / kTile); };
  return {cell(pixels.left), cell(pixels.top), cell(pixels.right), cell(pixels.bottom)};
}

}  // namespace velthorn
