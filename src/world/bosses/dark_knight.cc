// The boss of act 1: a long, low sweep of the sword, or a fireball along the floor.

#include "world/bosses/boss.h"

namespace velthorn {
namespace {

constexpr Launch kSweep[] = {{.type = Type::Dark_Knight_Damage}};
constexpr Launch kFireball[] = {{.type = Type::Fireball_Dark_Knight, .down = 3, .speed = 8}};

constexpr BossAttack kAttacks[] = {
    {State::Dark_Knight_attack_state, Sprite::spr_Dark_Knight_attack, 0.7, 15, kSweep},
    {State::Dark_Knight_fireball_attack_state, Sprite::spr_Dark_Knight_Fireball_attack, 0.5, 13, kFireball},
};

constexpr BossKind kDarkKnight{
    .hp = 3000,
    .spd = 3,
    .maxspd = 5,
    .frame_speed = 0.1,
    .engage_distance = 200,
    .attack_range = 190,
    .idle = {State::Dark_Knight_idle_state, Sprite::spr_Dark_Knight_idle, 0.1},
    .chase = {State::Dark_Knight_chase_state, Sprite::spr_Dark_Knight_walk, 0.6},
    .recovery = State::Dark_Knight_knockback_TD_state,
    .attacks = kAttacks,
    .corpse = Type::Dark_Knight_Dead,
    .achievement = Achievement::Act1Boss,
};

// Both values go to the Shockwave registered below, a life of 1 and no speed, while kFlameSpeed
// serves the fireball and its blast.
constexpr int kSweepLife = 1;
constexpr double kFlameSpeed = 0.8;

// Whichever of its four watched types it meets, it shakes the camera and turns into
// Exp_fireball_DK, which KnightExplosion handles. Leaving the room destroys it without the shake
// or the blast.
class KnightFireball : public Object {
  void create() override {
    frame_speed = kFlameSpeed;
    watch({Type::Solid, Type::Force_Damage, Type::Fireball, Type::Damage});
  }
  void touch(Instance& /*other*/, Type /*as*/) override {
    spawn(Type::Shake_Camera);
    turn_into(Type::Exp_fireball_DK);
  }
  void outside_room() override { destroy(); }
};

class KnightExplosion : public OneShot {
 public:
  KnightExplosion() : OneShot(kFlameSpeed) {}

  void create() override {
    set_speed(0);
    // If another fireball is still in the room, the blast takes its facing from that shot's
    // scale_x and plays at 1 instead of the 0.8 given to OneShot. With none, both stay as they
    // were.
    if (const Instance* second_shot = world().find(Type::Fireball_Dark_Knight)) {
      face(second_shot->scale_x);
      frame_speed = 1;
    }
  }
};

}  // namespace

void register_dark_knight(Registry& registry) {
  // Boss receives the address of kDarkKnight. The constant has static storage, so the pointer
  // holds for as long as the program runs.
  registry.add<Boss>(Type::Dark_Knight, kDarkKnight.idle.sprite, &kDarkKnight);
  registry.add<Shockwave>(Type::Dark_Knight_Damage, Sprite::spr_Dark_Knight_damage, kSweepLife, 0.0);
  registry.add<KnightFireball>(Type::Fireball_Dark_Knight, Sprite::spr_Dark_knight_Fireball)
      .at_depth(depth::kEffect);
  registry.add<KnightExplosion>(Type::Exp_fireball_DK, Sprite::spr_Exp_fireball_DK).at_depth(depth::kEffect);
}

}  // namespace velthorn
