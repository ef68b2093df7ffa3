#pragma once

#include "common/catalogue.h"

// Which loading screen leads where from a stage room. In the tutorial the two have each other's routes.

namespace velthorn {

constexpr Type restart_loader(Room room) {
  return room == Room::rm_tutorial ? Type::Loading_screen_Levels : Type::Loading_screen;
}

constexpr Type map_loader(Room room) {
  return room == Room::rm_tutorial ? Type::Loading_screen : Type::Loading_screen_Levels;
}

}  // namespace velthorn
