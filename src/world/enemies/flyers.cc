/*
 * Moves the enemies that fly: each waits in its idle state until the hero is within kSight, then
 * turns to the chase and stays in it. Flyer holds that logic and leaves the actual movement to
 * fly_at, which Bat replaces with a straight flight. Both reach it through run_state, called from
 * Enemy::step, and Flyer's rows supply the poses.
 */
#include "world/enemies/enemy.h"
#include "world/enemies/families.h"

namespace velthorn {
namespace {

using enum Sound;
using enum Sprite;
using enum State;

constexpr double kSight = 130;
constexpr double kBatSpeed = 2;
constexpr double kHomingStep = 5;
constexpr double kNudgeClearance = 12;

struct FlyerKind {
  EnemyKind enemy;
  Pose idle;
  Pose chase;
};

constexpr FlyerKind kBat{
    {.type = Type::Bat, .culled = true, .lost_outside_room = true, .death = critter_death(snd_death_squeak)},
    {bat_idle_state, spr_bat, 0},
    {bat_chase_state, spr_bat_fly, 1},
};

constexpr FlyerKind kBee{
    {.type = Type::Bee, .culled = true, .lost_outside_room = true, .death = critter_death(snd_death_insect)},
    {bee_idle_state, spr_bee, 1},
    {bee_chase_state, spr_bee_fly, 1},
};

constexpr FlyerKind kIceWraith{
    {.type = Type::Ice_Wraith,
     .hp = 200,
     .bar = {19},
     .lost_outside_room = true,
     .death = {.spoils = Spoils::Fighter, .always = {small_burst(Type::Blood), snd_death_insect}}},
    {ice_wraith_idle_state, spr_ice_wraith, 0.3},
    {ice_wraith_chase_state, spr_ice_wraith, 0.5},
};

/// Waits until the hero comes near, then follows him for good, steering round whatever is in the way.
class Flyer : public Enemy {
 public:
  // The row is kept by reference, so it must outlive the flyer; the rows above are constants that
  // do. Enemy holds its own reference to the inner part.
  explicit Flyer(const FlyerKind* kind) : Enemy(kind->enemy), kind_(*kind) {}

 private:
  void create() override {
    Enemy::create();
    state = kind_.idle.state;
    wear(kind_.idle);
  }

  void run_state() override {
    if (state == kind_.idle.state) {
      if (hero_within(kSight)) state = kind_.chase.state;
    } else if (const HeroBody* prey = hero()) {
      // Without a hero a chasing flyer does nothing here, and it resumes when he is back.
      wear(kind_.chase);
      fly_at(*prey);
    }
  }

  virtual void fly_at(const Instance& prey) {
    step_around_toward(prey.position(), kHomingStep);
    // The steering avoids the hero too: it is this nudge that stings.
    const int way = sign(prey.x - x);
    // No nudge when it is level with him in x, already touching him, or touching one of its own
    // type, so flyers do not push into each other.
    if (way == 0 || overlaps(prey) || meets(type())) return;
    // Both the spot 12 pixels ahead and the very next pixel must be free of ground, since the
    // nudge changes x directly with no collision check of its own.
    if (ground_at(way * kNudgeClearance, 0) || ground_at(way, 0) || meets(Type::hidden_wall, way, 0)) return;
    x += way;
    face(way);
  }

  const FlyerKind& kind_;
};

/// Flies straight at him instead, and slides along the walls it meets.
class Bat : public Flyer {
 public:
  Bat() : Flyer(&kBat) {}

 private:
  void fly_at(const Instance& prey) override {
    // The velocity is rebuilt from the current direction on each Step, always 2 long, so nothing
    // accumulates. Facing is left alone when the flight is straight up or down.
    const Point heading = polar(kBatSpeed, direction(position(), prey.position()));
    hspd = heading.x;
    vspd = heading.y;
    if (hspd != 0) face(hspd);
    move2();
  }
};

}  // namespace

void register_flyers(Registry& registry) {
  registry.add<Bat>(Type::Bat, kBat.idle.sprite);
  for (const FlyerKind* kind : {&kBee, &kIceWraith}) {
    registry.add<Flyer>(kind->enemy.type, kind->idle.sprite, kind);
  }
}

}  // namespace velthorn
