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
  if (cell == std::ssize(cells_)) cells_.push_back({std::move(padded)});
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
    write_png(file, image, palette);
    index << (page ? ", [" : "[") << file.filename() << ", " << used.width << ", " << used.height << "]";
  }
  index << "]\n";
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

}  // namespace bake
