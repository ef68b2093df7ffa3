#pragma once

#include <limits>

#include "world/enemies/enemy.h"
#include "world/enemies/weapons.h"

namespace velthorn {

inline constexpr double kNever = std::numeric_limits<double>::infinity();

enum class Measure {
  Horizontal,
  Straight,
  Leading,  ///< Straight, plus the hero's speed to the right.
};

/// A distance to the hero, and how it is taken.
struct Reach {
  double distance;
  Measure measure = Measure::Horizontal;
};

/// What each Step of the dashing hero's touch takes from a fighter.
enum class DashHarm {
  Tier,
  Scratch,
  ByHero,  ///< Its body hurts, so the hero's side of the contact sees to it.
};

struct FighterKind {
  EnemyKind enemy;
  Pose idle;
  Pose chase;
  Pose attack;
  Strike strike;
  double spd = 3;
  double maxspd = 5;
  Reach sight{200};
  double facing_offset = 8;  ///< It faces right only once the hero is further right than this.
  Reach stop;
  Reach give_up{200};
  double give_up_height = 40;
  bool climbs_slopes = false;
  DashHarm dash_harm = DashHarm::Tier;
};

constexpr Death orc_death(Sound sound) {
  return {.slain = {wide_burst(Type::Blood), sound}, .counts_as_orc = true};
}

/// Waits until it sees the hero, chases him to its stop distance, attacks once and chases again.
class Fighter : public Enemy {
 public:
  explicit Fighter(const FighterKind* row) : Enemy(row->enemy), kind(*row) {}

 protected:
  void create() override;
  void touch(Instance& other, Type as) override;
  void animation_end() override;
  void run_state() override;
  void after_state() override;

  virtual void idle_state();
  virtual void chase_state();
  virtual void attack_state();

  bool sees_hero() const { return hero() && range(kind.sight.measure) < kind.sight.distance; }
  bool lost_hero() const { return hero() && range(kind.give_up.measure) > kind.give_up.distance; }
  void face_hero(double offset = 0);
  void move();

  const FighterKind& kind;

 private:
  /// There must be a hero.
  double range(Measure measure) const;
  void advance();
};

}  // namespace velthorn
