// Masks, origins and frame counts decide whether the enemies' rules make a game. These play it to find out.

#include "world/duel.h"

namespace velthorn {
namespace {

using enum Type;

/// A third of a second.
constexpr int kLeastWarning = 10;
/// No attack may ask for better timing than this many Steps.
constexpr int kLeastWindow = 5;

// stop is the distance from the hero at which the attacker begins its attack, and chase is the
// state from which it does so.
struct Attacker {
  Type type;
  double stop;
  State chase;
};

constexpr Attacker kAttackers[] = {
    {Skeleton, 74, State::skeleton_chase_state},
    {Orc_Guard, 45, State::Orc_Guard_chase_state},
    {Big_hand_snow_monster, 65, State::Big_Hand_chase_state},
    {Orc, 64, State::enemy_chase_state},
    {Orc_Axe, 64, State::Orc_Axe_chase_state},
    {Big_Orc, 74, State::Big_Orc_chase_state},
    {Skeleton_Big, 115, State::Skeleton_Big_chase_state},
    {Orc_Boss, 150, State::Orc_Boss_chase_state},
    {Yeti_Snow_Monster, 74, State::Yeti_Snow_Monster_chase_state},
    {Monster_Ice, 74, State::Monster_Ice_chase_state},
    {Orc_Throw_Bomb, 150, State::Orc_Throw_bomb_chase_state},
    {Orc_wizard, 180, State::Orc_Wizard_chase_state},
    {Spider_Boss, 120, State::Spider_Boss_chase_state},
    {Orc_Archer, 400, State::Orc_archer_chase_state},
    {Ice_Cannon, 400, State::Cannon_detect_state},
};

/// Runs the Step in which it starts its attack.
void provoke(Duel& duel, const Attacker& attacker, double ahead) {
  // Putting the enemy straight into its chase skips the time it takes to notice the hero and walk
  // up. The attack then starts at a known distance, and step counts from different duels can be
  // compared.
  duel.meet(attacker.type, ahead).state = attacker.chase;
  duel.step();
}

/// The longest run of consecutive moments below `moments` at which `succeeds`.
template <class Attempt>
int widest_window(int moments, Attempt succeeds) {
  int widest = 0;
  for (int moment = 0, run = 0; moment < moments; ++moment) {
    // A single failure sets the run back to 0. If moments 2, 3, 4 and 7 succeed, the result is 3
    // and not 4.
    run = succeeds(moment) ? run + 1 : 0;
    widest = std::max(widest, run);
  }
  return widest;
}

TEST(FairFights, EveryAttackHitsAHeroWhoStandsStillAfterAWarning) {
  for (const Attacker& attacker : kAttackers) {
    // A negative share puts the attacker behind the hero. A Skeleton with a stop of 74 is tried at
    // 74, 56 and 37 on either side.
    for (const double share : {1.0, -1.0, 0.75, -0.75, 0.5, -0.5}) {
      SCOPED_TRACE(testing::Message() << name_of(attacker.type) << " at " << share * attacker.stop);
      Duel duel;
      provoke(duel, attacker, std::round(share * attacker.stop));
      const int steps = duel.step_until_hurt(80);
      // The 1 is for the step already run by provoke, so 9 steps here make the least warning of
      // 10. If he is not hurt at all the count is negative and fails here too.
      EXPECT_GE(steps + 1, kLeastWarning);
      // Ten more steps show that the same attack does not take a second heart.
      duel.step(10);
      EXPECT_EQ(duel.hearts_lost(), 1);
    }
  }
}

TEST(FairFights, EveryAttackCanBeJumped) {
  for (const Attacker& attacker : kAttackers) {
    Duel still;
    provoke(still, attacker, attacker.stop);
    // A hero who stands still gives the step of impact, which limits the moments worth trying. If
    // he were never hurt, no moment would be tried and the window would be 0.
    const int impact = still.step_until_hurt(80);
    const int window = widest_window(impact, [&](int moment) {
      Duel duel;
      provoke(duel, attacker, attacker.stop);
      duel.step(moment);
      duel.press(Key::Jump);
      // The watch ends 8 steps after the impact, whenever he jumps. With an impact at 20 and a
      // jump at 12 it lasts 16 steps, up to 28, so coming down into the attack counts as a
      // failure.
      return duel.step_until_hurt(impact - moment + 8) < 0;
    });
    EXPECT_GE(window, kLeastWindow) << name_of(attacker.type);
  }
}

TEST(FairFights, EveryFighterFallsToTheFirstSwordWithoutBeingTouched) {
  for (const Attacker& attacker : kAttackers) {
    if (attacker.type == Ice_Cannon) continue;
    SCOPED_TRACE(name_of(attacker.type));
    Duel duel;
    duel.meet(attacker.type, 300);
    // The limit ends a fight that cannot be won, which then fails at the check below.
    for (int i = 0; i < 1500 && duel.foe_lives(); ++i) {
      ASSERT_FALSE(duel.hero().overlaps(duel.foe()));
      // Healing in every step lets the fight go on although he is hit. What is asked here is only
      // that the bodies never overlap and that the enemy falls.
      duel.heal();
      if (duel.hero().gap_to(duel.foe()) > 40) {
        duel.hold(Key::Right);
      } else {
        duel.release(Key::Right);
        duel.press(Key::Attack);
      }
      duel.step();
    }
    EXPECT_FALSE(duel.foe_lives());
  }
}

// Waiting a different number of steps before the blow gives the window in which it works.
TEST(FairFights, EveryCritterCanBeStruckBeforeItBites) {
  struct Case {
    Type type;
    double ahead;
    double height = 0;
    // With none the critter keeps the state in which it was met.
    State start = State::none;
    bool charge = false;  ///< He runs at it, rather than waiting for it.
    bool jump = false;
  };
  for (const Case& c : {Case{Snake, 100, 0, State::snake_move_left_state},
                        {Slime, 100, 0, State::snake_move_left_state},
                        {Zombie, 100, 0, State::snake_move_left_state},
                        {Eel, 120, 0, State::eel_move_left_state},
                        {Rat, 140, 0, State::rat_move_left_state},
                        {Bat, 100, 90},
                        {Bee, 110, 60},
                        {Ice_Wraith, 110, 60},
                        {.type = Spider, .ahead = 200, .charge = true},
                        {Spider_Vertical, 60, 90},
                        {.type = Piranha, .ahead = 200, .jump = true}}) {
    const int window = widest_window(60, [&](int moment) {
      Duel duel;
      Actor& critter = duel.meet(c.type, c.ahead);
      // y grows downwards, so this lifts the critter off the floor.
      critter.y -= c.height;
      if (c.start != State::none) critter.state = c.start;
      const double hp = hp_of(critter);
      if (c.charge) duel.hold(Key::Right);
      duel.step(moment);
      if (c.jump) duel.press(Key::Jump);
      duel.press(Key::Attack);
      // The blow must land within 10 steps, and he must not have lost a heart during the wait
      // either.
      return duel.step_until([&] { return hp_of(critter) < hp; }, 10) >= 0 && duel.hearts_lost() == 0;
    });
    EXPECT_GE(window, kLeastWindow) << name_of(c.type);
  }
}

}  // namespace
}  // namespace velthorn
