#pragma once

#include <ostream>

#include "bake/image.h"

// Packing frames into pages.

namespace bake {

class Atlas {
 public:
  /// A trimmed frame: which stored picture it shows, and its corner relative to the origin.
  struct Frame {
    int cell = -1;
    double left = 0;
    double top = 0;
  };

  Frame add(const Image& canvas, double origin_x, double origin_y);
  /// Writes the pages as `<stem>_<n>.png` in place of the old ones, and lists them in `index`.
  void write_pages(const fs::path& stem, const Palette& palette, std::ostream& index);
  /// "page, x, y, w, h, left, top", once the pages are written.
  std::string describe(const Frame& frame) const;

 private:
  struct Cell {
    Image image;
    int page = 0, x = 0, y = 0;
  };

  /// Places as many of `cells` as fit on a page so wide, and returns the others.
  static std::vector<Cell*> pack(const std::vector<Cell*>& cells, int page, int width, Rect& used);
  /// The width of the smallest page that holds them all; the widest if none does.
  static int tightest_width(const std::vector<Cell*>& cells);

  std::vector<Cell> cells_;
};

/// Removes the pages of an earlier bake.
void remove_pages(const fs::path& stem);

}  // namespace bake
