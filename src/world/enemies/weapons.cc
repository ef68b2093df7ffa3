// The enemies' hitboxes, shots and explosions. What they do to the hero is in hero/player_contacts.cc.

#include "world/enemies/weapons.h"

#include "common/bursts.h"
#include "world/enemies/families.h"

namespace velthorn {
namespace {

using enum Sprite;

/// How many frames of the swing a hitbox lasts.
constexpr double kHitboxFrames = 2;

// Thrown off by an arrow that meets the hero's Damage.
constexpr Burst kParrySparks{Type::FireBubble, {4, 5}, {-4, 5}, {-4, 5}};
constexpr double kExplosionDrift = 1;
constexpr double kBombExplosionAnimation = 0.5;
constexpr int kBombSoundPriority = 1;
/// Behind the shooter, so that a shot comes out of its bow, mouth or barrel.
constexpr int kShotDepth = 1;

struct ShotKind {
  Type type;
  Sprite sprite;
  double animation;
  Point start;  ///< From the shooter's origin, whichever way it looks.
  // Measures start.x from the left side of the shooter's box. With that side at x 100 and a start
  // of 15, the shot appears at 115.
  bool from_left_edge = false;
  double speed;
  // An angle in degrees. The bomb's speed of 6 at 45 splits into about 4.2 across and 4.2 up, and
  // its gravity then bends the path down.
  double elevation = 0;
  double gravity = 0;
  Sound sound = Sound::snd_swing;
  Type burst = kNoType;
};

constexpr ShotKind kArrow{.type = Type::Arrow_Damage,
                          .sprite = spr_Arrow,
                          .animation = 0.4,
                          .start = {0, -6},
                          .speed = 12,
                          .burst = Type::Broken_Arror};
constexpr ShotKind kBomb{.type = Type::Bomb,
                         .sprite = spr_Bomb,
                         .animation = 1,
                         .start = {0, -28},
                         .speed = 6,
                         .elevation = 45,
                         .gravity = 0.5,
                         .burst = Type::Explotion_Bomb};
constexpr ShotKind kFireball{.type = Type::Fireball_wizard,
                             .sprite = spr_enemy_fireball,
                             .animation = 0.6,
                             .start = {15, 3},
                             .from_left_edge = true,
                             .speed = 8,
                             .burst = Type::Explotion_fireball};
constexpr ShotKind kWeb{.type = Type::Spider_web_spit,
                        .sprite = spr_Spider_Web,
                        .animation = 0.6,
                        .start = {15, 3},
                        .from_left_edge = true,
                        .speed = 8,
                        .sound = Sound::snd_splash,
                        .burst = Type::Web_exp};
// Has no burst, which works because IceArrow replaces the touch that would use it.
constexpr ShotKind kIceArrow{
    .type = Type::Trap_arrow_ice, .sprite = spr_Trap_arrow_ice, .animation = 1, .speed = 12};

class Hitbox : public Object {
  // deliver() sets the alarm that ends up here; nothing else in this class removes a hitbox.
  void alarm(int /*number*/) override { destroy(); }
};

class Shot : public Object {
 public:
  // Keeps a reference to the row behind the pointer, so the row must outlive the shot.
  explicit Shot(const ShotKind* kind) : kind_(*kind) { frame_speed = kind->animation; }

  void fire_from(const Object& shooter) {
    x = (kind_.from_left_edge ? shooter.box().left : shooter.x) + kind_.start.x;
    y = shooter.y + kind_.start.y;
    set_motion(kind_.speed, kind_.elevation);
    // Has to follow set_motion(), which sets vx for a shot to the right. Looking left turns a vx
    // of 12 into -12 and leaves vy as it was, so a bomb still rises.
    vx *= look();
    gravity = kind_.gravity;
    FXDB(kind_.sound);
  }

 protected:
  void create() override {
    // Only the types listed here reach touch().
    watch({Type::Damage, Type::Fireball, Type::Force_Damage, Type::Player, Type::Solid});
  }
  void touch(Instance& /*other*/, Type /*as*/) override { burst_into(*this, kind_.burst); }
  void outside_room() override { destroy(); }

 private:
  const ShotKind& kind_;
};

class Arrow : public Shot {
  using Shot::Shot;

  void touch(Instance& other, Type as) override {
    // On the hero the arrow just vanishes. Every other contact goes on to the end and leaves a
    // broken arrow.
    if (as == Type::Player) return destroy();
    if (as == Type::Fireball) explode_fireball(other, kExplosionDrift);
    if (as == Type::Damage) {
      FXDB(Sound::snd_clang);
      scatter(kParrySparks);
    }
    // Comes last, so that the sparks and the fireball's explosion are set off while this is still
    // an arrow.
    turn_into(Type::Broken_Arror);
  }
};

/// Cannot be parried or shot down.
class Bomb : public Shot {
  using Shot::Shot;

  // Replaces the base list instead of adding to it. Without Damage and Fireball in it, the hero's
  // sword and fireballs never reach touch().
  void create() override { watch({Type::Force_Damage, Type::Player, Type::Solid}); }

  void touch(Instance& other, Type as) override {
    if (as != Type::Player) return Shot::touch(other, as);
    Instance& blast = turn_into(Type::Explotoin_Bomb_2);
    // The blast gets no gravity and a speed of 1, so it drifts instead of following the bomb's
    // arc.
    blast.gravity = 0;
    blast.set_speed(kExplosionDrift);
    world().audio().play(Sound::snd_fireball, kBombSoundPriority);
  }
};

/// Only the ground and the hero stop it.
class IceArrow : public Shot {
  using Shot::Shot;

  void create() override { watch(Type::Solid); }
  void touch(Instance& /*ground*/, Type /*as*/) override { destroy(); }
  // Tied to the destruction and not to the touch, so the shards appear whoever destroys the arrow.
  void destroyed() override { scatter(kIceShards); }
};

template <class T>
void add_shot(Registry& registry, const ShotKind& kind) {
  // The registry gets the address of the row, so kind must be one of the constants above and not a
  // temporary.
  registry.add<T>(kind.type, kind.sprite, &kind).at_depth(kShotDepth);
}

}  // namespace

void deliver(const Strike& strike, const Object& attacker) {
  Instance& weapon = attacker.spawn_facing(strike.weapon, attacker.x, attacker.y);
  // A Shot sets its own position, speed and sound and is finished here. What follows is for
  // hitboxes only.
  if (auto* shot = weapon.as<Shot>()) return shot->fire_from(attacker);
  weapon.sprite = strike.hitbox;
  // Turns frames of the swing into Steps: at a frame_speed of 0.5 the hitbox lasts 2 / 0.5 = 4
  // Steps, at 0.3 about 7. The attacker's frame_speed must be above 0.
  weapon.set_alarm(0, kHitboxFrames / attacker.frame_speed);
  attacker.FXDB(Sound::snd_swing);
}

void register_weapons(Registry& registry) {
  // This sprite is only a starting value, as deliver() puts the strike's own in its place.
  registry.add<Hitbox>(Type::Damage_Enemy, spr_Orc_attack_damage);
  registry.add<Hitbox>(Type::Skeleton_attack_damage, spr_skeleton_attack_damage);

  add_shot<Arrow>(registry, kArrow);
  add_shot<Bomb>(registry, kBomb);
  // The fireball and the web need no class of their own: any watched contact makes them burst.
  add_shot<Shot>(registry, kFireball);
  add_shot<Shot>(registry, kWeb);
  add_shot<IceArrow>(registry, kIceArrow);

  // With the default of 1 the picture advances a frame a Step; the bomb's explosion at 0.5 takes
  // two Steps for each.
  const auto add_explosion = [&](Type type, Sprite sprite, double animation = 1) {
    registry.add<OneShot>(type, sprite, animation).at_depth(depth::kEffect);
  };
  add_explosion(Type::Explotion_Bomb, spr_Explotion_Bomb, kBombExplosionAnimation);
  add_explosion(Type::Explotoin_Bomb_2, spr_Explotoin_Bomb_2);
  add_explosion(Type::Explotion_fireball, spr_Explotion_fireball);
  add_explosion(Type::Web_exp, spr_Web_exp);
}

}  // namespace velthorn
