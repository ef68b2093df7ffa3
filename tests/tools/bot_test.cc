/*
 * Holds the bot to the real game in three ways: its motion model must agree with the hero, its
 * play must clear a course and replay from a script, and its layout check must name faults in a
 * level. Course turns rows of text into the file of one room, so each test draws its own level. A
 * Run then plays that level from a fixed seed, which makes the outcome repeatable.
 */
#include <sstream>

#include "bot/layout_check.h"
#include "bot/stage_player.h"
#include "drive/driver.h"
#include "platform/disk/disk.h"
#include "support/play.h"

namespace velthorn::bot {
namespace {

constexpr Room kRoom = Room::rm_lvl2;  // Its gate waits for the orcs.

/// The real assets, with a room of the test's own in place of a level.
class Course : public platform::DiskAssets {
 public:
  // The rows go into a TOML literal string, where a backslash is an ordinary character, so slopes
  // can be drawn with it. The legend adds the cage as 1 to what act1 brings.
  explicit Course(const std::string& rows)
      : DiskAssets(platform::default_assets_dir()),
        room_("include = ['act1']\nlegend = { 1 = { type = 'Jail_4' } }\n[[grid]]\nrows = '''" + rows +
              "'''") {}

  // Only the one room's path is answered from memory; every other path falls through to the disk.
  std::optional<std::string> read(const std::string& path) const override {
    return path == "rooms/" + std::string(name_of(kRoom)) + ".toml" ? room_ : DiskAssets::read(path);
  }

 private:
  std::string room_;

 public:
  // Must stay below room_: members are built in order of declaration, and whatever the content
  // reads while it is being built comes through read, which needs the finished text.
  const Content content{*this};
};

TEST(BotMotion, AgreesWithTheRealHeroWhateverTheKeys) {
  const Course course(R"(
############################
#..........................#
#..........................#
#...####.........=.........#
#..........................#
#.............-............#
#........./#\.......##.....#
#..@..([#####])..^..##~~~~.#
############################
)");
  bot::Run run(course.content, 1);
  visit(run.game(), kRoom);
  run.game().skip_drawing(true);
  Chart chart(run.game());
  Random random(7);
  Keys keys;
  std::uint8_t met = 0;
  for (int frame = 0; frame < 6000; ++frame) {
    // A new direction is drawn only now and then, so the hero keeps to one for long enough to
    // cross the room, while jumps come at random moments.
    if (random.integer(0, 24) == 0) keys.move = random.integer(-1, 1);
    keys.jump = random.integer(0, 24) == 0;
    // The model is taken afresh from the run in each frame, before the run moves on. A mismatch
    // therefore belongs to the frame named in the message and is not the sum of earlier drift.
    Motion model = Motion::of(run, chart);
    model.step(keys);
    run.play(keys);
    // The comparison is exact, without tolerance, in both position and speed.
    const HeroBody& hero = *run.hero();
    const Stance& told = model.stance();
    ASSERT_EQ(std::tuple(told.x, told.y, told.hspd, told.vspd),
              std::tuple(hero.x, hero.y, hero.hspd, hero.vspd))
        << "in frame " << frame;
    met |= model.met();
  }
  // Without this, a walk that never touched the water or the spring would pass and say nothing
  // about either.
  EXPECT_EQ(met & (kWater | kSpring), kWater | kSpring);
}

TEST(BotPlay, ClearsACourseAndItsScriptReplaysToTheSameState) {
  // The cage must come before the drop, the shuttle is the only way over the pit, and the orc holds the gate.
  const Course course(R"(
#................................................#########
#................................................#########
#................................................#########
#1......4..@.....................................#########
##############...................................#########
##############...................................#########
##############...................................#########
##############...................................#########
##############...................................#########
##############............................................
##############............................................
##############............................................
##############............................................
##############.s...........................7...O...{...$..
###################.......<..............#################
###################......................#################
)");
  bot::Run run(course.content, 1);
  visit(run.game(), kRoom);
  const StageReport report = StagePlayer(run, nullptr).play({});
  EXPECT_EQ(report.failures, std::vector<std::string>());
  const Globals& globals = run.game().globals;
  // A course can be finished without its extras, so the star, the chest and the cage are checked
  // one by one.
  EXPECT_TRUE(globals.button_big_star && globals.TresureChest && globals.jail_GUI == 1);

  platform::HeadlessHost host;
  // A second game with a host of its own, but the same content and seed, so that only the script
  // can carry the first run over.
  Application replay(course.content, host.host(), 1);
  std::stringstream script;
  // The keys were recorded after the room had been entered, so the script has to enter it first.
  script << "room " << name_of(kRoom) << '\n';
  write_script(script, run.keys());
  std::ostringstream out;
  // The comma runs the frame and then yields true, whatever run_frame itself gives.
  Driver driver(replay, course.folder(), out, [&] { return replay.run_frame(), true; });
  for (std::string line; std::getline(script, line);) ASSERT_EQ(driver.run(line), "");
  // Lists type and position of each instance, deactivated ones included, in the game's own order;
  // a thing made earlier or later than in the first run shows up as well.
  const auto places = [](const Game& game) {
    std::vector<std::tuple<Type, double, double>> all;
    for (const Instance* thing : game.all_active_or_not()) {
      all.emplace_back(thing->type(), thing->x, thing->y);
    }
    return all;
  };
  EXPECT_EQ(places(replay.game()), places(run.game()));
  EXPECT_EQ(replay.game().globals.gold, report.gold);
}

TEST(BotPlay, FollowsARouteBeforeItsOwnChoices) {
  struct Routes : AssetFiles {
    std::optional<std::string> read(const std::string& /*path*/) const override {
      // Columns and rows count from 0. The strike at [70, 4] is the chest, the 7 in the fifth row;
      // the waypoint at column 28 lies on the other side of the hero, towards the cage at column
      // 3.
      return "route = [{ go = [28, 4] }, { wait = 5 }, { strike = [70, 4] }]";
    }
    std::vector<std::string> list(const std::string& /*folder*/) const override { return {}; }
  };
  const std::string air(74, '.');
  const Course course(air + "\n" + air + "\n" + air + "\n" + air + "\n" +
                      ".$.1...............................@..................................7...\n" +
                      std::string(air.size(), '#') + "\n");
  bot::Run run(course.content, 1);
  visit(run.game(), kRoom);
  std::ostringstream trace;
  EXPECT_TRUE(StagePlayer(run, &trace).play(read_route(Routes(), kRoom)).failures.empty());
  const std::string goals = trace.str();
  // The trace names goals in the order in which they were taken up, so comparing where the names
  // first appear compares that order: waypoint, chest, then the cage that the route leaves out.
  EXPECT_LT(goals.find("waypoint at [28, 4]"), goals.find("Treasure_Chest")) << goals;
  EXPECT_LT(goals.find("Treasure_Chest"), goals.find("Jail_4")) << goals;
}

TEST(BotLayoutCheck, NamesWhatIsUnfairUnreachableOrADeadEnd) {
  const auto rows = [](const std::string& row, int count) {
    std::string all;
    while (count-- > 0) all += row + "\n";
    return all;
  };
  const std::string sky = rows("....................", 10);
  // Each layout comes with a part of the one fault expected, or with nothing when it is fair. Ten
  // rows of sky come first, so the next row is row 10. The first two differ in the gap alone: 8
  // columns can be jumped, 10 cannot. In the third the chest sits seven rows above the hero, in
  // the fourth it is walled in, and in the last the pit over columns 6 to 8 ends on row 19 with no
  // way out.
  const std::pair<std::string, std::string> cases[] = {
      {sky + ".@...............$..\n######........######\n", ""},
      {sky + ".@...............$..\n######..........####\n", "beyond the fair limits"},
      {sky + "..7.................\n" + rows("####................", 6) + rows("####..@..........$..", 1) +
           rows("####################", 1),
       "Treasure_Chest at [2, 10] needs a jump beyond"},
      {sky + ".....###............\n.@...#7#.........$..\n####################\n", "cannot be reached"},
      {sky + ".@...............$..\n" + rows("######...###########", 9) + "####################\n",
       "stands between [6, 19] and [8, 19]"},
  };
  for (const auto& [layout, fault] : cases) {
    const std::vector<std::string> faults = check_layout(Course(layout).content, *stage_in(kRoom));
    // Stops here if the count is wrong, so faults[0] below is read only when there is one.
    ASSERT_EQ(faults.size(), fault.empty() ? 0 : 1) << layout << testing::PrintToString(faults);
    EXPECT_TRUE(fault.empty() || faults[0].find(fault) != std::string::npos) << layout << faults[0];
  }
}

}  // namespace
}  // namespace velthorn::bot
