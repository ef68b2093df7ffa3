// A thing at rest is put where its step and contacts would have put it, and wakes before it would differ.

#include <bit>
#include <cstdint>

#include "engine/toy.h"

namespace engine::toy {
namespace {

class Rest : public ToyWorld {
 protected:
  /// A critter thrown onto a floor of terrain, as a coin is; and, made after it so that its step comes
  /// later, a zombie that does `meddle` to the critter in frame `at`. Each frame: the critter's x, y, vx, vy.
  std::vector<std::array<std::uint64_t, 4>> throw_critter(bool may_rest, int at,
                                                          const std::function<void(Probe&)>& meddle) {
    RoomPlan plan;
    plan.size = {2000, 1000};
    plan.view = {400, 240};
    plan.terrain = Terrain(2000 / Terrain::kCell, 1000 / Terrain::kCell);
    for (int column = 0; column < plan.terrain.columns(); ++column) {
      plan.terrain.set(column, 20, Terrain::Shape::Full, "rock");
    }
    world.enter(kFirstRoom, std::move(plan));
    Probe& critter = make(kCritter, 300, 600);
    critter.gravity = 0.4;
    critter.vx = 1.3;
    critter.vy = -2;
    critter.watch(kGround);
    if (may_rest) critter.rest_when_still(0);
    critter.on["step"] = [&critter] { critter.bounce(); };
    critter.on["touch Ground"] = [&critter] {
      critter.bounce();
      if (critter.speed() > 1) critter.set_speed(critter.speed() - 1);
    };
    Probe& zombie = make(kZombie, 900, 100);
    int frame = 0;
    zombie.on["step"] = [&] {
      if (frame == at) meddle(critter);
    };
    std::vector<std::array<std::uint64_t, 4>> frames;
    for (; frame < 400; ++frame) {
      if (frame == at) rested_before = critter.resting();
      run();
      frames.push_back({std::bit_cast<std::uint64_t>(critter.x), std::bit_cast<std::uint64_t>(critter.y),
                        std::bit_cast<std::uint64_t>(critter.vx), std::bit_cast<std::uint64_t>(critter.vy)});
    }
    return frames;
  }

  bool rested_before = false;
};

TEST_F(Rest, BeingMovedBetweenItsStepAndItsContactsWakesIt) {
  const struct {
    const char* what;
    std::function<void(Probe&)> meddle;
  } cases[] = {
      {"lifted", [](Probe& critter) { critter.y -= 5; }},
      {"pushed", [](Probe& critter) { critter.vx += 2; }},
      {"grown", [](Probe& critter) { critter.scale_x = 3; }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    const auto awake = throw_critter(false, 300, each.meddle);
    EXPECT_FALSE(rested_before);
    const auto resting = throw_critter(true, 300, each.meddle);
    EXPECT_TRUE(rested_before);
    EXPECT_EQ(resting, awake);
  }
}

}  // namespace
}  // namespace engine::toy
