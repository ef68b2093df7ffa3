/*
 * Fights the boss in up to eight bouts, each from the same saved moment, until one leaves the hero
 * alive and no work to do.
 */
#include "bot/boss_fight.h"

#include "bot/boss_tactics.h"
#include "bot/chart.h"

namespace velthorn::bot {
namespace {

constexpr int kBouts = 8;
constexpr int kStagger = 7;
constexpr int kLongestBout = 10 * 60 * kRoomSpeed;

}  // namespace

bool fight_boss(Run& run, StageReport& report) {
  const auto start = run.now();
  for (int bout = 0; bout < kBouts; ++bout) {
    run.return_to(*start);
    // Waits of 0, 7, 14 and so on up to 49 frames make each bout start differently.
    run.wait(bout * kStagger);
    BossTactics tactics;
    Pixel place;
    while (run.hero() && BossTactics::has_work(run.game()) && run.frame() - start->frame < kLongestBout) {
      place = pixel_of(*run.hero());
      run.play(tactics.decide(run.game()));
    }
    if (run.game().globals.PlayerHp > 0 && !BossTactics::has_work(run.game())) return true;
    // The last place seen, as the hero may be gone by now; a bout that ran out of time counts too.
    report.deaths.push_back(place);
  }
  report.failures.emplace_back("the boss won every bout");
  return false;
}

}  // namespace velthorn::bot
