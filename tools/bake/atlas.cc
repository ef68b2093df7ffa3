#include "bake/atlas.h"

#include <algorithm>
#include <sstream>

namespace bake {
namespace {

constexpr int kPageSide = 2048;
constexpr int kPadding = 2;
constexpr int kWidthStep = 128;
/// A picture this large gets a page to itself, so that showing one sky does not load them all.
constexpr int kLargePicture = 300'000;
/// Pictures are cut into squares of the first of these sides that gives few enough pieces, and the squares
/// without colour are left out.
constexpr int kBlocks[] = {32, 48, 64, 96, 128};
constexpr std::size_t kMostPieces = 16;
/// Smaller pictures are drawn whole: cutting them would save less than it costs.
constexpr int kLeastCut = 300 * 300;
/// Drawn whole, a picture may show this much more than it has colour.
constexpr double kSlack = 1.1;

fs::path page_file(const fs::path& stem, int page) {
  return stem.string() + "_" + std::to_string(page) + ".png";
}

/// The lowest place on the skyline for something `width` wide; only the left ends of its ledges are tried.
Rect lowest_place(const std::vector<int>& skyline, int width) {
  Rect best{0, kPageSide, width, 0};
  for (int x = 0; x + width <= std::ssize(skyline); ++x) {
    if (x > 0 && skyline[x] == skyline[x - 1]) continue;
    const int y = *std::max_element(skyline.begin() + x, skyline.begin() + x + width);
    if (y < best.y) best = {x, y, width, 0};
  }
  return best;
}

}  // namespace

void remove_pages(const fs::path& stem) {
  int page = 0;
  while (fs::remove(page_file(stem, page))) ++page;
}

Atlas::Frame Atlas::add(const Image& canvas, double origin_x, double origin_y) {
  const Rect art = canvas.bounds();
  if (art.width == 0) return {};
  // A clear texel all round lets filtering soften the outline. At the canvas edge there is none, and the
  // padding repeats the art instead, so that tiles meet without a seam.
  const int left = std::max(art.x - 1, 0);
  const int top = std::max(art.y - 1, 0);
  const int right = std::min(art.x + art.width + 1, canvas.width);
  const int bottom = std::min(art.y + art.height + 1, canvas.height);
  Image padded =
      canvas.cut({left - kPadding, top - kPadding, right - left + 2 * kPadding, bottom - top + 2 * kPadding});
  if (std::max(padded.width, padded.height) > kPageSide) throw Error("too large for a page: lower its scale");

  const auto cell = std::ranges::find(cells_, padded, &Cell::image) - cells_.begin();
  if (cell == std::ssize(cells_)) cells_.push_back({.image = std::move(padded), .pieces = {}});
  return {static_cast<int>(cell), left - origin_x, top - origin_y};
}

std::vector<Atlas::Cell*> Atlas::pack(const std::vector<Cell*>& cells, int page, int width, Rect& used) {
  std::vector<int> skyline(width);
  std::vector<Cell*> left_over;
  used = {};
  for (Cell* cell : cells) {
    const Rect place = lowest_place(skyline, cell->image.width);
    const int bottom = place.y + cell->image.height;
    if (bottom > kPageSide) {
      left_over.push_back(cell);
      continue;
    }
    cell->page = page;
    cell->x = place.x;
    cell->y = place.y;
    std::fill_n(skyline.begin() + place.x, place.width, bottom);
    used.width = std::max(used.width, place.x + place.width);
    used.height = std::max(used.height, bottom);
  }
  return left_over;
}

int Atlas::tightest_width(const std::vector<Cell*>& cells) {
  int best_width = kPageSide;
  int best_area = kPageSide * kPageSide;
  for (int width = kWidthStep; width <= kPageSide; width += kWidthStep) {
    Rect used;
    if (!pack(cells, 0, width, used).empty() || used.width * used.height >= best_area) continue;
    best_width = width;
    best_area = used.width * used.height;
  }
  return best_width;
}

void Atlas::write_pages(const fs::path& stem, const Palette& palette, std::ostream& index) {
  std::vector<Cell*> waiting;
  for (Cell& cell : cells_) waiting.push_back(&cell);
  std::ranges::stable_sort(waiting, std::greater{}, [](const Cell* cell) { return cell->image.height; });

  remove_pages(stem);
  index << "# Baked from art/ by scripts/bake.\npages = [";
  for (int page = 0; !waiting.empty(); ++page) {
    const auto large = std::ranges::find_if(
        waiting, [](const Cell* cell) { return cell->image.width * cell->image.height >= kLargePicture; });
    const std::vector<Cell*> offered = large == waiting.end() ? waiting : std::vector{*large};
    Rect used;
    const auto left_over = pack(offered, page, tightest_width(offered), used);

    Image image(used.width, used.height);
    for (const Cell* cell : offered) {
      if (std::ranges::find(left_over, cell) != left_over.end()) continue;
      image.paste(cell->image, cell->x, cell->y);
      std::erase(waiting, cell);
    }
    const auto file = page_file(stem, page);
    const auto alpha = write_png(file, image, palette);
    for (Cell* cell : offered) {
      if (cell->page == page) cell->pieces = pieces_of(*cell, alpha, used.width);
    }
    index << (page ? ", [" : "[") << file.filename() << ", " << used.width << ", " << used.height << "]";
  }
  index << "]\n";
}

std::vector<Atlas::Piece> Atlas::pieces_of(const Cell& cell, const std::vector<std::uint8_t>& alpha,
                                           int width) {
  std::vector<Piece> pieces;
  for (const int block : kBlocks) {
    pieces = pieces_of(cell, alpha, width, block);
    if (pieces.size() <= kMostPieces) break;
  }
  return pieces;
}

std::vector<Atlas::Piece> Atlas::pieces_of(const Cell& cell, const std::vector<std::uint8_t>& alpha,
                                           int width, int block) {
  const int columns = cell.image.width - 2 * kPadding;
  const int rows = cell.image.height - 2 * kPadding;
  if (columns * rows < kLeastCut) return {};
  // A texel reaches the screen through filtering up to one texel on from where it lies, and a page that is
  // shrunk to half for a small window takes that to two: the padding, which is what a square looks at beyond
  // its own texels.
  enum Kind { kClear, kColoured, kSolid };
  const auto kind = [&](int left, int top, int right, int bottom) {
    bool clear = true;
    bool solid = true;
    for (int y = top - kPadding; y < bottom + kPadding; ++y) {
      const std::size_t row = static_cast<std::size_t>(cell.y + kPadding + y) * width + cell.x + kPadding;
      for (int x = left - kPadding; x < right + kPadding; ++x) {
        const std::uint8_t a = alpha[row + x];
        clear = clear && a == 0;
        solid = solid && a == UINT8_MAX;
      }
    }
    return clear ? kClear : (solid ? kSolid : kColoured);
  };

  std::vector<Piece> pieces;
  std::vector<std::size_t> open;  // Those that the row above ended, to be carried on down if they match.
  long coloured = 0;
  bool any_solid = false;
  for (int top = 0; top < rows; top += block) {
    const int bottom = std::min(top + block, rows);
    std::vector<std::size_t> carried;
    for (int left = 0; left < columns;) {
      const Kind first = kind(left, top, std::min(left + block, columns), bottom);
      int right = std::min(left + block, columns);
      while (right < columns && kind(right, top, std::min(right + block, columns), bottom) == first) {
        right = std::min(right + block, columns);
      }
      if (first != kClear) {
        const Piece piece{left, top, right - left, bottom - top, first == kSolid};
        const auto above = std::ranges::find_if(open, [&](std::size_t i) {
          return pieces[i].x == piece.x && pieces[i].width == piece.width && pieces[i].solid == piece.solid;
        });
        if (above != open.end()) {
          pieces[*above].height += piece.height;
          carried.push_back(*above);
        } else {
          carried.push_back(pieces.size());
          pieces.push_back(piece);
        }
        coloured += static_cast<long>(piece.width) * piece.height;
        any_solid = any_solid || piece.solid;
      }
      left = right;
    }
    open = std::move(carried);
  }
  if (!any_solid && coloured * kSlack >= static_cast<double>(columns) * rows) return {};
  return pieces;
}

std::string Atlas::describe(const Frame& frame) const {
  if (frame.cell < 0) return "0, 0, 0, 0, 0, 0, 0";
  const Cell& cell = cells_[frame.cell];
  std::ostringstream out;
  out << cell.page << ", " << cell.x + kPadding << ", " << cell.y + kPadding << ", "
      << cell.image.width - 2 * kPadding << ", " << cell.image.height - 2 * kPadding << ", " << frame.left
      << ", " << frame.top;
  return out.str();
}

std::string Atlas::describe_pieces(const Frame& frame) const {
  if (frame.cell < 0) return "";
  std::ostringstream out;
  for (const Piece& piece : cells_[frame.cell].pieces) {
    out << (out.tellp() > 0 ? ", [" : "[") << piece.x << ", " << piece.y << ", " << piece.width << ", "
        << piece.height << ", " << (piece.solid ? 1 : 0) << "]";
  }
  return out.str();
}

}  // namespace bake
