// Running, jumping and casting.

#include "hero/player.h"

namespace velthorn {
namespace {

/// Within this height above a lift he counts as riding it, not as falling.
constexpr double kRidingHeight = 28;

// Frame speed of the jump and fall sprites, and of idle and walk while an air attack or a cast
// replaces them with its pose.
constexpr double kPoseAnimation = 0.6;

struct Gait {
  double idle;
  double walk;
};
constexpr Gait kGait{0.15, 0.5};
constexpr Gait kUltimateGait{0.5, 1.5};

// Where the puffs appear: above his soles, and for a landing below his origin.
constexpr double kAirJumpPuff = 6;
constexpr double kJumpPuff = 12;
constexpr double kWaterJumpPuff = 42;
constexpr double kWaterLandingPuff = 34;
constexpr double kLandingPuff = 34;

// Both step counts run from start_cast(), so launch_steps has to stay below end_steps for the
// spell to leave within the pose.
struct Spell {
  int launch_steps;
  int end_steps;
  Point start;  ///< From his front edge and his origin's height.
  double speed;
};
constexpr Spell kSpell{5, 9, {8, -5}, 8};
constexpr Spell kLegendarySpell{5, 9, {45, -10}, 10};
constexpr Spell kUltimateSpell{8, 16, {45, -10}, 14};

// Asked once when the cast starts, for the alarms, and again at launch, for position and speed, so
// the launch follows the mode he is in at that moment.
const Spell& spell_for(const Globals& globals) {
  if (!globals.wields_velthorn()) return kSpell;
  return globals.ultimate() ? kUltimateSpell : kLegendarySpell;
}

}  // namespace

// Vertical speed is settled first, then horizontal, and move() comes last to use both. in_air is
// read before stand() can start a jump, so an attack pressed together with a jump from the ground
// still counts as grounded, and start_attack() turns it down because up is set.
void Player::move_state() {
  depth = depth::kHero;
  const bool in_air = !on_ground();
  const bool in_water = meets(Type::water_2, 0, -1);
  if (in_air) {
    fly(in_water);
  } else {
    stand(in_water);
  }
  run(in_water);
  // stand() leaves vspd at zero or below, so this holds only for a fall, and it looks one unit
  // beyond the coming step.
  if (vspd > 0 && ground_at(0, vspd + 1)) show_landing();
  if (attack) start_attack(in_air);
  // On the ground a cast needs both direction keys released; in the air they don't matter. The
  // cast flag keeps a second press from restarting the alarms.
  if (fireball && !cast && (in_air || !(globals().right || globals().left))) start_cast();
  // Comes after the attack and cast checks, so that their flags already select the pose. fly() and
  // stand() show the new sprites on the next step.
  choose_sprites();
  move();
}

bool Player::rooted() const { return world().exists(Type::Ultimate_Infinity_Stone); }

void Player::fly(bool in_water) {
  vspd += grav;
  const Globals& g = globals();
  // With vspd at exactly 0, or while he steers against his own speed close above a lift, no branch
  // applies and the last sprite stays.
  if (vspd < 0) {
    show(spriteJump, kPoseAnimation);
  } else if (vspd > 0 && !meets(Type::Moveplatform_up_down, 0, kRidingHeight)) {
    show(spriteJumpFall, kPoseAnimation);
  } else if (vspd > 0 && !g.right && !g.left) {
    show_gait(false);
  } else if (vspd > 0 && ((g.right && hspd > 0) || (g.left && hspd < 0))) {
    show_gait(true);
  }

  // The jump speed replaces the fall speed instead of adding to it, so a long fall doesn't weaken
  // the jump. A rooted hero still spends his jump.
  if (!up || airjump <= 0) return;
  vspd = rooted() ? 0 : -moves::jumpspeed;
  --airjump;
  if (in_water) return;
  spawn(Type::Dust_2nd_jump, x, box().bottom - kAirJumpPuff);
  FXDB(Sound::snd_jump);
}

void Player::stand(bool in_water) {
  vspd = 0;
  airjump = 1;
  if (up) {
    vspd = rooted() ? 0 : -moves::jumpspeed;
    spawn(Type::Dust_Jump, x, box().bottom - (in_water ? kWaterJumpPuff : kJumpPuff));
    // The count was just set to 1, so a jump from water leaves 0 and no second jump in the air.
    if (in_water) --airjump;
    FXDB(in_water ? Sound::snd_splash : Sound::snd_jump);
  }
  show_gait(hspd != 0);
}

void Player::show_gait(bool walking) {
  const Gait& gait = globals().ultimate() ? kUltimateGait : kGait;
  const double speed = walking ? gait.walk : gait.idle;
  show(walking ? spriteWalk : spriteIdle, attacked || cast ? kPoseAnimation : speed);
}

void Player::run(bool in_water) {
  const Globals& g = globals();
  if (g.right || g.left) {
    const double spd = in_water ? moves::kWadingSpeed : moves::maxspd;
    // Both keys together give 0: he keeps his speed, since friction applies only with neither key
    // held.
    const int way = (g.right ? 1 : 0) - (g.left ? 1 : 0);
    hspd = rooted() ? 0 : std::clamp(hspd + way * moves::acc, -spd, spd);
  } else {
    apply_friction(moves::acc);
  }
  if (hspd != 0) face(hspd);
}

void Player::show_landing() {
  spawn(Type::Dust_Landing, x, y + kLandingPuff);
  FXDB(Sound::snd_land);
  if (!meets(Type::water_2, 0, 1)) return;
  spawn(Type::Dust_Jump, x, box().bottom - kWaterLandingPuff);
  // Over water the dust spawned above is taken away again and Dust_Jump shows instead.
  world().destroy_all(Type::Dust_Landing);
  FXDB(Sound::snd_splash);
}

// Mana is paid here, before the spell flies. In ultimate mode it is free of mana, and
// launch_fireball() pays with the power stone instead.
void Player::start_cast() {
  Globals& g = globals();
  if (!g.ultimate()) {
    if (g.PlayerMana < 1) return;
    --g.PlayerMana;
  }
  frame = 0;
  cast = true;
  set_alarm(kCastLaunch, spell_for(g).launch_steps);
  set_alarm(kCastEnd, spell_for(g).end_steps);
}

void Player::launch_fireball() {
  const Spell& spell = spell_for(globals());
  const int front = look() < 0 ? box().left : box().right;
  FXDB(Sound::snd_swing);
  // Offset and speed are both multiplied by look(): with -1, the plain spell starts 8 left of his
  // left edge and flies at -8.
  spawn_facing(Type::Fireball, front + spell.start.x * look(), y + spell.start.y).vx = spell.speed * look();
  pay_for_ultimate();
}

void Player::choose_sprites() {
  const HeroLook& look = hero_look(globals());
  // An air attack takes precedence over a cast when both flags are set.
  const auto posed = [&](Sprite plain) { return attacked ? look.air_attack : (cast ? look.cast : plain); };
  spriteIdle = posed(look.idle);
  spriteWalk = posed(look.walk);
  spriteJump = posed(look.jump);
  spriteJumpFall = posed(look.fall);
}

}  // namespace velthorn
