/*
 * Plays the stages in order and shops between them. Before each stage it buys whatever the gold
 * allows, and ahead of two of the bosses it also replays earlier levels until the saves meet a
 * condition. Failures in a stage end the run unless the big star is set. With the star the run
 * goes on, but `flawless_` stays false from then on, and so the final result is false too.
 */
#include "bot/campaign.h"

#include <ostream>

#include "bot/menus.h"
#include "bot/shopping.h"
#include "bot/stage_player.h"

namespace velthorn::bot {
namespace {

// Bounds the entries drawn from the stage list, so those passed over because they are not levels
// use it up as well.
constexpr int kMostReplays = 60;
constexpr int kLongestEnding = 5 * 60 * kRoomSpeed;

class Campaign {
 public:
  Campaign(Run& run, const AssetFiles& routes, std::ostream& log, std::ostream* trace)
      : run_(run), game_(run.game()), routes_(routes), log_(log), trace_(trace) {}

  bool play() {
    for (const Stage& stage : stages()) {
      if (!prepare_for(stage) || !play(stage)) return false;
    }
    const auto in_menu = [this] { return game_.room() == Room::rm_menu; };
    // The wait stands before `flawless_`, so the ending is played out even when an earlier stage
    // has already spoiled the result.
    return expect(wait_until(run_, in_menu, kLongestEnding), "the ending does not lead to the main menu") &&
           flawless_;
  }

 private:
  bool expect(bool holds, std::string_view otherwise) {
    if (!holds) log_ << "FAILED in " << name_of(game_.room()) << ": " << otherwise << '\n';
    return holds;
  }

  bool enter(const Stage& stage) {
    return expect(travel_to(run_, stage), "found no way to " + std::string(name_of(stage.room)));
  }

  /// False only when the game cannot go on.
  bool play(const Stage& stage) {
    const Route route = read_route(routes_, stage.room);
    if (!expect(route.error.empty(), route.error) || !enter(stage)) return false;
    const StageReport report = StagePlayer(run_, trace_).play(route);
    print(log_, stage.room, report, !report.failures.empty());
    flawless_ = flawless_ && report.failures.empty();
    return game_.globals.button_big_star || report.failures.empty();
  }

  /// The ice stone needs its ring, and the game ends with the wizard, so gold that is short by then must be
  /// earned.
  bool prepare_for(const Stage& stage) {
    // False for all but these two stages, so `replay_a_level` is not reached from a first stage,
    // where its remainder would divide by zero.
    const auto lacking = [&] {
      if (stage.room == Room::rm_Act_3_lvl_Boss) return !game_.ini.is_set(saved::kIceRing);
      return stage.room == Room::rm_Final_Boss && next_ware(game_.ini) != nullptr;
    };
    while (spend_gold()) {
      if (!lacking()) return true;
      if (!expect(replays_ < kMostReplays, "the levels do not pay for the rings") || !replay_a_level(stage)) {
        break;
      }
    }
    return false;
  }

  bool replay_a_level(const Stage& before) {
    // Goes round the stages ahead of `before`: with number 8 the index runs from 0 to 6 and starts
    // again. `replays_` lives on between calls, so the next call takes the next level.
    const Stage* level = nullptr;
    while (!level || !level->is_level()) level = &stages()[replays_++ % (before.number - 1)];
    return play(*level);
  }

  bool spend_gold() {
    while (can_afford_next_ware(game_.ini)) {
      if (!enter(*stage_numbered(kTutorialStage)) || !expect(go_shopping(run_), "could not buy")) {
        return false;
      }
      log_ << "(shopping; " << game_.ini.read_int(saved::kGold) << " gold left)\n";
      // Looked at after each purchase, so `rm_lvl1` is played as soon as `kArmor4` is set, and
      // again after later purchases until `kSwordTaken` is.
      const bool sword_waits = game_.ini.is_set(saved::kArmor4) && !game_.ini.is_set(saved::kSwordTaken);
      if (sword_waits && !play(*stage_in(Room::rm_lvl1))) return false;
    }
    return true;
  }

  Run& run_;
  Game& game_;
  const AssetFiles& routes_;
  std::ostream& log_;
  std::ostream* trace_;
  int replays_ = 0;
  bool flawless_ = true;
};

}  // namespace

bool play_campaign(Run& run, const AssetFiles& routes, std::ostream& log, std::ostream* trace) {
  return Campaign(run, routes, log, trace).play();
}

}  // namespace velthorn::bot
