/*
 * Liquids, traps and rolling rocks of a level. The code here only moves, animates and removes
 * them; none of it takes the hero's hp. The simple ones run on a fixed speed or a cycle of alarms,
 * whatever the hero does. RollingRock alone looks for him, and decides anew in each step whether
 * to stop, spin or set off.
 */
#include "common/actor.h"
#include "world/level/families.h"
#include "world/level/fixture.h"

namespace velthorn {
namespace {

constexpr double kWaterFrameSpeed = 0.2;
constexpr double kFastestLava = 0.1;
constexpr double kSplashSpeed = 7;
constexpr double kSplashFrameSpeed = 0.4;
constexpr double kBladeTurn = 5;

constexpr int kStalactiteFirstBeat = 30;
constexpr int kStalactiteBeat = 45;
constexpr std::array kStalactiteFrames{0, 2, 0};

constexpr double kRockSight = 400;
constexpr double kRockSpeed = 6;
constexpr double kRockTurn = 12;
constexpr double kRockGravity = 2;

class Water : public Object {
  void create() override { frame_speed = kWaterFrameSpeed; }
  void step() override { visible = near_view(); }
};

class Lava : public Object {
  // Each gets its own speed, so neighbouring tiles drift out of time with one another.
  void create() override { frame_speed = random().real(0, kFastestLava); }
};

/// Leaps from the lava up to its marker and falls back, for ever.
class LavaSplash : public Object {
  void create() override {
    // Starts downwards; lava then sends it up, and the marker down again.
    vy = kSplashSpeed;
    frame_speed = kSplashFrameSpeed;
    watch({Type::Lava, Type::Lava_Point_Return});
  }

  // Sets its way rather than reversing it: two tiles touched at once would turn it twice, and it would sink.
  void touch(Instance& /*other*/, Type as) override {
    scale_y = as == Type::Lava ? -1 : 1;
    vy = kSplashSpeed * scale_y;
  }
};

class Stalactite : public Fixture {
  void create() override { set_alarm(0, kStalactiteFirstBeat); }
  void alarm(int number) override {
    frame = kStalactiteFrames[number];
    // The alarm's number is the place in the cycle: 0, 1, 2, then 0 again, a beat apart. Frame 2
    // thus shows for 45 steps and frame 0 for the next 90.
    set_alarm((number + 1) % static_cast<int>(kStalactiteFrames.size()), kStalactiteBeat);
  }
  void destroyed() override { scatter(kShards); }
};

class Blade : public Fixture {
  // A full turn takes 72 steps.
  void step() override { angle -= kBladeTurn; }
};

/// Rolls to the right after the hero, until a Block stops it.
class RollingRock : public Body {
  void create() override { grav = kRockGravity; }

  void step() override {
    const HeroBody* prey = hero();
    // Without a hero it stays where it is, and not even gravity acts on it.
    if (!prey) return;
    if (meets(Type::Block)) {
      hspd = 0;
      angle = 0;
    } else if (distance_to(*prey) < kRockSight) {
      angle -= kRockTurn;
      // Set only while he is to its right, and never turned back: once rolling, it goes on when he
      // falls behind. Beyond 400 it keeps its speed too, but stops spinning.
      if (prey->x > x) hspd = kRockSpeed;
    }
    apply_gravity();
    move_slope();
  }

  void outside_room() override { destroy(); }
  void destroyed() override { scatter(kSparks); }
};

}  // namespace

void register_hazards(Registry& registry) {
  registry.add<Water>(Type::water, Sprite::spr_water).at_depth(depth::kLiquid);
  registry.add<Lava>(Type::Lava, Sprite::spr_Lava).at_depth(depth::kLiquid);
  registry.add<LavaSplash>(Type::Lava_Splash, Sprite::spr_Lava_Splash).touching_keeps_to_itself();
  registry.add<Stalactite>(Type::Stalagtit, Sprite::spr_Stalagtit);
  registry.add<Blade>(Type::Blade_trap, Sprite::spr_Blade_trap).at_depth(depth::kBehindTerrain);
  registry.add<RollingRock>(Type::Rolling_Rock_Thorn, Sprite::spr_Rolling_Rock_Thorn);
}

}  // namespace velthorn
