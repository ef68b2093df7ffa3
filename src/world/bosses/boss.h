#pragma once

#include <optional>
#include <span>

#include "world/foe.h"

namespace velthorn {

/// A hitbox or a shot that an attack makes.
struct Launch {
  Type type;
  double ahead = 0;  ///< Along the boss's facing.
  double down = 0;
  double speed = 0;  ///< Likewise along the facing.
  int life = 0;      ///< In Steps, for a hitbox that does not end by itself.
};

/// One run of an animation, which launches its objects once, on `frame`.
struct BossAttack {
  State state;
  Sprite sprite;
  double speed;
  double frame;
  std::span<const Launch> launches;
  std::optional<int> depth;
};

struct BossKind {
  double hp;
  double spd;
  double maxspd;
  double frame_speed;  ///< At creation, and again after a freeze.
  double engage_distance;
  double attack_range = 0;
  Pose idle;
  Pose chase;
  State recovery;
  std::span<const BossAttack> attacks;
  Type corpse;
  Achievement achievement;
  double bar_red = 250;
  double bar_green = 245;
};

/// What the four bosses share: they wait for the hero, close in, attack, reel from the rings, drop hearts as
/// the fight wears on, and leave a corpse. As it stands it walks, and picks any of its attacks once in range.
class Boss : public BossBody {
 public:
  /// The alarm that ends a launched hitbox which was given a `life`.
  static constexpr int kLifeAlarm = 0;

  explicit Boss(const BossKind* kind) : kind_(*kind) {}

  const BossKind& kind() const { return kind_; }
  /// Null unless one of the kind's attacks is under way.
  const BossAttack* attack() const;
  virtual Point launch_point(const Launch& launch) const;
  /// Whether the sword and the dash only clang off it.
  virtual bool shielded() const { return false; }

  void create() override;
  void alarm(int number) override;
  void step() override;
  void touch(Instance& other, Type as) override;
  void animation_end() override;
  void outside_room() override { bound_fall(*this); }
  void draw_gui(Canvas& canvas) override;
  void destroyed() override;

 protected:
  virtual double distance_for_engaging(const Instance& target) const;
  virtual void run_state();
  virtual void chase_state();
  /// In range of the hero, `range` px from him. Without a pick, the boss waits.
  virtual std::optional<State> pick_attack(double range);
  virtual bool flies() const { return false; }

  void launch(const Launch& launch);

  double spd = 0;

 private:
  void idle_state();
  void attack_state(const BossAttack& attack);
  void freeze_state();
  void thaw();
  void drop_heart(int number);
  void clang();
  void die();

  const BossKind& kind_;
};

/// A hitbox that shakes the view as it ends: after `life` Steps, or at once on meeting a ring's blast.
class Shockwave : public Object {
 public:
  Shockwave(int life, double speed) : life_(life) { frame_speed = speed; }

  void create() override;
  void alarm(int /*number*/) override { end(); }
  void touch(Instance& /*other*/, Type /*as*/) override { end(); }

 private:
  void end();

  int life_;
};

/// Turns a shot's picture along its flight, whichever way it is mirrored.
void point_along_flight(Object& shot);

void register_dark_knight(Registry& registry);
void register_golem(Registry& registry);
void register_ice_boss(Registry& registry);
void register_wizard(Registry& registry);
void register_corpses(Registry& registry);

}  // namespace velthorn
