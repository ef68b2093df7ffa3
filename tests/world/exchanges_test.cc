// What the hero's attacks and protections do to the real enemies and their shots.

#include "world/duel.h"

namespace velthorn {
namespace {

using enum Type;

/// Holds the enemy where it is, and returns what it loses in the first frame in which it loses anything.
double first_loss(Duel& duel) {
  // Everything is measured against the place and hp the enemy has at the call, so a wound dealt
  // earlier is not counted.
  Actor& enemy = duel.foe();
  const Point place = enemy.position();
  const double full = hp_of(enemy);
  // The search gives up after 30 steps. If nothing was lost by then the difference below is 0,
  // which is how an attack that does no harm is told, as with the freeze column's 0 for
  // Ice_Wraith.
  duel.step_until(
      [&] {
        // The enemy is put back each time the condition is checked, before its hp is read.
        // Otherwise its own walking or a knockback would change the distance that the caller
        // chose, and with it whether the attack lands.
        enemy.move_to(place);
        return hp_of(enemy) < full;
      },
      30);
  return full - hp_of(enemy);
}

// The hp figures are compared exactly. Four attacks and, where it applies, a fifth go through the
// hero's keys, while the freeze is spawned by hand.
TEST(HeroAttacks, EachTakesItsDueFromEachKind) {
  struct Case {
    Type type;
    // Hp lost to the first hit of each attack. A row may leave out dash, which then is 0 and means
    // that no dash is tried. A 0 in any other column is tested as no loss at all: Orc_Guard must
    // come through the combo with full hp.
    double sword, combo, fireball, ice, freeze, dash;
  };
  constexpr Case kCases[] = {
      {Snake, 20, 100, 10, 10, 100},
      {Piranha, 20, 100, 10, 10, 100},
      {Zombie, 20, 100, 20, 100, 100},
      {Ice_Wraith, 20, 100, 20, 100, 0},
      {Skeleton, 20, 100, 20, 100, 100, 100},
      {Orc_Guard, 20, 0, 20, 100, 100, 100},
      {Orc, 20, 100, 20, 100, 100, 100},
      {Orc_Axe, 20, 100, 20, 100, 100, 100},
      {Big_Orc, 20, 100, 20, 100, 0, 100},
      {Skeleton_Big, 20, 100, 20, 100, 0, 100},
      {Big_hand_snow_monster, 20, 100, 20, 100, 0, 100},
      {Orc_Boss, 20, 100, 20, 100, 0, 100},
      {Yeti_Snow_Monster, 20, 100, 20, 100, 0, 100},
      {Monster_Ice, 20, 100, 20, 0, 0, 10},
      {Orc_Archer, 20, 100, 20, 100, 100, 100},
      {Orc_Throw_Bomb, 20, 100, 20, 100, 100, 100},
      {Orc_wizard, 20, 100, 20, 100, 100, 100},
      {Spider_Boss, 20, 100, 20, 100, 0, 100},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(name_of(c.type));
    // Every attack gets a duel of its own, so that neither lost hp nor an attack still under way
    // carries over into the next measurement.
    const auto loss = [&](int velthorn, Ring ring, engine::Key key, double ahead) {
      Duel duel(velthorn, ring);
      duel.meet(c.type, ahead);
      duel.press(key);
      return first_loss(duel);
    };
    EXPECT_EQ(loss(0, Ring::None, Key::Attack, 65), c.sword);
    // Key and distance are those of the plain swing above, so the sword alone accounts for an Orc
    // losing 100 here and 20 there.
    EXPECT_EQ(loss(kLegendarySword, Ring::None, Key::Attack, 65), c.combo);
    EXPECT_EQ(loss(0, Ring::None, Key::Fireball, 100), c.fireball);
    EXPECT_EQ(loss(kLegendarySword, Ring::Ice, Key::Ability, 200), c.ice);
    if (c.dash > 0) {
      EXPECT_EQ(loss(kLegendarySword, Ring::Dash, Key::Ability, 150), c.dash);
    }

    // The ice shot cannot be used to measure the freeze, because first_loss stops at the first
    // loss and would give the ice column's figure. Freeze_Damage is therefore spawned right on an
    // enemy 500 away, out of the way of the hero.
    Duel duel(kLegendarySword);
    const Actor& enemy = duel.meet(c.type, 500);
    duel.spawn(Freeze_Damage, enemy.x, enemy.y);
    EXPECT_EQ(first_loss(duel), c.freeze);
  }
}

// A shot that passed over the critter would leave first_loss at 0 rather than 10. The ice ring is
// worn throughout but matters only where the key is Ability, and that key is tried only with the
// two stronger swords.
TEST(HeroAttacks, NoShotFliesOverACritterOnHisFloor) {
  for (const Type type : {Snake, Slime, Rat, Eel, Spider}) {
    for (const auto& [velthorn, key] : {std::pair{0, Key::Fireball},
                                        {kLegendarySword, Key::Fireball},
                                        {kUltimateSword, Key::Fireball},
                                        {kLegendarySword, Key::Ability},
                                        {kUltimateSword, Key::Ability}}) {
      Duel duel(velthorn, Ring::Ice);
      duel.meet(type, 200);
      duel.press(key);
      EXPECT_EQ(first_loss(duel), 10) << name_of(type);
    }
  }
}

// All four stand at the same distance, so one swing could reach every one of them.
TEST(HeroAttacks, ASwingHurtsEveryCritterButOnlyOneFighter) {
  Duel duel;
  for (const Type type : {Orc, Orc, Snake, Slime}) duel.meet(type, 60);
  duel.press(Key::Attack);
  duel.step(8);
  // This count takes in the snake and the slime but not the orcs, which are still there to be read
  // below.
  EXPECT_EQ(duel.count(EnemyParent), 0);
  const auto orcs = duel.game().all(Orc);
  // The sum leaves open which orc was hit. One sword hit takes 20, so 180 is one hit out of 200,
  // and two would leave 160.
  EXPECT_EQ(hp_of(*orcs[0]) + hp_of(*orcs[1]), 180);
}

TEST(ForceBlast, ThrowsMostKindsToTheirDeath) {
  // The number is how many steps the enemy lasts after it has landed, not the length of its
  // flight.
  for (const auto& [type, steps_at_rest] : {std::pair{Snake, 1},
                                            {Bat, 1},
                                            {Spider, 1},
                                            {Skeleton, 1},
                                            {Orc_Archer, 1},
                                            {Ice_Wraith, 2},
                                            {Big_Orc, 2},
                                            {Orc_Axe, 3},
                                            {Skeleton_Big, 5},
                                            {Spider_Boss, 5},
                                            {Big_hand_snow_monster, 10}}) {
    SCOPED_TRACE(name_of(type));
    Duel duel(kLegendarySword, Ring::Force);
    const Actor& enemy = duel.meet(type, 90);
    duel.press(Key::Ability);
    // The throw has to be seen before the landing is awaited. An enemy still standing is on the
    // ground already, and the next wait would end at once.
    ASSERT_GE(duel.step_until([&] { return enemy.state == State::enemy_knockback_state; }, 20), 0);
    duel.step_until([&] { return enemy.on_ground(); });
    // It was met 90 ahead, so a distance above 150 shows that the blast carried it away from him.
    EXPECT_GT(enemy.x - duel.hero().x, 150);
    // Some kinds only notice in their next Step.
    const int steps = duel.step_until([&] { return !duel.foe_lives(); });
    // One step more than the table says is accepted: a Skeleton_Big may go after 5 or 6, but not
    // after 4 or 7.
    EXPECT_TRUE(steps == steps_at_rest || steps == steps_at_rest + 1) << steps;
  }
}

TEST(ForceBlast, KillsFishWhereTheyAreAndLeavesTheCannon) {
  Duel duel(kLegendarySword, Ring::Force);
  for (const Type type : {Eel, Piranha, Ice_Cannon}) duel.meet(type, 80);
  const Point place = duel.foe().position();
  duel.press(Key::Ability);
  duel.step_until_exists(Force_Damage);
  // The fish get a single step after the blast appears, so there is no flight and no landing to
  // wait for, unlike in the test above.
  duel.step();
  EXPECT_EQ(duel.count(Enemy_Parent), 1);
  EXPECT_EQ(duel.foe().x, place.x);
}

TEST(ForceBlast, OnlyShovesAYeti) {
  // The yeti moves to the right in both cases, away from a blast 100 to its left. Its look only
  // changes how far: 109 when it faces the blast and 91 when it faces away.
  for (const auto& [look, flight] : {std::pair{-1, 109}, {1, 91}}) {
    Duel duel(kLegendarySword);
    Actor& yeti = duel.meet(Yeti_Snow_Monster, 70);
    duel.step_until([&] { return yeti.attacked; });
    // The look is set after the wait and just before the blast, because the yeti may turn by
    // itself while it fights.
    yeti.face(look);
    const double start = yeti.x;
    duel.spawn(Force_Damage, start - 100, yeti.y);
    duel.step();
    // Together with the step above, the shove is over after five steps, and the yeti goes back to
    // its chase with all its hp.
    EXPECT_EQ(duel.step_until([&] { return yeti.state == State::Yeti_Snow_Monster_chase_state; }), 4);
    EXPECT_EQ(yeti.x - start, flight);
    EXPECT_EQ(hp_of(yeti), 1000);
  }
}

TEST(ForceBlast, LeavesTheOrcChieftainStandingWithoutTheLegendarySword) {
  Duel duel;
  const Actor& chieftain = duel.meet(Orc_Boss, 300);
  // The blast is spawned by hand, as this hero has no legendary sword. The chieftain must stay
  // idle, so it is neither thrown nor roused.
  duel.spawn(Force_Damage, chieftain.x - 10, chieftain.y);
  duel.step();
  EXPECT_EQ(chieftain.state, State::Orc_Boss_idle_state);
}

TEST(ForceBlast, KillsTheOrcChieftainOnlyInUltimateMode) {
  for (const int velthorn : {kLegendarySword, kUltimateSword}) {
    Duel duel(velthorn, Ring::Force);
    duel.meet(Orc_Boss, 80);
    duel.press(Key::Ability);
    duel.step(30);
    // The same blast at the same distance leaves the chieftain alive with the legendary sword and
    // dead with the ultimate one.
    EXPECT_EQ(duel.foe_lives(), velthorn == kLegendarySword);
  }
}

TEST(Shot, MeetsEachOfTheHerosAttacksInItsOwnWay) {
  // The order matters: ended_by is read with the same index.
  constexpr Type kAttacks[] = {Damage, Fireball, Force_Damage, Damage_Velthorn, Ice_Damage};
  struct Case {
    Type shot;
    // Entries left out are false. An Arrow_Damage with three trues is ended by Damage, Fireball
    // and Force_Damage, and outlasts the other two.
    std::array<bool, 5> ended_by;
    // Kept apart from ended_by because one may end without the other: a fireball ends a
    // Spider_web_spit and flies on.
    bool stops_fireball = false;
  };
  for (const Case& c : {Case{Arrow_Damage, {true, true, true}, true},
                        {Bomb, {false, false, true}},
                        {Fireball_wizard, {true, true, true}, true},
                        {Spider_web_spit, {true, true, true}},
                        {Trap_arrow_ice, {}}}) {
    for (std::size_t i = 0; i < std::size(kAttacks); ++i) {
      SCOPED_TRACE(testing::Message() << name_of(c.shot) << " and " << name_of(kAttacks[i]));
      Duel duel;
      const Box middle = duel.spawn(c.shot, 1500, 600).box();
      // The attack starts 5 inside the shot's left edge, so that the two meet in the single step
      // that follows.
      duel.spawn(kAttacks[i], middle.left + 5, 600).set_alarm(0, 2);
      duel.step();
      EXPECT_EQ(duel.count(c.shot) == 0, c.ended_by[i]);
      if (kAttacks[i] == Fireball) {
        EXPECT_EQ(duel.count(Fireball) == 0, c.stops_fireball);
      }
    }
  }
}

TEST(HeroContacts, EachProtectionSparesHimFromItsOwnList) {
  struct Case {
    Type partner;
    // Entries left out are false, so {true} stands for a partner that hurts only an unprotected
    // hero.
    std::array<bool, 4> hurts;  ///< Unprotected, shielded, dashing, in ultimate mode.
    // Whether the partner vanishes on touching a hero it does not hurt. It is not checked where he
    // is hurt.
    bool ends_when_spared = false;
  };
  constexpr Case kCases[] = {
      {Snake, {true}, true},
      {Zombie, {true}, true},
      {Piranha, {true}, true},
      {Ice_Wraith, {true}, true},
      {Spider_Boss, {true, false, false, true}},
      {Orc_Boss, {true, false, false, true}},
      {Damage_Enemy, {true, false, false, true}},
      {Skeleton_attack_damage, {true, false, true, true}},
      {Arrow_Damage, {true}, true},
      {Bomb, {true}, true},
      {Trap_arrow_ice, {true}, true},
      {Fireball_wizard, {true, false, false, true}, true},
      {Spider_web_spit, {true, false, true, true}, true},
      {Orc, {}},
      {Yeti_Snow_Monster, {}},
      {Ice_Cannon, {}},
  };
  // The order has to match that of hurts. The last entry has no ring and needs no key, since the
  // ultimate sword alone brings its protection.
  constexpr std::pair<int, Ring> kProtections[] = {{0, Ring::None},
                                                   {kLegendarySword, Ring::Shield},
                                                   {kLegendarySword, Ring::Dash},
                                                   {kUltimateSword, Ring::None}};
  for (const Case& c : kCases) {
    for (std::size_t i = 0; i < std::size(kProtections); ++i) {
      SCOPED_TRACE(testing::Message() << name_of(c.partner) << " against protection " << i);
      const auto [velthorn, ring] = kProtections[i];
      Duel duel(velthorn, ring);
      if (ring != Ring::None) duel.press(Key::Ability);
      duel.step();
      // His speed is added because he moves before they meet. A dashing hero would otherwise have
      // left the spot where the partner appears.
      duel.spawn(c.partner, duel.hero().x + duel.hero().hspd - 10, duel.hero().y);
      duel.step();
      // A true counts as 1 here, so a contact that hurts must cost exactly one heart.
      EXPECT_EQ(duel.hearts_lost(), c.hurts[i]);
      if (!c.hurts[i]) {
        EXPECT_EQ(duel.count(c.partner) == 0, c.ends_when_spared);
      }
    }
  }
}

TEST(HeroContacts, OnlyAnIceArrowFliesOnThroughAHeroWhoHasJustBeenHit) {
  Duel duel;
  // One duel serves for all the shots, and the order counts: the Bomb comes first and takes the
  // only heart, and the others then meet a hero who has just been hit.
  for (const Type shot : {Bomb, Arrow_Damage, Fireball_wizard, Spider_web_spit, Trap_arrow_ice}) {
    duel.spawn(shot, duel.hero().x - 10, duel.hero().y);
    duel.step();
    EXPECT_EQ(duel.count(shot), shot == Trap_arrow_ice) << name_of(shot);
  }
  EXPECT_EQ(duel.hearts_lost(), 1);
  EXPECT_EQ(duel.count(Explotoin_Bomb_2), 1);
  // The arrow is gone by now, yet it has left no broken one behind.
  EXPECT_EQ(duel.count(Broken_Arror), 0);
}

}  // namespace
}  // namespace velthorn
