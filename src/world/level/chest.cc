/*
 * Opens a chest for good, either at room start from the saved key or in step once its hp is gone.
 * Only the second way pays the prize. Both go through open, which sets the shared TresureChest
 * flag and turns the Chest into an OpenChest.
 */
#include "world/level/families.h"
#include "world/level/fixture.h"

namespace velthorn {
namespace {

constexpr double kHealth = 3;
constexpr int kSilverCoins = 2;

/// A level's one treasure. Only the level exit saves that it was opened.
class Chest : public Fixture, public Health {
  void create() override {
    set_full_health(kHealth);
    // Starts as unopened; room_start sets it again if the key is saved.
    globals().TresureChest = false;
    watch({Type::Damage, Type::Force_Damage, Type::Player});
  }

  void room_start() override {
    const std::optional<IniKey> key = game().stage() ? game().stage()->chest_key() : std::nullopt;
    if (key && ini().is_set(*key)) open();
  }

  void touch(Instance& /*other*/, Type as) override {
    // Walking into it costs nothing, but a dash counts as a blow.
    if (as != Type::Player || globals().Dash) hp -= globals().SwordUpgrade;
  }

  void step() override {
    if (hp > 0) return;
    spawn(Type::Dimond, x, y - kPrizeHeight);
    drop_gold(kSilverCoins, Type::Silver_Coin);
    // Ends the Chest, so the prize is paid once.
    open();
  }

  void open() {
    globals().TresureChest = true;
    turn_into(Type::TresureChest_Open);
  }
};

class OpenChest : public Fixture {
  void create() override { frame = 1; }
};

}  // namespace

void register_chest(Registry& registry) {
  registry.add<Chest>(Type::Treasure_Chest, Sprite::spr_Treasure_Chest).at_depth(depth::kProp);
  registry.add<OpenChest>(Type::TresureChest_Open, Sprite::spr_Treasure_Chest).at_depth(depth::kProp);
}

}  // namespace velthorn
