#pragma once

#include <string>
#include <vector>

#include "bot/script.h"
#include "engine/host.h"

namespace velthorn::bot {

struct Waypoint {
  enum class Kind { Go, Strike, Wait };

  Kind kind;
  Pixel at = {};  ///< The middle of its cell.
  int frames = 0;
};

/// A room's waypoints; README.md has the format.
struct Route {
  std::vector<Waypoint> waypoints;
  std::string error;
};

/// Empty for a room that has no file.
Route read_route(const AssetFiles& routes, Room room);

}  // namespace velthorn::bot
