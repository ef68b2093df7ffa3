#include "world/level/families.h"
#include "world/level/fixture.h"

namespace velthorn {
namespace {

constexpr double kHealth = 60;
constexpr int kGold = 5;
constexpr double kWaveSpeed = 0.25;
constexpr int kBarsDepth = -5;

constexpr Burst kTallSparks{Type::FireBubble, {7, 8}, {-7, 8}, {-7, 10}};
constexpr Type kPlainSparkCages[] = {Type::Jail_2, Type::Jail_3, Type::Jail_5,
                                     Type::Jail_6, Type::Jail_7, Type::Jail_9};

/// Holds a villager. The hero's sword takes its hp, frees the villager and removes it.
class VillagerCage : public Sturdy {
 public:
  VillagerCage() : Sturdy(kHealth) {}

  void create() override {
    watch(Type::Damage);
    const std::optional<Cage> cage = row();
    show(cage ? picture_of(*cage) : sprite, kWaveSpeed);
    if (sprite == Sprite::spr_Jail_empty) depth = kBarsDepth;
  }

  void room_start() override {
    if (const auto cage = row(); cage && ini().is_set(cage->villager_key)) world().deactivate(type());
  }

  void touch(Instance& /*sword*/, Type /*as*/) override {
    FXDB(Sound::snd_clang);
    flash();
    scatter(std::count(std::begin(kPlainSparkCages), std::end(kPlainSparkCages), type()) > 0 ? kSparks
                                                                                             : kTallSparks);
  }

  void destroyed() override { drop_gold(kGold); }

 private:
  std::optional<Cage> row() const { return game().stage() ? game().stage()->cage_of(type()) : std::nullopt; }

  /// A captive who looks the way the voice sounds.
  Sprite picture_of(const Cage& cage) const {
    // The blacksmith and the master stand in their cages as figures of their own.
    const bool blacksmith = room() == Room::rm_lvl1 && is(Type::Jail_2);
    const bool master = room() == Room::rm_Act_2_lvl1 && is(Type::Jail);
    if (blacksmith || master) return Sprite::spr_Jail_empty;
    if (cage.voice == Sound::snd_villager_1) return Sprite::spr_Jail;
    if (cage.voice == Sound::snd_villager_3) return Sprite::spr_Jail_elder;
    return cage.number % kCagesPerLevel == 0 ? Sprite::spr_Jail_child : Sprite::spr_Jail_woman;
  }
};

}  // namespace

void register_cages(Registry& registry) {
  for (int i = 0; i < kCageTypes; ++i) {
    registry.add<VillagerCage>(nth_after(Type::Jail, i), Sprite::spr_Jail).at_depth(depth::kProp);
  }
}

}  // namespace velthorn
