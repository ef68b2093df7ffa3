/*
 * Runs a boss as a state machine fed by its BossKind: idle, chase, a state for each attack, and
 * recovery. A step checks for death, runs the current state, then applies friction and, for
 * walkers, gravity. The chase picks an attack, the attack launches its objects, and the end of its
 * animation leads back to the chase. Touches cost health or start a freeze or a throw, while
 * alarms time the hearts and the thaw.
 */
#include "world/bosses/boss.h"

#include <array>

#include "world/debris.h"

namespace velthorn {
namespace {

// Alarms 0 to 4 each drop a heart and set the next.
constexpr std::array kHeartDelays{1800, 2700, 3600, 1500, 1500};
constexpr double kHeartHeight = 144;

// Must stay clear of alarms 0 to 4, which drop_heart uses.
constexpr int kThawAlarm = 7;
constexpr int kThawSteps = 5;
constexpr Color kFrozenTint{0, 100, 255};

/// A walking boss turns when the hero passes this far right of its origin.
constexpr double kFacingOffset = 40;
constexpr Point kKnockback{25, -1};

constexpr Box kBarFrame{519, 19, 771, 47};
constexpr Box kBar{520, 20, 770, 44};

}  // namespace

// Matches by state alone and takes the first hit, so each attack of a kind needs a state of its
// own.
const BossAttack* Boss::attack() const {
  const auto found = std::find_if(kind_.attacks.begin(), kind_.attacks.end(),
                                  [this](const BossAttack& attack) { return attack.state == state; });
  return found == kind_.attacks.end() ? nullptr : &*found;
}

Point Boss::launch_point(const Launch& launch) const { return {x + launch.ahead * look(), y + launch.down}; }

void Boss::create() {
  set_full_health(kind_.hp);
  spd = kind_.spd;
  state = kind_.idle.state;
  frame_speed = kind_.frame_speed;
  watch({Type::Damage, Type::Player, Type::Freeze_Damage, Type::Force_Damage});
}

void Boss::alarm(int number) {
  if (number < std::ssize(kHeartDelays)) drop_heart(number);
  if (number == kThawAlarm) thaw();
  BossBody::alarm(number);
}

void Boss::step() {
  if (hp <= 0) return die();
  run_state();
  apply_friction(spd);
  if (!flies()) apply_gravity();
}

void Boss::touch(Instance& other, Type as) {
  // The ring blasts are handled before the shield is asked about, so they work on a shielded boss
  // too.
  if (as == Type::Freeze_Damage) return freeze_state();
  if (as == Type::Force_Damage) return throw_back(*this, kind_.recovery, other, kKnockback);
  if (as == Type::Player && !globals().Dash) return;

  if (shielded()) {
    clang();
  } else if (as == Type::Damage) {
    take_hit(globals().SwordUpgrade);
  } else {
    hp -= globals().SwordUpgrade;
  }
}

void Boss::animation_end() {
  // Only attacks end with their animation: idle and chase go on, and recovery lasts until tumble
  // reports its end.
  if (state == kind_.idle.state || state == kind_.chase.state || state == kind_.recovery) return;
  state = kind_.chase.state;
  attacked = false;
}

void Boss::draw_gui(Canvas& canvas) {
  if (hp >= maxhp) return;
  // Clamped because the last blow can take hp below 0. With the default widths, half health draws
  // red to 520 + 125 = 645 and green over it to 642.5, leaving a thin red edge.
  const double share = std::max(0.0, hp / maxhp);
  canvas.rectangle(kBarFrame.left, kBarFrame.top, kBarFrame.right + share, kBarFrame.bottom, kBlack);
  canvas.rectangle(kBar.left, kBar.top, kBar.right + share, kBar.bottom, kSilver);
  canvas.rectangle(kBar.left, kBar.top, kBar.left + kind_.bar_red * share, kBar.bottom, kRed);
  canvas.rectangle(kBar.left, kBar.top, kBar.left + kind_.bar_green * share, kBar.bottom, kGreen);
  canvas.sprite(Sprite::spr_boss_bar_frame, 0, kBar.left, kBar.top);
}

void Boss::destroyed() { leave_spoils(*this, Spoils::Fighter); }

double Boss::distance_for_engaging(const Instance& target) const { return std::abs(target.x - x); }

void Boss::run_state() {
  if (state == kind_.idle.state) {
    idle_state();
  } else if (state == kind_.chase.state) {
    show(kind_.chase.sprite, kind_.chase.speed);
    chase_state();
    move2();
  } else if (state == kind_.recovery) {
    if (tumble(*this)) state = kind_.chase.state;
  } else if (const BossAttack* current = attack()) {
    attack_state(*current);
  }
}

void Boss::idle_state() {
  show(kind_.idle.sprite, kind_.idle.speed);
  if (const auto* target = hero(); target && distance_for_engaging(*target) < kind_.engage_distance) {
    state = kind_.chase.state;
    // Starts the chain of hearts with the fight, not at creation: alarm 0 after 1800 Steps, then
    // each heart sets the next alarm, until alarm 4 sets none.
    set_alarm(0, kHeartDelays[0]);
    game().guarded_music(Sound::snd_boss_music);
  }
  apply_gravity();
  move2();
}

void Boss::chase_state() {
  const auto* target = hero();
  if (!target) return;
  face(target->x - (x + kFacingOffset));
  const double range = std::abs(target->x - x);
  if (range > kind_.attack_range) return accelerate(*this, spd * facing(), kind_.maxspd);
  if (const auto picked = pick_attack(range)) {
    hspd = 0;
    // The attack must start from its first frame, since its launch is tied to a frame of the
    // animation.
    frame = 0;
    state = *picked;
  }
}

std::optional<State> Boss::pick_attack(double /*range*/) {
  // Needs a kind with at least one attack; an empty list would leave nothing to index.
  return kind_.attacks[random().integer(0, static_cast<int>(kind_.attacks.size()) - 1)].state;
}

void Boss::attack_state(const BossAttack& attack) {
  show(attack.sprite, attack.speed);
  // An attack without a depth of its own keeps the current one, which may be what an earlier
  // attack set.
  depth = attack.depth.value_or(depth);
  if (!strikes_at(attack.frame)) return;
  FXDB(Sound::snd_swing);
  for (const Launch& each : attack.launches) launch(each);
}

void Boss::launch(const Launch& launch) {
  const Point at = launch_point(launch);
  Instance& made = spawn_facing(launch.type, at.x, at.y);
  // With look() at -1, an `ahead` of 40 starts the object at x - 40 and a speed of 6 becomes -6.
  made.vx = launch.speed * look();
  if (launch.life > 0) made.set_alarm(kLifeAlarm, launch.life);
}

// The state is kept, so the boss goes on where it was. A further freeze sets the alarm again and
// restarts the five Steps.
void Boss::freeze_state() {
  show(flies() ? sprite : kind_.idle.sprite, 0);
  spd = 0;
  tint = kFrozenTint;
  set_alarm(kThawAlarm, kThawSteps);
}

void Boss::thaw() {
  spd = kind_.spd;
  frame_speed = kind_.frame_speed;
  tint = kWhite;
}

void Boss::drop_heart(int number) {
  Instance& heart = spawn(Type::HP, x, y - kHeartHeight);
  // Over a flying boss that may be inside the roof, where it would stay.
  while (heart.y < y && heart.meets(Type::Solid)) ++heart.y;
  if (const int next = number + 1; next < std::ssize(kHeartDelays)) set_alarm(next, kHeartDelays[next]);
}

void Boss::clang() {
  FXDB(Sound::snd_clang);
  scatter(kSparks);
}

void Boss::die() {
  game().post_achievement(kind_.achievement);
  spawn_facing(kind_.corpse, x, y);
  world().audio().stop(Sound::snd_boss_music);
  destroy();
}

void Shockwave::create() {
  set_alarm(0, life_);
  // Only ring blasts are watched, so touch can end the wave without testing the type.
  watch({Type::Freeze_Damage, Type::Force_Damage});
}

void Shockwave::end() {
  spawn(Type::Shake_Camera);
  destroy();
}

void point_along_flight(Object& shot) {
  // Both parts are multiplied by look() because the picture is already mirrored: a flight of (-6,
  // 3) with look() at -1 is measured as (6, -3).
  shot.angle = direction({}, {shot.vx * shot.look(), shot.vy * shot.look()});
}

}  // namespace velthorn
