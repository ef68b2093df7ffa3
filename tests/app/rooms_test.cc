// What every stage room must hold, whatever its layout.

#include "support/play.h"

namespace velthorn {
namespace {

using enum Room;
using enum Type;

// For levels only, and not counting scenery or back walls.
constexpr int kFewestThings = 70;

/// Things that the rules of their objects count on finding in certain rooms.
struct Requirement {
  // The run includes both ends, so a rule for a single room names it twice.
  Room first;
  Room last;
  std::vector<Type> types;
};

const std::vector<Requirement>& requirements() {
  // Rows add up: rm_lvl1 must meet its own row and also the one for rm_lvl1 to rm_lvl2, so it
  // needs a Wall and an Orc as well.
  static const std::vector<Requirement> table{
      {rm_tutorial,
       rm_tutorial,
       {Mey, Bridge_Lock, Training_point, Training_point_2, Note_Board, Symbol, Portal_In,
        Blacksmith_make_Wepon, Master, Home_Blacksmith, Furnace}},
      {rm_lvl1, rm_lvl1, {Blacksmith, Type::Key, Player_take_sword, Velthorn}},
      {rm_lvl1, rm_lvl2, {Wall, Orc}},
      {rm_lvl5, rm_lvl10, {Wall, Spider_Boss}},
      {rm_lvl5, rm_lvl5, {Spider_Vertical}},
      {rm_lvl8, rm_lvl8, {Spider_Vertical}},
      {rm_lvl6, rm_lvl6, {Bridge_Lock}},
      {rm_lvl10, rm_lvl10, {Bridge_Lock}},
      {rm_lvl_Boss, rm_lvl_Boss, {Wall, Dark_Knight}},
      {rm_Act_2_lvl1, rm_Act_2_lvl1, {Master}},
      {rm_Act_2_lvl3, rm_Act_2_lvl3, {Spider_Vertical}},
      {rm_Act_2_lvl6, rm_Act_2_lvl6, {Spider_Vertical, Moveplatform}},
      {rm_Act_2_lvl4, rm_Act_2_lvl4, {Wall, Spider_Boss}},
      {rm_Act_2_lvl5, rm_Act_2_lvl11, {Wall, Orc_Boss}},
      {rm_Act_2_lvl7, rm_Act_2_lvl7, {Rock2, Block}},
      {rm_Act_2_lvl9, rm_Act_2_lvl9, {Rock2, Block}},
      {rm_Act_2_lvl_Boss, rm_Act_2_lvl_Boss, {Wall, Boss_Golum, Block}},
      {rm_Act_3_lvl4, rm_Act_3_lvl5, {Wall, Orc_Axe, Wall_2, Orc_Boss}},
      {rm_Act_3_lvl6, rm_Act_3_lvl6, {Wall, Orc_Axe, Wall_2, Yeti_Snow_Monster}},
      {rm_Act_3_lvl_Boss,
       rm_Act_3_lvl_Boss,
       {Wall, Boss_Ice, Infinity_Stone_Ice, Ultimate_Infinity_Stone, Note_tutorial_Fireball}},
      {rm_Act_3_lvl8, rm_Act_3_lvl8, {Wall, Orc_Boss, Wall_2}},
      {rm_Act_3_lvl8, rm_Act_3_lvl11, {Cave_Door, Monster_Ice}},
      {rm_Final_Boss, rm_Final_Boss, {Wall, Final_Boss}},
  };
  return table;
}

// Compares exact types, so asking for a parent type does not count its children.
int placed(const RoomPlan& plan, Type type) {
  return static_cast<int>(std::count_if(plan.placements.begin(), plan.placements.end(),
                                        [&](const Placement& thing) { return thing.type == type; }));
}

std::string cell_of(const Instance& instance) {
  return std::string(name_of(instance.type())) + " at column " +
         std::to_string(pixel(instance.x) / Terrain::kCell) + ", row " +
         std::to_string(pixel(instance.y) / Terrain::kCell);
}

class StageRoom : public testing::TestWithParam<Room> {
 protected:
  // The pointer is followed unchecked, so this suite may only be given rooms that belong to a
  // stage.
  const Stage& stage = *stage_in(GetParam());
  Play play;
};

TEST_P(StageRoom, HoldsWhatItsRulesCountOn) {
  const RoomPlan plan = plan_of(stage.room);
  // Stops here on an error, since the checks below would only pile up failures about a plan that
  // was not read properly.
  ASSERT_EQ(plan.error, "");
  const Act& act = stage.act();
  EXPECT_EQ(plan.placements.front().type, Player);
  for (const Type type : {Player, Control, Inventory, Brain_Inventory_collector, Backspace, obj_Admob_Control,
                          act.music_player, act.tracker, act.exit, act.results}) {
    EXPECT_EQ(placed(plan, type), 1) << name_of(type);
  }
  // An exact count works both ways: a boss room without one fails, and so does any other room that
  // has one.
  EXPECT_EQ(placed(plan, Game_Restart_after_Player_Lose), stage.is_boss() ? 1 : 0);
  EXPECT_EQ(placed(plan, Treasure_Chest), stage.chest_key() ? 1 : 0);
  // Relies on the cages from Jail to Jail_30 standing in one unbroken run in Type. A cage that the
  // stage does not know fails like a missing one.
  for (Type cage = Jail; cage <= Jail_30; cage = nth_after(cage, 1)) {
    EXPECT_EQ(placed(plan, cage), stage.cage_of(cage) ? 1 : 0) << name_of(cage);
  }
  for (const auto& [first, last, types] : requirements()) {
    // Rows for other rooms are swapped for an empty list, so their loop does nothing.
    for (const Type type : in_run(stage.room, first, last) ? types : std::vector<Type>()) {
      EXPECT_GT(placed(plan, type), 0) << name_of(type);
    }
  }
  // The need goes one way: the second may stand without the first, but not the first without the
  // second.
  for (const auto& [thing, companion] : {std::pair{Spawn_spider, Deactivate_Spawn_Spider},
                                         {Spawn_spider, Spider_Boss},
                                         {Deactivate_Spawn_Piranha, Boat},
                                         {Spider_Vertical, Spider_Point_Return},
                                         {Moveplatform_up_down, Spider_Point_Return},
                                         {Lava_Splash, Lava_Point_Return}}) {
    EXPECT_TRUE(placed(plan, thing) == 0 || placed(plan, companion) > 0)
        << name_of(thing) << " needs " << name_of(companion);
  }
  if (stage.is_level()) {
    const auto scenery = placed(plan, Scenery) + placed(plan, Back_Wall);
    // With 200 placements of which 140 are scenery, 60 are left and the room fails; decoration
    // cannot make up the number.
    EXPECT_GE(std::ssize(plan.placements) - scenery, kFewestThings);
    EXPECT_GT(scenery, 0);
  }
}

TEST_P(StageRoom, StartsSafelyWithNothingBuried) {
  play.enter(stage.room);
  for (const Instance* thing : play.game().all_active_or_not()) {
    // Only the hero, enemies and whatever has health are held to this; other things may reach into
    // the ground.
    const bool stands = thing->is(Enemy_Parent) || thing->as<Health>() || thing->type() == Player;
    EXPECT_FALSE(stands && play.game().terrain().overlaps(thing->box()))
        << cell_of(*thing) << " is in the ground";
  }
  // He is left alone for three seconds, in which nothing may hurt him where he starts and he must
  // come to rest on the ground.
  play.step(seconds(3));
  EXPECT_EQ(play.globals().PlayerHp, play.globals().PlayerMaxHp);
  EXPECT_TRUE(play.hero().on_ground());
}

TEST_P(StageRoom, CannotBeLeftByItsNearEnd) {
  play.enter(stage.room).hold(Key::Left);
  for (int jumps = 0; jumps < 12; ++jumps) {
    // Refilled before every jump, so that a hero who is gone has left the room and not been worn
    // down by enemies.
    play.globals().PlayerHp = play.globals().PlayerMaxHp;
    play.press(Key::Jump);
    play.step(15);
    ASSERT_TRUE(play.game().exists(Player));
  }
}

TEST_P(StageRoom, PortalsLandOnSafeGround) {
  // Called again for each target, so that no harm or movement carries over from the landing
  // before.
  const auto enter = [&] { play.save(saved::kTutorialDone).save(saved::kMasterFreed).enter(stage.room); };
  enter();
  // Kept as plain points, because the portals themselves do not outlive the next entry into the
  // room.
  std::vector<Point> targets;
  for (const Instance* thing : play.game().all_active_or_not()) {
    if (const auto* portal = thing->as<PortalTarget>()) {
      targets.push_back({portal->target_x, portal->target_y});
    }
  }
  const auto leads_to = [&](Point place) {
    return std::any_of(targets.begin(), targets.end(),
                       [&](Point target) { return distance(target, place) == 0; });
  };
  EXPECT_TRUE(stage.room != rm_tutorial || (leads_to({4976, 288}) && leads_to({96, 400})));
  EXPECT_TRUE(stage.room != rm_lvl5 || leads_to({3520, 464}));

  for (const Point target : targets) {
    SCOPED_TRACE(std::to_string(target.x) + ", " + std::to_string(target.y));
    enter();
    // He is put straight on the target instead of walking into the portal, so this tests the
    // landing place alone.
    play.hero().move_to(target);
    EXPECT_FALSE(play.hero().meets(Solid));
    play.step(20);
    EXPECT_TRUE(play.hero().on_ground());
    EXPECT_NEAR(play.hero().x, target.x, Terrain::kCell) << "carried off again by another portal";
    EXPECT_EQ(play.globals().PlayerHp, play.globals().PlayerMaxHp);
  }
}

TEST_P(StageRoom, BridgesSpanARealGap) {
  play.enter(stage.room);
  // Each lever is struck in turn from one cell to its left, then given eight seconds to lay its
  // bridge.
  for (Instance* lever : play.game().all(Bridge_Lock)) {
    play.hero().move_to({lever->x - Terrain::kCell, lever->y});
    play.press(velthorn::Key::Attack);
    play.step(seconds(8));
    EXPECT_GT(play.count(Bridge), 0);
    for (const Instance* piece : play.game().all(Bridge)) {
      const Box box = piece->box();
      const int middle = (box.left + box.right) / 2;
      // Probes a strip one pixel wide, from the top of the piece to a cell below it. A piece from
      // 100 to 131 is probed at 115, so its edges may still touch the banks.
      EXPECT_FALSE(play.game().terrain().overlaps({middle, box.top, middle, box.bottom + Terrain::kCell}))
          << cell_of(*piece);
    }
  }
}

// The rooms come from the stages themselves, so a new stage is tested without being added here.
INSTANTIATE_TEST_SUITE_P(Every, StageRoom, testing::ValuesIn([] {
                           std::vector<Room> rooms;
                           for (const Stage& stage : stages()) rooms.push_back(stage.room);
                           return rooms;
                         }()),
                         testing::PrintToStringParamName());

TEST(Boulders, RollToTheEndOfTheirTracks) {
  for (const Room room : {rm_Act_2_lvl7, rm_Act_2_lvl9}) {
    SCOPED_TRACE(name_of(room));
    Play play;
    play.enter(room);
    const Point start = play.hero().position();
    // Counted once, before any rock is set off, so the loop ends even if a rock stays put. The
    // assertion below catches one that went before its turn.
    for (int left = play.count(Rock2); left > 0; --left) {
      const Instance* rock = play.game().find(Rock2);
      ASSERT_NE(rock, nullptr);
      play.hero().move_to({rock->x + 3 * Terrain::kCell, rock->y});
      play.step(2);
    }
    // Back to the start, so that he does not stand in the boulders' way while they roll.
    play.hero().move_to(start);
    play.step(seconds(12));
    // Without this, the loop below would pass with no boulder at all.
    EXPECT_GT(play.count(Rolling_Rock_Thorn), 0);
    for (const Instance* boulder : play.game().all(Rolling_Rock_Thorn)) {
      EXPECT_TRUE(boulder->meets(Block)) << cell_of(*boulder) << " is stuck";
    }
  }
}

TEST(Village, TheWestGateLeadsOutOnlyOnceTheTutorialIsDone) {
  // Both cases matter: the gate has to hold before the tutorial is done, and has to let him out
  // afterwards.
  for (const bool done : {false, true}) {
    Play play;
    if (done) play.save(saved::kTutorialDone);
    play.enter(rm_tutorial);
    play.hold(velthorn::Key::Left);
    play.step(seconds(2));
    EXPECT_EQ(play.globals().button_big_star, done);
  }
}

TEST(Catalogue, EveryTypeHasAClass) {
  for (std::size_t i = 0; i < catalogue().types.size(); ++i) {
    // Takes the place in the catalogue as the type's value, so the two must keep the same order.
    const auto type = static_cast<Type>(i);
    const bool only_a_parent = type == Solid || type == Enemy_Parent || type == EnemyParent;
    EXPECT_TRUE(only_a_parent || real_content().registry[type].make) << name_of(type);
  }
}

TEST(Levels, UseEveryEnemyMechanismAndHazard) {
  std::vector<RoomPlan> plans;
  for (const Stage& stage : stages()) plans.push_back(plan_of(stage.room));
  // The pieces of a bridge, rolling rocks and piranhas are made in play.
  const std::vector<Type> optional{Bridge, Rolling_Rock_Thorn, Piranha, Stoper};
  // Each pair is a run in the order of Type, so a new type placed inside one is checked without
  // further ado, while one outside both is not.
  for (const auto& [first, last] : {std::pair{Small_Solid, barrel}, {Snake, Deactivate_Spawn_Piranha}}) {
    for (Type type = first; type <= last; type = nth_after(type, 1)) {
      const bool used =
          std::any_of(plans.begin(), plans.end(), [&](const RoomPlan& p) { return placed(p, type) > 0; });
      // The optional types are excused from being placed, not forbidden.
      EXPECT_TRUE(used || std::count(optional.begin(), optional.end(), type) > 0) << name_of(type);
    }
  }
}

}  // namespace
}  // namespace velthorn
