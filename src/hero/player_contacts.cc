// Everything that happens to the hero when he touches something.

#include "common/bursts.h"
#include "hero/player.h"
#include "hero/potions.h"

namespace velthorn {
namespace {

constexpr int kInvincibleSteps = 60;
constexpr int kSpringPressedSteps = 30;
// The one pixel upward takes him off the ground, where the knockback state would end at once.
constexpr Point kPushBack{25, -1};

// Single bits, so that a contact can name several protections and sharing one of them is enough.
// Any is 1 + 2 + 4 = 7.
enum Protection : unsigned { Shield = 1U, Dash = 2U, Ultimate = 4U, Any = Shield | Dash | Ultimate };

using Reaction = void (*)(Player& hero, Instance& partner);

void destroy(Player& /*hero*/, Instance& partner) { partner.destroy(); }

// Shield and dash spare him from such a partner as well, but leave it in place.
void destroy_in_ultimate(Player& hero, Instance& partner) {
  if (hero.InfinityStone) partner.destroy();
}

void shake(Player& hero, Instance& partner) { hero.spawn(Type::Shake_Camera, partner.x, partner.y); }

template <Type kBurst>
void burst(Player& /*hero*/, Instance& partner) {
  burst_into(partner, kBurst);
}

void shake_and_explode(Player& hero, Instance& partner) {
  shake(hero, partner);
  burst_into(partner, Type::Exp_fireball_DK);
}

void snap(Player& /*hero*/, Instance& arrow) { arrow.turn_into(Type::Broken_Arror); }

// Runs when either shield or dash spares him, hence the test: a shield alone does not wound the
// partner.
void cut_in_passing(Player& hero, Instance& partner) {
  if (hero.globals().Dash) wound(partner, hero.globals().SwordUpgrade);
}

struct Contact {
  Type partner;
  unsigned spared_by;
  Reaction on_hit = nullptr;       ///< Only when the hit lands.
  Reaction when_spared = nullptr;  ///< In every Step of the contact.
  int hearts = 1;
};

// A row that names the same reaction twice acts on the partner whether the hit lands or is spared.
// It does nothing while he is unprotected but still invincible from an earlier hit.
constexpr Contact kContacts[] = {
    {Type::Fire_Tornado, Any},
    {Type::Boss_Wizard_Fireball, Any},
    {Type::Ice_Fall, Any, destroy, destroy},
    {Type::Ice_Attack_damage, Shield | Dash, destroy, destroy},
    {Type::Boss_Ice_Attack_Shields, Shield, shake, shake},
    {Type::Boss_Ice_Attack_Damage, Shield, shake, shake},
    {Type::Shuriken, Shield | Dash},
    {Type::Boss_Golum_Damage, Shield, shake, shake},
    {Type::Fireball_Dark_Knight, Shield, shake_and_explode, shake_and_explode},
    {Type::Dark_Knight_Damage, Shield, shake, shake},
    {Type::Trap_arrow_ice, Any, destroy, destroy},
    {.partner = Type::Ice_Wraith, .spared_by = Any, .when_spared = destroy},
    {.partner = Type::Spider_web_spit, .spared_by = Shield, .when_spared = burst<Type::Web_exp>},
    {.partner = Type::Spider_Boss, .spared_by = Shield | Dash, .when_spared = cut_in_passing},
    {.partner = Type::Fireball_wizard,
     .spared_by = Shield | Dash,
     .when_spared = burst<Type::Explotion_fireball>},
    {.partner = Type::Bomb, .spared_by = Any, .when_spared = burst<Type::Explotion_Bomb>},
    {.partner = Type::Arrow_Damage, .spared_by = Any, .when_spared = snap},
    {Type::Damage_Enemy, Shield | Dash},
    {.partner = Type::Orc_Boss, .spared_by = Shield | Dash, .when_spared = cut_in_passing},
    {Type::Skeleton_attack_damage, Shield},
    {.partner = Type::Piranha, .spared_by = Any, .when_spared = destroy},
    {.partner = Type::EnemyParent, .spared_by = Any, .when_spared = destroy},
    {.partner = Type::Rolling_Rock_Thorn, .spared_by = Any, .when_spared = destroy_in_ultimate, .hearts = 3},
    {Type::Blade_trap, Any},
    {.partner = Type::Stalagtit, .spared_by = Any, .when_spared = destroy_in_ultimate},
    {.partner = Type::Thorn, .spared_by = Any, .when_spared = destroy},
    {.partner = Type::Thorn2, .spared_by = Any, .when_spared = destroy},
    {Type::Lava_Splash, Any},
    {Type::Lava, Any},
};

unsigned protections_of(const Player& hero) {
  return (hero.Shields ? Shield : 0U) | (hero.globals().Dash ? Dash : 0U) |
         (hero.InfinityStone ? Ultimate : 0U);
}

}  // namespace

void Player::watch_contacts() {
  // Watching straight from the table means that a new row needs no change here. A type added to
  // the list below needs its own case in touch instead.
  for (const Contact& contact : kContacts) watch(contact.partner);
  watch({Type::Final_Boss, Type::Spring, Type::Portal_In, Type::Hidden_Portal_In, Type::Teleporter, Type::HP,
         Type::Mana});
}

void Player::touch(Instance& other, Type as) {
  switch (as) {
    case Type::Final_Boss:
      // Touching the final boss costs no hearts; it pushes him back, and a dash avoids even that.
      if (!globals().Dash) Player_knockback_state(other);
      return;
    case Type::Spring: return bounce_on(other);
    case Type::Portal_In:
    case Type::Hidden_Portal_In:
    case Type::Teleporter:
      if (const auto* portal = other.as<PortalTarget>()) move_to({portal->target_x, portal->target_y});
      return;
    case Type::HP:
      // A heart caught while falling defeated would revive him in a room that has already been frozen.
      if (globals().PlayerHp > 0) take(other, kHearts);
      return;
    case Type::Mana: return take(other, kMana);
    default: break;
  }

  // The result is used without a test, so a type that gets this far must have a row. If two rows
  // named the same partner, the first would win.
  const Contact& contact = *std::find_if(std::begin(kContacts), std::end(kContacts),
                                         [as](const Contact& c) { return c.partner == as; });
  // Ultimate mode alone gives 4, and a Shuriken is spared by 1 | 2 = 3, so 4 & 3 = 0 and he is
  // hurt. With a dash as well, 6 & 3 = 2 and he is spared.
  if ((protections_of(*this) & contact.spared_by) != 0) {
    if (contact.when_spared) contact.when_spared(*this, other);
  } else if (get_hurt(contact.hearts) && contact.on_hit) {
    contact.on_hit(*this, other);
  }
}

bool Player::get_hurt(int hearts) {
  // Returning false also keeps touch from running on_hit. A lasting contact such as lava therefore
  // costs one heart and then nothing more for 60 Steps.
  if (invincible) return false;
  globals().PlayerHp -= hearts;
  invincible = true;
  set_alarm(kInvincibleEnd, kInvincibleSteps);
  set_alarm(kBlink, 1);
  FXDB(Sound::snd_hurt);
  return true;
}

void Player::bounce_on(Instance& spring) {
  // Springs work on the way down and from above. With the spring at y 200 and a fall of 8, a hero
  // at 207 bounces and one at 208 does not, so the allowance is one Step's fall.
  if (vspd <= 0 || y >= spring.y + vspd) return;
  // Goes back to the height of the last Step unless ground is in the way there. The loop then
  // lowers him pixel by pixel until he meets the spring's top.
  if (!ground_at(previous().x - x, previous().y - y)) y = previous().y;
  while (!overlaps(spring, 0, 1) && box().bottom < spring.box().top) y += 1;
  vspd = -moves::kSpringSpeed;
  spring.frame = 1;
  spring.set_alarm(0, kSpringPressedSteps);
  FXDB(Sound::snd_land);
}

void Player::take(Instance& pickup, const Vital& vital) {
  Globals& g = globals();
  // With the vital full, the pickup becomes a potion if both the potion count and the saved stock
  // are below kMostPotions. Otherwise it is not destroyed and can be taken later.
  if (!vital.full(g)) {
    ++(g.*vital.level);
  } else if (vital.potions(g) < kMostPotions && ini().read(vital.stock_key) < kMostPotions) {
    ++(g.*vital.picked_up);
  } else {
    return;
  }
  pickup.destroy();
}

void Player::Player_knockback_state(const Instance& boss) {
  // Starts the push once, as renewed contact would set the speeds again. At x 140 beside a boss at
  // 100 he gets 25 * 1 = 25, which is away from the boss.
  if (state != State::Player_knockback_TD_state) {
    interrupt_with(State::Player_knockback_TD_state);
    hspd = kPushBack.x * sign(x - boss.x);
    vspd = kPushBack.y;
    move();
  }
  globals().Playerknockback = true;
}

void Player::Player_knockback_TD_state() {
  // Landing clears both speeds, which is the condition below for going back to move_state.
  if (hspd != 0 && on_ground()) {
    hspd = vspd = 0;
  } else if (hspd != 0) {
    vspd += grav;
  }
  if (hspd == 0 && vspd == 0) interrupt_with(State::move_state);
  move();
  apply_gravity();
}

}  // namespace velthorn
