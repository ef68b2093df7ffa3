#include "bot/boss_forecast.h"

#include "world/bosses/boss.h"

namespace velthorn {
namespace {

using Course = Mover::Course;

struct Threat {
  Type type;
  bool parried;
  int life;  ///< In frames.
  double gravity = 0;
};

constexpr int kLong = 1000;
constexpr Threat kThreats[] = {
    {Type::Dark_Knight_Damage, false, 1},      {Type::Fireball_Dark_Knight, true, kLong},
    {Type::Boss_Golum_Damage, false, 10},      {Type::Shuriken, false, kLong},
    {Type::Boss_Ice_Attack_Damage, false, 20}, {Type::Boss_Ice_Attack_Shields, false, 15},
    {Type::Ice_Attack_damage, false, 12, 1},   {Type::Ice_Fall, false, kLong, 0.75},
    {Type::Boss_Wizard_Fireball, true, kLong}, {Type::Fire_Tornado, false, kLong, 1},
};

constexpr double kHomingSpeed = 8;
constexpr double kCrusherWorth = 3;
constexpr double kCrusherPursuit = 0.05;
constexpr double kCrusherAim = 10;
constexpr double kCrusherTopSpeed = 16;
constexpr double kCrusherFall = 2;
constexpr double kCrusherLift = 1.5;
constexpr double kCrusherAltitude = 200;
constexpr int kCrusherStall = 30;

Mover threat_at(const Game& game, const Threat& threat, Point at, double look) {
  Box shape = game.assets().sprite(game.registry()[threat.type].sprite).mask;
  if (look < 0) shape = {-shape.right - 1, shape.top, -shape.left - 1, shape.bottom};
  Mover mover{
      .shape = shape, .at = at, .gravity = threat.gravity, .until = threat.life, .parried = threat.parried};
  mover.lands = threat.type == Type::Fire_Tornado;
  if (threat.type == Type::Boss_Wizard_Fireball) mover.course = Course::Homing;
  if (threat.type == Type::Shuriken) {
    mover.course = Course::CrusherChase;
    mover.worth = kCrusherWorth;
  }
  return mover;
}

Mover present_threat(const Game& game, const Threat& threat, const Instance& instance) {
  Mover mover = threat_at(game, threat, instance.position(), instance.scale_x);
  const auto* body = instance.as<Body>();
  mover.velocity = {instance.vx, body ? body->vspd : instance.vy};
  mover.wait = instance.alarm_left(0);
  if (const auto* crusher = instance.as<Actor>()) {
    if (crusher->state == State::Shuriken_smash_state) mover.course = Course::CrusherFall;
    if (crusher->state == State::Shuriken_stall_state) mover.course = Course::CrusherStall;
    if (crusher->state == State::Shuriken_lift_state) mover.course = Course::CrusherLift;
  } else if (threat.type == Type::Boss_Golum_Damage) {
    mover.until = pixel((instance.frame_count() - instance.frame) / instance.frame_speed);
  } else if (threat.life != kLong && mover.wait > 0) {
    mover.until = mover.wait - 1;
  }
  return mover;
}

void add_coming_threats(const Game& game, const Boss& boss, std::vector<Mover>& threats) {
  const BossAttack* attack = boss.attack();
  int delay = 0;
  if (in_run(boss.state, State::Boss_Ice_Attack_3_Combo1_state, State::Boss_Ice_Attack_3_Combo7_state)) {
    // The spikes rise again and again all through the sweep.
    attack = &*std::ranges::find(boss.kind().attacks, State::Boss_Ice_Attack_3_state, &BossAttack::state);
  } else if (!attack || boss.attacked) {
    return;
  } else {
    delay = std::max(0, static_cast<int>(std::ceil((attack->frame - boss.frame) / attack->speed - kEpsilon)));
  }
  for (const Launch& launch : attack->launches) {
    const Threat& threat = *std::ranges::find(kThreats, launch.type, &Threat::type);
    Mover& mover = threats.emplace_back(threat_at(game, threat, boss.launch_point(launch), boss.look()));
    mover.velocity.x = launch.speed * boss.look();
    mover.from = delay + 1;
    mover.until = delay + (launch.life > 0 ? launch.life : threat.life);
  }
}

}  // namespace

void Mover::advance(Point hero, double floor) {
  const double rest = floor - shape.bottom - 1;
  switch (course) {
    case Course::Ballistic: velocity.y += gravity; break;
    case Course::Homing: {
      const double share = kHomingSpeed / std::max(1.0, distance(at, hero));
      velocity = {(hero.x - at.x) * share, (hero.y - at.y) * share};
      break;
    }
    case Course::CrusherChase:
      if (std::abs(hero.x - at.x) < kCrusherAim) course = Course::CrusherFall;
      velocity = {course == Course::CrusherFall ? 0 : kCrusherPursuit * (hero.x - at.x), 0};
      break;
    case Course::CrusherFall:
      velocity.y = std::min({velocity.y + kCrusherFall, kCrusherTopSpeed, rest - at.y});
      if (velocity.y > 0) break;
      course = Course::CrusherStall;
      wait = kCrusherStall;
      break;
    case Course::CrusherStall:
      if (--wait <= 0) course = Course::CrusherLift;
      break;
    case Course::CrusherLift:
      velocity.y = std::max(velocity.y - kCrusherLift, -kCrusherTopSpeed);
      if (at.y + velocity.y < floor - kCrusherAltitude) course = Course::CrusherChase;
      break;
  }
  at = {at.x + velocity.x, at.y + velocity.y};
  if (lands) at.y = std::min(at.y, rest);
}

std::vector<Mover> forecast_threats(const Game& game) {
  std::vector<Mover> threats;
  for (const Threat& threat : kThreats) {
    for (const Instance* instance : game.all(threat.type))
      threats.push_back(present_threat(game, threat, *instance));
  }
  for (const Instance* enemy : game.all(Type::Enemy_Parent)) {
    if (const auto* boss = enemy->as<Boss>()) add_coming_threats(game, *boss, threats);
  }
  return threats;
}

Mover coasting(const Instance& instance) {
  return {.shape = instance.box_at(0, 0),
          .at = instance.position(),
          .velocity = {instance.x - instance.previous().x, instance.y - instance.previous().y},
          .lands = true};
}

}  // namespace velthorn
