/*
 * Predicts where the things that can hurt the hero will be over the coming frames. Objects already
 * in the room are read with their present speed and state, while those of an attack still winding
 * up are placed where the boss will launch them, with a delay. Both start from the same table of
 * threats. The caller then moves each forecast on a frame at a time with advance, which switches a
 * crusher from one course to the next.
 */
#include "bot/boss_forecast.h"

#include "world/bosses/boss.h"
#include "world/bosses/crusher.h"

namespace velthorn::bot {
namespace {

using Course = Forecast::Course;

struct Threat {
  Type type;
  bool parried;
  int life;  ///< In frames.
  double gravity = 0;
};

// Each type that a boss launches needs a row, since add_coming_threats uses what it finds here
// without a test.
constexpr Threat kThreats[] = {
    {Type::Dark_Knight_Damage, false, 1},
    {Type::Fireball_Dark_Knight, true, Forecast::kLasting},
    {Type::Boss_Golum_Damage, false, 10},
    {Type::Shuriken, false, Forecast::kLasting},
    {Type::Boss_Ice_Attack_Damage, false, 20},
    {Type::Boss_Ice_Attack_Shields, false, 15},
    {Type::Ice_Attack_damage, false, 12, 1},
    {Type::Ice_Fall, false, Forecast::kLasting, 0.75},
    {Type::Boss_Wizard_Fireball, true, Forecast::kLasting},
    {Type::Fire_Tornado, false, Forecast::kLasting, 1},
};

constexpr double kHomingSpeed = 8;
constexpr double kCrusherWorth = 3;
constexpr double kCrusherAim = 10;
constexpr double kCrusherAltitude = 200;

Forecast threat_at(const Game& game, const Threat& threat, Point at, double look) {
  Box shape = game.assets().sprite(game.registry()[threat.type].sprite).mask;
  // Mirrors the mask about the origin. Edges are inclusive, hence the extra 1: columns 2 to 9
  // become -10 to -3.
  if (look < 0) shape = {-shape.right - 1, shape.top, -shape.left - 1, shape.bottom};
  Forecast forecast{
      .shape = shape, .at = at, .gravity = threat.gravity, .until = threat.life, .parried = threat.parried};
  forecast.lands = threat.type == Type::Fire_Tornado;
  if (threat.type == Type::Boss_Wizard_Fireball) forecast.course = Course::Homing;
  if (threat.type == Type::Shuriken) {
    forecast.course = Course::CrusherChase;
    forecast.worth = kCrusherWorth;
  }
  return forecast;
}

Forecast present_threat(const Game& game, const Threat& threat, const Instance& instance) {
  Forecast forecast = threat_at(game, threat, instance.position(), instance.scale_x);
  const auto* body = instance.as<Body>();
  forecast.velocity = {instance.vx, body ? body->vspd : instance.vy};
  forecast.wait = instance.alarm_left(0);
  if (const auto* actor = instance.as<Actor>()) {
    // A crusher already in the room may be midway through its cycle, so its state replaces the
    // chase that threat_at assumes.
    if (actor->state == State::Shuriken_smash_state) forecast.course = Course::CrusherFall;
    if (actor->state == State::Shuriken_stall_state) forecast.course = Course::CrusherStall;
    if (actor->state == State::Shuriken_lift_state) forecast.course = Course::CrusherLift;
  } else if (threat.type == Type::Boss_Golum_Damage) {
    // Lasts as long as its animation: at frame 4 of 10 and half a frame per step, 12 steps are
    // left.
    forecast.until = pixel((instance.frame_count() - instance.frame) / instance.frame_speed);
  } else if (threat.life != Forecast::kLasting && forecast.wait > 0) {
    // The running alarm replaces the full life from the table.
    forecast.until = forecast.wait - 1;
  }
  return forecast;
}

void add_coming_threats(const Game& game, const Boss& boss, std::vector<Forecast>& threats) {
  const BossAttack* attack = boss.attack();
  int delay = 0;
  // Tested before the attacked flag, so that the spikes count with no delay during the sweep even
  // if the boss has attacked.
  if (in_run(boss.state, State::Boss_Ice_Attack_3_Combo1_state, State::Boss_Ice_Attack_3_Combo7_state)) {
    // The spikes rise again and again all through the sweep.
    attack = &*std::ranges::find(boss.kind().attacks, State::Boss_Ice_Attack_3_state, &BossAttack::state);
  } else if (!attack || boss.attacked) {
    return;
  } else {
    // From frame 4 to launch frame 6 at speed 0.5 takes 4 steps. The epsilon keeps a rounding
    // error from making that 5.
    delay = std::max(0, static_cast<int>(std::ceil((attack->frame - boss.frame) / attack->speed - kEpsilon)));
  }
  for (const Launch& launch : attack->launches) {
    const Threat& threat = *std::ranges::find(kThreats, launch.type, &Threat::type);
    Forecast& forecast =
        threats.emplace_back(threat_at(game, threat, boss.launch_point(launch), boss.look()));
    forecast.velocity.x = launch.speed * boss.look();
    forecast.from = delay + 1;
    // Both ends count: a delay of 4 and a life of 10 give frames 5 to 14.
    forecast.until = delay + (launch.life > 0 ? launch.life : threat.life);
  }
}

}  // namespace

void Forecast::advance(Point hero, double floor) {
  // The origin's y when the lowest row of the shape lies just above the floor.
  const double rest = floor - shape.bottom - 1;
  switch (course) {
    case Course::Ballistic: velocity.y += gravity; break;
    case Course::Homing: {
      // Scales the way to the hero to the homing speed; the 1 avoids dividing by zero once it is
      // upon him.
      const double share = kHomingSpeed / std::max(1.0, distance(at, hero));
      velocity = {(hero.x - at.x) * share, (hero.y - at.y) * share};
      break;
    }
    case Course::CrusherChase:
      if (std::abs(hero.x - at.x) < kCrusherAim) course = Course::CrusherFall;
      velocity = {course == Course::CrusherFall ? 0 : crusher::kPursuit * (hero.x - at.x), 0};
      break;
    case Course::CrusherFall:
      // The distance left caps the step, so it lands exactly at rest. The next step is then zero,
      // which starts the stall.
      velocity.y = std::min({velocity.y + crusher::kFall, crusher::kTopSpeed, rest - at.y});
      if (velocity.y > 0) break;
      course = Course::CrusherStall;
      wait = crusher::kStallSteps;
      break;
    case Course::CrusherStall:
      if (--wait <= 0) course = Course::CrusherLift;
      break;
    case Course::CrusherLift:
      velocity.y = std::max(velocity.y - crusher::kLift, -crusher::kTopSpeed);
      // Height is measured from the floor to the origin after this step; y grows downwards.
      if (at.y + velocity.y < floor - kCrusherAltitude) course = Course::CrusherChase;
      break;
  }
  at = {at.x + velocity.x, at.y + velocity.y};
  // Only the position is held; the speed stays as it was.
  if (lands) at.y = std::min(at.y, rest);
}

std::vector<Forecast> forecast_threats(const Game& game) {
  std::vector<Forecast> threats;
  for (const Threat& threat : kThreats) {
    for (const Instance* instance : game.all(threat.type)) {
      threats.push_back(present_threat(game, threat, *instance));
    }
  }
  for (const Instance* enemy : game.all(Type::Enemy_Parent)) {
    if (const auto* boss = enemy->as<Boss>()) add_coming_threats(game, *boss, threats);
  }
  return threats;
}

// Has no gravity, so a target in mid-jump goes on in a straight line until the floor stops it.
Forecast coasting(const Instance& instance) {
  return {.shape = instance.box_at(0, 0),
          .at = instance.position(),
          .velocity = {instance.x - instance.previous().x, instance.y - instance.previous().y},
          .lands = true};
}

}  // namespace velthorn::bot
