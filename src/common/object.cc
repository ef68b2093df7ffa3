/*
 * Implements what the game's objects have in common: finding the hero, spawning, scattering
 * particles, facing and landing. Spawning goes through the world, and positions are taken from the
 * object or the view at the moment of the call.
 */
#include "common/object.h"

#include "common/actor.h"

namespace velthorn {
namespace {

constexpr double kCullingMargin = 64;
/// Just short of rounding into the ground, so the next frame's gravity ends in another landing, not a bob.
constexpr double kRestingDepth = 0.25;

}  // namespace

HeroBody* Object::hero() const { return static_cast<HeroBody*>(world().find(Type::Player)); }

Instance& Object::spawn_facing(Type type, double at_x, double at_y) const {
  Instance& made = spawn(type, at_x, at_y);
  made.scale_x = std::abs(made.scale_x) * look();
  return made;
}

Instance& Object::spawn_in_view(Type type, Point offset) const {
  const Point corner = world().view().corner();
  return spawn(type, corner.x + offset.x, corner.y + offset.y);
}

void Object::scatter(const Burst& burst) const {
  const auto draw = [this](Range range) { return random().integer(range.low, range.high); };
  // The count is drawn once, before the loop; a draw of 0 or less spawns nothing.
  for (int left = draw(burst.count); left > 0; --left) {
    // Two statements, since compilers disagree on the order of arguments.
    const int dx = draw(burst.dx);
    const int dy = draw(burst.dy);
    spawn(burst.particle, x + dx, y + dy);
  }
}

void Object::drop_gold(int bound, Type coin) const {
  const double amount = random().real(0, bound);
  // Rounds the draw up: 2.3 lets i run through 0, 1 and 2, which makes three coins.
  for (int i = 0; i < amount; ++i) spawn(coin);
}

void Object::face(double way) {
  undecided_ = way == 0;
  // Only the sign changes: a scale of 1.5 faced with -3 becomes -1.5.
  if (!undecided_) scale_x = std::abs(scale_x) * sign(way);
}

bool Object::near_view() const { return world().view().sees(position(), kCullingMargin); }

void Object::land() {
  // Read before bounce(), so the descent is bounded by the speed on entry. A fall of 3.5 allows at
  // most four steps of 1 px, ending early on ground.
  const double fall = vy;
  bounce();
  for (int i = 0; i < fall && !on_ground(); ++i) y += 1;
  if (on_ground()) y = pixel(y) + kRestingDepth;
  vx = vy = 0;
}

void wound(Instance& target, double amount) {
  if (auto* health = target.as<Health>()) health->hp -= amount;
}

}  // namespace velthorn
