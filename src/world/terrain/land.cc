/*
 * Holds the table of terrain looks and hands out pointers and references into it, so that a land
 * is known by its address.
 */
#include "world/terrain/land.h"

#include <algorithm>

namespace velthorn {
namespace {

/// Softest first.
constexpr Land kLands[] = {
    {"forest", Sprite::spr_forest_fill, {138, 122, 150}, {52, 40, 52}, {140, 130, 165}, 70},
    {"snow", Sprite::spr_snow_fill, {128, 128, 168}, {44, 54, 92}, {135, 142, 172}, 45},
    {"mine", Sprite::spr_mine_fill, {124, 112, 146}, {34, 34, 56}, {112, 120, 160}, 35},
    {"lava", Sprite::spr_lava_fill, {170, 140, 156}, {58, 24, 40}, {175, 120, 135}, 30},
    {"ice", Sprite::spr_ice_fill, {122, 142, 196}, {30, 48, 100}, {105, 118, 160}, 35},
    {"ruins", Sprite::spr_ruins_fill, {124, 128, 150}, {40, 54, 62}, {110, 124, 142}, 50},
    {"keep", Sprite::spr_keep_fill, {146, 140, 172}, {24, 24, 52}, {118, 122, 148}, 18},
};

}  // namespace

const Land* find_land(std::string_view name) {
  const Land* found = std::find_if(std::begin(kLands), std::end(kLands),
                                   [name](const Land& land) { return land.name == name; });
  return found == std::end(kLands) ? nullptr : found;
}

const Land& land_named(std::string_view name) {
  const Land* land = find_land(name);
  // An unknown name gets "forest", as long as that stays in front.
  return land ? *land : kLands[0];
}

// The table runs from soft to hard, so a later entry is harder: keep over forest, and none over
// itself. Both lands must come from the table; a copy would have no place in its order.
bool harder(const Land& a, const Land& b) { return &a > &b; }

}  // namespace velthorn
