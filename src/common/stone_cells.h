#pragma once

#include "common/object.h"

namespace velthorn {

/// Where a page shows one infinity stone.
struct StoneCell {
  Point socket;  ///< The stone's dark shape, which shows until it is found.
  Point stone;
  Point label;
  Paint name_colors{kWhite, kRed};
};

/// Lava, metal, ice, and the three combined.
using StoneCells = std::array<StoneCell, 4>;

inline constexpr Paint kUltimateColors{kWhite, kGreen, kBlue, kRed};

void draw_stone_cells(Canvas& canvas, const StoneCells& cells, const Globals& globals);

}  // namespace velthorn
