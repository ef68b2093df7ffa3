#include "world/level/families.h"
#include "world/level/fixture.h"

namespace velthorn {
namespace {

constexpr double kSwirlSpeed = 0.5;
constexpr double kShimmerSpeed = 0.2;

/// Only carries the target that its room gives it; the hero's touch does the rest.
class Portal : public Animated, public PortalTarget {
 public:
  using Animated::Animated;

  void configure(const Value& values) override {
    target_x = values.number_or("target_x", 0);
    target_y = values.number_or("target_y", 0);
  }
};

/// The one in the village is the master's work, so it is there only once he is free.
class OpenPortal : public Portal {
 public:
  OpenPortal() : Portal(kSwirlSpeed) {}

  void room_start() override {
    if (room() == Room::rm_tutorial && ini().read(saved::kMasterFreed) == 0) destroy();
  }
};

}  // namespace

void register_portals(Registry& registry) {
  const auto targets = {std::string_view("target_x"), std::string_view("target_y")};
  registry.add<OpenPortal>(Type::Portal_In, Sprite::spr_Portal_In)
      .at_depth(depth::kFurniture)
      .with_keys(targets);
  registry.add<Portal>(Type::Hidden_Portal_In, Sprite::spr_Hidden_Portal_In, kShimmerSpeed)
      .at_depth(depth::kFurniture)
      .with_keys(targets);
  registry.add<Portal>(Type::Teleporter, Sprite::spr_marker, 0.0).with_keys(targets);
}

}  // namespace velthorn
