#pragma once

#include <optional>

#include "common/actor.h"

namespace velthorn {

/// The gore, cry and gold that a family of enemies leaves.
enum class Spoils { None, Critter, Fighter };
void leave_spoils(const Object& fallen, Spoils spoils);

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

constexpr Burst small_burst(Type particle) { return {particle, {4, 7}, {-4, 4}, {-4, 4}}; }
constexpr Burst death_burst(Type particle) { return {particle, {14, 17}, {-34, 34}, {-14, 4}}; }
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

/// A state, with the animation that goes with it.
struct Pose {
  State state;
  Sprite sprite;
  double speed;
};

/// What all enemies share: the order of a Step, the force blast, the health bar and death.
class Enemy : public Actor, public Health {
 protected:
  /// The friction of a landing.
  static constexpr double acc = 2;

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

  /// Throws it up and away from the blast, unless it is already in that flight.
  void launch(State flight, const Instance& blast, Point speed);
  /// One Step of a flight, which stops dead on the ground. True if it began the move at rest.
  bool tumble();

  void wear(const Pose& pose) { show(pose.sprite, pose.speed); }
  /// Is there a wall within `reach`, or no ground under its leading corner?
  bool must_turn(int way, double reach) const;
  bool hero_within(double range) const { return hero() && distance_to(*hero()) < range; }

 private:
  bool dies();
  void leave(const Remains& remains) const;
  void enemy_knockback_state();

  const EnemyKind& kind_;
};

}  // namespace velthorn
