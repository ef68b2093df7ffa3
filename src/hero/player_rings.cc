// The four magic rings, their pools, and ultimate mode.

#include "hero/player.h"
#include "hero/rings.h"

namespace velthorn {
namespace {

/// A ring's move with the legendary sword, and in ultimate mode.
struct Move {
  Sprite sprite;
  double speed;
  double release_frame;
};
struct Moves {
  Move legendary;
  Move ultimate;

  // The moves ask this anew on every step, so a change of mode in mid-move also changes sprite,
  // speed and release frame.
  const Move& of(const Globals& globals) const { return globals.ultimate() ? ultimate : legendary; }
};

constexpr Moves kDash{{Sprite::spr_player_Dash, 0.4, 7}, {Sprite::spr_player_Ultimate_Velthorn_Dash, 0.4, 7}};
constexpr Moves kForce{{Sprite::spr_player_force_attack, 0.4, 3},
                       {Sprite::spr_player_Ultimate_Velthorn_Force, 1, 11}};
constexpr Moves kIce{{Sprite::spr_player_ice_attack, 0.3, 3},
                     {Sprite::spr_player_Ultimate_Velthorn_Fireball, 1, 8}};

// Multiples of moves::maxspd: 5.25 until the release frame, 2.25 from then on.
constexpr double kDashBoost = 5.25;
constexpr double kDashRunOut = 2.25;
constexpr int kDashDrain = 5;
constexpr int kForceDepth = 1;
constexpr Point kIceStart{15, -10};  ///< From his left edge, whichever way he faces.
constexpr double kIceSpeed = 20;

}  // namespace

// Without the sword it returns early and leaves tier and flags as they were. Ultimate mode needs
// the combined stones and at least 1 in PowerStone.
void Player::update_sword_tier() {
  Globals& g = globals();
  const double velthorn = ini().read(saved::kVelthorn);
  if (velthorn != saved::kVelthornOwned && velthorn != saved::kVelthornCombined) return;
  g.SwordTripleAttack = true;
  InfinityStone = velthorn == saved::kVelthornCombined && g.PowerStone >= 1;
  g.SwordUpgrade = InfinityStone ? tier::kUltimate : tier::kLegendary;
  // The counter stands last in the condition, so it advances only while the combined stone is
  // spent. The tier was already chosen above, so a refill raises it on the next call.
  if (velthorn == saved::kVelthornCombined && !InfinityStone && ++refresh > kPowerStoneRefillSteps) {
    g.PowerStone = g.MaxPowerStone;
    refresh = 0;
  }
}

// Does nothing outside ultimate mode, so the moves call it without checking. A dash pays when it
// starts; fireball, force and ice pay on release.
void Player::pay_for_ultimate() {
  if (globals().ultimate()) globals().PowerStone -= kUltimateCost;
}

// Fills a pool in one go after a wait. With rule.steps at 10, ten calls only count and the
// eleventh fills it. The counter doesn't advance while the pool is at or above rule.below. All
// three pools share recharger, which works because choose_ring_by_key() refuses to switch while
// another ring's pool is spent.
void Player::refill(int& pool, Refill rule) {
  if (pool >= rule.below || ++recharger <= rule.steps) return;
  pool = rule.capacity;
  recharger = 0;
}

// Called as a shield, dash, force or ice move begins, so that afterwards only the pool drained by
// that move is low.
void Player::fill_pools() {
  stamina = Maxstamina;
  energy = Maxenergy;
  energyforce = Maxforce;
}

void Player::use_ring() {
  const Ring ring = chosen_ring(game());
  if (ring == Ring::None || ring == Ring::Shield) use_shield();
  if (globals().wields_velthorn()) {
    if (ring == Ring::Dash) use_dash();
    if (ring == Ring::Force) use_force();
    if (ring == Ring::Ice) use_ice();
  }
  if (ring != Ring::Force) return;
  // Keeps the blasts on the hero while the force ring is chosen.
  for (Instance* blast : world().all(Type::Force_Damage)) blast->move_to(position());
}

void Player::use_shield() {
  // That shield is the ice ring's. Draining for it would leave the pool neither full nor low enough to
  // refill.
  if (winding_up_ice()) return;
  // Needs a full pool, so a shield that has run down can't be raised again before the refill.
  // Raising it costs nothing; after that each call takes 1, and the shield falls when the count
  // passes below 0. From 100, without a refill, that is the 101st draining call.
  if (ability && stamina == Maxstamina) {
    fill_pools();
    Shields = true;
  } else if (Shields && --stamina < 0) {
    Shields = false;
  }
  if (hspd == 0) refill(stamina, kStaminaRefill);
}

void Player::use_dash() {
  if (ability && energy == Maxenergy) {
    interrupt_with(State::dash_state);
    fill_pools();
    // dash_state() finds its release point by frame, so the count has to start from 0.
    frame = 0;
    globals().Dash = true;
    FXDB(Sound::snd_swing);
    pay_for_ultimate();
  }
  refill(energy, kEnergyRefill);
}

void Player::use_force() {
  // forceCast blocks a second start during the wind-up, when the pool is still full:
  // force_attack_state() empties it only on release.
  if (abilityForce && !forceCast && energyforce == Maxforce && on_ground()) {
    interrupt_with(State::force_attack_state);
    fill_pools();
    frame = 0;
    forceCast = true;
  }
  refill(energyforce, kForceRefill);
}

// Ice has no pool of its own. The test on the sprite keeps a held key from restarting the move,
// and the shield raised here covers the wind-up until ice_attack_state() drops it.
void Player::use_ice() {
  if (!abilityIce || !on_ground() || sprite == kIce.of(globals()).sprite) return;
  interrupt_with(State::ice_attack_state);
  fill_pools();
  frame = 0;
  Shields = true;
}

void Player::choose_ring_by_key() {
  if (!globals().wields_velthorn()) return;
  // No ring can be chosen while the pool of another is spent.
  const Globals& g = globals();
  const bool shield_rested = stamina == Maxstamina;
  const bool dash_rested = energy == Maxenergy;
  const bool force_rested = energyforce == Maxforce;
  // A ring's own pool isn't tested, so it can be chosen again while it recharges. Ice has none and
  // waits for all three. With several keys down, the last match wins.
  if (MagicRingShield && dash_rested && force_rested) choose_ring(game(), Ring::Shield);
  if (MagicRingDash && g.MRDash && shield_rested && force_rested) choose_ring(game(), Ring::Dash);
  if (MagicRingForce && g.MRForce && shield_rested && dash_rested) choose_ring(game(), Ring::Force);
  if (MagicRingIce && g.MRIce && shield_rested && dash_rested && force_rested) choose_ring(game(), Ring::Ice);
}

void Player::dash_state() {
  const Move& dash = kDash.of(globals());
  show(dash.sprite, dash.speed);
  energy -= kDashDrain;
  // At 0.4 frames a step, frame 7 comes after about 18 steps. Dash is cleared there, while the
  // slower run-out goes on.
  const bool running_out = frame_reached(dash.release_frame);
  if (running_out) globals().Dash = false;
  hspd = look() * moves::maxspd * (running_out ? kDashRunOut : kDashBoost);
  move_slope();
  apply_gravity();
}

void Player::force_attack_state() {
  const Move& force = kForce.of(globals());
  hspd = 0;
  // Stays in force until move_state() sets the hero's usual depth again.
  depth = kForceDepth;
  show(force.sprite, force.speed);
  // forceAttack limits the move to one blast, because the frame test can hold on later steps too.
  if (!forceAttack && frame_reached(force.release_frame)) {
    FXDB(Sound::snd_swing);
    energyforce -= Maxforce;
    spawn(Type::Force_Damage);
    forceAttack = true;
    forceCast = false;
    pay_for_ultimate();
  }
  move();
  apply_gravity();
}

void Player::ice_attack_state() {
  const Move& ice = kIce.of(globals());
  hspd = 0;
  show(ice.sprite, ice.speed);
  // Legendary ice releases at frame 3 at 0.3 a step, about 10 steps in; ultimate at frame 8 at 1 a
  // step, about 8.
  if (strikes_at(ice.release_frame)) {
    FXDB(Sound::snd_swing);
    spawn_facing(Type::Ice_Damage, box().left + kIceStart.x, y + kIceStart.y).vx = kIceSpeed * look();
    Shields = false;
    pay_for_ultimate();
  }
  move();
  apply_gravity();
}

}  // namespace velthorn
