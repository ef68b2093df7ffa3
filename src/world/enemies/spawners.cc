#include "world/enemies/families.h"
#include "world/foe.h"

namespace velthorn {
namespace {

constexpr Range kFirstWait{30, 90};
constexpr Range kSpiderWait{120, 180};
constexpr Range kPiranhaWait{90, 150};

/// Makes one enemy after another. No overlay stops it.
class Spawner : public Object {
 public:
  Spawner(Type brood, Range wait) : brood_(brood), wait_(wait) {}

 private:
  void create() override { wait_for(kFirstWait); }

  void alarm(int /*number*/) override {
    wait_for(wait_);
    spawn(brood_);
  }

  void wait_for(Range steps) { set_alarm(0, random().real(steps.low, steps.high)); }

  Type brood_;
  Range wait_;
};

/// Lasts as long as the great spider does.
class SpiderNest : public Spawner {
 public:
  SpiderNest() : Spawner(Type::Spider_Vertical, kSpiderWait) {}

 private:
  void step() override {
    if (!any_left(world(), Type::Spider_Boss)) destroy();
  }
};

/// Keeps spawners asleep until the great spider or the boat runs into it and removes it.
class SpawnerLock : public Object {
 public:
  explicit SpawnerLock(Type spawner) : spawner_(spawner) {}

 private:
  void step() override { world().deactivate(spawner_); }

  Type spawner_;
};

}  // namespace

void register_spawners(Registry& registry) {
  registry.add<SpiderNest>(Type::Spawn_spider, Sprite::spr_Spawn_spider);
  registry.add<Spawner>(Type::Spawn_Piranha, kNoSprite, Type::Piranha, kPiranhaWait);
  registry.add<SpawnerLock>(Type::Deactivate_Spawn_Spider, Sprite::spr_marker, Type::Spawn_spider);
  registry.add<SpawnerLock>(Type::Deactivate_Spawn_Piranha, Sprite::spr_marker, Type::Spawn_Piranha);
}

}  // namespace velthorn
