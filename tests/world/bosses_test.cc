/*
 * Sets up one boss at a measured distance from the hero and checks when it engages, how its
 * attacks land, and how it takes damage, drops hearts and dies. The tests place the boss with
 * meet, and begin then forces an attack on the boss that meet returned. Time passes only through
 * the step calls on Play, so a position or state written by hand is what the next step starts
 * from. Exact step counts and pixel distances are therefore part of what is checked.
 */
#include <set>

#include "support/play.h"
#include "world/bosses/boss.h"

namespace velthorn {
namespace {

constexpr Type kBosses[] = {Type::Dark_Knight, Type::Boss_Golum, Type::Boss_Ice, Type::Final_Boss};

/// A boss `range` px to the right of the hero, or to his left if that is negative.
Boss& meet(Play& play, Type type, double range) {
  // The arena is built and stepped once before the boss exists, so the range is measured from
  // where the hero stands after that step.
  play.arena(Room::rm_lvl_Boss).step();
  return play.spawn_on_floor<Boss>(type, play.hero().x + range);
}

/// Starts the attack as the chase would, whatever the dice say.
void begin(Boss& boss, State attack) {
  // The chase that would turn the boss and pick an attack is bypassed, so the direction and the
  // first animation frame are set here by hand.
  boss.face(boss.hero()->x - boss.x);
  boss.state = attack;
  boss.frame = 0;
}

/// Steps with the hero kept out of harm's way.
void watch_for(Play& play, int frames) {
  for (int i = 0; i < frames; ++i) {
    play.hero().invincible = true;
    play.step();
  }
}

void add_blocks(Play& play, const Box& area) {
  Instance& block = play.spawn(Type::Block, 0, 0);
  block.scale_x = 1.0 * area.width() / block.box().width();
  block.scale_y = 1.0 * area.height() / block.box().height();
  // The box is read again after scaling, because its offset from the origin may have changed with
  // it; subtracting that offset puts the left and top edges exactly on the area.
  block.move_to({1.0 * area.left - block.box().left, 1.0 * area.top - block.box().top});
}

TEST(Boss, WaitsUntilTheHeroIsNearThenWalksAtItsOwnPace) {
  struct Case {
    Type type;
    double engages_at;
    double pace;
  };
  for (const Case& c : {Case{Type::Dark_Knight, 200, 3},
                        {Type::Boss_Golum, 400, 2},
                        {Type::Boss_Ice, 400, 1},
                        {Type::Final_Boss, 400, 4}}) {
    SCOPED_TRACE(name_of(c.type));
    Play play;
    Boss& boss = meet(play, c.type, c.engages_at);
    play.step(10);
    EXPECT_EQ(boss.state, boss.kind().idle.state);
    EXPECT_EQ(play.playing(Sound::snd_boss_music), 0);

    // One pixel closer crosses the threshold, as the boss still idles at exactly engages_at. The
    // first of the three steps only wakes it and the other two walk: the Dark Knight goes from 199
    // px to 193.
    const double start = boss.x -= 1;
    play.step(3);
    EXPECT_EQ(boss.x, start - 2 * c.pace);
    EXPECT_EQ(play.playing(Sound::snd_boss_music), 1);
  }
}

TEST(Boss, EveryAttackHurtsAHeroWhoStandsStillInItsRangeAfterAWindUp) {
  struct Case {
    Type type;
    State attack;
    int nearest;
    int farthest;
  };
  constexpr Case kCases[] = {
      {Type::Dark_Knight, State::Dark_Knight_attack_state, 1, 190},
      {Type::Dark_Knight, State::Dark_Knight_fireball_attack_state, 1, 190},
      {Type::Boss_Golum, State::Boss_Golum_attack_one_state, 1, 90},
      {Type::Boss_Golum, State::Boss_Golum_attack_two_state, 1, 90},
      {Type::Boss_Ice, State::Boss_Ice_Attack_1_state, 1, 119},
      {Type::Boss_Ice, State::Boss_Ice_Attack_4_state, 1, 119},
      {Type::Boss_Ice, State::Boss_Ice_Attack_2_state, 121, 190},
      {Type::Boss_Ice, State::Boss_Ice_Attack_3_state, 121, 190},
      {Type::Final_Boss, State::Final_Boss_Attack_Fireball, 246, 251},
      {Type::Final_Boss, State::Final_Boss_Attack_Three_Fireball, 246, 251},
      {Type::Final_Boss, State::Final_Boss_Attack_Fire_Tornado, 246, 251},
      {Type::Final_Boss, State::Final_Boss_Attack_Rain_Fireball, 246, 251},
  };
  for (const Case& c : kCases) {
    // Tries both ends of the range on each side of the hero and one point between: for 1 to 190
    // that is 1, 190, -1, -190 and 95.
    for (const int range : {c.nearest, c.farthest, -c.nearest, -c.farthest, (c.nearest + c.farthest) / 2}) {
      SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.attack) << " at " << range);
      Play play;
      Boss& boss = meet(play, c.type, range);
      begin(boss, c.attack);
      // Frozen once the attack is over, so that no later one can take the credit.
      const int hurt_after = play.step_until(
          [&] {
            boss.set_active(boss.state != boss.kind().chase.state);
            return play.globals().PlayerHp < 3;
          },
          150);
      // Also fails when the hero is not hurt at all, since step_until then returns -1.
      EXPECT_GE(hurt_after, 12);
    }
  }
}

TEST(Boss, TakesOneHitInTenStepsButEveryStepOfADash) {
  for (const Type type : kBosses) {
    SCOPED_TRACE(name_of(type));
    Play play;
    Boss& boss = meet(play, type, 600);
    for (int i = 0; i < 11; ++i) {
      play.spawn(Type::Damage, boss.x, boss.y).set_alarm(0, 2);
      play.step();
      // The first blow takes 20 and the nine after it take nothing; the eleventh lands again, for
      // 40 in all.
      EXPECT_EQ(boss.hp, boss.maxhp - (i < 10 ? 20 : 40));
    }

    play.equip_fully().wear(Ring::Dash);
    Boss& charged = meet(play, type, 190);
    begin(charged, charged.kind().attacks[0].state);
    play.press(Key::Ability);
    play.step(8);
    EXPECT_LT(charged.hp, charged.maxhp);
    // A dash leaves no invincibility behind, which is what lets each of its steps hurt.
    EXPECT_FALSE(charged.invincible);
  }
}

TEST(Boss, KeepsItsPictureAndReachWithTheHeroExactlyOnItsTurningPoint) {
  Play play;
  Boss& boss = meet(play, Type::Boss_Golum, -40);
  play.step(2);
  ASSERT_EQ(boss.facing(), 0);
  boss.state = State::Boss_Golum_attack_one_state;
  // A scale taken straight from a facing of 0 would flatten the picture and its box, and the blow
  // would reach nobody.
  EXPECT_EQ(boss.scale_x, 1);
  EXPECT_GT(play.step_until([&] { return play.globals().PlayerHp < 3; }, 20), 0);
}

TEST(Boss, StandsStillWhileFrozenAndIsThrownBackByTheForceRing) {
  Play play;
  Boss& boss = meet(play, Type::Boss_Golum, 390);
  play.step(2);
  play.spawn(Type::Freeze_Damage, boss.x, boss.y);
  play.step();
  const double frozen_at = boss.x;
  play.step_until([&] { return play.count(Type::Freeze_Damage) == 0; });
  // The boss stays frozen for four steps after the Freeze_Damage has gone; the fifth moves it 2
  // px, its normal pace.
  play.step(4);
  EXPECT_EQ(boss.x, frozen_at);
  play.step();
  EXPECT_EQ(boss.x, frozen_at - 2);
  EXPECT_EQ(boss.tint, kWhite);

  play.spawn(Type::Force_Damage, boss.x - 60, boss.y);
  play.step();
  EXPECT_EQ(boss.state, State::Boss_Golum_knockback_TD_state);
  EXPECT_GT(play.step_until([&] { return boss.state == State::Boss_Golum_chase_state; }, 30), 0);
  // The blast went off 60 px to the left, so the throw is to the right, and it costs no health.
  EXPECT_GT(boss.x, frozen_at + 50);
  EXPECT_EQ(boss.hp, boss.maxhp);
}

TEST(Boss, DropsFiveHeartsAsTheFightWearsOn) {
  Play play;
  meet(play, Type::Boss_Ice, 120);
  play.step();
  int hearts = 0;
  // Each delay counts from the previous heart, so they fall 1800, 4500, 8100, 9600 and 11100 steps
  // after the first step. The hero does not pick them up, so the count keeps rising.
  for (const int delay : {1800, 2700, 3600, 1500, 1500}) {
    play.step(delay - 1);
    EXPECT_EQ(play.count(Type::HP), hearts);
    play.step();
    EXPECT_EQ(play.count(Type::HP), ++hearts);
  }
  EXPECT_EQ(play.globals().PlayerHp, 3) << "at exactly 120 px the ice boss picks no attack";
}

TEST(Boss, DropsItsHeartBelowALowRoof) {
  Play play;
  play.arena(Room::rm_lvl_Boss, [](RoomPlan& plan) {
    // With cells of 32 px this hangs a column from y 480 to 639 over x 1600 to 1631, right above
    // the boss at 1616.
    for (int row = 15; row < 20; ++row) plan.terrain.set(50, row, Terrain::Shape::Full, "forest");
  });
  // Alarm 0 is run by hand, so the heart drops at once and not after the long wait.
  play.spawn_on_floor(Type::Final_Boss, 1616).alarm(0);
  play.step(60);
  EXPECT_NEAR(play.the(Type::HP).box().bottom, kArenaFloor, 2);
}

TEST(Corpse, LeavesNoStoneThatIsAlreadySaved) {
  Play play;
  play.save(saved::kLavaStone);
  meet(play, Type::Dark_Knight, 600).hp = 0;
  play.step(120);
  Instance& corpse = play.the(Type::Dark_Knight_Dead);
  EXPECT_GE(corpse.frame, 5);
  wound(corpse, 100);
  play.step();
  EXPECT_GE(play.count(Type::Dark_Knight_Blood), 304);
  EXPECT_EQ(play.count(Type::Infinity_Stone_Lava), 0);
}

TEST(BossShot, IsParriedByTheSwordUnlessItIsATornado) {
  for (const Type shot : {Type::Fireball_Dark_Knight, Type::Ice_Attack_damage, Type::Ice_Fall,
                          Type::Boss_Wizard_Fireball, Type::Fire_Tornado}) {
    Play play;
    play.arena();
    play.spawn(shot, 1500, 600);
    play.spawn(Type::Damage, 1470, 600).set_alarm(0, 2);
    play.step();
    EXPECT_EQ(play.count(shot), shot == Type::Fire_Tornado ? 1 : 0) << name_of(shot);
  }
}

TEST(Crusher, HuntsTheHeroAlongTheCeilingAndRisesAgainUntilBroken) {
  Play play;
  Boss& golem = meet(play, Type::Boss_Golum, 90);
  // Two slabs make a corridor: the crusher travels under the upper one and falls onto the lower
  // one, whose top is at y 800.
  add_blocks(play, {600, 512, 1399, 543});
  add_blocks(play, {600, 800, 1399, 831});
  begin(golem, State::Boss_Golum_attack_three_state);
  ASSERT_GT(play.step_until([&] { return play.count(Type::Shuriken) == 1; }), 0);
  // Switched off once its first crusher is out, so that no second one or other attack disturbs the
  // counts.
  golem.set_active(false);

  auto& crusher = play.the<Actor>(Type::Shuriken);
  const auto reaches = [&](State state) { return play.step_until([&] { return crusher.state == state; }); };
  ASSERT_GT(reaches(State::Shuriken_stall_state), 0);
  EXPECT_EQ(play.globals().PlayerHp, 2);
  EXPECT_EQ(crusher.box().bottom, 799);
  EXPECT_EQ(reaches(State::Shuriken_lift_state), 30);
  EXPECT_GT(reaches(State::Shuriken_chase_state), 0);

  wound(crusher, 200);
  play.step();
  EXPECT_EQ(play.count(Type::Shuriken), 0);
  EXPECT_EQ(play.count(Type::FireBubble), 50);
}

TEST(IceBoss, PicksItsAttackByDistance) {
  const auto picks_at = [](double range) {
    std::set<State> picked;
    for (int seed = 1; seed <= 12; ++seed) {
      Play play(seed);
      const Boss& boss = meet(play, Type::Boss_Ice, range);
      play.step(2);
      picked.insert(boss.state);
    }
    return picked;
  };
  EXPECT_EQ(picks_at(119), (std::set{State::Boss_Ice_Attack_1_state, State::Boss_Ice_Attack_4_state}));
  EXPECT_EQ(picks_at(121), (std::set{State::Boss_Ice_Attack_2_state, State::Boss_Ice_Attack_3_state}));
}

TEST(IceBoss, SweepsSixteenIciclesFromLeftToRightWhicheverWayItFaces) {
  for (const double range : {150, -150}) {
    Play play;
    Boss& boss = meet(play, Type::Boss_Ice, range);
    begin(boss, State::Boss_Ice_Attack_3_state);
    std::vector<double> drops;
    std::set<InstanceId> seen;
    while (boss.state != State::Boss_Ice_chase_state) {
      watch_for(play, 1);
      for (const Instance* icicle : play.game().all(Type::Ice_Fall)) {
        // An icicle can last for several steps, so its id keeps it from being recorded twice.
        if (seen.insert(icicle->id()).second) drops.push_back(icicle->x - boss.x);
      }
    }
    // Eight fall on each side, 50 px apart, with the 150 px nearest the boss left clear.
    EXPECT_EQ(drops, (std::vector<double>{-500, -450, -400, -350, -300, -250, -200, -150, 150, 200, 250, 300,
                                          350, 400, 450, 500}));
  }
}

TEST(Wizard, KeepsHisDistanceAndCastsAllFourSpells) {
  Play play;
  Boss& wizard = meet(play, Type::Final_Boss, 350);
  std::set<State> states;
  for (int i = 0; i < 2400; ++i) {
    watch_for(play, 1);
    states.insert(wizard.state);
  }
  EXPECT_NEAR(wizard.distance_to(play.hero()), 249.5, 2.5);
  for (const BossAttack& attack : wizard.kind().attacks) EXPECT_TRUE(states.contains(attack.state));
}

TEST(Wizard, RisesFromACloseHeroBehindAShieldThatStopsOnlyTheSword) {
  Play play;
  Boss& wizard = meet(play, Type::Final_Boss, 60);
  play.step(2);
  play.spawn(Type::Damage, wizard.x - 30, wizard.y).set_alarm(0, 2);
  play.step();
  EXPECT_EQ(wizard.hp, wizard.maxhp);
  EXPECT_EQ(play.playing(Sound::snd_clang), 1);
  EXPECT_FALSE(wizard.on_ground());

  play.spawn(Type::Fireball, wizard.x, wizard.y - 30);
  play.step();
  // Shows that the shield was still up when the Fireball took its 20, so the shield did not stop
  // it.
  ASSERT_TRUE(wizard.shielded());
  EXPECT_EQ(wizard.hp, wizard.maxhp - 20);
}

TEST(Wizard, IsNotFlungAwayByASpellThatInterruptsAKnockback) {
  Play play;
  Boss& wizard = meet(play, Type::Final_Boss, 150);
  play.step(2);
  wizard.y -= 100;
  Instance& blast = play.spawn(Type::Force_Damage, wizard.x - 60, wizard.y);
  play.step();
  blast.destroy();
  // Runs the alarm by hand while the knockback is still under way, so a leftover push would show
  // as drift beyond 8 px.
  wizard.alarm(9);
  const double cast_at = wizard.x;
  play.step_until([&] { return wizard.state == State::Final_Boss_On_Air_state; });
  play.step(2);
  EXPECT_NEAR(wizard.x, cast_at, 8);
}

TEST(Wizard, DiesOutsideTheRoom) {
  Play play;
  meet(play, Type::Final_Boss, 4000);
  play.step(2);
  EXPECT_EQ(play.count(Type::Final_Boss_Dead), 1);
  EXPECT_TRUE(play.ini().is_set(saved::kCredits));
}

}  // namespace
}  // namespace velthorn
