#include "world/level/platforms.h"

#include "common/actor.h"
#include "world/level/families.h"
#include "world/level/fixture.h"

namespace velthorn {
namespace {

using enum Room;

constexpr double kLiftCarryZone = 28;
constexpr double kBridgeSpeed = 1;
constexpr int kBridgeRiseSteps = 89;
constexpr double kBoatSpeed = 2;
constexpr int kStepsBeforeFall = 5;
constexpr double kFallGravity = 0.5;
constexpr double kTrapTopSpeed = 18;
constexpr double kPlankTopSpeed = 12;

constexpr InRooms<int> kStepLooks[] = {{rm_Act_2_lvl7, rm_Act_2_lvl11, 1},
                                       {rm_Act_3_lvl3, rm_Act_3_lvl6, 2},
                                       {rm_Act_3_lvl8, rm_Act_3_lvl11, 2}};
constexpr InRooms<int> kLedgeLooks[] = {{rm_Act_3_lvl1, rm_Act_3_lvl5, 1},
                                        {rm_Act_3_lvl8, rm_Act_3_lvl11, 1}};
constexpr InRooms<int> kHalfLedgeLooks[] = {{rm_Act_3_lvl9, rm_Act_3_lvl11, 1}};
constexpr InRooms<int> kShuttleLooks[] = {{rm_Act_2_lvl6, rm_Act_2_lvl6, 1}};
constexpr InRooms<int> kLiftLooks[] = {{rm_Act_2_lvl3, rm_Act_2_lvl6, 1},
                                       {rm_Act_2_lvl9, rm_Act_2_lvl9, 1},
                                       {rm_Act_2_lvl11, rm_Act_2_lvl11, 1},
                                       {rm_Act_3_lvl4, rm_Act_3_lvl6, 2},
                                       {rm_Act_3_lvl8, rm_Act_3_lvl11, 2}};

class Platform : public Fixture {
 public:
  using Fixture::Fixture;

 protected:
  /// The one-way rule: there is nothing to stand on while the hero is below, or asks to drop.
  bool bears(const HeroBody& rider) const { return rider.y <= y && !rider.down; }

  /// The hero, if he is at most `height` above the deck.
  HeroBody* hero_within(double height) const {
    HeroBody* rider = hero();
    return rider && overlaps(*rider, 0, -height) ? rider : nullptr;
  }
};

class Ledge : public Platform {
 public:
  explicit Ledge(LandFrames looks) : Platform(looks) { collidable = false; }

  void step() override {
    if (const HeroBody* rider = hero()) collidable = bears(*rider);
  }
};

/// A one-way platform that goes to and fro.
class MovingPlatform : public Platform {
 public:
  using Platform::Platform;

 protected:
  /// Moves along `axis`, or else stops flush against the obstacle and turns. Returns the move to hand on.
  double travel(Type obstacle, Point axis, double movespeed) {
    const auto blocked = [&](double by) { return meets(obstacle, axis.x * by, axis.y * by); };
    const auto advance = [&](double by) { move_to({x + axis.x * by, y + axis.y * by}); };
    const double move = dir_ * movespeed;
    if (!blocked(move)) {
      advance(move);
      return move;
    }
    while (!blocked(dir_)) advance(dir_);
    dir_ = -dir_;
    return 0;
  }

 private:
  int dir_ = -1;
};

/// Turns at walls.
class Shuttle : public MovingPlatform {
 public:
  using MovingPlatform::MovingPlatform;

  void step() override {
    const double hspd = travel(Type::Solid, {1, 0}, kShuttleSpeed);
    collidable = !hero() || bears(*hero());
    if (HeroBody* rider = hero_within(kShuttleCarryZone); rider && collidable) rider->hspd_carry = hspd;
  }
};

/// Passes through the ground and turns at its markers.
class Lift : public MovingPlatform {
 public:
  Lift() : MovingPlatform(kLiftLooks) {}

  void step() override {
    const bool ridden = collidable && hero_within(kLiftSpeed + 1) && hero()->vspd == 0;
    vspd_ = travel(Type::Spider_Point_Return, {0, 1}, kLiftSpeed);

    HeroBody* rider = hero_within(kLiftCarryZone);
    // A sinking deck outruns the first steps of a fall, and would catch the hero again at once.
    dropping_ = rider && rider->vspd >= 0 && (dropping_ || (ridden && rider->down));
    collidable = !hero() || (bears(*hero()) && !dropping_);
    if (!rider || !collidable) return;

    rider->vspd_carry = vspd_;
    // The carry comes a step late. Left in the air meanwhile, he could not jump and would land every step.
    const int gap = box().top - rider->box().bottom - 1;
    if (ridden && gap > 0 && !rider->meets(Type::Solid, 0, gap)) rider->y += gap;
  }

  // Drawn a little high, so that no gap shows under the feet of its rider.
  void draw(Canvas& canvas) override { canvas.sprite(sprite, frame, x, y - (vspd_ > 0 ? kLiftSpeed : 1)); }

 private:
  double vspd_ = 0;
  bool dropping_ = false;
};

/// Rises into place. It lends no speed: the hero climbs each pixel of the rise by himself.
class BridgePiece : public Platform {
 public:
  void create() override {
    vy = -kBridgeSpeed;
    set_alarm(0, kBridgeRiseSteps);
  }
  void alarm(int /*number*/) override { vy = 0; }

  void step() override {
    collidable = !hero() || hero()->y <= y;
    if (HeroBody* rider = hero_within(kLiftCarryZone)) rider->vspd_carry = 0;
  }
};

/// Gives way for good once it has been stood on for a moment.
class FallingStep : public Platform {
 public:
  FallingStep(LandFrames looks, double top_speed) : Platform(looks), top_speed_(top_speed) {}

  void step() override {
    if (hero_within(1)) --falltimer_;
    if (falltimer_ < 1) gravity = kFallGravity;
    vy = std::min(vy, top_speed_);
  }
  void outside_room() override { destroy(); }

 private:
  double top_speed_;
  int falltimer_ = kStepsBeforeFall;
};

/// Sails to the right while the hero stands in it, and wakes the piranhas on its way.
class Boat : public Platform {
 public:
  void create() override { watch(Type::Deactivate_Spawn_Piranha); }

  void step() override {
    HeroBody* rider = hero_within(1);
    if (!rider) return;
    rider->hspd_carry = meets(Type::Solid, kBoatSpeed, 0) ? 0 : kBoatSpeed;
    x += rider->hspd_carry;
  }

  void touch(Instance& lock, Type /*as*/) override {
    lock.destroy();
    world().activate(Type::Spawn_Piranha);
  }
};

}  // namespace

void register_platforms(Registry& registry) {
  using enum Sprite;
  using depth::kPlatform;
  registry.add<Fixture>(Type::Small_Solid, spr_falling_stap, LandFrames(kStepLooks)).at_depth(kPlatform);
  registry.add<Ledge>(Type::Adobe, spr_Adobe, LandFrames(kLedgeLooks)).at_depth(kPlatform);
  registry.add<Ledge>(Type::Adobe_half, spr_adobe_half, LandFrames(kHalfLedgeLooks)).at_depth(kPlatform);
  registry.add<Shuttle>(Type::Moveplatform, spr_Moveplatform, LandFrames(kShuttleLooks)).at_depth(kPlatform);
  registry.add<Shuttle>(Type::Moveplatform_half, spr_Moveplatform_Haft).at_depth(kPlatform);
  registry.add<Lift>(Type::Moveplatform_up_down, spr_Moveplatform_Up_Down).at_depth(kPlatform);
  registry.add<BridgePiece>(Type::Bridge, spr_Bridge).at_depth(depth::kBehindTerrain);
  registry.add<FallingStep>(Type::Trap, spr_falling_stap, LandFrames(kStepLooks), kTrapTopSpeed)
      .at_depth(kPlatform);
  registry.add<FallingStep>(Type::Bridge_fall, spr_Bridge_fall, LandFrames(), kPlankTopSpeed)
      .at_depth(kPlatform);
  registry.add<Boat>(Type::Boat, spr_boat).at_depth(kPlatform);
}

}  // namespace velthorn
