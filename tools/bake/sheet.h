#pragma once

#include <list>
#include <set>

#include "bake/geometry.h"
#include "bake/pieces.h"
#include "bake/placement.h"

// One sheet's sources, and baking them.

namespace bake {

class Sheet {
 public:
  struct Sprite {
    std::string name;
    const toml::table* source;
    Geometry geometry;
  };

  Sheet(const fs::path& file, const Geometries& geometries);

  /// In the order of the file.
  const std::vector<Sprite>& sprites() const { return sprites_; }
  /// The plain PNGs, each named by its file.
  const std::vector<Sprite>& images() const { return images_; }
  /// Every frame, on its whole canvas.
  std::vector<Image> render(const Sprite& sprite, double scale) const;
  /// Writes `<stem>.toml` and its pages, and the plain PNGs under `assets`.
  void bake(const fs::path& stem, const fs::path& assets) const;

 private:
  const toml::table& include(const fs::path& file);
  double scale_of(const Sprite& sprite) const;

  std::deque<toml::table> files_;
  std::set<fs::path> included_;
  std::list<Sheet> borrowed_;
  Pieces pieces_;
  Shelves shelves_;
  std::vector<Sprite> sprites_;
  std::vector<Sprite> images_;
};

}  // namespace bake
