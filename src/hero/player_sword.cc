// The strike, the legendary sword's combo, and the air attack.

#include "hero/player.h"

namespace velthorn {
namespace {

constexpr double kPlainHitFrame = 3;

// Frames count from the start of the strike's own sprite, since start_attack() and chain_to()
// reset frame to 0.
struct ComboStrike {
  double speed;
  double hit_frame;
  Sprite hitbox;
  double hitbox_frames;  ///< How many frames of the swing the hitbox lasts.
};
constexpr ComboStrike kFirst{0.4, 0, Sprite::Damage_Velthorn_Attack_1, 2};
constexpr ComboStrike kSecond{0.4, 1, Sprite::Damage_Velthorn_Attack_2, 4};
constexpr ComboStrike kThird{0.3, 2, Sprite::Damage_Velthorn_Attack_3, 3};

/// The rounded frames of the first strike in which a press chains the second.
constexpr Range kFirstChainWindow{2, 3};
// Unlike the first window this has no upper end: a press from this frame on chains the third
// strike.
constexpr double kSecondChainFrame = 3;

}  // namespace

// In the air, attacking is a permit that one attack uses up, and the state stays as it is so that
// he keeps moving. On the ground he stops and changes state, unless he is jumping on this step. In
// the remaining cases it returns before the frame is reset or the sound played.
void Player::start_attack(bool in_air) {
  if (in_air && attacking) {
    attacking = false;
    attacked = true;
    set_alarm(kAirAttackHit, moves::kAirAttackHitSteps);
    set_alarm(kAirAttackEnd, moves::kAirAttackSteps);
  } else if (!in_air && !up) {
    hspd = 0;
    state = State::attack_state_one;
  } else {
    return;
  }
  frame = 0;
  FXDB(Sound::snd_swing);
}

void Player::hit_from_the_air() {
  spawn_facing(Type::Damage, x, y);
  if (globals().SwordUpgrade == tier::kLegendary) spawn_facing(Type::Damage_Velthorn, x, y);
}

void Player::attack_state_one() {
  const HeroLook& look = hero_look(globals());
  show(look.strike, look.strike_speed);
  if (globals().SwordTripleAttack && globals().wields_velthorn()) {
    if (strikes_at(kFirst.hit_frame)) swing_combo(kFirst.hitbox, kFirst.hitbox_frames);
    // The frame is rounded first: a press at 1.6 counts as frame 2 and chains, one at 1.2 counts
    // as 1 and is ignored.
    if (attack && in_run(pixel(frame + kEpsilon), kFirstChainWindow.low, kFirstChainWindow.high)) {
      chain_to(State::attack_state_two, Sprite::spr_player_Velthorn_Attack_2,
               Sprite::spr_player_Ultimate_Velthorn_Attack_2);
    }
  } else if (strikes_at(kPlainHitFrame)) {
    spawn_facing(Type::Damage, x, y);
  }
  move();
}

void Player::attack_state_two() {
  // chain_to() sets only the sprite, so the speed is set here, and before swing_combo(), which
  // divides by it.
  frame_speed = kSecond.speed;
  if (strikes_at(kSecond.hit_frame)) {
    FXDB(Sound::snd_swing);
    swing_combo(kSecond.hitbox, kSecond.hitbox_frames);
  }
  if (attack && frame_reached(kSecondChainFrame)) {
    chain_to(State::attack_state_three, Sprite::spr_player_Velthorn_Attack_3,
             Sprite::spr_player_Ultimate_Velthorn_Attack_3);
  }
  move();
}

void Player::attack_state_three() {
  frame_speed = kThird.speed;
  if (strikes_at(kThird.hit_frame)) {
    FXDB(Sound::snd_swing);
    swing_combo(kThird.hitbox, kThird.hitbox_frames);
  }
  move();
}

void Player::swing_combo(Sprite hitbox, double life_in_frames) {
  Instance& blade = spawn_facing(Type::Damage_Velthorn, x, y);
  blade.sprite = hitbox;
  blade.set_alarm(0, life_in_frames / frame_speed);
}

// The sprite is picked once, at the chain, and the second and third strikes leave it alone, so a
// change of mode shows only from the next strike.
void Player::chain_to(State next, Sprite legendary, Sprite ultimate) {
  sprite = globals().ultimate() ? ultimate : legendary;
  frame = 0;
  interrupt_with(next);
}

}  // namespace velthorn
