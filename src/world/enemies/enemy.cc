/*
 * Carries out what enemies have in common, while each kind supplies its own movement through
 * run_state. A Step runs either that or the lethal knockback, then checks for death, then lets
 * after_state finish. Force blasts arrive through touch and either wear the enemy down or throw
 * it. Death has two stages: dies() leaves what only a slain enemy leaves, and destroyed() does the
 * rest.
 */
#include "world/enemies/enemy.h"

namespace velthorn {
namespace {

constexpr Point kLethalThrow{18, -15};

constexpr double kBarLeft = -17;
constexpr Size kBarSize{24, 4};

}  // namespace

void Enemy::create() {
  set_full_health(kind_.hp);
  watch(Type::Force_Damage);
}

void Enemy::step() {
  // Depending on the kind, death is checked before or after the state's turn, never both.
  // Returning at once keeps a destroyed enemy from acting further.
  if (kind_.dies_at_once && dies()) return;
  if (state == State::enemy_knockback_state) {
    enemy_knockback_state();
  } else {
    run_state();
  }
  if (!kind_.dies_at_once && dies()) return;
  after_state();
  if (kind_.culled) visible = near_view();
}

void Enemy::touch(Instance& other, Type as) {
  if (as == Type::Force_Damage) meet_force_blast(other);
}

void Enemy::meet_force_blast(const Instance& blast) {
  if (kind_.swims) {
    hp -= globals().SwordUpgrade;
  } else {
    parent_knockback_state(blast);
  }
}

void Enemy::parent_knockback_state(const Instance& blast) {
  throw_back(*this, State::enemy_knockback_state, blast, kLethalThrow);
}

void Enemy::enemy_knockback_state() {
  if (tumble(*this)) hp -= globals().SwordUpgrade;
}

bool Enemy::must_turn(int way, double reach) const {
  const Box body = box();
  // The point lies one pixel outside the leading bottom corner and one below it, so an enemy turns
  // before stepping off a ledge.
  const Point foothold{way < 0 ? body.left - 1.0 : body.right + 1.0, body.bottom + 1.0};
  return ground_at(way * reach, 0) || !world().occupied(foothold, Type::Solid);
}

void Enemy::outside_room() {
  if (kind_.lost_outside_room) return destroy();
  bound_fall(*this);
}

void Enemy::draw(Canvas& canvas) {
  draw_self(canvas);
  const HealthBar& bar = kind_.bar;
  if (bar.height == 0 || hp >= maxhp || (globals().ultimate() && !bar.in_ultimate_too)) return;
  const double left = x + kBarLeft;
  const double top = y - bar.height;
  // The width follows the share of hp left: 50 of 200 fills 6 of the 24 pixels. At full health
  // nothing is drawn at all.
  if (hp > 0) canvas.rectangle(left, top, left + kBarSize.width * hp / maxhp, top + kBarSize.height, kGreen);
  canvas.sprite(Sprite::spr_enemy_bar, 0, left, top - 1);
}

bool Enemy::dies() {
  if (hp > 0) return false;
  leave(kind_.death.slain);
  destroy();
  return true;
}

void Enemy::destroyed() {
  const Death& death = kind_.death;
  if (death.counts_as_orc) game().increment_achievement(Achievement::Orcs);
  leave_spoils(*this, death.spoils);
  leave(death.always);
  if (death.leaves_bones) spawn_facing(Type::Skeleton_dead, x, y);
}

void Enemy::leave(const Remains& remains) const {
  if (remains.burst) scatter(*remains.burst);
  if (remains.sound) FXDB(*remains.sound);
}

}  // namespace velthorn
