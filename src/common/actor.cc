/*
 * Moves bodies against obstacles and keeps the bosses' hit rule. The movers settle the sideways
 * move before the vertical one and rely on stop_flush() to bring the body up to what it meets. On
 * slopes, probe_downhill() looks for lower ground and walk() climbs.
 */
#include "common/actor.h"

#include <utility>

namespace velthorn {
namespace {

constexpr double kSlowestBounce = 2;
constexpr int kBlinkSteps = 5;
constexpr double kBlinkAlpha = 0.5;

}  // namespace

void Body::apply_gravity() {
  if (!on_ground()) vspd += grav;
}

void Body::apply_friction(double amount) {
  // Stops at 0 instead of crossing it: facing its motion, a speed of 3 with an amount of 1 goes to
  // 2, 1 and 0.
  hspd = std::abs(hspd) - amount > kEpsilon ? hspd - amount * facing() : 0;
}

bool Body::stop_flush(Type obstacle, double dx, double dy) {
  if (!meets(obstacle, dx, dy)) return false;
  // One of dx and dy must be 0, as their sum is the distance. With dx 5 and a gap of 3, the body
  // moves 3.
  for (double left = std::abs(dx + dy); left > 0 && !meets(obstacle, sign(dx), sign(dy)); --left) {
    x += sign(dx);
    y += sign(dy);
  }
  return true;
}

void Body::move_against(Type obstacle) {
  if (hspd != 0 && stop_flush(obstacle, hspd, 0)) hspd = 0;
  x += hspd;
  if (vspd != 0 && stop_flush(obstacle, 0, vspd)) vspd = 0;
  y += vspd;
}

void Body::bounce_sideways(Type obstacle) {
  if (stop_flush(obstacle, hspd, 0)) hspd /= -2;
  x += hspd;
}

void Body::horizontal_move_bounce(Type collision_object) {
  bounce_sideways(collision_object);
  if (stop_flush(collision_object, 0, vspd)) vspd = 0;
  y += vspd;
}

void Body::direction_move_bounce(Type collision_object) {
  bounce_sideways(collision_object);
  if (stop_flush(collision_object, 0, vspd)) {
    vspd /= -2;
    // Ends the ever smaller hops: a landing at 4 bounces at 2, but one at 3 would leave 1.5 and
    // comes to rest.
    if (std::abs(vspd) < kSlowestBounce) vspd = 0;
  }
  y += vspd;
}

int Body::probe_downhill(double dx) const {
  // With hspd 4 this gives up at -5, ground or not, so callers must test for ground again.
  int yslope = 0;
  while (!ground_at(dx, -yslope) && yslope >= -std::abs(hspd)) --yslope;
  return yslope;
}

void Body::walk(double dx, int yslope) {
  if (ground_at(dx, 0)) {
    while (ground_at(hspd, -yslope) && yslope <= std::abs(hspd)) ++yslope;
    if (ground_at(hspd, -yslope)) {
      stop_flush(Type::Solid, hspd, 0);
      hspd = 0;
      return;
    }
    y -= yslope;
  }
  if (!ground_at(dx, 0)) x += dx;
}

void Body::fall(double dy) {
  if (stop_flush(Type::Solid, 0, dy)) {
    vspd = 0;
  } else {
    y += dy;
  }
}

void Body::move_slope() {
  int yslope = 0;
  if (hspd != 0 && !ground_at(hspd, 0) && ground_at(0, 0)) {
    yslope = probe_downhill(hspd);
    // The probed depth already touches the ground, so walk() lifts the body back out.
    if (ground_at(hspd, -yslope)) y -= yslope;
  }
  walk(hspd, yslope);
  fall(vspd);
}

bool Actor::strikes_at(double strike_frame) {
  if (attacked || !frame_reached(strike_frame)) return false;
  // Nothing here clears this, so the next attack must.
  attacked = true;
  return true;
}

void HeroBody::move() {
  // Emptying the carry makes it last for one move only.
  const double dx = hspd + std::exchange(hspd_carry, 0);
  int yslope = 0;
  if (hspd != 0 && !ground_at(dx, 0) && on_ground()) {
    yslope = probe_downhill(dx);
    // This may sink him a pixel into the ground, which the climb takes back.
    if (ground_at(dx, 1 - yslope)) y -= yslope;
  }
  walk(dx, yslope);
  fall(vspd + std::exchange(vspd_carry, 0));
}

void BossBody::take_hit(double damage) {
  if (invincible) return;
  hp -= damage;
  invincible = true;
  set_alarm(kInvincibleAlarm, kInvincibleSteps);
  set_alarm(kBlinkAlarm, 1);
}

void BossBody::alarm(int number) {
  if (number == kInvincibleAlarm) invincible = false;
  if (number == kBlinkAlarm) blink(*this, kBlinkAlarm, invincible);
}

void blink(Instance& victim, int alarm, bool invincible) {
  // Alternates between half and full alpha; the beat after `invincible` ends restores both alpha
  // and tint.
  victim.alpha = invincible && victim.alpha == 1 ? kBlinkAlpha : 1;
  victim.tint = invincible ? kHitTint : kWhite;
  if (invincible) victim.set_alarm(alarm, kBlinkSteps);
}

}  // namespace velthorn
