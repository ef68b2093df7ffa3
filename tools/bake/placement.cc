/*
 * Works out the marks of one frame from a sprite's placements. Each placement becomes one mark
 * with a matrix, an opacity and a skin, and holds either a piece, a nested group or the bones of a
 * posed rig. Skins are handed down from parent to child. A placement taken from a borrowed sheet
 * is composed with that sheet's shelves but on the same clock.
 */
#include "bake/placement.h"

#include <cmath>
#include <ranges>

namespace bake {
namespace {

class Composer {
 public:
  Composer(const Shelves& shelves, const Clock& clock) : shelves_(shelves), clock_(clock) {}

  // Nested lists are flattened, so ["a", ["b", "c"]] adds three children. The parent's skin must
  // be complete by now, as each child starts from a copy of it.
  void add(Mark& parent, const toml::node* placements) const {
    for (const auto* node : as_list(placements)) {
      if (node->is_array()) {
        add(parent, node);
      } else {
        parent.children.push_back(place(*node, parent.skin));
      }
    }
  }

 private:
  Mark place(const toml::node& node, const Skin& inherited) const {
    const auto* from = node.is_table() ? node.as_table()->get("from") : nullptr;
    if (!from) return place_own(node, inherited);
    const auto lender = shelves_.lenders.find(as_string(*from));
    if (lender == shelves_.lenders.end()) fail(*from, "no sheet is borrowed under this name");
    // A borrowed placement starts from a fresh skin, so swaps and labels from around it do not
    // reach into the other sheet.
    Skin skin;
    skin.lender = lender->second.pieces;
    // Calls place_own because the table still has its `from`, which place would look up again
    // among the lender's own lenders.
    return Composer(*lender->second.shelves, clock_).place_own(node, skin);
  }

  Mark place_own(const toml::node& node, const Skin& inherited) const {
    Mark mark;
    mark.skin = inherited;
    if (node.is_string()) {
      mark.piece = text(node);
      return mark;
    }
    const auto& table = as_table(node);
    allow_keys(table, {"piece", "rig", "animation", "time", "group", "x", "y", "rot", "skew", "scale", "sx",
                       "sy", "opacity", "skin", "text", "text2", "from"});
    Transform transform;
    transform.apply(table, clock_);
    mark.matrix = transform.matrix();
    mark.opacity = transform.opacity;
    // Later skins in the list overwrite earlier ones, and labels and skins are both settled before
    // the children are made.
    for (const auto* name : as_list(table.get("skin"))) dress(mark.skin, *name);
    for (const std::string key : {"text", "text2"}) {
      if (const auto* label = table.get(key)) mark.skin.texts["{" + key + "}"] = text(*label);
    }

    if (table.contains("rig")) {
      mark.children = figure(table, mark.skin);
    } else if (table.contains("group")) {
      add(mark, table.get("group"));
    } else {
      mark.piece = text(required(table, "piece"));
    }
    return mark;
  }

  // At time 3, "digit{n}" reads "digit3". This goes for piece names as well as labels.
  std::string text(const toml::node& track) const {
    return replace_all(as_string(held(track, clock_)), "{n}", std::to_string(std::lround(clock_.time)));
  }

  void dress(Skin& skin, const toml::node& name) const {
    const auto lineage = shelves_.skins.lineage(name);
    // A lineage starts at the named skin and ends at its last base. Walking it backwards lets the
    // named skin overwrite what its bases set.
    for (const auto* table : lineage | std::views::reverse) {
      allow_keys(*table, {"base", "swap", "recolour"});
      for (const auto& [from, to] : entries(*table, "swap")) skin.swap[from] = as_string(*to);
      for (const auto& [from, to] : entries(*table, "recolour")) skin.recolour[from] = as_string(*to);
    }
  }

  std::vector<Mark> figure(const toml::table& table, const Skin& skin) const {
    std::vector<const toml::table*> animation;
    if (const auto* name = table.get("animation")) animation = shelves_.animations.lineage(*name);
    double length = clock_.length;
    bool loop = true;
    for (const auto* part : animation | std::views::reverse) {
      length = number_or(*part, "length", length);
      loop = (*part)["loop"].value_or(loop);
    }
    Clock clock = clock_.stretched(length, loop);
    // `time` is a track on the sprite's clock, and where given it replaces the stretched time.
    clock.time = sample(table.get("time"), clock_, clock.time);
    // Wraps the time into the animation, also from below zero: with a length of 8, -1 becomes 7.
    if (loop) clock.time -= length * std::floor(clock.time / length);
    return pose(shelves_.rigs.find(required(table, "rig")), animation, clock, skin);
  }

  const Shelves& shelves_;
  Clock clock_;
};

}  // namespace

Mark compose(const toml::table& sprite, int frame, int frame_count, const Shelves& shelves) {
  const Composer composer(
      shelves, {static_cast<double>(frame), static_cast<double>(frame_count), sprite["loop"].value_or(true)});
  Mark root;
  // The order of the three calls is the order of painting: `draw` at the back, then the frame's
  // own marks, then `over`.
  composer.add(root, sprite.get("draw"));
  if (const auto* node = sprite.get("frames")) {
    const auto frames = as_list(node);
    // A lone entry counts as a list of one, so a sprite with a single frame needs no brackets.
    if (std::ssize(frames) != frame_count) {
      fail(*node,
           std::to_string(frames.size()) + " frames, but the geometry has " + std::to_string(frame_count));
    }
    composer.add(root, frames[frame]);
  }
  composer.add(root, sprite.get("over"));
  return root;
}

}  // namespace bake
