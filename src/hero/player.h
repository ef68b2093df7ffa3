#pragma once

#include "common/actor.h"
#include "common/hero_looks.h"
#include "hero/moves.h"

namespace velthorn {

struct Vital;

/// What ultimate mode charges the power-stone meter for each use of sword or magic.
inline constexpr int kUltimateCost = 10;

/// The hero. His methods are spread over the player_*.cc files by subject.
class Player : public HeroBody {
 public:
  static constexpr int Maxstamina = 100;
  static constexpr int Maxenergy = 100;
  static constexpr int Maxforce = 100;

  /// How an ability pool refills: once it is below a level, after so many counted Steps.
  struct Refill {
    int capacity;
    int below;
    int steps;
  };
  static constexpr Refill kStaminaRefill{Maxstamina, 50, 200};
  static constexpr Refill kEnergyRefill{Maxenergy, 20, 80};
  static constexpr Refill kForceRefill{Maxforce, 20, 40};
  static constexpr int kPowerStoneRefillSteps = 250;

  int stamina = Maxstamina;    ///< For the shield.
  int energy = Maxenergy;      ///< For the dash.
  int energyforce = Maxforce;  ///< For the force blast.
  int recharger = 0;           ///< The one refill counter of all three.
  int refresh = 0;             ///< The refill counter of the power-stone meter.

  bool Shields = false;
  bool InfinityStone = false;  ///< Ultimate mode, with power left.
  bool forceCast = false;

  void create() override;
  void room_start() override;
  void alarm(int number) override;
  void step() override;
  void touch(Instance& other, Type as) override;
  void animation_end() override;
  void outside_room() override;
  void draw(Canvas& canvas) override;
  void draw_gui(Canvas& canvas) override;

 private:
  enum Alarm { kAirAttackEnd, kAirAttackHit, kCastEnd, kCastLaunch, kInvincibleEnd, kBlink };

  // player.cc
  void get_input();
  void run_state();
  /// Replaces whatever he is doing, and clears the flags that it had set.
  void interrupt_with(State next);
  void cap_hearts();
  void fall_defeated();

  // player_movement.cc
  void move_state();
  void fly(bool in_water);
  void stand(bool in_water);
  void run(bool in_water);
  void show_landing();
  void start_cast();
  void launch_fireball();
  void choose_sprites();
  void show_gait(bool walking);
  bool rooted() const;

  // player_sword.cc
  void start_attack(bool in_air);
  void attack_state_one();
  void attack_state_two();
  void attack_state_three();
  void swing_combo(Sprite hitbox, double life_in_frames);
  void chain_to(State next, Sprite legendary, Sprite ultimate);
  void hit_from_the_air();

  // player_rings.cc
  void update_sword_tier();
  void use_ring();
  void use_shield();
  void use_dash();
  void use_force();
  void use_ice();
  void choose_ring_by_key();
  void refill(int& pool, Refill rule);
  void fill_pools();
  void pay_for_ultimate();
  bool winding_up_ice() const { return state == State::ice_attack_state && !attacked; }
  void dash_state();
  void force_attack_state();
  void ice_attack_state();

  // player_contacts.cc
  void watch_contacts();
  /// False while he is still invulnerable from the last hit.
  bool get_hurt(int hearts);
  void bounce_on(Instance& spring);
  void take(Instance& pickup, const Vital& vital);
  void Player_knockback_state(const Instance& boss);
  void Player_knockback_TD_state();

  // The keys pressed in this Step.
  bool up = false;
  bool attack = false;
  bool fireball = false;
  bool ability = false;
  bool abilityForce = false;
  bool abilityIce = false;
  bool MagicRingShield = false;
  bool MagicRingDash = false;
  bool MagicRingForce = false;
  bool MagicRingIce = false;

  int airjump = 1;
  bool attacking = true;  ///< An air attack may start.
  bool cast = false;
  bool forceAttack = false;

  Sprite spriteIdle = kNoSprite;
  Sprite spriteWalk = kNoSprite;
  Sprite spriteJump = kNoSprite;
  Sprite spriteJumpFall = kNoSprite;
};

}  // namespace velthorn
