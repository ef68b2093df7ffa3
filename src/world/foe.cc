/*
 * Moves enemies, and decides when they are gone and what they leave. A blast starts a flight with
 * throw_back, and tumble carries the victim on step by step until it reports rest. bound_fall
 * holds the y of a fallen foe in range, while any_left stops counting it once it is below the
 * room.
 */
#include "world/foe.h"

#include <optional>

#include "world/debris.h"

namespace velthorn {
namespace {

constexpr double kThinnestWall = Terrain::kCell;
constexpr double kFarthestFall = 1e6;

constexpr int kCritterGold = 8;
constexpr int kFighterGold = 12;

/// A long flight gathers speed, and a move tests only where it ends: this keeps it from jumping a gate.
void brake_for_walls(Body& body) {
  const int way = sign(body.hspd);
  // Probes one cell ahead, then two and so on, short of the full move, whose end move2 tests
  // itself. The first hit cuts the speed to that probe, which also ends the loop.
  for (double ahead = kThinnestWall; ahead < std::abs(body.hspd); ahead += kThinnestWall) {
    if (body.meets(Type::Solid, way * ahead, 0)) body.hspd = way * ahead;
  }
}

}  // namespace

void accelerate(Body& body, double gain, double maxspd) {
  // Tested before the gain is added, so under a limit of 4 a speed of 3.9 with a gain of 0.5 still
  // becomes 4.4.
  if (std::abs(body.hspd) < maxspd) body.hspd += gain;
}

void throw_back(Actor& victim, State flight, const Instance& blast, Point speed) {
  if (victim.state == flight) return;
  victim.state = flight;
  victim.hspd = speed.x * sign(victim.x - blast.x);
  victim.vspd = speed.y;
  // Lifts off at once, since tumble stops a victim it finds on the ground.
  victim.move2();
}

bool tumble(Body& victim) {
  if (victim.hspd != 0 && victim.on_ground()) victim.hspd = victim.vspd = 0;
  if (victim.hspd != 0) victim.vspd += victim.grav;
  const bool at_rest = victim.hspd == 0 && victim.vspd == 0;
  brake_for_walls(victim);
  victim.move2();
  victim.apply_gravity();
  return at_rest;
}

void bound_fall(Body& fallen) {
  if (fallen.y < kFarthestFall) return;
  fallen.y = kFarthestFall;
  fallen.hspd = 0;
}

bool any_left(const World& world, Type type) {
  const std::vector<Instance*> awake = world.all(type);
  if (awake.empty()) return world.exists_active_or_not(type);
  return std::any_of(awake.begin(), awake.end(),
                     [&](const Instance* foe) { return foe->box().top < world.room_size().height; });
}

void leave_spoils(const Object& fallen, Spoils spoils) {
  if (spoils == Spoils::None) return;
  const bool critter = spoils == Spoils::Critter;
  const auto cry = fallen.random().choose<std::optional<Sound>>(
      {Sound::snd_death_1, Sound::snd_death_2, Sound::snd_death_3, std::nullopt});
  fallen.scatter(small_burst(critter ? Type::Blood_bug : Type::Blood));
  if (cry) fallen.FXDB(*cry);
  fallen.drop_gold(critter ? kCritterGold : kFighterGold);
}

}  // namespace velthorn
