#include "engine/snowfall.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/random.h"
#include "engine/terrain.h"

namespace engine {
namespace {

constexpr std::size_t kFlakes = 60;
constexpr double kOpacity = 0.85;
constexpr double kSmallest = 0.8;
constexpr double kLargest = 1.9;
constexpr double kLeftmostDrift = -0.7;
constexpr double kRightmostDrift = 0.2;
/// Large flakes fall faster, so they seem nearer.
constexpr double kFallPerRadius = 0.8;
/// A flake is two crossed bars this thick, as a share of their length.
constexpr double kThickness = 0.55;

double wrap(double value, double start, double length) {
  return value - std::floor((value - start) / length) * length;
}

}  // namespace

void Snowfall::update(const Rect& view, Random& random) {
  while (requested_ && flakes_.size() < kFlakes) {
    const double radius = random.real(kSmallest, kLargest);
    flakes_.push_back({{random.real(0, view.width), random.real(0, view.height)},
                       {random.real(kLeftmostDrift, kRightmostDrift), radius * kFallPerRadius},
                       radius});
  }
  if (!requested_ && !flakes_.empty()) flakes_.pop_back();
  requested_ = false;

  // A flake that leaves the view comes back on the other side, so the snow is even however fast it scrolls.
  for (Flake& flake : flakes_) {
    flake.at = {wrap(flake.at.x + flake.drift.x, view.x, view.width),
                wrap(flake.at.y + flake.drift.y, view.y, view.height)};
  }
}

void Snowfall::draw(Canvas& canvas, const Terrain& ground) const {
  for (const auto& [at, drift, radius] : flakes_) {
    const Box spot{pixel(at.x), pixel(at.y), pixel(at.x), pixel(at.y)};
    const auto covers = [&](const Box& shelter) { return shelter.overlaps(spot); };
    if (ground.overlaps(spot) || std::any_of(shelters_.begin(), shelters_.end(), covers)) continue;
    const double arm = radius * kThickness;
    canvas.rectangle(at.x - radius, at.y - arm, at.x + radius, at.y + arm, kWhite, kOpacity);
    canvas.rectangle(at.x - arm, at.y - radius, at.x + arm, at.y + radius, kWhite, kOpacity);
  }
}

}  // namespace engine
