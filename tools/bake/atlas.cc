#include "bake/atlas.h"

#include <algorithm>
#include <numeric>
#include <set>
#include <sstream>

namespace bake {
namespace {

constexpr int kPageSide = 2048;
constexpr int kPadding = 2;
constexpr int kWidthStep = 128;
constexpr int kLargePicture = 300'000;
/// Pictures are cut into squares of the first of these sides that gives few enough pieces, and the squares
/// without colour are left out.
constexpr int kBlocks[] = {32, 48, 64, 96, 128};
constexpr std::size_t kMostPieces = 16;
/// Smaller pictures are drawn whole: cutting them would save less than it costs.
constexpr int kLeastCut = 300 * 300;
/// Drawn whole, a picture may show this much more than it has colour.
constexpr double kSlack = 1.1;
/// What a PNG palette holds.
constexpr int kMostColours = 256;
constexpr Colour kClear{};
/// A frame may show this many texels more than kFarOff levels away from its picture, over some background.
constexpr long kMostOff = 24;
constexpr int kFarOff = 48;
/// The quality at which the quantiser never stops early, and the fewest colours it is given more.
constexpr int kBest = 100;
constexpr int kMoreColours = 8;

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

/// Puts the opaque colours last, where the file need not give their alpha.
void order_by_alpha(Indexed& image) {
  std::vector<std::uint8_t> order(image.palette.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::stable_partition(order, [&](std::uint8_t i) { return image.palette[i].a < UINT8_MAX; });
  std::vector<std::uint8_t> moved(order.size());
  std::vector<Colour> palette;
  for (std::size_t i = 0; i < order.size(); ++i) {
    moved[order[i]] = static_cast<std::uint8_t>(i);
    palette.push_back(image.palette[order[i]]);
  }
  image.palette = std::move(palette);
  for (std::uint8_t& pixel : image.pixels) pixel = moved[pixel];
}

/// The texels of `picture` that, as `shown`, are more than kFarOff levels away from it, on black, on white or
/// on anything between. In premultiplied levels times 255, so that no rounding hides a difference.
long texels_off(const Image& picture, const Indexed& shown, const std::vector<Colour>& palette) {
  long off = 0;
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t pixel = picture.pixels[i];
    const Colour colour = palette[shown.pixels[i]];
    const int alpha = static_cast<int>(pixel >> 24);
    // On black a texel shows its own colour; on white, that and what its clear part lets through.
    const int clear = (alpha - colour.a) * UINT8_MAX;
    const auto far = [&](int shift, std::uint8_t channel) {
      const int on_black = static_cast<int>((pixel >> shift) & UINT8_MAX) * UINT8_MAX - channel * colour.a;
      return std::max(std::abs(on_black), std::abs(on_black - clear)) > kFarOff * UINT8_MAX;
    };
    off += far(16, colour.r) || far(8, colour.g) || far(0, colour.b);
  }
  return off;
}

}  // namespace

void remove_pages(const fs::path& stem) {
  int page = 0;
  while (fs::remove(page_file(stem, page))) ++page;
}

Atlas::Frame Atlas::add(const Image& canvas, double origin_x, double origin_y, int group) {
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

  const auto cell =
      std::ranges::find_if(cells_,
                           [&](const Cell& other) { return other.group == group && other.image == padded; }) -
      cells_.begin();
  if (cell == std::ssize(cells_)) {
    cells_.push_back({.image = std::move(padded), .group = group, .indexed = {}, .pieces = {}});
  }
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

bool Atlas::large(const Cell& cell) { return cell.image.width * cell.image.height >= kLargePicture; }

std::map<int, std::vector<Colour>> Atlas::quantise(const Palette& palette) {
  std::map<int, std::vector<Cell*>> groups;
  for (int i = 0; i < std::ssize(cells_); ++i) {
    // A large picture has a page to itself anyway, and colours chosen for it alone serve it best.
    Cell& cell = cells_[i];
    cell.colours = large(cell) ? -1 - i : cell.group;
    groups[cell.colours].push_back(&cell);
  }
  std::map<int, std::vector<Colour>> colours;
  for (const auto& [key, cells] : groups) {
    // One above another, so that they are quantised as one picture.
    int width = 0;
    int height = 0;
    for (const Cell* cell : cells) {
      width = std::max(width, cell->image.width);
      height += cell->image.height;
    }
    Image column(width, height);
    int y = 0;
    for (const Cell* cell : cells) {
      column.paste(cell->image, 0, y);
      y += cell->image.height;
    }
    // A large picture has nothing to leave room for on its page.
    Palette tried = key < 0 ? Palette{palette.colours, palette.dither} : palette;
    for (;;) {
      const Indexed indexed = bake::quantise(column, tried);
      y = 0;
      for (Cell* cell : cells) {
        cell->indexed = {cell->image.width, cell->image.height, {}, {}};
        for (int row = 0; row < cell->image.height; ++row, ++y) {
          const auto start = indexed.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
          cell->indexed.pixels.insert(cell->indexed.pixels.end(), start, start + cell->image.width);
        }
      }
      colours[key] = indexed.palette;
      // Colours are chosen for all the frames together, where a glow or trail that only one frame has counts
      // for little: such a frame is given more of them, first by not stopping at good enough, then by more.
      const bool faithful = std::ranges::all_of(cells, [&](const Cell* cell) {
        return texels_off(cell->image, cell->indexed, indexed.palette) <= kMostOff;
      });
      if (faithful || (tried.enough >= kBest && tried.colours >= kMostColours)) break;
      if (tried.enough < kBest) {
        tried.enough = kBest;
      } else {
        tried.colours = std::min(tried.colours + std::max(kMoreColours, tried.colours / 4), kMostColours);
      }
    }
  }
  return colours;
}

void Atlas::write_pages(const fs::path& stem, const Palette& palette, std::ostream& index) {
  const bool indexed = palette.colours > 0;
  const auto colours = indexed ? quantise(palette) : std::map<int, std::vector<Colour>>{};
  std::vector<Cell*> waiting;
  for (Cell& cell : cells_) waiting.push_back(&cell);
  // Tallest first, but a sprite's frames together: they are alike, and compress best side by side.
  std::ranges::stable_sort(waiting, {},
                           [](const Cell* cell) { return std::pair(cell->colours, -cell->image.height); });

  remove_pages(stem);
  index << "# Baked from art/ by scripts/bake.\npages = [";
  for (int page = 0; !waiting.empty(); ++page) {
    const auto first_large = std::ranges::find_if(waiting, [](const Cell* cell) { return large(*cell); });
    std::vector<Cell*> offered;
    if (first_large != waiting.end()) {
      offered = {*first_large};
    } else if (!indexed) {
      offered = waiting;
    } else {
      // Only groups whose colours fit in one palette together.
      std::set<int> groups;
      std::set<Colour> shared{kClear};
      for (Cell* cell : waiting) {
        if (!groups.contains(cell->colours)) {
          auto more = shared;
          more.insert(colours.at(cell->colours).begin(), colours.at(cell->colours).end());
          if (std::ssize(more) > kMostColours) continue;
          shared = std::move(more);
          groups.insert(cell->colours);
        }
        offered.push_back(cell);
      }
    }
    Rect used;
    const auto left_over = pack(offered, page, tightest_width(offered), used);
    std::vector<Cell*> placed;
    for (Cell* cell : offered) {
      if (std::ranges::find(left_over, cell) != left_over.end()) continue;
      placed.push_back(cell);
      std::erase(waiting, cell);
    }

    const auto file = page_file(stem, page);
    std::vector<std::uint8_t> alpha;
    if (indexed) {
      Indexed image{used.width,
                    used.height,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(used.width) * used.height),
                    {kClear}};
      std::map<int, std::vector<std::uint8_t>> to_page;
      for (const Cell* cell : placed) {
        auto& mine = to_page[cell->colours];
        if (!mine.empty()) continue;
        for (const Colour& colour : colours.at(cell->colours)) {
          auto at = std::ranges::find(image.palette, colour);
          if (at == image.palette.end()) at = image.palette.insert(at, colour);
          mine.push_back(static_cast<std::uint8_t>(at - image.palette.begin()));
        }
      }
      for (const Cell* cell : placed) {
        const auto& mine = to_page.at(cell->colours);
        for (int y = 0; y < cell->image.height; ++y) {
          for (int x = 0; x < cell->image.width; ++x) {
            image.at(cell->x + x, cell->y + y) = mine[cell->indexed.at(x, y)];
          }
        }
      }
      order_by_alpha(image);
      write_png(file, image);
      for (const std::uint8_t i : image.pixels) alpha.push_back(image.palette[i].a);
    } else {
      Image image(used.width, used.height);
      for (const Cell* cell : placed) image.paste(cell->image, cell->x, cell->y);
      write_png(file, image);
      for (const std::uint32_t pixel : image.pixels) alpha.push_back(static_cast<std::uint8_t>(pixel >> 24));
    }
    for (Cell* cell : placed) cell->pieces = pieces_of(*cell, alpha, used.width);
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
