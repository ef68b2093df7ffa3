/*
 * Drives fighters through idle, chase and attack, with every distance, pose and speed read from
 * the kind's row. Enemy::step calls run_state and then after_state, which applies friction and
 * gravity. Attacks end through animation_end, which leads back to the chase.
 */
#include "world/enemies/fighter.h"

namespace velthorn {
namespace {

constexpr double kDashScratch = 10;

}  // namespace

void Fighter::create() {
  Enemy::create();
  state = kind.idle.state;
  wear(kind.idle);
  // For the ByHero kinds the hero's side handles the contact, so watching for him here as well
  // would count it twice.
  if (kind.dash_harm != DashHarm::ByHero) watch(Type::Player);
}

void Fighter::touch(Instance& other, Type as) {
  if (as != Type::Player) return Enemy::touch(other, as);
  if (globals().Dash) hp -= kind.dash_harm == DashHarm::Scratch ? kDashScratch : globals().SwordUpgrade;
}

void Fighter::run_state() {
  if (state == kind.idle.state) return idle_state();
  if (state == kind.chase.state) return chase_state();
  // Any state that is neither idle nor chase counts as the attack. Knockback does not get this
  // far, as Enemy::step handles it first.
  attack_state();
}

// The friction takes back all that a walking Step has added, so a fighter walks at exactly `spd`.
void Fighter::after_state() {
  apply_friction(kind.spd);
  apply_gravity();
}

void Fighter::idle_state() {
  wear(kind.idle);
  if (sees_hero()) state = kind.chase.state;
  apply_gravity();
  move();
}

void Fighter::chase_state() {
  wear(kind.chase);
  if (const HeroBody* prey = hero()) {
    face_hero(kind.facing_offset);
    if (range(kind.stop.measure) > kind.stop.distance) {
      advance();
    } else {
      hspd = frame = 0;
      state = kind.attack.state;
    }
    // Tested after the stop distance, so a hero too far above or below cancels an attack chosen
    // just before.
    if (std::abs(prey->y - y) > kind.give_up_height) {
      wear(kind.idle);
      hspd = 0;
      state = kind.idle.state;
    }
    if (lost_hero()) state = kind.idle.state;
  } else if (kind.stop.measure == Measure::Leading) {
    // These take a missing hero for a distant one.
    advance();
  }
  move();
}

void Fighter::attack_state() {
  wear(kind.attack);
  if (strikes_at(kind.strike.frame)) deliver(kind.strike, *this);
}

void Fighter::animation_end() {
  if (state != kind.attack.state) return;
  state = kind.chase.state;
  attacked = false;
}

double Fighter::range(Measure measure) const {
  const HeroBody& prey = *hero();
  if (measure == Measure::Horizontal) return std::abs(prey.x - x);
  // With the hero 100 away, Leading gives 104 if he runs right at 4 and 96 if he runs left.
  return distance_to(prey) + (measure == Measure::Leading ? prey.hspd : 0);
}

void Fighter::face_hero(double offset) {
  if (const HeroBody* prey = hero()) face(prey->x - (x + offset));
}

void Fighter::advance() { accelerate(*this, kind.spd * facing(), kind.maxspd); }

void Fighter::move() {
  if (kind.climbs_slopes) return move_slope();
  move2();
}

}  // namespace velthorn
