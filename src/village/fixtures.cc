#include "common/object.h"
#include "village/village.h"

namespace velthorn {
namespace {

constexpr double kAnimationSpeed = 0.5;
// Buildings stand in front of other scenery, and the furnace in front of the house.
constexpr int kHouseDepth = depth::kScenery - 1;
constexpr int kFurnaceDepth = depth::kScenery - 2;

/// A ruin until the blacksmith is home.
class BlacksmithHome : public Object {
  void create() override {
    frame_speed = 0;
    frame = ini().is_set(saved::kBlacksmithFreed) ? 1 : 0;
  }
};

class Furnace : public Object {
  void create() override {
    frame_speed = kAnimationSpeed;
    set_active(ini().is_set(saved::kBlacksmithFreed));
  }
};

/// Points the way: through the tutorial, and elsewhere for a hero who is nearly ready for the legendary
/// sword.
class Symbol : public Object {
  void create() override {
    frame_speed = kAnimationSpeed;
    if (room() != Room::rm_tutorial) {
      set_active(ini().is_set(saved::kArmor3));
    } else if (ini().is_set(saved::kTutorialDone)) {
      destroy();
    }
  }
};

class ThankYouSign : public Object {
  void create() override { watch(Type::Player); }

  void touch(Instance& /*other*/, Type /*as*/) override {
    FXDB(Sound::snd_villager_1);
    destroy();
  }
};

}  // namespace

void register_fixtures(Registry& registry) {
  registry.add<BlacksmithHome>(Type::Home_Blacksmith, Sprite::spr_Home_Blacksmith).at_depth(kHouseDepth);
  registry.add<Furnace>(Type::Furnace, Sprite::spr_Furnace).at_depth(kFurnaceDepth);
  registry.add<Symbol>(Type::Symbol, Sprite::spr_Symbol);
  registry.add<ThankYouSign>(Type::Text_thank_you, Sprite::spr_Text_thank_you);
}

}  // namespace velthorn
