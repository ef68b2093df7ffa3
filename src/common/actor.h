#pragma once

#include "common/object.h"
#include "common/states.h"

namespace velthorn {

/// Something that walks, falls or is thrown by speeds of its own, rather than by built-in motion. Every mover
/// goes sideways first, then up or down, and stops flush against what it meets.
class Body : public Object {
 public:
  double hspd = 0;
  double vspd = 0;
  double grav = 1;

  void apply_gravity();
  /// Acts along the facing, so it speeds up a body that faces against its motion.
  void apply_friction(double amount);

  void move2() { move_against(Type::Solid); }
  void Shuriken_Move() { move_against(Type::Block); }
  /// Climbs rises of up to its speed plus 1 px, and walks off every drop.
  void move_slope();
  /// A wall reverses and halves the speed.
  void horizontal_move_bounce(Type collision_object);
  /// So does a floor or a ceiling.
  void direction_move_bounce(Type collision_object);

 protected:
  bool ground_at(double dx, double dy) const { return meets(Type::Solid, dx, dy); }
  /// Steps up to the obstacle if it lies within (dx, dy), and says whether it does.
  bool stop_flush(Type obstacle, double dx, double dy);
  /// How far down the ground lies at `dx`, as a negative rise, looking no further than the slope reach.
  int probe_downhill(double dx) const;
  /// Moves sideways by `dx` over a rise. `yslope` is where the search for its top starts.
  void walk(double dx, int yslope);
  void fall(double dy);

 private:
  void move_against(Type obstacle);
  void bounce_sideways(Type obstacle);
};

/// A body run by a state.
class Actor : public Body {
 public:
  State state = State::none;
  bool attacked = false;

  /// True once per attack: when its animation has reached the frame that makes the hitbox or the shot.
  bool strikes_at(double strike_frame);
};

/// The hero as everything outside hero/ knows him.
class HeroBody : public Actor {
 public:
  // Lent by a moving platform for one move.
  double hspd_carry = 0;
  double vspd_carry = 0;
  bool down = false;  ///< The down key was pressed in this Step.
  bool invincible = false;

  /// Keeps to slopes up and down, and takes the platform carry.
  void move();
};

/// A boss as the hero's attacks know it.
class BossBody : public Actor, public Health {
 public:
  static constexpr int kInvincibleAlarm = 5;
  static constexpr int kBlinkAlarm = 6;
  static constexpr int kInvincibleSteps = 10;

  bool invincible = false;

  /// The boss hit rule: at most one hit lands in kInvincibleSteps.
  void take_hit(double damage);
  void alarm(int number) override;
};

/// One beat of the blink that follows a hit; it sets the alarm again for as long as `invincible` holds.
void blink(Instance& victim, int alarm, bool invincible);

}  // namespace velthorn
