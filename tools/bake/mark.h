#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

// What a frame is made of, once every rig and track has been worked out.

namespace bake {

class Pieces;

/// The changes made to pieces as they are drawn.
struct Skin {
  std::map<std::string, std::string> swap;
  std::map<std::string, std::string> recolour;
  std::map<std::string, std::string> texts;
  const Pieces* lender = nullptr;  ///< Where its ids are looked up, if not in the sheet being baked.

  bool operator==(const Skin&) const = default;
};

/// A placed piece, or a group of marks.
struct Mark {
  std::string piece;
  cairo_matrix_t matrix{1, 0, 0, 1, 0, 0};
  double opacity = 1;
  Skin skin;
  std::vector<Mark> children;
};

}  // namespace bake
