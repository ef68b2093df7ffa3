/*
 * Short-lived decoration: flying debris, dust, remains, and effects on the whole view. Debris and
 * remains get their motion and animation in create, then run by themselves until animation_end, an
 * alarm or outside_room destroys them. The debris types share one class and differ by their table
 * row. CameraShake, Snow and FadeFromBlack act on the view or the screen instead, anew in each
 * step.
 */
#include "common/actor.h"
#include "world/level/families.h"
#include "world/level/fixture.h"

namespace velthorn {
namespace {

using enum Sprite;

constexpr double kFullTurn = 360;
constexpr double kSlowestThrow = 2;
constexpr double kFastestThrow = 4;
constexpr double kPuffFrameSpeed = 0.4;

constexpr double kBonesFrameSpeed = 0.5;
constexpr double kBonesGravity = 0.4;
constexpr int kBonesHeapFrame = 4;
constexpr int kBonesLife = 30;

constexpr double kArrowFrameSpeed = 0.3;
constexpr double kArrowGravity = 0.6;

constexpr double kFirstShake = 15;
constexpr double kShakeDecay = 0.8;
constexpr int kShakeSteps = 30;

constexpr double kFadePerStep = 0.015;

struct DebrisKind {
  Type type;
  Sprite sprite;
  double slowest_animation;
  double fastest_animation;
  // The negative value of Dark_Knight_Blood makes it drift upwards.
  double gravity;
  bool bounces;
};

constexpr DebrisKind kDebrisKinds[] = {
    {Type::Blood, spr_Blood, 0.05, 0.2, 0.4, true},
    {Type::Blood_bug, spr_Blood_bug, 0.1, 0.25, 0.4, true},
    {Type::Glass, spr_Glass, 0.1, 0.2, 0.4, true},
    {Type::SapphireChunk, spr_SapphireChunk, 0.2, 0.35, 0.2, false},
    {Type::FireBubble, spr_FireBubble, 0.25, 0.45, 0.15, false},
    {Type::Dark_Knight_Blood, spr_Dark_Knight_Blood, 0.1, 0.25, -0.05, false},
};

/// Flies off in any direction, and lasts for one pass of its animation.
class Debris : public Object {
 public:
  explicit Debris(const DebrisKind* kind) : kind_(*kind) {}

  void create() override {
    // Sets the lifetime too, as the object goes when its animation ends: at 0.05 a frame lasts 20
    // steps, at 0.2 only 5.
    frame_speed = random().real(kind_.slowest_animation, kind_.fastest_animation);
    const double throw_speed = random().real(kSlowestThrow, kFastestThrow);
    set_motion(throw_speed, random().real(0, kFullTurn));
    gravity = kind_.gravity;
    // The other kinds get no touch and fly through the ground.
    if (kind_.bounces) watch(Type::Solid);
  }

  void touch(Instance& /*ground*/, Type /*as*/) override {
    bounce();
    // A bounce costs 1 of speed, so 2.5 becomes 1.5. At 1 or less it is left alone, which keeps it
    // from reaching zero or below.
    if (speed() > 1) set_speed(speed() - 1);
  }

  void animation_end() override { destroy(); }

 private:
  const DebrisKind& kind_;
};

class JumpDust : public OneShot {
 public:
  JumpDust() : OneShot(kPuffFrameSpeed) {}

  void create() override {
    if (const HeroBody* jumper = hero()) face(jumper->look());
  }
};

/// What is left of a skeleton: it drops, collapses into a heap and is gone.
class Bones : public Object {
  void create() override {
    frame_speed = kBonesFrameSpeed;
    gravity = kBonesGravity;
    // Counted from its creation, not from the landing.
    set_alarm(0, kBonesLife);
    watch(Type::Solid);
  }

  void touch(Instance& /*ground*/, Type /*as*/) override {
    land();
    // Otherwise it would be pulled into the ground again after landing.
    gravity = 0;
  }

  void animation_end() override {
    frame = kBonesHeapFrame;
    // Holds the heap; a running animation would play the collapse again.
    frame_speed = 0;
  }

  void alarm(int /*number*/) override { destroy(); }
};

class BrokenArrow : public Object {
  void create() override {
    frame_speed = kArrowFrameSpeed;
    // It falls straight down and, with no watch on the ground, goes on until it leaves the room.
    vx = vy = 0;
    gravity = kArrowGravity;
  }
  void step() override { visible = near_view(); }
  void outside_room() override { destroy(); }
};

class CameraShake : public Object {
  enum Alarm { kStart, kEnd };

  // Until this alarm comes, shake_ is 0 and step shakes by nothing.
  void create() override { set_alarm(kStart, 1); }

  void alarm(int number) override {
    if (number == kEnd) return destroy();
    shake_ = kFirstShake;
    set_alarm(kEnd, kShakeSteps);
  }

  void step() override {
    const double dx = random().real(-shake_, shake_);
    const double dy = random().real(-shake_, shake_);
    world().view().shake(dx, dy);
    // The range shrinks from 15 to 12 to 9.6, and is down to about 0.02 after 30 steps, so the
    // shake fades out before it ends.
    shake_ *= kShakeDecay;
  }

  double shake_ = 0;
};

class Snow : public Object {
  void step() override { world().snowfall().request(); }
  void outside_room() override { destroy(); }
};

class FadeFromBlack : public Object {
  void step() override {
    if (alpha > 0) {
      alpha -= kFadePerStep;
    } else {
      // Removes every fade of this type, itself included.
      world().destroy_all(type());
    }
  }
  // The last subtraction can go below 0: from 1, 67 steps of 0.015 end at -0.005.
  void draw(Canvas& canvas) override { canvas.fill(kBlack, std::max(alpha, 0.0)); }
};

}  // namespace

void register_effects(Registry& registry) {
  using depth::kEffect;
  for (const DebrisKind& kind : kDebrisKinds) {
    registry.add<Debris>(kind.type, kind.sprite, &kind).at_depth(kEffect);
  }
  registry.add<JumpDust>(Type::Dust_Jump, spr_Dust_Jump).at_depth(kEffect);
  registry.add<OneShot>(Type::Dust_Landing, spr_Dust_Landing, kPuffFrameSpeed).at_depth(kEffect);
  registry.add<OneShot>(Type::Dust_2nd_jump, spr_Dust_2nd_jump, kPuffFrameSpeed).at_depth(kEffect);
  registry.add<OneShot>(Type::splash_water, spr_splash_water, kPuffFrameSpeed).at_depth(kEffect);
  registry.add<Bones>(Type::Skeleton_dead, spr_Skeleton_dead);
  registry.add<BrokenArrow>(Type::Broken_Arror, spr_Broken_Arror).at_depth(kEffect);
  registry.add<CameraShake>(Type::Shake_Camera);
  registry.add<Snow>(Type::Effect_snow);
  registry.add<FadeFromBlack>(Type::Fade_screen).at_depth(depth::kOverlay);
}

}  // namespace velthorn
