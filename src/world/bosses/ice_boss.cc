// The boss of act 3: a maul and a burst of frost for a hero close by, a lance and a hail of icicles for one
// farther off.

#include "world/bosses/boss.h"

namespace velthorn {
namespace {

constexpr int kAttackDepth = -9;  ///< Just behind the hero, whom its spikes must not hide.

constexpr Launch kMaul[] = {{.type = Type::Boss_Ice_Attack_Damage, .life = 5}};
constexpr Launch kLance[] = {{.type = Type::Ice_Attack_damage, .down = -17, .speed = 25}};
constexpr Launch kBurst[] = {{.type = Type::Boss_Ice_Attack_Shields}};
constexpr Launch kSweepSpikes[] = {{.type = Type::Boss_Ice_Attack_Damage, .life = 20}};

// Kept apart from the table because IceBoss also reads it directly: its state opens the sweep, and
// sweep_state takes the sprite and speed from it.
constexpr BossAttack kSweep{
    State::Boss_Ice_Attack_3_state, Sprite::spr_Boss_Ice_Attack_3, 0.1, 2, kSweepSpikes, kAttackDepth};
constexpr BossAttack kAttacks[] = {
    {State::Boss_Ice_Attack_1_state, Sprite::spr_Boss_Ice_Attack_1, 0.4, 5, kMaul, kAttackDepth},
    {State::Boss_Ice_Attack_2_state, Sprite::spr_Boss_Ice_Attack_2, 0.4, 5, kLance, kAttackDepth},
    kSweep,
    {State::Boss_Ice_Attack_4_state, Sprite::spr_Boss_Ice_Attack_4, 0.2, 3, kBurst, kAttackDepth},
};

constexpr BossKind kIceBoss{
    .hp = 5000,
    .spd = 1,
    .maxspd = 5,
    .frame_speed = 0.3,
    .engage_distance = 400,
    .attack_range = 190,
    .idle = {State::Boss_Ice_idle_state, Sprite::spr_Boss_Ice_Idle, 0.1},
    .chase = {State::Boss_Ice_chase_state, Sprite::spr_Boss_Ice_Walk, 0.2},
    .recovery = State::Boss_Ice_knockback_TD_state,
    .attacks = kAttacks,
    .corpse = Type::Boss_Ice_Dead,
    .achievement = Achievement::Act3Boss,
};

constexpr double kCloseRange = 120;

/// The sweep crosses the room from left to right whichever way the boss faces, one state for each pair.
struct SweepStep {
  // The animation frame on which this pair drops, and past which the next state takes over.
  double frame;
  // Offsets from the boss's own position, negative being left and up. They are not mirrored with
  // his facing.
  Point icicles[2];
};
constexpr SweepStep kSweepSteps[] = {
    {2, {{-500, -150}, {-450, -250}}}, {4, {{-400, -260}, {-350, -160}}}, {5, {{-300, -180}, {-250, -250}}},
    {6, {{-200, -160}, {-150, -250}}}, {7, {{150, -288}, {200, -180}}},   {8, {{250, -244}, {300, -200}}},
    {9, {{350, -280}, {400, -180}}},   {10, {{450, -250}, {500, -180}}},
};
// The states from Boss_Ice_Attack_3_state to this one must be consecutive in State and as many as
// the rows of kSweepSteps, since the distance from the first state is the index into that table.
constexpr State kLastSweepState = State::Boss_Ice_Attack_3_Combo7_state;

class IceBoss : public Boss {
 public:
  IceBoss() : Boss(&kIceBoss) {}

 private:
  // At 100 it picks the maul or the burst, at 150 the sweep or the lance. A range that is nearly
  // 120 yields no attack at all.
  std::optional<State> pick_attack(double range) override {
    if (nearly(range, kCloseRange)) return std::nullopt;
    return range < kCloseRange
               ? random().choose({State::Boss_Ice_Attack_1_state, State::Boss_Ice_Attack_4_state})
               : random().choose({kSweep.state, State::Boss_Ice_Attack_2_state});
  }

  void run_state() override {
    // The sweep's states have to be caught before the base class sees them, as the first is also
    // in the attack table and the later ones are known only here.
    if (in_run(state, kSweep.state, kLastSweepState)) return sweep_state();
    Boss::run_state();
  }

  void sweep_state() {
    const bool first = state == kSweep.state;
    // Only the first state sets the sprite and depth. The later ones carry on with the same
    // animation, whose running frame is what times the rows.
    if (first) {
      show(kSweep.sprite, kSweep.speed);
      depth = kAttackDepth;
    }
    // The third state, for example, is two past the first and so reads the row for frame 5.
    const SweepStep& now = kSweepSteps[static_cast<int>(state) - static_cast<int>(kSweep.state)];
    if (frame_equals(now.frame) && strikes_at(now.frame)) {
      FXDB(Sound::snd_swing);
      for (const Point offset : now.icicles) spawn(Type::Ice_Fall, x + offset.x, y + offset.y);
      launch(kSweepSpikes[0]);
    }
    // The first state compares the rounded frame, so it lasts longer: 2.4 rounds to 2 and stays,
    // 2.5 rounds to 3 and moves on. The others leave as soon as the frame is past their own by
    // kEpsilon.
    const bool past_its_frame = (first ? std::round(frame) : frame) >= now.frame + kEpsilon;
    if (!past_its_frame) return;
    // Cleared at each change of state so that the next row can strike in its turn. The last state
    // has no successor and is not left from here.
    attacked = false;
    if (state != kLastSweepState) state = nth_after(state, 1);
  }
};

constexpr double kSpikesSpeed = 0.2;
constexpr int kBurstLife = 15;
constexpr double kBurstSpeed = 0.35;
constexpr double kLanceGravity = 1;
constexpr double kIcicleGravity = 0.75;
constexpr Burst kIcicleShards{Type::SapphireChunk, {10, 25}, {-14, 5}, {-5, 14}};

// It sets no alarm itself, so how long the spikes stand depends on whoever creates them.
class Spikes : public Object {
  void create() override { frame_speed = kSpikesSpeed; }
  void alarm(int /*number*/) override { destroy(); }
};

/// Falls through the ground. The wizard drops these too.
class Icicle : public Object {
 public:
  void create() override {
    gravity = kIcicleGravity;
    watch({Type::Freeze_Damage, Type::Force_Damage, Type::Damage});
  }
  void touch(Instance& /*other*/, Type /*as*/) override { destroy(); }
  void outside_room() override { destroy(); }
  // Shards are thrown here and not in touch(), so an icicle that leaves the room goes through the
  // same ending as one that is hit.
  void destroyed() override { scatter(kIcicleShards); }
};

/// An icicle that is thrown, and that the ground stops.
class Lance : public Icicle {
  // The base has to run first: it sets its own gravity of 0.75, which the 1 then replaces, and its
  // watched types still apply alongside Solid.
  void create() override {
    Icicle::create();
    gravity = kLanceGravity;
    watch(Type::Solid);
  }
  void step() override { point_along_flight(*this); }
  void touch(Instance& /*other*/, Type /*as*/) override {
    spawn(Type::Shake_Camera);
    destroy();
  }
};

}  // namespace

void register_ice_boss(Registry& registry) {
  registry.add<IceBoss>(Type::Boss_Ice, kIceBoss.idle.sprite);
  registry.add<Spikes>(Type::Boss_Ice_Attack_Damage, Sprite::spr_Boss_Ice_Attack_Damage)
      .at_depth(kAttackDepth);
  registry
      .add<Shockwave>(Type::Boss_Ice_Attack_Shields, Sprite::spr_Boss_Ice_Attack_Shields, kBurstLife,
                      kBurstSpeed)
      .at_depth(depth::kEffect);
  registry.add<Lance>(Type::Ice_Attack_damage, Sprite::spr_Ice_Attack_damage).at_depth(depth::kEffect);
  registry.add<Icicle>(Type::Ice_Fall, Sprite::spr_Ice_Fall).at_depth(depth::kEffect);
}

}  // namespace velthorn
