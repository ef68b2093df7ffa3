// How each kind of enemy moves, attacks and dies.

#include <set>

#include "world/duel.h"

namespace velthorn {
namespace {

using enum Type;
using enum Sound;

// One row of the table below. most_gold is an upper bound on the drop, where 0 means that no gold
// may fall at all, and least_gore is a lower bound on the gore present after the killing step.
struct Mortal {
  Type type;
  double hp;
  int most_gold;
  Type gore;
  int least_gore;
  // Left empty for a kind whose death sound is not checked.
  std::optional<Sound> sound;
};

// Four tests run over this whole table, so a kind added here is also checked for freezing, for the
// hero's absence and, by its name, for counting as an orc.
constexpr Mortal kMortals[] = {
    {Snake, 10, 8, Blood_bug, 4, snd_death_crawler},
    {Slime, 10, 8, Blood_bug, 4, snd_splash},
    {Zombie, 80, 8, Blood_bug, 18, snd_death_crawler},
    {Rat, 10, 8, Blood_bug, 4, snd_death_squeak},
    {Eel, 10, 8, Blood_bug, 4, snd_death_crawler},
    {Bat, 10, 8, Blood_bug, 4, snd_death_squeak},
    {Bee, 10, 8, Blood_bug, 4, snd_death_insect},
    {Spider, 10, 8, Blood_bug, 4, snd_death_insect},
    {Spider_Vertical, 10, 8, Blood_bug, 4, snd_death_insect},
    {Piranha, 10, 0, Blood, 4, std::nullopt},
    {Ice_Wraith, 200, 12, Blood, 8, snd_death_insect},
    {Skeleton, 60, 12, Glass, 14, snd_death_bones},
    {Orc_Guard, 80, 12, Blood, 18, snd_death_orc},
    {Big_hand_snow_monster, 1000, 12, Blood, 18, snd_death_big},
    {Orc, 100, 0, Blood, 14, snd_death_big},
    {Orc_Axe, 300, 0, Blood, 14, snd_death_big},
    {Big_Orc, 200, 0, Blood, 14, snd_death_big},
    {Skeleton_Big, 500, 12, Blood, 18, snd_death_big},
    {Orc_Boss, 1000, 0, Blood, 14, snd_death_big},
    {Yeti_Snow_Monster, 1000, 12, Blood, 18, std::nullopt},
    {Monster_Ice, 1000, 12, Blood, 18, std::nullopt},
    {Orc_Throw_Bomb, 80, 0, Blood, 14, snd_death_orc},
    {Orc_wizard, 100, 0, Blood, 14, snd_death_big},
    {Orc_Archer, 80, 0, Blood, 14, snd_death_orc},
    {Spider_Boss, 500, 0, Blood, 14, snd_death_insect},
};

TEST(Enemy, DiesOnceWithItsOwnGoreSoundAndGold) {
  for (const Mortal& kind : kMortals) {
    SCOPED_TRACE(name_of(kind.type));
    Duel duel;
    Actor& enemy = duel.meet(kind.type, 600);
    EXPECT_EQ(hp_of(enemy), kind.hp);
    // Leaves exactly 1 hp, so a Skeleton of 60 survives 59 and falls to the next 1.
    wound(enemy, kind.hp - 1);
    duel.step();
    ASSERT_TRUE(duel.foe_lives());

    wound(enemy, 1);
    duel.step();
    EXPECT_FALSE(duel.foe_lives());
    EXPECT_GE(duel.count(kind.gore), kind.least_gore);
    EXPECT_EQ(duel.count(Gold) > 0, kind.most_gold > 0);
    EXPECT_LE(duel.count(Gold), kind.most_gold);
    // The bool compares as 0 or 1: a Skeleton leaves one Skeleton_dead, every other kind none.
    EXPECT_EQ(duel.count(Skeleton_dead), kind.type == Skeleton);
    if (kind.sound) {
      EXPECT_EQ(duel.playing(*kind.sound), 1);
    }
  }
}

// A games service that does nothing but add up achievement steps. It always says it is signed in,
// so no check of that can hold the count back.
struct KillCounter : GamesService {
  int status_code() const override { return 0; }
  void initialise() override {}
  bool signed_in() const override { return true; }
  void sign_in() override {}
  void sign_out() override {}
  void show_leaderboards() override {}
  void show_achievements() override {}
  void post_score(const std::string& /*board*/, int /*score*/) override {}
  void post_achievement(const std::string& /*id*/, int /*percent*/) override {}
  void increment_achievement(const std::string& /*id*/, int steps) override { kills += steps; }

  int kills = 0;
};

TEST(Enemy, EveryOrcAndNothingElseCountsTowardTheAchievement) {
  Play play;
  KillCounter counter;
  const Services& local = play.game().services;
  // Play's own game already has its services, so a second Application is built with the counter in
  // place of the games service and the same ads and device.
  Application application(real_content(), play.host.host(), 1, Services{local.ads, counter, local.device});
  for (const Mortal& kind : kMortals) {
    counter.kills = 0;
    application.game().create(kind.type, 0, 0).destroy();
    // The name decides: Orc_wizard is expected to count 1 and Skeleton 0.
    EXPECT_EQ(counter.kills, name_of(kind.type).find("Orc") != std::string_view::npos) << name_of(kind.type);
  }
}

TEST(Enemy, GoesOnAfterAFreezeAsIfThereHadBeenNone) {
  for (const Mortal& kind : kMortals) {
    SCOPED_TRACE(name_of(kind.type));
    // Runs the same 17 steps of play with a pause of the given length after the fifth. Each run
    // has its own Duel with the same seed, so position, animation frame, state and hearts lost
    // must match exactly.
    const auto after = [&](int frozen_steps) {
      Duel duel;
      const Actor& enemy = duel.meet(kind.type, 125);
      duel.step(5);
      duel.game().freeze_play();
      duel.step(frozen_steps);
      duel.game().resume_play();
      duel.step(12);
      return std::tuple(enemy.x, enemy.y, enemy.frame, duel.foe_state(), duel.hearts_lost());
    };
    EXPECT_EQ(after(90), after(0));
  }
}

TEST(Enemy, ShowsABarOnceHurtThoughInUltimateModeOnlyTheToughestDo) {
  struct Case {
    Type type;
    int velthorn;
    bool shows;
  };
  for (const Case& c : {Case{Orc, kLegendarySword, true},
                        {Orc, kUltimateSword, false},
                        {Yeti_Snow_Monster, kUltimateSword, true},
                        {Snake, kLegendarySword, false}}) {
    Duel duel(c.velthorn);
    Actor& enemy = duel.meet(c.type, 100);
    // Drawn before and after the wound without a step between, so any extra quad comes from the
    // wound.
    duel.game().draw();
    const std::size_t unhurt = duel.game().draw_list().size();
    wound(enemy, 1);
    duel.game().draw();
    EXPECT_EQ(duel.game().draw_list().size() > unhurt, c.shows) << name_of(c.type);
  }
}

TEST(Enemy, CarriesOnWhileTheHeroIsAway) {
  for (const Mortal& kind : kMortals) {
    // Takes the hero away right at the start, after 3 steps and after 20, to catch the enemy at
    // different points of its behaviour.
    for (const int steps_together : {0, 3, 20}) {
      Duel duel;
      duel.meet(kind.type, 110);
      duel.step(steps_together);
      duel.hero().set_active(false);
      duel.step(60);
      EXPECT_TRUE(duel.foe_lives()) << name_of(kind.type);
    }
  }
}

TEST(Enemy, OnlySomeKindsDieInAPit) {
  for (const auto& [type, dies] :
       {std::pair{Yeti_Snow_Monster, true}, {Monster_Ice, true}, {Orc_Boss, false}, {Skeleton, false}}) {
    Duel duel;
    duel.meet(type, 500).y = duel.game().room_size().height + 200;
    duel.step(100);
    EXPECT_EQ(!duel.foe_lives(), dies) << name_of(type);
    // A normal death of either kind that dies here leaves at least 18 Blood, so 7 or fewer means
    // it simply went away.
    EXPECT_EQ(duel.count(Blood) > 7, false) << "no death burst";
  }
}

TEST(Enemy, FallsOnWithinThePixelGrid) {
  Duel duel(kLegendarySword);
  Actor& orc = duel.meet(Orc, -1200);
  orc.state = State::enemy_knockback_state;
  orc.hspd = -18;
  duel.game().skip_drawing(true);
  // Half an hour of falling. Drawing is skipped to keep it quick, and the distance must stay below
  // INT32_MAX so that whole-pixel coordinates still fit an int.
  duel.step(seconds(30 * 60));
  ASSERT_TRUE(duel.foe_lives());
  EXPECT_LT(length(orc.x, orc.y), INT32_MAX);
}

TEST(Enemy, IsCulledBeyond64PixelsFromTheViewAndShownAgainWithin) {
  for (const auto& [type, culled] : {std::pair{Bat, true}, {Bee, true}, {water, true}, {Ice_Wraith, false}}) {
    Duel duel;
    duel.step(60);
    const Rect view = duel.game().view().area();
    Instance& thing = duel.spawn(type, view.x + view.width + 65, view.y);
    duel.step();
    EXPECT_EQ(thing.visible, !culled) << name_of(type);
    // Moves it from 65 px past the edge to 64, which already counts as within.
    thing.x -= 1;
    duel.step();
    EXPECT_TRUE(thing.visible) << name_of(type);
  }
}

TEST(Walker, PacesBetweenAWallAndALedge) {
  for (const auto& [type, speed] : {std::pair{Snake, 1}, {Slime, 1}, {Zombie, 1}, {Eel, 2}, {Rat, 3}}) {
    SCOPED_TRACE(name_of(type));
    Duel duel;
    // Five cells of 32 px give a ledge from 1500 to 1659, and the block at 668 is a wall on its
    // first cell, so the walker has 1532 to 1659 to pace in and stands with its bottom at 699.
    duel.spawn(Solid, 1500, 700).scale_x = 5;
    duel.spawn(Solid, 1500, 668);
    Actor& walker = duel.meet(type, 600);
    walker.y -= 100;
    int left = walker.box().left;
    int right = walker.box().right;
    for (int i = 0; i < 400; ++i) {
      duel.step();
      // Holds on each step, the turning ones too, so a turn costs no step.
      ASSERT_EQ(walker.x - walker.previous().x, speed * walker.look());
      left = std::min(left, walker.box().left);
      right = std::max(right, walker.box().right);
    }
    EXPECT_NEAR(left, 1532, speed);
    EXPECT_NEAR(right, 1659, 2 * speed);
    EXPECT_EQ(walker.box().bottom, 699);
  }
}

TEST(Flyer, WakesWithin130AndReachesAHeroWhoStandsStill) {
  for (const Type type : {Bat, Bee, Ice_Wraith}) {
    // Three points exactly 130 px away; for (-120, -50) that is the square root of 14400 + 2500.
    for (const Point from : {Point{130, 0}, {-120, -50}, {0, -130}}) {
      SCOPED_TRACE(testing::Message() << name_of(type) << " from " << from.x);
      Duel duel;
      Actor& flyer = duel.meet(type, from.x);
      flyer.y = duel.hero().y + from.y;
      const State asleep = flyer.state;
      duel.step(5);
      EXPECT_EQ(flyer.state, asleep);
      flyer.x -= sign(from.x);
      flyer.y -= sign(from.y);
      EXPECT_GT(duel.step_until_hurt(90), 10);
    }
  }
}

TEST(Flyer, AHiddenWallHoldsBackBeesAndWraiths) {
  for (const Type type : {Bee, Ice_Wraith}) {
    Duel duel;
    duel.spawn(hidden_wall, duel.hero().x + 40, 0).scale_y = 25;
    duel.meet(type, 110).y -= 20;
    // From about 112 px they are awake, and the test above has them hurt a hero in the open within
    // 90 steps, so -1 after 100 is the wall's doing.
    EXPECT_EQ(duel.step_until_hurt(100), -1) << name_of(type);
  }
}

TEST(Spider, Leaps156AcrossAnd78HighAndThenRests) {
  Duel duel;
  const Actor& spider = duel.meet(Spider, 80);
  const Point start = spider.position();
  ASSERT_GT(duel.step_until([&] { return spider.state == State::spider_jump_state; }), 10);
  double top = start.y;
  duel.step_until([&] {
    top = std::min(top, spider.y);
    return spider.state == State::spider_idle_state;
  });
  // The leap is not cut short at the hero: from 80 px on his right it carries the spider 76 px
  // past him.
  EXPECT_EQ(start.x - spider.x, 156);
  EXPECT_EQ(start.y - top, 78);
  EXPECT_EQ(duel.step_until([&] { return spider.frame > 0; }), 15);
}

TEST(Spider, KeepsToItsThreadExceptInTheRoomsWhereItDrops) {
  for (const auto& [room, drops] :
       {std::pair{Room::rm_lvl6, false}, {Room::rm_lvl5, true}, {Room::rm_Act_2_lvl6, true}}) {
    Duel duel(0, Ring::None, room);
    Actor& spider = duel.meet(Spider_Vertical, 100);
    spider.y = 640;
    // The markers are one cell high, from y 568 to 599 and from 760 to 791, so a spider on its
    // thread turns with its top at 600 and its bottom at 759.
    duel.spawn(Spider_Point_Return, spider.x - 16, 568);
    duel.spawn(Spider_Point_Return, spider.x - 16, 760);
    EXPECT_EQ(duel.step_until([&] { return spider.on_ground(); }, 300) >= 0, drops);
    if (drops) continue;
    EXPECT_GE(duel.step_until([&] { return spider.box().top == 600; }), 0);
    EXPECT_GE(duel.step_until([&] { return spider.box().bottom == 759; }), 0);
  }
}

TEST(Piranha, SplashesOutOfTheWaterAndLeapsOnlyOnce) {
  Duel duel;
  const Actor& piranha = duel.meet(Piranha, 150);
  duel.spawn(water, piranha.x - 48, 740).scale_x = 3;
  EXPECT_GT(duel.step_until_exists(splash_water), 10);
  EXPECT_GT(duel.playing(snd_splash), 0);
  duel.step(60);
  const double rest = piranha.x;
  EXPECT_LT(rest, duel.hero().x);
  duel.step(90);
  EXPECT_EQ(piranha.x, rest);
}

TEST(Spawner, NestsWakeWithTheGreatSpiderOutlastAFreezeAndEndWithHer) {
  Duel duel;
  duel.spawn(Spawn_spider, 2000, 300);
  duel.spawn(Deactivate_Spawn_Spider, 1300, 768);
  Actor& queen = duel.meet(Spider_Boss, 450);
  EXPECT_EQ(duel.step_until_exists(Spider_Vertical, 200), -1);

  // At 450 px the hero was outside the 400 px sight of Spider_Boss; now he is 350 px away, which
  // wakes her and the nests with her.
  duel.hero().x += 100;
  EXPECT_GE(duel.step_until_exists(Spider_Vertical, 130), 30);
  duel.game().freeze_play();
  // Play is still frozen, yet the nests make a second spider, which is why two are counted at the
  // end.
  EXPECT_GE(duel.step_until_exists(Spider_Vertical, 180), 120);
  duel.game().resume_play();

  wound(queen, 500);
  duel.step(2);
  EXPECT_EQ(duel.count(Spawn_spider), 0);
  EXPECT_EQ(duel.count(Spider_Vertical), 2);
}

TEST(Spawner, PiranhasComeForEverOnceTheBoatHasReachedTheLock) {
  Duel duel;
  duel.spawn(Spawn_Piranha, 2000, 300);
  duel.spawn(Deactivate_Spawn_Piranha, 3000, 300);
  EXPECT_EQ(duel.step_until_exists(Piranha, 200), -1);
  duel.spawn(Boat, 3000, 310);
  EXPECT_GE(duel.step_until_exists(Piranha, 91), 29);
  // Earlier piranhas stay and are counted, so each turn waits for one more, at least 90 steps
  // after the last.
  for (int made = 1; made < 6; ++made) {
    EXPECT_GE(duel.step_until([&] { return duel.count(Piranha) > made; }, 150), 90);
  }
}

TEST(Fighter, WakesAtItsSightAndWalksAtItsSpeedToItsStop) {
  struct Case {
    Type type;
    double sight, speed, stop;
    int idle, attack;
  };
  for (const Case& c : {Case{Orc, 200, 3, 64, 44, 46},
                        {Big_Orc, 200, 3, 74, 41, 43},
                        {Orc_Axe, 200, 3, 64, 83, 85},
                        {Skeleton_Big, 200, 3, 115, 55, 57},
                        {Orc_Boss, 200, 3, 150, 65, 67},
                        {Yeti_Snow_Monster, 200, 3, 74, 70, 72},
                        {Monster_Ice, 200, 2, 74, 86, 88},
                        {Orc_wizard, 250, 2, 180, 38, 40},
                        {Spider_Boss, 400, 3, 120, 26, 28}}) {
    SCOPED_TRACE(name_of(c.type));
    Duel duel;
    Actor& fighter = duel.meet(c.type, c.sight);
    duel.step(5);
    EXPECT_EQ(duel.foe_state(), c.idle);
    fighter.x -= 1;
    duel.step(3);
    EXPECT_EQ(fighter.previous().x - fighter.x, c.speed);
    ASSERT_GE(duel.step_until([&] { return duel.foe_state() == c.attack; }), 0);
    // Whole steps can carry it past the stop by less than one stride: an Orc with speed 3 and stop
    // 64 attacks at more than 61 and at most 64 px.
    EXPECT_LE(fighter.x - duel.hero().x, c.stop);
    EXPECT_GT(fighter.x - duel.hero().x, c.stop - c.speed);
  }
}

TEST(Fighter, LeavesAloneAHeroOnHigherGround) {
  struct Case {
    Type type;
    double height;
  };
  for (const Case& c : {Case{Orc, 40},
                        {Skeleton_Big, 100},
                        {Yeti_Snow_Monster, 80},
                        {Orc_wizard, 40},
                        {Spider_Boss, 40},
                        {Orc_Archer, 40},
                        {Ice_Cannon, 40}}) {
    // At exactly the given height it still attacks, and 1 px higher it does not within 120 steps:
    // an Orc does at 40 but not at 41.
    for (const int more : {0, 1}) {
      Duel duel;
      duel.hero().y -= c.height + more;
      // Ground right under his raised feet, or he would fall back to the level of the enemy.
      duel.spawn(Solid, duel.hero().x - 16, duel.hero().box().bottom + 1);
      const Actor& fighter = duel.meet(c.type, 190);
      EXPECT_EQ(duel.step_until([&] { return fighter.attacked; }, 120) >= 0, more == 0) << name_of(c.type);
    }
  }
}

TEST(Fighter, OnlyAMiniBossFollowsBeyondItsSight) {
  for (const auto& [type, follows] :
       {std::pair{Orc, false}, {Skeleton_Big, false}, {Orc_Boss, true}, {Monster_Ice, true}}) {
    Duel duel;
    const Actor& fighter = duel.meet(type, 190);
    duel.step(2);
    // Leaves him far beyond the 200 px at which each of these four first wakes.
    duel.hero().x -= 500;
    duel.step(10);
    EXPECT_EQ(fighter.x < fighter.previous().x, follows) << name_of(type);
  }
}

TEST(Fighter, KeepsItsBodyAndItsBlowWhenTheHeroStandsAtItsFacingOffset) {
  for (const auto& [type, offset] :
       {std::pair{Orc, 8}, {Skeleton, 0}, {Orc_Guard, 8}, {Yeti_Snow_Monster, 14}}) {
    for (const int look : {-1, 1}) {
      SCOPED_TRACE(name_of(type));
      Duel duel;
      Actor& fighter = duel.meet(type, -offset);
      duel.step(type == Skeleton || type == Orc_Guard ? 2 : 1);
      // It may have moved while waking, so it is put back on the spot where its facing comes out
      // as 0.
      fighter.x = duel.hero().x - offset;
      fighter.face(look);
      const Box body = fighter.box();
      duel.step();
      ASSERT_EQ(fighter.facing(), 0);
      EXPECT_EQ(fighter.scale_x, look);
      EXPECT_EQ(fighter.box(), body);
      EXPECT_GE(duel.step_until_hurt(20), 0);
    }
  }
}

TEST(Patroller, TurnsAtLedgesAndSwingsOnTheSpotUntilTheHeroIsOutOfSight) {
  for (const auto& [type, attack] : {std::pair{Skeleton, 52}, {Orc_Guard, 62}, {Big_hand_snow_monster, 77}}) {
    SCOPED_TRACE(name_of(type));
    Duel duel;
    duel.spawn(Solid, 1500, 600).scale_x = 4;
    Actor& patroller = duel.meet(type, 560);
    patroller.y -= 200;
    std::set<int> ways;
    for (int i = 0; i < 300; ++i, duel.step()) ways.insert(patroller.look());
    EXPECT_EQ(ways.size(), 2U);
    EXPECT_EQ(patroller.box().bottom, 599);

    patroller.move_to({duel.hero().x + 100, duel.hero().y});
    ASSERT_GE(duel.step_until([&] { return duel.foe_state() == attack; }), 0);
    // The hero jumps from its left to 115 px on its right, the last distance at which it keeps
    // swinging; it must turn to him there, and at 116 it gives up.
    duel.hero().x = patroller.x + 115;
    duel.step(100);
    EXPECT_EQ(duel.foe_state(), attack);
    EXPECT_EQ(patroller.look(), 1);
    duel.hero().x += 1;
    duel.step();
    EXPECT_NE(duel.foe_state(), attack);
  }
}

TEST(Bomber, ThrowsFromFurtherOffAtAHeroMovingLeft) {
  for (const auto& [hspd, throws] : {std::pair{-5, true}, {-4, false}}) {
    Duel duel;
    // The starting gap is shortened by his speed, so once he has moved he is 155 px away in both
    // cases, 150 + 5 and 151 + 4, and only the speed differs.
    duel.meet(Orc_Throw_Bomb, 155 + hspd).state = State::Orc_Throw_bomb_chase_state;
    // The hero's own Step comes first, and its friction takes 2 off his speed.
    duel.hero().face(-1);
    duel.hero().hspd = hspd - 2;
    duel.step();
    EXPECT_EQ(duel.foe().state == State::Orc_Throw_bomb_attack_state, throws);
  }
}

TEST(Shot, EndsOnAWallOrOutsideTheRoom) {
  for (const auto& [shot, remains] : {std::pair{Arrow_Damage, Broken_Arror},
                                      {Bomb, Explotion_Bomb},
                                      {Fireball_wizard, Explotion_fireball},
                                      {Spider_web_spit, Web_exp},
                                      {Trap_arrow_ice, SapphireChunk}}) {
    SCOPED_TRACE(name_of(shot));
    Duel duel;
    duel.wall(1200);
    duel.spawn(shot, 1100, 770).vx = 12;
    // This one flies left out of the room while the other hits the wall, and both must be gone at
    // the end.
    duel.spawn(shot, 100, 300).vx = -12;
    EXPECT_GT(duel.step_until_exists(remains), 0);
    duel.step(60);
    EXPECT_EQ(duel.count(shot), 0);
    EXPECT_EQ(duel.count(remains), 0);
  }
}

}  // namespace
}  // namespace velthorn
