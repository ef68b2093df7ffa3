/*
 * Reads each sprite's geometry from TOML, laying its own values over those of the sprite that it
 * names with `like`, so a size stays inherited when only an origin is given.
 */
#include "bake/geometry.h"

namespace bake {
namespace {

Geometry resolve(const toml::table& file, const toml::table& sprite) {
  Geometry geometry;
  if (const auto* like = sprite.get("like")) {
    const auto* model = file.get(as_string(*like));
    // A model must begin earlier in the same file, so the recursion moves towards the start and
    // ends, even for a sprite that names itself.
    if (!model || !(model->source().begin < sprite.source().begin)) {
      fail(*like, "no earlier sprite is called '" + as_string(*like) + "'");
    }
    geometry = resolve(file, as_table(*model));
  }
  geometry.read(sprite);
  return geometry;
}

}  // namespace

void Geometry::read(const toml::table& table) {
  frames = table["frames"].value_or(frames);
  drawn = table["drawn"].value_or(drawn);
  if (const auto* node = table.get("size")) size = numbers(*node, 2);
  if (const auto* node = table.get("origin")) origin = numbers(*node, 2);
  if (const auto* node = table.get("mask")) mask = numbers(*node, 4);
}

Geometries read_geometries(const fs::path& folder) {
  Geometries all;
  for (const auto& path : files_under(folder, ".toml")) {
    const auto file = read_toml(path);
    // The first geometry is kept when a later file repeats a name.
    for (const auto& [name, node] : file) all.emplace(name.str(), resolve(file, as_table(node)));
  }
  return all;
}

}  // namespace bake
