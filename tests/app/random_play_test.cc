// Random keys and touches in every room: nothing may crash, be lost, or leave the player without a way out.

#include <set>
#include <sstream>
#include <utility>

#include "support/endurance.h"
#include "support/play.h"
#include "support/screen_spots.h"

namespace velthorn {
namespace {

constexpr int kFrames = 400;
constexpr int kFingers = 3;

// A key listed twice is drawn twice as often: Right, Jump and Attack each have 2 chances in 10,
// Left only 1, so he tends to move on through the room.
constexpr Key kPlayKeys[] = {Key::Left,   Key::Right,  Key::Right, Key::Jump,     Key::Jump,
                             Key::Attack, Key::Attack, Key::Down,  Key::Fireball, Key::Ability};

void finish_stages(Play& play, int count) {
  for (const Stage& stage : stages().first(count)) {
    play.save(saved::kIntroSeen).save(saved::kTutorialDone);
    if (const auto key = stage.unlock_key()) play.save(*key);
    if (stage.is_level()) play.save(stage.cages()[0].villager_key).save(stage.cages()[1].villager_key);
  }
}

void start_new(Play& /*play*/) {}

void start_half_way(Play& play) {
  finish_stages(play, 18);
  play.save(saved::kSword).save(saved::kSword2).save(saved::kGold, 1900).save(saved::kHeartPotions, 3);
}

void start_finished(Play& play) {
  finish_stages(play, 36);
  play.equip_fully(saved::kVelthornCombined).save(saved::kGold, 260).save(saved::kCredits);
  play.save(saved::kLavaStone).save(saved::kMetalStone).save(saved::kIceStone);
}

/// The lines of a save that may only ever be added to, each with its section.
std::set<std::string> flags_in(const std::string& save) {
  // In a section "[A]", the line "door=1" gives "[A]door" and "door=0" gives nothing, so a flag
  // set back to zero counts as lost just like one whose line is gone. "door=10" still counts as
  // set. Values are dropped, so going from 1 to 2 is no loss.
  std::set<std::string> flags;
  std::istringstream lines(save);
  std::string section;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with('[')) section = line;
    const bool counter = section == "[Collector]" || section == "[Inventory]" || section == "[Magic]";
    if (!counter && line != section && !line.ends_with("=0")) {
      flags.insert(section + line.substr(0, line.find('=')));
    }
  }
  return flags;
}

// Of 200 throws, 40 press a key, 70 release one, 10 touch, 30 lift a finger, 12 tap any key code,
// 4 move the hero and 34 do nothing.
void act_at_random(Play& play, Random& random) {
  Input& input = play.game().input();
  const Key play_key = kPlayKeys[random.integer(0, std::size(kPlayKeys) - 1)];
  const int finger = random.integer(0, kFingers - 1);
  const int dice = random.integer(0, 199);
  if (dice < 40) return input.key_down(play_key);
  if (dice < 110) return input.key_up(play_key);
  if (dice < 120) return input.touch(finger, {random.real(-20, 820), random.real(-20, 500)});
  if (dice < 150) return input.lift(finger);
  if (dice < 162) {
    // The number need not belong to any named key; the input has to bear that too.
    const auto any = static_cast<Key>(random.integer(0, 99));
    input.key_down(any);
    return input.key_up(any);
  }
  // Random feet never get far, so now and then he is set down beside something.
  Instance* hero = play.game().find(Type::Player);
  // Left are the throws 162 to 165, about 8 in a run of 400 frames. A hero was found, so the list
  // of things below cannot be empty.
  if (dice > 165 || !hero) return;
  const auto things = play.game().all_active_or_not();
  const Box beside = things[random.integer(0, std::ssize(things) - 1)]->box();
  const Point to{beside.left - 20.0, beside.bottom + 1.0 - Terrain::kCell};
  // meets() takes offsets from where he stands, hence the subtraction. Setting him down inside
  // something solid would trap him through the test's doing and not the game's.
  if (to.x > 0 && !hero->meets(Type::Solid, to.x - hero->x, to.y - hero->y)) hero->move_to(to);
}

/// Tries what a player would, with nothing but taps and the back key.
bool finds_the_main_menu(Play& play) {
  constexpr Point kResultsHomeAlone{245, 360};  // Clear of the pause menu.
  constexpr Point kQuitOrRestart{300, 350};
  constexpr int kPatience = 150;  // Enough for the whole ending.

  // Keys and fingers still down from the random play would get mixed up with the taps below.
  play.game().input().release_all();
  for (int attempt = 0; attempt < kPatience; ++attempt) {
    if (play.application().held()) {
      for (const Point way_out : {spot::kRecordsBack, spot::kVideoClose}) play.tap(way_out);
    }
    if (play.game().room() == Room::rm_menu && !play.application().held()) return true;
    for (const Type exit : {Type::Button_NO_RESET, Type::Shop_exit_button, Type::Magic_exit_button,
                            Type::b_Skip, Type::b_exit1}) {
      // Each button is looked up only after the tap before it, as that tap may have changed the
      // room and destroyed the others.
      if (const Instance* button = play.game().find(exit)) play.tap(*button);
    }
    if (play.game().stage()) play.tap(spot::kInventoryClose);
    play.press(Key::Back);
    if (play.game().stage()) play.tap(play.globals().button_big_star ? kResultsHomeAlone : kQuitOrRestart);
    play.step(50);
  }
  return false;
}

class RandomPlay : public testing::TestWithParam<Room> {};

TEST_P(RandomPlay, BreaksNothing) {
  // Each room has its own run of seeds: the room with index 2 starts at 2001, and the runs stay
  // apart for up to 333 rounds of three starts.
  std::uint64_t seed = index_of(GetParam()) * 1000;
  for (int round = 0; round < endurance(); ++round) {
    for (const auto start : {start_new, start_half_way, start_finished}) {
      // The same seed feeds the game and the random player, so the seed in a failure's trace, with
      // its room and start, is enough to repeat it.
      SCOPED_TRACE("seed " + std::to_string(++seed));
      Play play(seed);
      Random random(seed);
      start(play);
      play.enter(GetParam()).step();
      std::string save = play.host.store.files["Save.ini"];
      for (int frame = 0; frame < kFrames && !play.game().ended(); ++frame) {
        // Asked before acting, because the step that erases the save may also take the button
        // away.
        const bool may_erase = play.game().exists(Type::Button_YES_RESET);
        act_at_random(play, random);
        play.step();
        const std::string& now = play.host.store.files["Save.ini"];
        if (now == save) continue;
        // Hands over the old text and keeps the new one for the next comparison.
        const auto before = flags_in(std::exchange(save, now));
        const auto after = flags_in(now);
        // std::includes needs both ranges sorted, which a std::set provides.
        ASSERT_TRUE(may_erase || std::includes(after.begin(), after.end(), before.begin(), before.end()))
            << now;
        ASSERT_GE(play.ini().read(saved::kGold), 0);
      }
      EXPECT_TRUE(play.game().ended() || finds_the_main_menu(play))
          << "stuck in " << name_of(play.game().room());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(In, RandomPlay, testing::ValuesIn(every_room()), testing::PrintToStringParamName());

TEST(AbsurdSaves, NeverCrashOrHangTheGame) {
  Play finished;
  start_finished(finished);
  // Adds more keys to the finished save, so that more of them get an absurd value below.
  finished.save(saved::kRing).save(saved::kHeartPotions).save(saved::kManaPotions).step();
  const char* values[] = {"1e300", "-1e300", "2147483648", "-7", "0.5", "1.5", "gold", "", "1", "2", "0"};

  Random random(1);
  const auto any_value = [&] { return std::string(values[random.integer(0, std::size(values) - 1)]); };
  for (int round = 0; round < endurance(); ++round) {
    for (const Room room : every_room()) {
      Play play;
      auto& files = play.host.store.files;
      std::istringstream lines(finished.host.store.files["Save.ini"]);
      for (std::string line; std::getline(lines, line);) {
        // Sections and keys stay and only values change: "a=1" may become "a=1e300". For a line
        // without "=", npos + 1 wraps to 0 and just the value is left.
        files["Save.ini"] +=
            (line.starts_with('[') ? line : line.substr(0, line.find('=') + 1) + any_value()) + "\n";
      }
      files["Setting.ini"] = "[music]\nsound=" + any_value();
      files["Setting.ini"] += "\n[control]\nhand=" + any_value();
      files["FXDB.ini"] = "[music]\nsoundfx=" + any_value();
      files["Bridge.ini"] = "[bridge]\nstage=" + any_value();
      // The game was already launched when Play was made, before these files were written, so it
      // has to start again to meet them.
      play.relaunch();
      play.enter(room);
      for (int frame = 0; frame < kFrames / 4; ++frame) {
        act_at_random(play, random);
        play.step();
      }
    }
  }
}

// Both games share a seed and take turns, so any state they shared by accident would drive them
// apart. Places are compared exactly, with no tolerance, as even a tiny difference would grow.
TEST(Determinism, TwoGamesInOneProcessStayAlikeAndTouchNoFileBetweenSaves) {
  Play games[] = {Play(7), Play(7)};
  for (Play& play : games) play.enter(Room::rm_lvl4).hold(Key::Right);
  int accesses = 0;
  for (int frame = 0; frame < 300; ++frame) {
    for (Play& play : games) play.press(frame % 9 == 0 ? Key::Jump : Key::Attack);
    const auto places = [](Play& play) {
      std::vector<double> all;
      for (const Instance* i : play.game().all_active_or_not()) all.insert(all.end(), {i->x, i->y, i->frame});
      return all;
    };
    ASSERT_EQ(places(games[0]), places(games[1])) << "frame " << frame;
    // The first frames may still read and write because of entering the room; from here on the
    // count must stand still.
    if (frame == 30) accesses = games[0].host.store.reads + games[0].host.store.writes;
  }
  EXPECT_EQ(games[0].host.store.reads + games[0].host.store.writes, accesses);
}

}  // namespace
}  // namespace velthorn
