#pragma once

#include <map>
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

  /// Frames of one `group` share their colours, which no other group's frames can move.
  Frame add(const Image& canvas, double origin_x, double origin_y, int group = 0);
  /// Writes the pages as `<stem>_<n>.png` in place of the old ones, and lists them in `index`. With a
  /// palette, each group is given its own colours, and a page holds as many groups as 256 colours allow.
  void write_pages(const fs::path& stem, const Palette& palette, std::ostream& index);
  /// "page, x, y, w, h, left, top", once the pages are written.
  std::string describe(const Frame& frame) const;
  /// The rectangles of the frame that have colour, "[x, y, w, h, solid], ..." in texels from its corner, once
  /// the pages are written; empty when it is best drawn whole. A solid one hides all under it.
  std::string describe_pieces(const Frame& frame) const;

 private:
  struct Piece {
    int x = 0, y = 0, width = 0, height = 0;
    bool solid = false;
  };

  struct Cell {
    Image image;
    int group = 0;
    /// Whose colours it has: its group's, or its own.
    int colours = 0;
    /// Into those colours, once they are chosen.
    Indexed indexed;
    int page = 0, x = 0, y = 0;
    std::vector<Piece> pieces;
  };

  /// So large that it has a page to itself, so that showing one sky does not load them all.
  static bool large(const Cell& cell);
  /// Chooses each group's colours from all of its cells together.
  std::map<int, std::vector<Colour>> quantise(const Palette& palette);

  /// Cuts a cell that lies on a page of `width` with these alphas into the pieces worth drawing.
  static std::vector<Piece> pieces_of(const Cell& cell, const std::vector<std::uint8_t>& alpha, int width);
  static std::vector<Piece> pieces_of(const Cell& cell, const std::vector<std::uint8_t>& alpha, int width,
                                      int block);

  /// Places as many of `cells` as fit on a page so wide, and returns the others.
  static std::vector<Cell*> pack(const std::vector<Cell*>& cells, int page, int width, Rect& used);
  /// The width of the smallest page that holds them all; the widest if none does.
  static int tightest_width(const std::vector<Cell*>& cells);

  std::vector<Cell> cells_;
};

/// Removes the pages of an earlier bake.
void remove_pages(const fs::path& stem);

}  // namespace bake
