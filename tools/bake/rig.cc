/*
 * Poses rigs and provides the named lookups and transforms that this needs. Bones are read in
 * order, and each is put at rest, animated and, if asked, made to reach before the next one is
 * read. A bone can refer only to earlier ones, which keeps the parent chain free of loops. Once
 * all are posed, each bone becomes a mark with its matrix in the rig's space, sorted by depth.
 */
#include "bake/rig.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace bake {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
constexpr int kNone = -1;

using Point = std::complex<double>;

struct Bone {
  std::string name;
  std::string piece;
  // An index into the rig's bones, lower than the bone's own.
  int parent = kNone;
  double z = 0;
  Transform local;
};
using Bones = std::vector<Bone>;

int index_of(const Bones& bones, const toml::node& name) {
  const auto found = std::ranges::find(bones, as_string(name), &Bone::name);
  if (found == bones.end()) fail(name, "no earlier bone is called '" + as_string(name) + "'");
  return static_cast<int>(found - bones.begin());
}

// Climbs from the bone to its root. cairo_matrix_multiply applies its first operand first, so each
// parent acts on the result so far: a bone at x 5 under a parent at x 10 ends up at 15.
cairo_matrix_t world(const Bones& bones, int index) {
  cairo_matrix_t total{1, 0, 0, 1, 0, 0};
  for (; index != kNone; index = bones[index].parent) {
    const auto local = bones[index].local.matrix();
    cairo_matrix_multiply(&total, &total, &local);
  }
  return total;
}

/// Each of the bone's tracks, from the first animation of the lineage that has it.
void animate(Bone& bone, const std::vector<const toml::table*>& animation, const Clock& clock) {
  std::map<std::string, const toml::node*> tracks;
  for (const auto* table : animation) {
    if (const auto* own = table->get(bone.name)) {
      allow_keys(as_table(*own), {"x", "y", "rot", "skew", "scale", "sx", "sy", "opacity", "piece", "z"});
    }
    // merge keeps keys that are already there, and the lineage starts with the named animation, so
    // its tracks win over those of its bases.
    tracks.merge(entries(*table, bone.name));
  }
  bone.local.apply([&](const char* key) { return tracks[key]; }, clock);
  // `piece` and `z` replace the rest values, while the tracks above add to them or multiply them.
  if (tracks["piece"]) bone.piece = as_string(held(*tracks["piece"], clock));
  if (tracks["z"]) bone.z = as_number(held(*tracks["z"], clock));
}

/// Turns the two bones above the last one so that it lands on its goal, or points at a goal too far away.
void reach(Bones& bones, const toml::table& table) {
  // These references point into the vector, so no bone may be added while they are in use.
  Bone& tip = bones.back();
  if (tip.parent == kNone || bones[tip.parent].parent == kNone) fail(table, "'reach' needs two bones above");
  Bone& lower = bones[tip.parent];
  Bone& upper = bones[lower.parent];

  auto goal = world(bones, index_of(bones, required(table, "reach")));
  auto to_base = world(bones, upper.parent);
  // A base that is scaled flat can't be undone, so the bones keep the pose they have.
  if (cairo_matrix_invert(&to_base) != CAIRO_STATUS_SUCCESS) return;
  // Brings the goal into the space in which the upper bone is placed, so that the angles below
  // need no further conversion.
  cairo_matrix_multiply(&goal, &goal, &to_base);

  const Point way(goal.x0 - upper.local.x, goal.y0 - upper.local.y);
  const Point first(lower.local.x, lower.local.y);
  const Point second(tip.local.x, tip.local.y);
  // The law of cosines for the angle between the two bones. With lengths 3 and 4 and a goal 5 away
  // it is (25 - 9 - 16) / 24 = 0, a right angle. A goal 9 away gives 2.33, which the clamp turns
  // into a straight limb.
  const double cosine =
      (std::norm(way) - std::norm(first) - std::norm(second)) / (2 * std::abs(first) * std::abs(second));
  // The sign of `bend` chooses the side to which the joint folds.
  const double fold = std::acos(std::clamp(cosine, -1.0, 1.0)) * number_or(table, "bend", 1);
  // The fold is measured between the bones' directions, so the angles of their own offsets have to
  // be taken out.
  const double lower_turn = fold + std::arg(first) - std::arg(second);
  const double upper_turn = std::arg(way) - std::arg(first + second * std::polar(1.0, lower_turn));
  // Both turns replace any rotation from the rest pose or the animation. The last bone instead
  // adds to its own, which so counts from the direction of the goal.
  upper.local.rot = upper_turn / kDegree;
  lower.local.rot = lower_turn / kDegree;
  tip.local.rot += (std::atan2(goal.yx, goal.xx) - upper_turn - lower_turn) / kDegree;
}

Bone rest_bone(const toml::table& table, const Bones& earlier) {
  allow_keys(table, {"name", "parent", "at", "piece", "z", "rot", "skew", "scale", "sx", "sy", "opacity",
                     "reach", "bend"});
  Bone bone;
  bone.name = as_string(required(table, "name"));
  bone.piece = table["piece"].value_or("");
  bone.z = number_or(table, "z", 0);
  if (const auto* parent = table.get("parent")) bone.parent = index_of(earlier, *parent);
  if (const auto* at = table.get("at")) {
    const auto pivot = numbers(*at, 2);
    bone.local.x = pivot[0];
    bone.local.y = pivot[1];
  }
  // `x` and `y` are not allowed in a bone's table, so `at` alone decides where it rests.
  bone.local.apply(table, {});
  return bone;
}

}  // namespace

const toml::table& Shelf::find(const toml::node& name) const {
  const auto found = items.find(as_string(name));
  if (found == items.end()) fail(name, "no " + kind + " is called '" + as_string(name) + "'");
  return as_table(*found->second);
}

std::vector<const toml::table*> Shelf::lineage(const toml::node& name) const {
  std::vector<const toml::table*> line{&find(name)};
  while (const auto* base = line.back()->get("base")) {
    // A line without repeats can't be longer than the shelf, so a longer one has gone round in a
    // circle.
    if (line.size() > items.size()) fail(*base, "this " + kind + " is its own base");
    line.push_back(&find(*base));
  }
  return line;
}

void Transform::apply(const toml::table& table, const Clock& clock) {
  apply([&](const char* key) { return table.get(key); }, clock);
}

// Builds on what is already there, so calls stack: turns of 10 and 20 make 30, and scales of 2 and
// 3 make 6.
void Transform::apply(const TrackFinder& track, const Clock& clock) {
  const double scale = sample(track("scale"), clock, 1);
  x += sample(track("x"), clock, 0);
  y += sample(track("y"), clock, 0);
  rot += sample(track("rot"), clock, 0);
  skew += sample(track("skew"), clock, 0);
  sx *= scale * sample(track("sx"), clock, 1);
  sy *= scale * sample(track("sy"), clock, 1);
  opacity *= sample(track("opacity"), clock, 1);
}

cairo_matrix_t Transform::matrix() const {
  cairo_matrix_t placed;
  cairo_matrix_init_translate(&placed, x, y);
  cairo_matrix_rotate(&placed, rot * kDegree);
  // Scale and skew act first, then the turn, then the move. A skew of 45 takes the point 0, 1 to
  // 1, 1.
  const cairo_matrix_t shaped{sx, 0, sy * std::tan(skew * kDegree), sy, 0, 0};
  cairo_matrix_multiply(&placed, &shaped, &placed);
  return placed;
}

std::vector<Mark> pose(const toml::table& rig, const std::vector<const toml::table*>& animation,
                       const Clock& clock, const Skin& skin) {
  Bones bones;
  for (const auto* node : as_list(&required(rig, "bones"))) {
    const auto& table = as_table(*node);
    bones.push_back(rest_bone(table, bones));
    animate(bones.back(), animation, clock);
    if (table.contains("reach")) reach(bones, table);
  }
  // A multimap keeps equal keys in the order they were added, so bones of the same depth are
  // painted in the order of the rig.
  std::multimap<double, Mark> by_depth;
  for (int i = 0; i < std::ssize(bones); ++i) {
    // The matrix includes the parents, but the opacity is the bone's own.
    by_depth.emplace(bones[i].z, Mark{bones[i].piece, world(bones, i), bones[i].local.opacity, skin, {}});
  }
  std::vector<Mark> marks;
  for (auto& [z, mark] : by_depth) marks.push_back(std::move(mark));
  return marks;
}

}  // namespace bake
