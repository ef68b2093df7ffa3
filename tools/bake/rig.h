#pragma once

#include <functional>

#include "bake/mark.h"
#include "bake/track.h"

// Posing a figure: bones, animations and two-bone reach.

namespace bake {

/// The rigs, skins or animations that a sheet can name.
struct Shelf {
  std::string kind;
  std::map<std::string, const toml::node*> items;

  const toml::table& find(const toml::node& name) const;
  /// The named item, then its `base`, then that one's, and so on.
  std::vector<const toml::table*> lineage(const toml::node& name) const;
};

struct Transform {
  using TrackFinder = std::function<const toml::node*(const char* key)>;

  double x = 0, y = 0, rot = 0, skew = 0, sx = 1, sy = 1, opacity = 1;

  /// Moves, turns, scales and fades by the tracks in `table`.
  void apply(const toml::table& table, const Clock& clock);
  void apply(const TrackFinder& track, const Clock& clock);
  cairo_matrix_t matrix() const;
};

/// The rig's pieces, back to front. `animation` is a lineage, and empty for the rest pose.
std::vector<Mark> pose(const toml::table& rig, const std::vector<const toml::table*>& animation,
                       const Clock& clock, const Skin& skin);

}  // namespace bake
