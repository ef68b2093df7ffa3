// The hitboxes, shots and bursts that the hero makes; attack_tables.cc has what each does to what.

#include <algorithm>
#include <iterator>

#include "common/bursts.h"
#include "hero/attack_tables.h"
#include "hero/hero.h"
#include "hero/player.h"

namespace velthorn {
namespace {

constexpr double kLightDamage = 10;
constexpr double kHeavyDamage = 100;
constexpr double kIceBossHealing = 100;
constexpr double kExplosionDrift = 1;
constexpr double kMagicAnimation = 0.6;
constexpr double kUltimateMagicAnimation = 0.8;
constexpr Color kFreezeTint{0, 100, 255};

// They bar the hero's way as ground does, but the shots fly through them.
constexpr Type kRocks[] = {Type::Rock2, Type::Rock_tutorial, Type::Small_Rock};

bool is_rock(const Instance& ground) {
  return std::any_of(std::begin(kRocks), std::end(kRocks), [&](Type rock) { return ground.is(rock); });
}

/// The ground reports one of what overlaps; a rock among them must not hide the wall behind it.
bool meets_ground_besides_rocks(const Instance& shot) {
  const Box box = shot.box();
  if (shot.world().terrain().overlaps(box)) return true;
  const auto grounds = shot.world().all(Type::Solid);
  // The shot itself, the rocks and instances without a mask do not count as ground here.
  return std::any_of(grounds.begin(), grounds.end(), [&](const Instance* ground) {
    return ground != &shot && !is_rock(*ground) && ground->has_mask() && box.overlaps(ground->box());
  });
}

class Attack : public Object {
 protected:
  // An override must call this, or the attack watches nothing from its table.
  void create() override {
    for (const AttackEntry& entry : attack_table(type())) {
      for (const Type target : entry.targets) watch(target);
    }
  }

  // Rows are matched against the type the contact was reported as, not the object's own type, so a
  // wall that arrives as Solid falls under the Solid row.
  void touch(Instance& other, Type as) override {
    // A shot over a lone Rock2 returns here and flies on. If it also overlaps a wall, it carries
    // on to the Solid row even though the rock was the object reported.
    if (as == Type::Solid && is_rock(other) && !meets_ground_besides_rocks(*this)) return;
    for (const AttackEntry& entry : attack_table(type())) {
      if (std::find(entry.targets.begin(), entry.targets.end(), as) == entry.targets.end()) continue;
      // Harm comes before fate, because the fate may destroy this attack. The return then keeps
      // later rows from acting on the same contact.
      inflict(entry.harm, other);
      return meet(entry.fate);
    }
  }

  /// Magic is larger and livelier in ultimate mode.
  void show_magic(Sprite ultimate) {
    // Outside ultimate mode this speed is the whole change, and the sprite stays as it was.
    frame_speed = kMagicAnimation;
    if (globals().ultimate()) show(ultimate, kUltimateMagicAnimation);
  }

 private:
  // The sword's upgrade level is itself the damage: at level 3, Tier wounds by 3 and DoubleTier by
  // 6, while Light stays at 10 and Heavy at 100.
  void inflict(Harm harm, Instance& target) {
    const int tier = globals().SwordUpgrade;
    switch (harm) {
      case Harm::None: return;
      case Harm::Tier: return wound(target, tier);
      case Harm::DoubleTier: return wound(target, 2 * tier);
      case Harm::Light: return wound(target, kLightDamage);
      case Harm::Heavy: return wound(target, kHeavyDamage);
      case Harm::BossHit:
        if (auto* boss = target.as<BossBody>()) boss->take_hit(tier);
        return;
      case Harm::BossHeal:
        // Healing is a negative hit: below maxhp the boss takes -100. At full health it still
        // takes a hit, of 0.
        if (auto* boss = target.as<BossBody>()) boss->take_hit(boss->hp < boss->maxhp ? -kIceBossHealing : 0);
        return;
      case Harm::UltimateTier: return wound(target, globals().ultimate() ? tier : 0);
      case Harm::UltimateBreak:
        if (globals().ultimate()) target.destroy();
        return;
      case Harm::Cage: return strike_cage(target);
      case Harm::TakeStone: return take_stone(target.type());
    }
  }

  void meet(Fate fate) {
    switch (fate) {
      case Fate::Stays: return;
      case Fate::Ends: return destroy();
      case Fate::Explodes: return explode_fireball(*this, kExplosionDrift);
      case Fate::ExplodesInPlace: return explode_fireball(*this, 0);
      // The burst is spawned by the shot before the shot destroys itself.
      case Fate::Freezes: spawn(Type::Freeze_Damage); return destroy();
    }
  }

  // A cage gives way only if the stage knows its type and it has Health. With hp 5 and upgrade
  // level 2, it goes to 3, 1 and -1, so the third strike opens it. Earlier strikes return before
  // the counters.
  void strike_cage(Instance& target) {
    const auto cage = game().stage() ? game().stage()->cage_of(target.type()) : std::nullopt;
    auto* health = target.as<Health>();
    if (!cage || !health) return;
    Globals& g = globals();
    health->hp -= g.SwordUpgrade;
    if (health->hp > 0) return;
    ++g.jail_GUI;
    // The two counters use different indexes: the cage's slot for BigStar, its number for jail.
    ++g.BigStar[cage->slot];
    ++g.jail[cage->number];
    if (cage->voice) FXDB(*cage->voice);
    target.destroy();
  }

  // Called for the stones in TakeStone rows: lava and metal from the sword, ice from the ice shot.
  // A new stone needs both a row and a line here.
  void take_stone(Type stone) {
    if (stone == Type::Infinity_Stone_Lava) ++globals().InfinityStoneLava;
    if (stone == Type::Infinity_Stone_Metal) ++globals().InfinityStoneMetal;
    if (stone == Type::Infinity_Stone_Ice) ++globals().InfinityStoneIce;
  }
};

/// Lasts one frame, unless its maker sets alarm 0 to more.
class Hitbox : public Attack {
 protected:
  void create() override {
    Attack::create();
    // Set during creation, so a maker that wants a longer life must set alarm 0 after the spawn.
    set_alarm(0, 1);
  }

  void alarm(int /*number*/) override { destroy(); }
};

class Damage : public Hitbox {
  void create() override {
    Hitbox::create();
    if (globals().SwordUpgrade == tier::kSword3) sprite = Sprite::spr_player_attack_damage_2;
    if (globals().SwordUpgrade == tier::kLegendary) sprite = Sprite::spr_Attack_damage_Velthorn;
  }

  // The ultimate's cost is taken when the swing ends, whether it struck something or simply ran
  // out of time.
  void destroyed() override {
    if (globals().ultimate()) globals().PowerStone -= kUltimateCost;
  }
};

class Fireball : public Attack {
  void create() override {
    Attack::create();
    if (globals().SwordUpgrade == tier::kLegendary) sprite = Sprite::spr_Fireball_Velthorn;
    // Comes after the legendary sprite so that the ultimate one replaces it when both apply.
    show_magic(Sprite::spr_Ultimate_Fireball);
  }

  void outside_room() override { destroy(); }
};

class Ice_Damage : public Attack {
  void create() override {
    Attack::create();
    show_magic(Sprite::spr_Ultimate_Ice);
  }

  void outside_room() override { destroy(); }
  // Tied to destruction, so the shards scatter whether the shot hit something or left the room.
  void destroyed() override { scatter(kIceShards); }
};

/// Lasts for one run of its animation.
class Blast : public Attack {
  void create() override {
    Attack::create();
    // Damage_Fireball matches neither test and keeps its registered look.
    if (type() == Type::Force_Damage) show_magic(Sprite::spr_player_Ultimate_Force_Damage);
    if (type() == Type::Freeze_Damage) {
      frame_speed = kMagicAnimation;
      tint = kFreezeTint;
    }
  }

  // The animation's speed thus also sets how long the blast can touch things: changing
  // kMagicAnimation changes its reach in time.
  void animation_end() override { destroy(); }
};

template <class T>
void add_attack(Registry& registry, Type type, Sprite sprite) {
  registry.add<T>(type, sprite).at_depth(depth::kEffect).with_contact_rank(kAttackContactRank);
}

}  // namespace

void register_attacks(Registry& registry) {
  add_attack<Damage>(registry, Type::Damage, Sprite::spr_player_attack_damage);
  // The combo uses plain Hitbox, so it has neither the sword's sprite changes nor its ultimate
  // cost.
  add_attack<Hitbox>(registry, Type::Damage_Velthorn, Sprite::Damage_Velthorn_Attack_1);
  add_attack<Fireball>(registry, Type::Fireball, Sprite::spr_fireball);
  add_attack<Blast>(registry, Type::Damage_Fireball, Sprite::spr_Damage_Fireball);
  add_attack<Blast>(registry, Type::Force_Damage, Sprite::spr_Force_Damage);
  add_attack<Ice_Damage>(registry, Type::Ice_Damage, Sprite::spr_ice_damage);
  add_attack<Blast>(registry, Type::Freeze_Damage, Sprite::spr_Freeze_Damage);
}

}  // namespace velthorn
