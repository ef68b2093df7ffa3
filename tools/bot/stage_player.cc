/*
 * Plays one stage room in several attempts from the same saved moment and keeps the one with the
 * fewest failures. An attempt fights the boss, follows the route's waypoints, then works toward
 * the exit. All three kinds of errand, waypoints, exit and outside requests through attend_to(),
 * run through work_toward(), which picks a goal, plays one leg and chooses again. The agenda
 * remembers what failed, and the report gathers what stayed undone.
 */
#include "bot/stage_player.h"

#include <ostream>

#include "bot/boss_fight.h"
#include "bot/choice.h"
#include "bot/legs.h"

namespace velthorn::bot {
namespace {

/// The last of them leaves all extras alone.
constexpr int kAttempts = 4;
/// Each attempt sets off a little later, and so meets everything in another phase.
constexpr int kStagger = 23;
constexpr int kMostLegs = 2500;

/// With something out of reach he waits so long for a door to sink or a bridge to rise.
constexpr int kIdleWait = 45;
constexpr int kMostIdleWaits = 8;

}  // namespace

StagePlayer::StagePlayer(Run& run, std::ostream* trace)
    : run_(run), game_(run.game()), ways_(game_), trace_(trace), agenda_(game_, true) {
  game_.skip_drawing(true);
}

// Turns drawing on whatever the setting was before, so two players must not overlap in time.
StagePlayer::~StagePlayer() { game_.skip_drawing(false); }

StageReport StagePlayer::play(const Route& route) {
  const auto start = run_.now();
  StageReport best;
  std::shared_ptr<const Run::Moment> best_end;
  for (int number = 0; number < kAttempts; ++number) {
    if (trace_ && number > 0) *trace_ << "starting over\n";
    run_.return_to(*start);
    report_ = {};
    agenda_ = Agenda(game_, number + 1 < kAttempts);
    // The attempts wait 0, 23, 46 and 69 frames.
    run_.wait(number * kStagger);
    attempt(route);
    // A tie keeps the earlier attempt.
    if (best_end && report_.failures.size() >= best.failures.size()) continue;
    best = report_;
    best_end = run_.now();
    if (best.failures.empty()) break;
  }
  // The last attempt played need not be the best, so the run goes back to the best one's end
  // before frames, gold and hits are read from it.
  run_.return_to(*best_end);
  best.frames = run_.frame() - start->frame;
  best.gold = game_.globals.gold;
  best.hits = run_.tally().hits - start->tally.hits;
  return best;
}

void StagePlayer::attempt(const Route& route) {
  // The wizard's death ends the game by itself.
  if (!fight_boss(run_, report_) || game_.room() == Room::rm_Final_Boss) return;
  const std::optional<Goal> exit = exit_goal(game_);
  if (!exit) return report_.failures.push_back("the room has no exit");

  // Taken before the first waypoint, so that a Strike waypoint means the same goal however the
  // room has changed by then.
  const std::vector<Goal> at_start = open_goals(game_);
  for (const Waypoint& waypoint : route.waypoints) {
    if (!follow(waypoint, at_start)) break;
  }
  const bool left = work_toward(*exit, false);
  for (const Goal& goal : open_goals(game_)) {
    // An opener left unstruck is worth reporting only when the exit was not reached, as it may be
    // what kept the way shut.
    const bool may_be_why = !left && goal.need == Need::Opener && goal.deed == Deed::Strike;
    if (goal.need == Need::Must || may_be_why) report_undone(goal);
  }
  if (!left) report_undone(*exit);
}

bool StagePlayer::follow(const Waypoint& waypoint, std::span<const Goal> at_start) {
  if (waypoint.kind == Waypoint::Kind::Wait) {
    Legs(run_, ways_, report_, trace_).linger(waypoint.frames);
    return true;
  }
  Goal goal = Goal::standing_at(waypoint.at);
  // A blow is aimed at the goal nearest to the waypoint. With no goals at the start it becomes a
  // plain walk to that place.
  if (waypoint.kind == Waypoint::Kind::Strike && !at_start.empty()) {
    goal =
        *std::ranges::min_element(at_start, {}, [&](const Goal& other) { return gap(other.box, goal.box); });
    goal.need = Need::Must;
  }
  const bool done = attend_to(goal);
  if (!done) report_undone(goal);
  return done;
}

// Takes its goal by value, because the box is brought up to date as the target moves. An idle wait
// uses up one of the kMostLegs rounds too.
bool StagePlayer::work_toward(Goal last, bool urgent) {
  Legs legs(run_, ways_, report_, trace_);
  agenda_.forget(last);
  for (int played = 0, waits = 0; played < kMostLegs && last.work_left(game_) > 0; ++played) {
    drink_if_weak();
    const int from = legs.footing();
    if (from == kNone || agenda_.has_given_up_on(last)) return false;
    if (const Instance* target = last.target(game_)) last.box = target->box();
    const bool is_post = std::ranges::count(posts_for(last, game_, ways_), from, &Post::spot) > 0;
    // Standing on one of the goal's posts counts as arrival, even if some work is left by measure.
    if (last.deed == Deed::Stand && is_post) return true;

    const Reach reach(ways_, from);
    const std::vector<Goal> goals = agenda_.worth_trying(run_.frame());
    const std::optional<Goal> goal = choose_goal(goals, last, urgent, game_, ways_, reach);
    // Heading for the last goal is too early while a Must goal is still open, unless the errand is
    // urgent.
    const bool premature =
        goal && goal->id == last.id && !urgent && std::ranges::count(goals, Need::Must, &Goal::need) > 0;
    if (goal && goal->id != last.id) waits = 0;
    // Up to eight waits of 45 frames, 360 in all, are spent before he goes for the last goal
    // anyway or, with no goal, gives up. Choosing some other goal starts the count again.
    if ((!goal || premature) && waits++ < kMostIdleWaits) {
      legs.linger(kIdleWait);
      continue;
    }
    if (!goal) return false;

    if (trace_ && !agenda_.has_begun(*goal)) {
      *trace_ << run_.frame() << ' ' << cell_name(pixel_of(*run_.hero())) << " -> " << goal->name() << '\n';
    }
    agenda_.note_leg(*goal);
    if (!legs.play(*goal, reach, from)) agenda_.note_failure(*goal, run_.frame(), legs.in_danger());
  }
  return last.work_left(game_) == 0;
}

void StagePlayer::drink_if_weak() {
  const Globals& globals = game_.globals;
  // Acts only at the last heart, and only if there is something to drink.
  if (globals.PlayerHp != 1 || globals.HPotion + globals.currentHP == 0) return;
  // The inventory counts its potions as it is drawn.
  game_.skip_drawing(false);
  for (const Key key : {Key::InventoryOpen, Key::HeartPotion, Key::InventoryClose}) run_.play({.press = key});
  game_.skip_drawing(true);
}

void StagePlayer::report_undone(const Goal& goal) {
  const std::string hero = run_.hero() ? "; the hero ended at " + cell_name(pixel_of(*run_.hero())) : "";
  report_.failures.push_back(goal.name() + " " + std::string(agenda_.excuse_for(goal)) + hero);
}

}  // namespace velthorn::bot
