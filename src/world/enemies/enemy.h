#pragma once

#include <optional>

#include "world/debris.h"
#include "world/foe.h"

namespace velthorn {

struct Remains {
  std::optional<Burst> burst;
  std::optional<Sound> sound;
};

struct Death {
  Remains slain;  ///< Only when its hp has run out; the rest follows however it ends.
  bool counts_as_orc = false;
  Spoils spoils = Spoils::None;
  Remains always;
  bool leaves_bones = false;
};

constexpr Death critter_death(Sound sound) { return {.spoils = Spoils::Critter, .always = {.sound = sound}}; }

struct HealthBar {
  double height = 0;  ///< Above the origin; 0 for no bar.
  bool in_ultimate_too = false;
};

/// What sets a kind apart, whichever way it moves.
struct EnemyKind {
  Type type;
  double hp = 10;
  HealthBar bar;
  bool culled = false;
  bool lost_outside_room = false;
  bool swims = false;         ///< The force blast wears it down instead of throwing it.
  bool dies_at_once = false;  ///< Before its state has had a last turn.
  Death death;
};

/// What all enemies share: the order of a Step, the force blast, the health bar and death.
class Enemy : public Actor, public Health {
 protected:
  explicit Enemy(const EnemyKind& kind) : kind_(kind) {}

  void create() override;
  void step() final;
  void touch(Instance& other, Type as) override;
  void outside_room() override;
  void draw(Canvas& canvas) override;
  void destroyed() override;

  /// Any state but the lethal knockback.
  virtual void run_state() = 0;
  /// Ends every Step that it survives, whatever its state.
  virtual void after_state() {}
  virtual void meet_force_blast(const Instance& blast);

  void wear(const Pose& pose) { show(pose.sprite, pose.speed); }
  /// Is there a wall within `reach`, or no ground under its leading corner?
  bool must_turn(int way, double reach) const;
  bool hero_within(double range) const { return hero() && distance_to(*hero()) < range; }

 private:
  bool dies();
  void leave(const Remains& remains) const;
  void parent_knockback_state(const Instance& blast);
  void enemy_knockback_state();

  const EnemyKind& kind_;
};

}  // namespace velthorn
