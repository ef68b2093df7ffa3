#pragma once

#include "bake/rig.h"

// Turning a sprite's placements into the marks of one frame.

namespace bake {

struct Shelves {
  Shelf rigs{"rig", {}};
  Shelf skins{"skin", {}};
  Shelf animations{"animation", {}};

  struct Lender {
    const Shelves* shelves;
    const Pieces* pieces;
  };
  std::map<std::string, Lender> lenders;
};

/// Frame `frame` of a sprite that has `frame_count` of them.
Mark compose(const toml::table& sprite, int frame, int frame_count, const Shelves& shelves);

}  // namespace bake
