#pragma once

#include <string_view>

#include "common/catalogue.h"
#include "engine/color.h"

namespace velthorn {

/// The sprites of a land, in the order in which the catalogue lists them.
enum class LandPiece { Fill, Top, Side, Under, Corner, Inlay, Tuft, Hanging };

/// The look of one terrain material.
struct Land {
  std::string_view name;
  Sprite first_piece;
  Color deep;  ///< Tints the ground far from the air.
  Color wall;  ///< The gloom that a back wall shows through.
  Color rim;   ///< Tints a back wall's edges to match that gloom.
  int tuft_percent;

  Sprite operator[](LandPiece piece) const { return nth_after(first_piece, static_cast<int>(piece)); }
};

/// Null for an unknown name.
const Land* find_land(std::string_view name);
/// The first land stands in for an unknown name.
const Land& land_named(std::string_view name);

/// Where two lands meet, the harder one shows its edge.
bool harder(const Land& a, const Land& b);

}  // namespace velthorn
