/*
 * Turns a room's TOML file, found by the room's name, into waypoints in the order in which the
 * file lists them. Trouble with the content is gathered by the DataFile and handed back as text
 * beside the waypoints.
 */
#include "bot/route.h"

#include "bot/chart.h"
#include "engine/data.h"

namespace velthorn::bot {

Route read_route(const AssetFiles& routes, Room room) {
  const std::string path = std::string(name_of(room)) + ".toml";
  if (!routes.read(path)) return {};
  DataFile file(routes, path);
  const auto middle_of = [&](const Value& cell) {
    const std::vector<double> place = file.numbers(cell, 2, 0);
    // Cell 3 spans 3 * kCell up to 4 * kCell, so half a cell is added to reach its middle.
    return Pixel{pixel(place[0]) * kCell + kCell / 2, pixel(place[1]) * kCell + kCell / 2};
  };

  Route route;
  file.allow_only(file.root(), {"route"});
  for (const Value& entry : file.list(file.require(file.root(), "route"))) {
    file.allow_only(entry, {"go", "strike", "wait"});
    // The keys do not exclude each other: an entry with several gives a waypoint for each, in the
    // order go, strike, wait.
    if (const Value* cell = entry.find("go")) {
      route.waypoints.push_back({Waypoint::Kind::Go, middle_of(*cell)});
    }
    if (const Value* cell = entry.find("strike")) {
      route.waypoints.push_back({Waypoint::Kind::Strike, middle_of(*cell)});
    }
    if (const Value* wait = entry.find("wait")) {
      route.waypoints.push_back({Waypoint::Kind::Wait, {}, file.integer(*wait, 0)});
    }
  }
  // Taken last, to cover the whole reading. Waypoints may come along with an error, so callers
  // have to look at it.
  route.error = file.error();
  return route;
}

}  // namespace velthorn::bot
