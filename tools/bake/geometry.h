#pragma once

#include "bake/source.h"

// The hand-written size, origin and mask of each sprite.

namespace bake {

struct Geometry {
  int frames = 1;
  std::vector<double> size{0, 0};
  std::vector<double> origin{0, 0};
  std::vector<double> mask;  ///< Empty when it is the whole canvas.
  bool drawn = true;

  /// Takes every value that `table` gives.
  void read(const toml::table& table);
};

using Geometries = std::map<std::string, Geometry>;

Geometries read_geometries(const fs::path& folder);

}  // namespace bake
