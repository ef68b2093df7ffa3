/*
 * Plays out the hero's attacks, rings and interruptions on a scripted game and checks what they
 * leave behind. A test usually saves the equipment first, has `arena` set up the room, then
 * presses keys and steps frames. A press takes a frame of its own, while a hold only leaves the
 * key down for the frames to come. Results are read from instance counts, the globals, the save
 * and the hero's state. Exact step counts are part of what is checked, so an added or dropped step
 * changes the outcome.
 */
#include <set>

#include "hero/player.h"
#include "support/play.h"

namespace velthorn {
namespace {

// The cast gives access to fields that only Player has, and throws if the hero is of another
// class.
Player& player(Play& play) { return dynamic_cast<Player&>(play.hero()); }

/// For each instance of a type that appears over some frames, in how many of them it was there.
std::vector<int> lifetimes(Play& play, Type type, int frames, const std::set<int>& attack_at) {
  // Ordered by id, so the lifetimes come out in that order. A type that never appears gives an
  // empty list.
  std::map<InstanceId, int> seen;
  for (int frame = 0; frame < frames; ++frame) {
    // Either branch advances exactly one frame, so `frame` stays in step with the game.
    attack_at.contains(frame) ? play.press(Key::Attack) : play.step();
    for (const Instance* instance : play.game().all(type)) ++seen[instance->id()];
  }
  std::vector<int> lives;
  for (const auto& [id, life] : seen) lives.push_back(life);
  return lives;
}

void start_with_ring(Play& play, Ring ring, int velthorn = saved::kVelthornOwned) {
  // The sword and the ring are set before the arena is built, and one step lets the room begin.
  play.equip_fully(velthorn).wear(ring).arena().step();
}

TEST(Sword, EveryPlainLookStrikesOnceInTenToFifteenSteps) {
  const IniKey ladder[] = {saved::kSword,  saved::kSword2, saved::kSword3, saved::kArmor,
                           saved::kArmor2, saved::kArmor3, saved::kArmor4};
  Play play;
  std::set<Sprite> looks;
  // Purchases add up in the save. Round 0 is the bare hero and each later round adds one item,
  // which makes eight looks for seven items.
  for (std::size_t bought = 0; bought <= std::size(ladder); ++bought) {
    if (bought > 0) play.save(ladder[bought - 1]);
    play.arena().step();
    looks.insert(play.hero().sprite);
    // Presses in frames 3 and 8 fall within the strike begun in frame 0 and must not cause a
    // second hit.
    EXPECT_EQ(lifetimes(play, Type::Damage, 20, {0, 3, 8}), std::vector{1});
    play.press(Key::Attack);
    const int steps = play.step_until([&] { return play.hero().state == State::move_state; });
    EXPECT_TRUE(in_run(steps, 10, 15)) << bought << ": " << steps;
  }
  EXPECT_EQ(looks.size(), 8);
}

TEST(Sword, TheComboChainsAtANaturalPaceButNotFromAHeldKey) {
  Play play;
  for (const int pace : {4, 5, 6, 7, 8}) {
    std::set<int> taps;
    // At a pace of 8 the taps fall in frames 0, 8 and 16, at 4 in six frames from 0 to 20. Both
    // must give the same three strikes, lasting 5, 10 and 10 frames.
    for (int frame = 0; frame <= 21; frame += pace) taps.insert(frame);
    play.equip_fully().arena().step();
    EXPECT_EQ(lifetimes(play, Type::Damage_Velthorn, 45, taps), (std::vector{5, 10, 10})) << "every " << pace;
  }
  play.hold(Key::Attack);
  // No presses are made here, only the held key, which yields the first strike and no follow-up.
  EXPECT_EQ(lifetimes(play, Type::Damage_Velthorn, 45, {}), std::vector{5});
}

TEST(Sword, JumpAndAttackTogetherOnlyJumps) {
  Play play;
  play.arena().hold(Key::Jump);
  // Jump is already down when frame 0 presses attack, so both reach the hero in the same frame.
  EXPECT_EQ(lifetimes(play, Type::Damage, 12, {0}), std::vector<int>{});
}

TEST(Sword, TheAirAttackDependsOnTheTier) {
  // Every tier deals the plain hit. The middle one adds a combo hit, and the highest adds none but
  // takes 10 of the 100 power.
  for (const auto& [velthorn, combos, power] : {std::tuple{0, 0, 100}, {1, 1, 100}, {2, 0, 90}}) {
    Play play;
    play.equip_fully(velthorn).arena().press(Key::Jump);
    play.press(Key::Attack);
    play.step(4);
    EXPECT_EQ(play.count(Type::Damage), 1);
    EXPECT_EQ(play.count(Type::Damage_Velthorn), combos);
    play.step();
    // Power is read one step after the hits are counted.
    EXPECT_EQ(play.globals().PowerStone, power);
  }
}

TEST(Fireball, CostsManaOrPowerAndFliesByTier) {
  struct Case {
    int velthorn;
    int launch;
    double speed;
    int mana;
    int power;
  };
  // The lower tiers pay one mana of five. The highest keeps all five and pays 10 power instead.
  for (const Case& c : {Case{0, 5, 8, 4, 100}, Case{1, 5, 10, 4, 100}, Case{2, 8, 14, 5, 90}}) {
    Play play;
    play.equip_fully(c.velthorn).arena().step();
    // Facing left makes the expected speed negative, which shows that the shot follows his facing.
    play.hero().face(-1);
    play.press(Key::Fireball);
    EXPECT_EQ(play.step_until([&] { return play.count(Type::Fireball) == 1; }), c.launch);
    EXPECT_EQ(play.the(Type::Fireball).vx, -c.speed);
    EXPECT_EQ(std::pair(play.globals().PlayerMana, play.globals().PowerStone), std::pair(c.mana, c.power));
  }
}

TEST(Fireball, NeedsManaAndStillFeet) {
  Play play;
  play.arena().hold(Key::Right);
  play.press(Key::Fireball);
  play.release(Key::Right);
  // Refused while running, and nothing is charged for the attempt.
  EXPECT_EQ(play.globals().PlayerMana, 3);
  play.globals().PlayerMana = 0;
  play.press(Key::Fireball);
  // Ten steps outlast the slowest launch, which is 8, so a shot that was merely late would be
  // seen.
  play.step(10);
  EXPECT_EQ(play.count(Type::Fireball), 0);
}

TEST(Rings, TheShieldLasts101StepsAndRefillsOnlyAtRest) {
  Play play;
  play.arena().hold(Key::Right);
  play.press(Key::Ability);
  EXPECT_EQ(play.step_until([&] { return !player(play).Shields; }), 101);
  play.press(Key::Ability);
  // The shield has just run out and he is still running, so nothing has been refilled to raise it
  // again.
  EXPECT_FALSE(player(play).Shields);
  play.release(Key::Right);
  // Lets him slow down first, since the refill needs him at rest.
  play.step(3);
  EXPECT_EQ(play.step_until([&] { return player(play).stamina == 100; }), 201);
}

TEST(Rings, TheDashCoversItsGroundAndRefills) {
  Play play;
  start_with_ring(play, Ring::Dash);
  play.press(Key::Ability);
  const int steps = play.step_until([&] { return !play.globals().Dash; });
  EXPECT_EQ(steps, 19);
  // Eighteen full strides of 42 px and a last one of 18 make 774 px in 19 steps.
  EXPECT_EQ(play.hero().x, kArenaStart.x + 18 * 42 + 18);
  play.press(Key::RingIce);
  EXPECT_EQ(play.ini().read(saved::kRing), 2) << "no change of ring while another ring's pool is spent";
  // Above 0 means that the refill took some steps but was done within the limit of 90.
  EXPECT_GT(play.step_until([&] { return player(play).energy == 100; }, 90), 0);
  play.press(Key::RingIce);
  EXPECT_EQ(play.ini().read(saved::kRing), 4);
}

TEST(Rings, TheDashCannotStrideOverAnExit) {
  // Shifting the exit by 2 px at a time across one 42 px stride tries it at every even distance
  // from where the strides land.
  for (int offset = 0; offset < 42; offset += 2) {
    Play play;
    start_with_ring(play, Ring::Dash);
    play.game().create(Type::Brain_Next_Room_Act_3, kArenaStart.x + 200 + offset, kArenaStart.y);
    play.press(Key::Ability);
    // Ten strides cover 420 px, well past the farthest exit at 240.
    play.step(10);
    EXPECT_TRUE(play.globals().button_big_star) << offset;
  }
}

TEST(Rings, ForceAndIceNeedTheGroundAndTheLegendarySword) {
  for (const auto& [ring, made] :
       {std::pair{Ring::Force, Type::Force_Damage}, {Ring::Ice, Type::Ice_Damage}}) {
    for (const int velthorn : {0, 1, 2}) {
      Play play;
      start_with_ring(play, ring, velthorn);
      play.press(Key::Jump);
      play.press(Key::Ability);
      // In the air the press is ignored. The power check below confirms that it cost nothing: only
      // the later use on the ground is paid for.
      EXPECT_EQ(play.hero().state, State::move_state);
      play.step(40);
      play.press(Key::Ability);
      EXPECT_EQ(lifetimes(play, made, 40, {}).size(), velthorn == 0 ? 0 : 1);
      EXPECT_EQ(play.globals().PowerStone, velthorn == 2 ? 90 : 100);
      // Without the sword the ring does nothing at all and does not fall back on the shield.
      EXPECT_FALSE(player(play).Shields);
    }
  }
}

TEST(Rings, AChosenRingThatIsNotOwnedIsNone) {
  // As a hand-edited save can have it: the legendary sword, and a ring chosen that was never bought.
  struct Case {
    double chosen;
    const IniKey* owned;
    State state;
  };
  const Case cases[] = {
      {2, nullptr, State::move_state},           {3, nullptr, State::move_state},
      {4, nullptr, State::move_state},           {7, nullptr, State::move_state},
      {2, &saved::kDashRing, State::dash_state}, {7, &saved::kIceRing, State::ice_attack_state},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ring " + std::to_string(c.chosen) + (c.owned ? ", owned" : ""));
    Play play;
    play.save(saved::kVelthorn, saved::kVelthornOwned).save(saved::kRing, c.chosen);
    if (c.owned) play.save(*c.owned);
    play.arena().step();
    play.press(Key::Ability);
    EXPECT_EQ(play.hero().state, c.state);
    // With no usable ring the ability raises the shield, and the ice attack has one of its own, so
    // only the dash goes without.
    EXPECT_EQ(player(play).Shields, c.state != State::dash_state) << "the shield, or the ice ring's";
  }
}

TEST(Rings, AnEmptyMeterSuspendsUltimateModeFor251Steps) {
  Play play;
  start_with_ring(play, Ring::Dash, saved::kVelthornCombined);
  // Leaves so little that a single use of the ring empties the meter.
  play.globals().PowerStone = 5;
  play.press(Key::Ability);
  play.step();
  EXPECT_FALSE(player(play).InfinityStone);
  EXPECT_EQ(play.step_until([&] { return play.globals().ultimate(); }), 251);
}

TEST(Interruptions, ADashThatEndsInTheWizardStillRefills) {
  Play play;
  play.equip_fully(saved::kVelthornCombined).wear(Ring::Dash).arena().hold(Key::Right);
  play.step(5);  // From a run in ultimate mode the dash is at its shortest.
  play.press(Key::Ability);
  play.release(Key::Right);
  play.step(14);
  // Puts the boss 30 px ahead just as the dash is ending, so the collision cuts it off before its
  // normal finish.
  play.spawn(Type::Final_Boss, play.hero().x + 30, play.hero().y);
  play.step();
  ASSERT_EQ(play.hero().state, State::Player_knockback_TD_state);
  // Takes the boss away so that he cannot strike again during the refill.
  play.game().deactivate(Type::Final_Boss);
  play.step(90);
  play.press(Key::Ability);
  // A dash starts only if the pool was refilled, so this shows that the knockback did not stop the
  // refill.
  EXPECT_EQ(play.hero().state, State::dash_state);
}

TEST(Interruptions, ChoosingTheShieldWhileAnIceShotWindsUpLocksNoRing) {
  Play play;
  play.equip_fully().wear(Ring::Ice).arena().press(Key::Ability);
  play.press(Key::RingShield);
  play.step(30);
  EXPECT_EQ(play.ini().read(saved::kRing), 1);
  // A second change of ring succeeds, so the interrupted shot has not left the rings locked.
  play.press(Key::RingDash);
  EXPECT_EQ(play.ini().read(saved::kRing), 2);
}

TEST(Interruptions, LeaveNoFlagBehind) {
  const auto pushed_back_during = [](Play& play, Ring ring, Key key, int frames) {
    start_with_ring(play, ring);
    play.press(key);
    play.step(frames);
    // The block only plays the part of the boss in this direct call. At y 0 it is far from the
    // hero, and 5 px to his right it has him pushed left.
    play.hero().touch(play.spawn(Type::Block, play.hero().x + 5, 0), Type::Final_Boss);
    ASSERT_EQ(play.hero().state, State::Player_knockback_TD_state);
    play.step(10);
  };
  Play play;
  pushed_back_during(play, Ring::Force, Key::Ability, 2);
  EXPECT_FALSE(player(play).forceCast);
  pushed_back_during(play, Ring::Ice, Key::Ability, 2);
  EXPECT_FALSE(player(play).Shields);
  pushed_back_during(play, Ring::Ice, Key::Attack, 2);
  EXPECT_FALSE(play.hero().attacked);
  EXPECT_EQ(play.hero().x, kArenaStart.x - 75);

  start_with_ring(play, Ring::Dash);
  // The knockback is pending when the dash begins, and the dash must clear its flag.
  play.hero().touch(play.spawn(Type::Block, 0, 0), Type::Final_Boss);
  play.press(Key::Ability);
  EXPECT_FALSE(play.globals().Playerknockback);
  play.step(3);
  // `wear` changes the ring directly, in mid-dash, where the ring key would be refused.
  play.wear(Ring::Ice).press(Key::Ability);
  EXPECT_EQ(play.hero().state, State::ice_attack_state);
  EXPECT_FALSE(play.globals().Dash);
}

}  // namespace
}  // namespace velthorn
