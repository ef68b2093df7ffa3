// The legendary sword, and the three stones that wake its ultimate mode.

#include "common/actor.h"
#include "hero/hero.h"

namespace velthorn {
namespace {

/// The spot where the sword can be taken, by a hero in the fourth armour.
class LyingSword : public Object {
  void create() override { watch(Type::Player); }
  void room_start() override {
    if (ini().is_set(saved::kSwordTaken)) destroy();
  }
  void touch(Instance& /*other*/, Type /*as*/) override {
    if (!ini().is_set(saved::kArmor4)) return;
    world().deactivate(Type::Player);
    world().activate(Type::Player_take_sword);
  }
};

constexpr double kTakingSpeed = 0.6;

/// Stands in for the hero while he draws the sword. It sleeps from room start until then.
class SwordTaking : public Object {
  void create() override {
    frame_speed = kTakingSpeed;
    watch(Type::Key);
  }
  // Closing the pause menu or the inventory would otherwise put a second hero beside this one.
  void step() override { world().deactivate(Type::Player); }
  void touch(Instance& /*other*/, Type /*as*/) override {
    world().deactivate(Type::Key);
    // All at once, so that leaving in mid-animation cannot lose the sword.
    ini().write(saved::kSwordTaken, 1);
    ini().write(saved::kVelthorn, saved::kVelthornOwned);
    game().post_achievement(Achievement::LegendarySword);
  }
  void animation_end() override {
    // An open overlay holds the controls, and wakes the hero itself when it closes.
    if (world().exists(Type::Control)) world().activate(Type::Player);
    destroy();
  }
};

constexpr double kStoneGravity = 0.4;
constexpr double kGlitterSpeed = 0.3;

/// Drops to the ground and waits for the one attack that takes and counts it. A dash only breaks it.
class Stone : public Object {
 public:
  Stone(Type taken_by, double speed) : taken_by_(taken_by) { frame_speed = speed; }

  void create() override {
    gravity = kStoneGravity;
    watch({Type::Solid, Type::Player, taken_by_});
  }
  void touch(Instance& /*other*/, Type as) override {
    if (as == Type::Solid) land();
    if (as == taken_by_) FXDB(Sound::snd_shatter);
    if (as == taken_by_ || (as == Type::Player && globals().Dash)) destroy();
  }

 private:
  Type taken_by_;
};

constexpr Burst kSparks{Type::FireBubble, {7, 8}, {-7, 8}, {-7, 10}};

/// Only the ice shot takes it. While it stands, the combined stone sleeps.
class IceStone : public Stone {
 public:
  IceStone() : Stone(Type::Ice_Damage, kGlitterSpeed) {}

  void create() override {
    Stone::create();
    watch(Type::Damage);
  }
  void room_start() override {
    world().deactivate(globals().holds_all_stones() ? Type::Infinity_Stone_Ice
                                                    : Type::Ultimate_Infinity_Stone);
  }
  void step() override { world().deactivate(Type::Ultimate_Infinity_Stone); }
  void touch(Instance& other, Type as) override {
    Stone::touch(other, as);
    if (as == Type::Ice_Damage && globals().InfinityStoneIce == 1) ini().write(saved::kIceStone, 1);
    if (as != Type::Damage) return;
    scatter(kSparks);
    FXDB(Sound::snd_clang);
  }
  void destroyed() override { world().activate(Type::Ultimate_Infinity_Stone); }
};

constexpr double kCombiningSpeed = 0.2;
constexpr double kCombinedFrame = 15;
constexpr double kHomingSpeed = 8;
constexpr double kFlashSpeed = 0.5;

/// The stones merge and fly into the hero, who stands rooted meanwhile.
class CombinedStone : public Object {
  void room_start() override {
    if (ini().read(saved::kVelthorn, saved::kVelthornCombined) == saved::kVelthornCombined) set_active(false);
  }
  void create() override { frame_speed = kCombiningSpeed; }
  void step() override {
    world().deactivate(Type::Control);
    const bool whole = frame_reached(kCombinedFrame);
    frame_speed = whole ? 0 : kCombiningSpeed;
    const auto* target = hero();
    if (!target) return set_speed(0);
    if (whole) head_for(target->position(), kHomingSpeed);
    if (overlaps(*target)) destroy();
  }
  void destroyed() override {
    game().post_achievement(Achievement::Stones);
    spawn(Type::Infinity_Stone_Explosion);
    world().activate(Type::Control);
    if (globals().holds_all_stones()) ini().write(saved::kVelthorn, saved::kVelthornCombined);
  }
};

}  // namespace

void register_relics(Registry& registry) {
  registry.add<LyingSword>(Type::Key, Sprite::spr_Key);
  registry.add<SwordTaking>(Type::Player_take_sword, Sprite::spr_Player_take_sword).at_depth(depth::kHero);
  registry.add<Stone>(Type::Infinity_Stone_Lava, Sprite::spr_Infinity_Stone_Lava, Type::Damage, 0.0);
  registry.add<Stone>(Type::Infinity_Stone_Metal, Sprite::spr_Infinity_Stone_Metal, Type::Damage,
                      kGlitterSpeed);
  registry.add<IceStone>(Type::Infinity_Stone_Ice, Sprite::spr_Infinity_Stone_Ice);
  registry.add<CombinedStone>(Type::Ultimate_Infinity_Stone, Sprite::spr_Infinity_Stone_Combine)
      .at_depth(depth::kEffect);
  registry.add<OneShot>(Type::Infinity_Stone_Explosion, Sprite::spr_Infinity_Stone_Explosion, kFlashSpeed)
      .at_depth(depth::kEffect);
}

}  // namespace velthorn
