// The boss of act 2: two kinds of slam, and crushers that hunt the hero from the ceiling.

#include "world/bosses/boss.h"
#include "world/bosses/crusher.h"

namespace velthorn {
namespace {

constexpr Launch kSlam[] = {{.type = Type::Boss_Golum_Damage, .down = 66}};
// Shuriken is the type that Crusher is registered under. Negative is up, so it starts 130 above
// the launch point.
constexpr Launch kSummons[] = {{.type = Type::Shuriken, .down = -130}};

constexpr BossAttack kAttacks[] = {
    {State::Boss_Golum_attack_one_state, Sprite::spr_Boss_Golum_Attack_One, 0.3, 5, kSlam, -9},
    {State::Boss_Golum_attack_two_state, Sprite::spr_Boss_Golum_Attack_Two, 0.3, 5, kSlam, -11},
    {State::Boss_Golum_attack_three_state, Sprite::spr_Boss_Golum_Attack_Three, 0.6, 5, kSummons, -11},
};

constexpr BossKind kGolem{
    .hp = 4000,
    .spd = 2,
    .maxspd = 5,
    .frame_speed = 0.3,
    .engage_distance = 400,
    .attack_range = 90,
    .idle = {State::Boss_Golum_idle_state, Sprite::spr_Boss_Golum_Idle, 0.1},
    .chase = {State::Boss_Golum_chase_state, Sprite::spr_Boss_Golum_Walk, 0.2},
    .recovery = State::Boss_Golum_knockback_TD_state,
    .attacks = kAttacks,
    .corpse = Type::Boss_Golum_Dead,
    .achievement = Achievement::Act2Boss,
};

constexpr double kSlamSpeed = 0.5;

/// Dangerous for its whole animation; the rings' blasts only add to the shaking.
class Slam : public OneShot {
 public:
  Slam() : OneShot(kSlamSpeed) {}

  void create() override {
    // Over the golem, but not over the hero unless the golem is.
    if (const Instance* golem = world().find(Type::Boss_Golum)) depth = golem->depth;
    // The first shake comes from alarm(), one Step after the slam appears. Later ones come from
    // touch(), when it meets either watched type.
    set_alarm(0, 1);
    watch({Type::Freeze_Damage, Type::Force_Damage});
  }
  void alarm(int /*number*/) override { spawn(Type::Shake_Camera); }
  void touch(Instance& /*other*/, Type /*as*/) override { spawn(Type::Shake_Camera); }
};

constexpr double kCrusherHp = 200;
constexpr double kCrusherFrameSpeed = 0.6;
constexpr double kSpin = 35;
constexpr double kWakeDistance = 400;
constexpr double kHeadroom = 32;
/// It drops once the hero is this far inside its edge.
constexpr double kAimMargin = 16;
constexpr int kStallAlarm = 0;
constexpr int kScraps = 50;
constexpr double kScrapWidth = 24;

/// Runs within the room's frame of Block markers, and through everything else.
class Crusher : public Actor, public Health {
  void create() override {
    set_full_health(kCrusherHp);
    frame_speed = kCrusherFrameSpeed;
    state = State::Shuriken_idle_state;
  }

  // Without a hero only the chase still moves, coasting on the hspd it last had; the other states
  // wait for him to return. Spinning and the hp check go on either way, and the check comes last,
  // so a crusher whose hp has run out still finishes this Step's move before it shatters.
  void step() override {
    if (const auto* target = hero()) {
      run_state(*target);
    } else if (state == State::Shuriken_chase_state) {
      Shuriken_Move();
    }
    angle += kSpin;
    if (hp <= 0) shatter();
  }

  void run_state(const Instance& target) {
    switch (state) {
      case State::Shuriken_idle_state: return Shuriken_idle_state(target);
      case State::Shuriken_lift_state: return Shuriken_lift_state();
      case State::Shuriken_chase_state: return Shuriken_chase_state(target);
      case State::Shuriken_smash_state: return Shuriken_smash_state();
      // The stall has no case of its own, so any state not listed above is treated as a stall too.
      default: return Shuriken_stall_state();
    }
  }

  void Shuriken_idle_state(const Instance& target) {
    if (distance_to(target) <= kWakeDistance) state = State::Shuriken_lift_state;
  }

  void Shuriken_lift_state() {
    // Speed is tested before it is changed, so the lift can pass the limit once: from rest it goes
    // -1.5, -3 and so on to -15, then -16.5, and stays there.
    if (vspd >= -crusher::kTopSpeed) vspd -= crusher::kLift;
    Shuriken_Move();
    // It stops rising once a Block marker lies within 32 pixels above. Clearing vspd makes the
    // chase that follows start level.
    if (!meets(Type::Block, 0, -kHeadroom)) return;
    vspd = 0;
    state = State::Shuriken_chase_state;
  }

  void Shuriken_chase_state(const Instance& target) {
    // Half the box less the margin: a box 100 wide would drop once the hero's x is within 34 of
    // its own. A Block right beside it also triggers the drop, so it does not hang at the side of
    // the frame when the hero is out of reach.
    const bool overhead = std::abs(target.x - x) < box().width() / 2.0 - kAimMargin;
    if (overhead || meets(Type::Block, -1) || meets(Type::Block, 1)) {
      state = State::Shuriken_smash_state;
      FXDB(Sound::snd_jump);
      hspd = 0;
    } else {
      // The speed shrinks with the gap: 200 pixels away gives 10 a Step, 40 away gives 2. It is
      // set afresh each time, so nothing builds up.
      hspd = crusher::kPursuit * (target.x - x);
    }
    Shuriken_Move();
  }

  void Shuriken_smash_state() {
    // Landing is tested before moving, with a Block one pixel below. Until then the fall gains 2 a
    // Step, and from rest it reaches 16 in eight Steps.
    if (meets(Type::Block, 0, 1)) {
      state = State::Shuriken_stall_state;
      set_alarm(kStallAlarm, crusher::kStallSteps);
      return FXDB(Sound::snd_land);
    }
    if (vspd < crusher::kTopSpeed) vspd += crusher::kFall;
    Shuriken_Move();
  }

  void Shuriken_stall_state() {
    // Holding the first frame on every Step keeps the animation still until the alarm set on
    // landing has run out.
    frame = 0;
    if (alarm_left(kStallAlarm) == 0) state = State::Shuriken_lift_state;
  }

  void shatter() {
    const Box area = box();
    for (int i = 0; i < kScraps; ++i) {
      // Scraps start at least 24 pixels short of the right edge, which leaves room for their
      // width. The box is read once, before the crusher is destroyed.
      const double across = random().real(0, area.width() - kScrapWidth);
      spawn(Type::FireBubble, area.left + across, area.top + random().real(0, area.height()));
    }
    destroy();
  }
};

}  // namespace

void register_golem(Registry& registry) {
  registry.add<Boss>(Type::Boss_Golum, kGolem.idle.sprite, &kGolem);
  registry.add<Slam>(Type::Boss_Golum_Damage, Sprite::spr_Boss_Golum_Damage);
  registry.add<Crusher>(Type::Shuriken, Sprite::spr_Shuriken).at_depth(depth::kEffect);
}

}  // namespace velthorn
