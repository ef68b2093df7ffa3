#include "bot/boss_tactics.h"

#include <array>
#include <limits>
#include <utility>

#include "bot/boss_forecast.h"
#include "hero/moves.h"
#include "world/bosses/boss.h"

namespace velthorn::bot {
namespace {

constexpr Type kQuarries[] = {Type::Dark_Knight,   Type::Boss_Golum,          Type::Boss_Ice,
                              Type::Final_Boss,    Type::Dark_Knight_Dead,    Type::Boss_Golum_Dead,
                              Type::Boss_Ice_Dead, Type::Infinity_Stone_Lava, Type::Infinity_Stone_Metal};

/// A little more than the wizard's own, since both of them move.
constexpr double kWizardShieldRange = 93;

constexpr int kHorizon = 33;  ///< A whole jump, so that he finds the swing that reaches the floor.
constexpr int kNever = -1;
/// The frames on which a plan may jump, and change direction.
constexpr std::array<int, 2> kJumpTimes[] = {{kNever, kNever}, {0, kNever}, {3, kNever}, {8, kNever},
                                             {14, kNever},     {0, 8},      {0, 15}};
constexpr int kTurnTimes[] = {1, 3, 7, 14};

// What a plan gains and loses. Whatever comes later counts for less, being less sure.
constexpr double kFading = 0.93;
constexpr double kHitWorth = 1;
constexpr double kWoundCost = 200;
constexpr double kGrazeCost = 1;
constexpr int kGraze = 5;
constexpr double kShoveCost = 1;
constexpr double kProvokingCost = 0.5;
constexpr double kStrayCost = 0.001;  ///< For each pixel and frame away from the post.
constexpr double kJumpCost = 0.01;
constexpr double kAirJumpCost = 0.4;

/// From the quarry's edge: near the end of the sword's reach.
constexpr double kStandoff = 50;
/// With less room than this behind him, he changes sides.
constexpr double kElbowRoom = 70;
constexpr int kSight = 480;

struct Plan {
  int first = 0;
  int turn_at = 0;
  int then = 0;
  std::array<int, 2> jumps{};
  bool parries_only = false;
};

/// The hero after some frame of a plan.
struct Pose {
  Point at;
  double hspd = 0;
  double vspd = 0;
  int look = 1;
  bool air_jump = false;
};
using Path = std::array<Pose, kHorizon + 1>;

/// What all plans start from. The ground is taken to be level, with a wall at either end.
struct Situation {
  Pose start;
  Box body;
  Box sword;
  double floor = 0;
  double left = 0;  ///< The limits of the hero's origin.
  double right = 0;
  double top = 0;
  double bottom = 0;
  double post = 0;  ///< The x at which he would like to be.
  int since_swing = 0;
  Forecast quarry;
  int quarry_open_at = 0;
  double provoked_within = 0;
  bool quarry_shoves = false;
  bool quarry_can_shield = false;
  std::vector<Forecast> threats;
};

struct Verdict {
  double score = -std::numeric_limits<double>::infinity();
  Keys keys;
};

const Instance* find_quarry(const Game& game) {
  for (const Type type : kQuarries) {
    if (const Instance* quarry = game.find(type)) return quarry;
  }
  return nullptr;
}

/// How far the hero could go from `height` below where he is, in whole steps of (dx, dy).
int clearance(const Instance& hero, int height, int dx, int dy) {
  int steps = 0;
  while (steps < kSight && !hero.meets(Type::Solid, (steps + 1) * dx, height + (steps + 1) * dy)) ++steps;
  return steps;
}

double choose_post(const Game& game, const Situation& now) {
  const Instance* heart = game.find(Type::HP);
  if (heart && game.globals.PlayerHp < game.globals.PlayerMaxHp) return heart->x;
  // Crushers pile up unless each is worn down while it lies on the floor.
  const auto grounded = std::ranges::find_if(now.threats, [](const Forecast& threat) {
    return threat.course == Forecast::Course::CrusherFall || threat.course == Forecast::Course::CrusherStall;
  });
  const Forecast& mark = grounded == now.threats.end() ? now.quarry : *grounded;
  const double away = mark.shape.width() / 2.0 + kStandoff;
  const double on_left = mark.at.x - away;
  const double on_right = mark.at.x + away;
  if (now.start.at.x < mark.at.x) return on_left > now.left + kElbowRoom ? on_left : on_right;
  return on_right < now.right - kElbowRoom ? on_right : on_left;
}

Situation survey(const Game& game, const HeroBody& hero, const Instance& quarry) {
  const int drop = clearance(hero, 0, 0, 1);
  Situation now{.start = {hero.position(), hero.hspd, hero.vspd, hero.look()},
                .body = hero.box_at(0, 0),
                .sword = game.assets().sprite(Sprite::spr_player_attack_damage).mask,
                .floor = hero.box().bottom + drop + 1.0,
                .left = hero.x - clearance(hero, drop, -1, 0),
                .right = hero.x + clearance(hero, drop, 1, 0),
                .top = hero.y - clearance(hero, 0, 0, -1),
                .bottom = hero.y + drop,
                .quarry = coasting(quarry),
                .threats = forecast_threats(game)};
  now.post = choose_post(game, now);
  if (const auto* boss = quarry.as<Boss>()) {
    now.quarry_open_at = boss->alarm_left(Boss::kInvincibleAlarm);
    // The golem alone is outranged by the sword, and each attack that he is spared may be a crusher.
    if (boss->state == State::Boss_Golum_chase_state) {
      now.provoked_within = boss->kind().attack_range + kGraze;
    }
    now.quarry_shoves = boss->type() == Type::Final_Boss;
    now.quarry_can_shield = now.quarry_shoves && (!boss->attack() || boss->shielded());
  }
  return now;
}

bool airborne(const Situation& now, const Pose& pose) { return pose.at.y < now.bottom; }

Pose next_pose(const Situation& now, Pose pose, int move, bool jump) {
  if (airborne(now, pose)) {
    pose.vspd += 1;
    if (jump && std::exchange(pose.air_jump, false)) pose.vspd = -moves::jumpspeed;
  } else {
    pose.vspd = jump ? -moves::jumpspeed : 0;
    pose.air_jump = true;
  }
  const double grip = moves::acc;
  const double push = move != 0 ? move * grip : -std::clamp(pose.hspd, -grip, grip);
  pose.hspd = std::clamp<double>(pose.hspd + push, -moves::maxspd, moves::maxspd);
  if (pose.hspd != 0) pose.look = sign(pose.hspd);

  const Point wanted{pose.at.x + pose.hspd, pose.at.y + pose.vspd};
  pose.at = {std::clamp(wanted.x, now.left, now.right), std::clamp(wanted.y, now.top, now.bottom)};
  if (pose.at.x != wanted.x) pose.hspd = 0;
  if (pose.at.y != wanted.y) pose.vspd = 0;
  return pose;
}

/// Plays one plan through, swinging whenever a swing would land on something.
class Rehearsal {
 public:
  Rehearsal(const Situation& now, const Plan& plan)
      : now_(now),
        plan_(plan),
        quarry_(now.quarry),
        threats_(now.threats),
        last_swing_(-now.since_swing),
        open_at_(now.quarry_open_at) {
    path_[0] = now.start;
    verdict_ = {0, {.move = plan.first, .jump = plan.jumps[0] == 0}};
  }

  Verdict run() {
    for (int frame = 1; frame <= kHorizon; ++frame, weight_ *= kFading) {
      move_hero(frame);
      const Point hero = path_[frame].at;
      // Neither a chase nor a retreat goes on for long.
      if (frame <= moves::kAirAttackSteps) quarry_.advance(hero, now_.floor);
      for (Forecast& threat : threats_) {
        if (frame >= threat.from) threat.advance(hero, now_.floor);
      }
      // In this order, since a shot that has reached him is past parrying.
      suffer(frame);
      swing(frame);
    }
    return verdict_;
  }

 private:
  static bool present(const Forecast& forecast, int frame) {
    return frame >= forecast.from && frame <= forecast.until;
  }
  void gain(double amount) { verdict_.score += amount * weight_; }

  void move_hero(int frame) {
    const Pose& before = path_[frame - 1];
    const bool jump = frame - 1 == plan_.jumps[0] || frame - 1 == plan_.jumps[1];
    if (jump) gain(airborne(now_, before) ? -kAirJumpCost : -kJumpCost);
    path_[frame] = next_pose(now_, before, frame <= plan_.turn_at ? plan_.first : plan_.then, jump);
    gain(-kStrayCost * std::abs(path_[frame].at.x - now_.post));
  }

  /// The hitbox of `frame` appears before the hero moves, and was asked for moves::kAirAttackHitSteps frames
  /// earlier.
  void swing(int frame) {
    const int asked = frame - 1 - moves::kAirAttackHitSteps;
    const bool free =
        asked >= 0 && asked >= last_swing_ + moves::kAirAttackSteps && airborne(now_, path_[asked]);
    if (!free && asked != last_swing_) return;

    const Pose& pose = path_[frame - 1];
    const Box blade =
        now_.sword.moved(pixel(pose.at.x) - (pose.look < 0 ? now_.sword.width() : 0), pixel(pose.at.y));
    bool useful = false;
    for (Forecast& threat : threats_) {
      if (!present(threat, frame) || !blade.overlaps(threat.box())) continue;
      if (threat.parried) threat.until = 0;
      gain(threat.worth);
      useful = useful || threat.parried || threat.worth > 0;
    }
    const bool warded = now_.quarry_can_shield && distance(path_[frame].at, quarry_.at) < kWizardShieldRange;
    if (!plan_.parries_only && !warded && frame >= open_at_ && blade.overlaps(quarry_.box())) {
      gain(kHitWorth);
      open_at_ = frame + BossBody::kInvincibleSteps;
      useful = true;
    }
    if (!useful) return;
    last_swing_ = asked;
    if (asked == 0) verdict_.keys.attack = true;
  }

  void suffer(int frame) {
    const Box body = now_.body.moved(pixel(path_[frame].at.x), pixel(path_[frame].at.y));
    if (std::abs(path_[frame].at.x - quarry_.at.x) < now_.provoked_within) gain(-kProvokingCost);
    if (now_.quarry_shoves && body.grown(kGraze).overlaps(quarry_.box())) gain(-kShoveCost);
    for (Forecast& threat : threats_) {
      if (!present(threat, frame) || !body.grown(kGraze).overlaps(threat.box())) continue;
      gain(-kGrazeCost);
      if (!body.overlaps(threat.box())) continue;
      gain(-kWoundCost);
      threat.until = 0;
    }
  }

  const Situation& now_;
  Plan plan_;
  Forecast quarry_;
  std::vector<Forecast> threats_;
  Path path_;
  int last_swing_;
  int open_at_;
  double weight_ = 1;
  Verdict verdict_;
};

Verdict best_plan(const Situation& now) {
  const bool may_parry = std::ranges::any_of(now.threats, &Forecast::parried);
  Verdict best;
  const auto consider = [&](Plan plan) {
    for (const auto& jumps : kJumpTimes) {
      plan.jumps = jumps;
      if (const Verdict verdict = Rehearsal(now, plan).run(); verdict.score > best.score) best = verdict;
    }
  };
  for (const int first : {0, -1, 1}) {
    for (const int then : {0, -1, 1}) {
      for (const int turn_at : kTurnTimes) {
        consider({first, turn_at, then});
        if (may_parry) consider({first, turn_at, then, {}, true});
        if (first == then) break;
      }
    }
  }
  return best;
}

}  // namespace

bool BossTactics::has_work(const Game& game) { return find_quarry(game) != nullptr; }

Keys BossTactics::decide(const Game& game) {
  ++since_swing_;
  const auto* hero = static_cast<const HeroBody*>(game.find(Type::Player));
  const Instance* quarry = find_quarry(game);
  if (!hero || !quarry || hero->state != State::move_state) return {};

  const bool grounded = hero->on_ground();
  air_jump_ = air_jump_ || grounded;
  Situation now = survey(game, *hero, *quarry);
  now.start.air_jump = air_jump_;
  now.since_swing = since_swing_;

  const Keys keys = best_plan(now).keys;
  if (keys.jump && !grounded) air_jump_ = false;
  if (keys.attack) since_swing_ = 0;
  return keys;
}

}  // namespace velthorn::bot
