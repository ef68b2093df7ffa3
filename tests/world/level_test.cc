/*
 * Plays short scenes in an arena to pin down how gates, rocks, pots, chests, cages, portals and
 * passing effects behave. A scene sets up what the hero owns and what is saved, enters the room,
 * lets steps go by, and then reads counts, boxes and globals. Saved keys have to be set before the
 * room is entered, because chests, cages and portals depend on them. Things are either added to a
 * running arena or, through enter_with, made part of the room itself.
 */
#include "support/play.h"

namespace velthorn {
namespace {

// Near enough to the hero's starting place for a swing to hit, and for him to walk past within 30
// steps if nothing blocks him.
constexpr double kInReach = 1050;

void swing(Play& play) {
  play.press(Key::Attack);
  // The wait lets one swing finish, so that calling this twice makes two separate blows.
  play.step(20);
}

// The hero may pick up coins while he swings. Adding the loose ones to those taken gives the same
// sum either way, with each coin counted as one gold.
int loose_and_taken_gold(Play& play) { return play.count(Type::Gold) + play.globals().gold; }

TEST(Gate, WaitsForItsOwnGuardianEvenWhilePlayIsFrozen) {
  struct Case {
    Room room;
    Type gate;
    Type guardian;
  };
  // rm_Act_3_lvl4 comes up twice, because its two gates have different guardians.
  for (const auto [room, gate, guardian] :
       {Case{Room::rm_lvl2, Type::Wall, Type::Orc}, Case{Room::rm_Act_2_lvl4, Type::Wall, Type::Spider_Boss},
        Case{Room::rm_Act_3_lvl4, Type::Wall, Type::Orc_Axe},
        Case{Room::rm_Act_3_lvl4, Type::Wall_2, Type::Orc_Boss},
        Case{Room::rm_Act_3_lvl6, Type::Cave_Door, Type::Yeti_Snow_Monster},
        Case{Room::rm_Act_3_lvl8, Type::Cave_Door, Type::Monster_Ice}}) {
    SCOPED_TRACE(name_of(guardian));
    Play play;
    play.arena(room);
    // The Skeleton outlives the guardian, which shows that the gate waits for its own guardian and
    // not for every enemy.
    play.spawn_on_floor(Type::Skeleton, 3500);
    Instance& guard = play.spawn_on_floor(guardian, 3000);
    const Instance& barrier = play.spawn_on_floor(gate, 1200);
    // The gate must not take a guardian that is out of play during the freeze for a dead one.
    play.game().freeze_play();
    play.step(30);
    play.game().resume_play();
    ASSERT_EQ(play.count(gate), 1);
    play.hold(Key::Right);
    play.step(40);
    EXPECT_EQ(barrier.box().bottom, kArenaFloor - 1);
    // Boxes include their last pixel, so two that touch without overlapping are 1 apart.
    EXPECT_EQ(play.hero().box().right, barrier.box().left - 1);

    play.release(Key::Right);
    guard.destroy();
    EXPECT_GE(play.step_until([&] { return play.count(gate) == 0; }), 0);
  }
}

TEST(Gate, NeverOpensInARoomWithoutAGuardian) {
  Play play;
  // The gate finds no guardian here either, but this room has none to lose, so the gate stays
  // shut.
  play.arena(Room::rm_lvl3).spawn_on_floor(Type::Wall, 1200);
  play.step(10);
  EXPECT_EQ(play.count(Type::Wall), 1);
}

TEST(Breakables, BlockAndBreakByTheirKind) {
  struct Case {
    Type type;
    // The exact number of blows. The thing must still be there before each of them and gone after
    // the last.
    int swings;
    bool blocks;
    int most_gold;
  };
  for (const auto [type, swings, blocks, most_gold] :
       {Case{Type::Rock2, 2, true, 5}, Case{Type::Rock_tutorial, 2, true, 0},
        Case{Type::Small_Rock, 1, true, 0}, Case{Type::Thorn, 1, false, 5}, Case{Type::Thorn2, 1, false, 5},
        Case{Type::Urn, 1, false, 10}, Case{Type::vase, 1, false, 8}, Case{Type::barrel, 2, false, 10},
        Case{Type::Training_point, 1, false, 0}, Case{Type::Treasure_Chest, 1, false, 0},
        Case{Type::Jail, 3, false, 5}}) {
    SCOPED_TRACE(name_of(type));
    // Walking is tried in a play of its own, so that the hero's new place does not spoil the reach
    // of the swings.
    Play walk;
    walk.arena().spawn_on_floor(type, kInReach);
    walk.hold(Key::Right);
    walk.step(30);
    EXPECT_EQ(walk.hero().x < kInReach, blocks);
    EXPECT_EQ(walk.count(type), 1);

    Play play;
    play.arena().spawn_on_floor(type, kInReach);
    for (int i = 0; i < swings; ++i) {
      EXPECT_EQ(play.count(type), 1);
      swing(play);
    }
    EXPECT_EQ(play.count(type), 0);
    // The chest's contents are worth more than loose coins and have a test of their own.
    if (type == Type::Treasure_Chest) continue;
    // Whatever can drop gold must drop at least one: an Urn gives 1 to 10, while a Small_Rock has
    // to give exactly 0.
    EXPECT_GE(loose_and_taken_gold(play), std::min(most_gold, 1));
    EXPECT_LE(loose_and_taken_gold(play), most_gold);
  }
}

TEST(Breakables, YieldToAFireballOrNot) {
  for (const auto& [type, breaks] : {std::pair{Type::barrel, true},
                                     {Type::Training_point_2, true},
                                     {Type::Urn, true},
                                     {Type::vase, true},
                                     {Type::Thorn, true},
                                     {Type::Thorn2, true},
                                     {Type::Small_Rock, false},
                                     {Type::Rock2, false},
                                     {Type::Treasure_Chest, false},
                                     {Type::Training_point, false}}) {
    Play play;
    play.arena().spawn_on_floor(type, 1150);
    play.press(Key::Fireball);
    play.step(40);
    EXPECT_EQ(play.count(type), breaks ? 0 : 1) << name_of(type);
  }
}

// The burst shows where a shot ended. It must touch the ground behind, and it touches the rock
// only when the rock stands right against that ground.
TEST(Rocks, LetTheShotsThroughButNotPastTheGroundBehindThem) {
  struct Shot {
    int velthorn;
    Ring ring;
    Key key;
    Type burst;
  };
  constexpr double kRockAhead = 150;
  constexpr double kGroundAhead = 400;
  for (const auto& [velthorn, ring, key, burst] :
       {Shot{0, Ring::None, Key::Fireball, Type::Damage_Fireball},
        Shot{saved::kVelthornCombined, Ring::None, Key::Fireball, Type::Damage_Fireball},
        Shot{saved::kVelthornOwned, Ring::Ice, Key::Ability, Type::Freeze_Damage},
        Shot{saved::kVelthornCombined, Ring::Ice, Key::Ability, Type::Freeze_Damage}}) {
    for (const Type rock : {Type::Rock2, Type::Rock_tutorial, Type::Small_Rock}) {
      for (const Type ground : {Type::Wall, Type::Cave_Door, Type::Small_Solid}) {
        for (const bool against_it : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << name_of(burst) << " with Velthorn " << velthorn << ", " << name_of(rock)
                       << (against_it ? " against " : " before ") << name_of(ground));
          Play play;
          if (velthorn != 0) play.equip_fully(velthorn).wear(ring);
          // A room whose gates have no guardian to wait for.
          play.arena(Room::rm_lvl3).step();
          const double hero_x = play.hero().x;
          Instance& wall = play.spawn_on_floor(ground, hero_x + kGroundAhead);
          wall.scale_y = 3;
          // Stretching the ground to three times its height moves its bottom edge. This shifts it
          // back until that edge is the last pixel above the floor.
          wall.y -= wall.box().bottom + 1 - kArenaFloor;
          Instance& stone = play.spawn_on_floor(rock, hero_x + kRockAhead);
          // Afterwards the rock's right edge and the ground's left edge share a pixel column, so a
          // burst on the ground's face reaches the rock too.
          if (against_it) stone.x += wall.box().left - stone.box().right;
          // The id and both boxes are copied before the shot. The rock may be destroyed by it, and
          // the reference could then no longer be used.
          const InstanceId stone_id = stone.id();
          const Box stone_box = stone.box();
          const Box wall_box = wall.box();

          play.press(key);
          ASSERT_GE(play.step_until_exists(burst, 60), 0);
          const Instance& made = play.the(burst);
          EXPECT_TRUE(made.box().overlaps(wall_box));
          EXPECT_EQ(made.box().overlaps(stone_box), against_it);
          play.step_until([&] { return play.count(burst) == 0; }, 60);
          // What the burst reaches in ultimate mode, though, it breaks.
          const bool ultimate = velthorn == saved::kVelthornCombined;
          // Of the eight pairings of shot and place only two break the rock: both shots of the
          // ultimate sword, with the rock against the ground.
          EXPECT_EQ(play.game().find(stone_id) == nullptr, ultimate && against_it);
        }
      }
    }
  }
}

TEST(Breakables, ADashBreaksPotsSilentlyAndOpensTheChest) {
  Play play;
  play.equip_fully().wear(Ring::Dash).arena();
  play.spawn_on_floor(Type::Urn, kInReach);
  // Pot and chest share one spot, so a single dash passes through both.
  play.spawn_on_floor(Type::Treasure_Chest, kInReach);
  play.step();
  play.press(Key::Ability);
  play.step(10);
  EXPECT_EQ(play.count(Type::Urn), 0);
  EXPECT_EQ(play.playing(Sound::snd_pot_break), 0);
  EXPECT_TRUE(play.globals().TresureChest);
}

void enter_with(Play& play, Room room, Type type, Value values = {}) {
  // The thing comes into being with the room, as in a real stage, and so takes the saved game into
  // account. It has to be entered again for a changed save to show.
  play.arena_with(room, {{.type = type, .at = {kInReach, kArenaFloor - 16}, .values = values}});
}

TEST(Chest, GivesItsTreasureUntilItHasBeenSaved) {
  Play play;
  enter_with(play, Room::rm_lvl3, Type::Treasure_Chest);
  EXPECT_FALSE(play.globals().TresureChest);
  swing(play);
  play.hold(Key::Right);
  play.step(10);
  play.release(Key::Right);
  EXPECT_TRUE(play.globals().TresureChest);
  // Silver coins still lying about are counted at 38 each, and those picked up are in the gold
  // already. The total is therefore 126 with one silver coin and 164 with two, however far he has
  // walked.
  const int treasure = play.globals().gold + 38 * play.count(Type::Silver_Coin);
  EXPECT_TRUE(treasure == 88 + 38 || treasure == 88 + 2 * 38) << treasure;

  play.save({saved::kSaveFile, "Level_3", "TresureChest_3"});
  enter_with(play, Room::rm_lvl3, Type::Treasure_Chest);
  // The chest can still be opened once its key is saved, and its flag is set again, but no diamond
  // comes out.
  swing(play);
  EXPECT_TRUE(play.globals().TresureChest);
  EXPECT_EQ(play.count(Type::TresureChest_Open), 1);
  EXPECT_EQ(play.count(Type::Dimond), 0);
}

TEST(Cage, IsGoneOnlyWhenItsOwnVillagerWasSaved) {
  struct Case {
    Room room;
    IniKey key;
    int value;
    bool stands;
  };
  const IniKey last_level{saved::kSaveFile, "Act3_level_11", "Jail_94"};
  const IniKey first_level{saved::kSaveFile, "level_1", "Jail_1"};
  // The same saved key is tried in its own room and in another, and with a value of 2. The cage is
  // gone only for a 1 in its own room.
  for (const Case& c :
       {Case{Room::rm_Act_3_lvl11, last_level, 1, false}, Case{Room::rm_Act_3_lvl11, last_level, 2, true},
        Case{Room::rm_Act_3_lvl1, last_level, 1, true}, Case{Room::rm_lvl1, first_level, 1, false},
        Case{Room::rm_lvl2, first_level, 1, true}}) {
    Play play;
    enter_with(play.save(c.key, c.value), c.room, Type::Jail);
    EXPECT_EQ(play.count(Type::Jail), c.stands ? 1 : 0) << name_of(c.room);
    // A cage that was opened in an earlier visit goes without paying its gold again.
    EXPECT_EQ(play.count(Type::Gold), 0);
  }
}

TEST(Cage, RingsFlashesAndSparksUnderTheSword) {
  Play play;
  const Instance& cage = play.arena().spawn_on_floor(Type::Jail_2, kInReach);
  play.press(Key::Attack);
  ASSERT_GE(play.step_until([&] { return cage.tint == kHitTint; }), 0);
  EXPECT_EQ(play.playing(Sound::snd_clang), 1);
  EXPECT_EQ(play.count(Type::FireBubble), 7);
  // The flash lasts exactly 5 steps, counted from the one in which the tint was first seen.
  EXPECT_EQ(play.step_until([&] { return cage.tint == kWhite; }), 5);
}

TEST(RollingRock, WakesOncePassedAndRollsToItsBlock) {
  Play play;
  play.arena(Room::rm_Act_2_lvl7).spawn_on_floor(Type::Rock2, 1100);
  const Instance& block = play.spawn_on_floor(Type::Block, 2000);
  play.step(10);
  ASSERT_EQ(play.count(Type::Rock2), 1);

  // He is now 190 past the rock, which in this room changes into a rolling one.
  play.hero().x = 1290;
  play.step(3);
  EXPECT_EQ(play.count(Type::Rock2), 0);
  // He is taken out of the way, since 1290 lies between the rock and the block it rolls to.
  play.hero().x = 500;
  play.step(300);
  const Instance& rock = play.the(Type::Rolling_Rock_Thorn);
  // The rock may come to rest from 0 to 6 pixels beyond the block's left edge.
  EXPECT_NEAR(rock.box().right, block.box().left + 3, 3);
  EXPECT_EQ(rock.angle, 0);
}

TEST(LavaSplash, KeepsLeapingOverTheSeamOfTwoTiles) {
  Play play;
  play.arena();
  play.spawn(Type::Lava, 2000, 768);
  play.spawn(Type::Lava, 2032, 768);
  play.spawn(Type::Lava_Point_Return, 2016, 600);
  // The splash is placed at 2032, just where the first tile ends and the second begins, so it may
  // touch both at once.
  const Instance& splash = play.spawn(Type::Lava_Splash, 2032, 700);
  int turns = 0;
  for (int i = 0; i < 300; ++i) {
    const double way = splash.scale_y;
    play.step();
    // A change of scale_y marks a turn, at the top or at the lava.
    turns += splash.scale_y != way ? 1 : 0;
    // The height must stay between 630 and 780 in every step. A splash that missed a turn would
    // leave this range, and one that hung still would fail the count of turns below.
    ASSERT_NEAR(splash.y, 705, 75);
  }
  EXPECT_GT(turns, 10);
}

TEST(Portal, StandsInTheVillageOnlyOnceTheMasterIsFree) {
  const auto entry = [](const char* key, double number) {
    Value value;
    value.kind = Value::Kind::Number;
    value.key = key;
    value.number = number;
    return value;
  };
  // The target is built by hand as the table that a room's own data would hold, with one numbered
  // entry for each coordinate.
  Value target;
  target.kind = Value::Kind::Table;
  target.items = {entry("target_x", 3000), entry("target_y", 400)};

  Play play;
  enter_with(play, Room::rm_tutorial, Type::Portal_In, target);
  EXPECT_EQ(play.count(Type::Portal_In), 0);
  // The same portal is entered a second time, and the saved key is all that differs.
  enter_with(play.save(saved::kMasterFreed), Room::rm_tutorial, Type::Portal_In, target);
  play.hold(Key::Right);
  ASSERT_GE(play.step_until([&] { return play.hero().x == 3000; }, 20), 0);
  EXPECT_EQ(play.hero().y, 400);
}

TEST(Stoper, SendsTheHeroToTheNextRoom) {
  Play play;
  play.arena().spawn_on_floor(Type::Stoper, kInReach);
  // The first steps show that the Stoper does nothing by merely being there. He has to walk into
  // it.
  play.step(5);
  EXPECT_EQ(play.game().room(), Room::rm_lvl1);
  play.hold(Key::Right);
  EXPECT_GE(play.step_until_in(Room::rm_lvl2, 20), 0);
}

TEST(Effects, AllEndByThemselves) {
  struct Case {
    Type type;
    int shortest;
    int longest;
  };
  // Equal bounds fix the life to the step, as with 68 for Fade_screen, while the others leave room
  // for variation. An effect that never ended would give a negative count and fail the lower
  // bound.
  for (const auto [type, shortest, longest] :
       {Case{Type::Blood, 20, 80}, Case{Type::Blood_bug, 5, 40}, Case{Type::Dark_Knight_Blood, 5, 40},
        Case{Type::FireBubble, 5, 40}, Case{Type::Glass, 5, 40}, Case{Type::SapphireChunk, 5, 40},
        Case{Type::Dust_Jump, 5, 20}, Case{Type::Dust_Landing, 5, 20}, Case{Type::Dust_2nd_jump, 5, 20},
        Case{Type::splash_water, 5, 20}, Case{Type::Broken_Arror, 20, 40}, Case{Type::Skeleton_dead, 30, 30},
        Case{Type::Shake_Camera, 31, 31}, Case{Type::Fade_screen, 68, 68}}) {
    Play play;
    play.arena().spawn(type, 1100, 760);
    const int life = play.step_until([&] { return play.count(type) == 0; });
    EXPECT_GE(life, shortest) << name_of(type);
    EXPECT_LE(life, longest) << name_of(type);
  }
}

}  // namespace
}  // namespace velthorn
