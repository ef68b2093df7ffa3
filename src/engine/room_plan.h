#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/data.h"
#include "engine/terrain.h"

namespace engine {

class Registry;

/// One instance that a room holds. What is optional here overrides the instance's own start value.
struct Placement {
  Type type = kNoType;
  Point at;
  std::optional<Sprite> sprite;
  std::optional<double> frame;
  std::optional<int> depth;
  std::optional<Point> scale;
  Value values;  ///< Its whole table in the room file.
};

/// A room as its file describes it; docs/rooms.md has the format.
struct RoomPlan {
  Size size;
  Size view;
  Type follow = kNoType;
  Terrain terrain;
  std::vector<Placement> placements;  ///< In order of creation.
  Value settings;                     ///< The [settings] tables of its kits and its own, merged.
  std::string error;                  ///< "file:line: cause" when it could not be read.
};

RoomPlan read_room(Room room, const Assets& assets, const Registry& registry);

}  // namespace engine
