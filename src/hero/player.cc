/*
 * Runs the hero from creation to defeat and picks the state method that acts in a Step. The order
 * in step matters: keys are read first, the current state uses them, and then defeat, hearts,
 * sword and ring are dealt with. States are left through interrupt_with, which clears the flags
 * they had set, while alarms end the timed effects. Values of the run live in globals, and
 * room_start brings in what the save holds.
 */
#include "hero/player.h"

#include "common/defeat_buttons.h"
#include "common/ways_out.h"
#include "hero/hud.h"
#include "hero/rings.h"

namespace velthorn {
namespace {

constexpr int kStartingVitals = 3;
constexpr int kFullPowerStone = 100;

}  // namespace

void Player::create() {
  state = State::move_state;
  Globals& g = globals();
  g.PlayerHp = g.PlayerMaxHp = g.PlayerMana = g.PlayerMaxMana = kStartingVitals;
  g.next = 1;
  g.Playerknockback = g.Dash = false;
  g.currentMacicRing = Ring::None;
  // Has to come before room_start, which sets the flags of owned rings but clears none.
  for (const RingInfo& ring : kRings) g.*ring.flag = false;
  g.PowerStone = g.MaxPowerStone = kFullPowerStone;
  choose_sprites();
  get_input();
  watch_contacts();
}

void Player::room_start() {
  world().deactivate(Type::Player_take_sword);
  Globals& g = globals();
  for (const RingInfo& ring : kRings) {
    if (ini().is_set(ring.owned)) g.*ring.flag = true;
  }
  if (ini().is_set(saved::kLavaStone)) g.InfinityStoneLava = 1;
  if (ini().is_set(saved::kMetalStone)) g.InfinityStoneMetal = 1;
  if (ini().is_set(saved::kIceStone)) g.InfinityStoneIce = 1;
  g.currentGold = ini().read_int(saved::kGold);
  game().load_equipment();
  choose_sprites();
}

void Player::get_input() {
  globals().right = held(Key::Right);
  globals().left = held(Key::Left);
  up = pressed(Key::Jump);
  down = pressed(Key::Down);
  attack = pressed(Key::Attack);
  fireball = pressed(Key::Fireball);
  ability = abilityForce = abilityIce = pressed(Key::Ability);
  MagicRingShield = pressed(Key::RingShield);
  MagicRingDash = pressed(Key::RingDash);
  MagicRingForce = pressed(Key::RingForce);
  MagicRingIce = pressed(Key::RingIce);

  Input& input = world().input();
  // Asked again in each Step, since a video may become ready while he is playing.
  if (game().services.ads.video_ready()) input.add_touch_key(Key::ContinueByVideo, defeat_buttons::kVideo);
  input.add_touch_key(Key::ContinueForGold, defeat_buttons::kGold);
  input.add_touch_key(Key::DefeatRestart, defeat_buttons::kRestart);
}

void Player::step() {
  get_input();
  run_state();
  if (globals().PlayerHp <= 0) fall_defeated();
  cap_hearts();
  update_sword_tier();
  use_ring();
  choose_ring_by_key();
  // It sleeps until the defeat screen of a boss room wakes it.
  world().deactivate(Type::Game_Restart_after_Player_Lose);
}

void Player::cap_hearts() {
  Globals& g = globals();
  const int extra_hearts = ini().read_int(saved::kArmor);
  // A saved value of 2, if within the range, puts the limit at 3 + 2 = 5, and from 5 hearts up the
  // count becomes PlayerMaxHp.
  if (in_run(extra_hearts, 0, saved::kArmorComplete) && g.PlayerHp >= kStartingVitals + extra_hearts) {
    g.PlayerHp = g.PlayerMaxHp;
  }
}

void Player::run_state() {
  switch (state) {
    case State::attack_state_one: return attack_state_one();
    case State::attack_state_two: return attack_state_two();
    case State::attack_state_three: return attack_state_three();
    case State::dash_state: return dash_state();
    case State::force_attack_state: return force_attack_state();
    case State::ice_attack_state: return ice_attack_state();
    case State::Player_knockback_TD_state: return Player_knockback_TD_state();
    default: return move_state();
  }
}

void Player::interrupt_with(State next) {
  switch (state) {
    case State::attack_state_one:
    case State::attack_state_two:
    case State::attack_state_three: attacked = false; break;
    case State::dash_state:
      // A dash cut off with 60 energy left drops to 19, just below the refill level of 20; with 10
      // left it stays at 10.
      globals().Dash = false;
      // A half-spent pool would allow no dash, and never refill either.
      energy = std::min(energy, kEnergyRefill.below - 1);
      break;
    case State::force_attack_state: forceCast = forceAttack = false; break;
    case State::ice_attack_state:
      // Must come before attacked is cleared and before state changes. winding_up_ice reads both,
      // and with attacked already false it would hold after the wind-up too.
      if (winding_up_ice()) Shields = false;
      attacked = false;
      break;
    case State::Player_knockback_TD_state: globals().Playerknockback = false; break;
    default: break;
  }
  state = next;
}

void Player::alarm(int number) {
  switch (number) {
    case kAirAttackEnd:
      attacked = false;
      attacking = true;
      return choose_sprites();
    case kAirAttackHit: return hit_from_the_air();
    case kCastEnd:
      cast = false;
      attacking = true;
      return choose_sprites();
    case kCastLaunch: return launch_fireball();
    case kInvincibleEnd: invincible = false; return;
    default: return blink(*this, kBlink, invincible);
  }
}

void Player::animation_end() {
  // Neither state ends with its animation. Returning here also keeps attacked during an air
  // attack, where kAirAttackEnd clears it.
  if (state == State::move_state || state == State::Player_knockback_TD_state) return;
  interrupt_with(State::move_state);
  attacked = forceAttack = false;
}

void Player::fall_defeated() {
  // Player_lose is spawned once, since a hero put to sleep runs no further Steps. While he is
  // still in the air, step calls this method again and just the lines below take effect.
  if (on_ground()) {
    spawn(Type::Player_lose);
    set_active(false);
  }
  world().audio().stop(Sound::snd_boss_music);
  game().freeze_play();
  world().deactivate(Type::Backspace);
}

// Leaving the room bypasses fall_defeated: controls, act trackers and music are ended here, and
// the restart loader chosen for the current room is spawned.
void Player::outside_room() {
  destroy();
  world().destroy_all(Type::Control);
  world().destroy_all(Type::Backspace);
  for (const Act& act : acts()) world().destroy_all(act.tracker);
  game().stop_act_music();
  world().audio().stop(Sound::snd_boss_music);
  spawn_in_view(restart_loader(room()));
}

void Player::draw(Canvas& canvas) {
  draw_self(canvas);
  const Ring ring = chosen_ring(game());
  // Shields can also be up during the ice wind-up; with a ring other than Shield chosen, the
  // picture is not drawn.
  if (Shields && (ring == Ring::None || ring == Ring::Shield)) {
    canvas.sprite(Sprite::spr_Force_Damage, 0, x, y);
  }
}

void Player::draw_gui(Canvas& canvas) { draw_hud(canvas, *this); }

}  // namespace velthorn
