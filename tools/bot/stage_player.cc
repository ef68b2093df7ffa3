#include "bot/stage_player.h"

#include <ostream>

#include "bot/boss_fight.h"
#include "bot/choice.h"
#include "bot/pilot.h"

namespace velthorn::bot {
namespace {

constexpr int kAttempts = 3;
/// Each attempt sets off a little later, and so meets everything in another phase.
constexpr int kStagger = 23;
constexpr int kMostLegs = 2500;
constexpr std::size_t kStepsOfALeg = 8;

constexpr Effort kForCoins{8};
constexpr Effort kForExtras{40};
constexpr Effort kUsual{150};

/// When a leg fails it is tried again from so many legs earlier, with ever fewer scruples.
struct Retry {
  std::size_t legs_back;
  Effort effort;
};
constexpr Retry kRetries[] = {
    {1, {250}},          {3, {400}},          {0, {200, true}},     {2, {300, true}},
    {0, {300, true, 1}}, {6, {600, true, 1}}, {14, {900, true, 2}},
};
constexpr std::size_t kHistory = 16;

struct Persistence {
  int legs;
  int failures;
};
constexpr Persistence kWithExtras{40, 2};
constexpr Persistence kWithOthers{400, 3};
constexpr int kRetryAfter = 60;

/// With nothing in reach he waits so long for a door to sink or a bridge to rise.
constexpr int kIdleWait = 45;
constexpr int kMostIdleWaits = 8;

}  // namespace

StagePlayer::StagePlayer(Run& run, std::ostream* trace)
    : run_(run),
      game_(run.game()),
      ways_(game_),
      trace_(trace),
      newest_at_start_(game_.all_active_or_not().back()->id()) {
  game_.skip_drawing(true);
}

StagePlayer::~StagePlayer() { game_.skip_drawing(false); }

StageReport StagePlayer::play(const Route& route) {
  const auto start = run_.now();
  std::optional<StageReport> best;
  std::shared_ptr<const Run::Moment> best_end;
  for (int number = 0; number < kAttempts && !(best && best->failures.empty()); ++number) {
    if (trace_ && number > 0) *trace_ << "starting over\n";
    run_.return_to(*start);
    report_ = {};
    history_.clear();
    dealings_.clear();
    thorough_ = number + 1 < kAttempts;
    run_.wait(number * kStagger);
    attempt(route);
    if (best && report_.failures.size() >= best->failures.size()) continue;
    report_.frames = run_.frame() - start->frame;
    report_.gold = game_.globals.gold;
    report_.hits = run_.tally().hits - start->tally.hits;
    best = report_;
    best_end = run_.now();
  }
  run_.return_to(*best_end);
  return *best;
}

void StagePlayer::attempt(const Route& route) {
  // The wizard's death ends the game by itself.
  if (!fight_boss(run_, report_) || game_.room() == Room::rm_Final_Boss) return;
  const std::optional<Goal> exit = exit_goal(game_);
  if (!exit) return report_.failures.push_back("the room has no exit");
  const std::vector<Goal> at_start = open_goals(game_);
  for (const Waypoint& waypoint : route.waypoints) {
    if (!follow(waypoint, at_start)) break;
  }
  const bool left = work_toward(*exit, false);
  for (const Goal& goal : open_goals(game_)) {
    const bool may_be_why = !left && goal.need == Need::Opener && goal.deed == Deed::Strike;
    if (goal.need == Need::Must || may_be_why) report_.failures.push_back(explain(goal));
  }
  if (!left) report_.failures.push_back(explain(*exit));
}

bool StagePlayer::follow(const Waypoint& waypoint, std::span<const Goal> at_start) {
  Goal goal = Goal::standing_at(waypoint.at);
  if (waypoint.kind == Waypoint::Kind::Wait) {
    Pilot(run_, ways_, run_.tally().hits).guard(waypoint.frames);
    return true;
  }
  if (waypoint.kind == Waypoint::Kind::Strike && !at_start.empty()) {
    goal = *std::ranges::min_element(at_start, {},
                                     [&](const Goal& g) { return gap(g.box, around(waypoint.at)); });
    goal.need = Need::Must;
  }
  const bool done = attend_to(goal);
  if (!done) report_.failures.push_back(explain(goal));
  return done;
}

bool StagePlayer::attend_to(const Goal& goal) {
  dealings_.erase(goal.id);
  history_.clear();
  return work_toward(goal, true);
}

bool StagePlayer::work_toward(Goal last, bool urgent) {
  int idle_waits = 0;
  for (int legs = 0; legs < kMostLegs && last.work_left(game_) > 0; ++legs) {
    drink_if_weak();
    const int from = footing();
    if (from == kNone || dealings_[last.id].failures >= kWithOthers.failures) return false;
    if (const Instance* target = last.target(game_)) last.box = target->box();
    if (last.deed == Deed::Stand && std::ranges::count(posts_for(last, game_, ways_), from, &Post::spot) > 0)
      return true;

    const Reach reach(ways_, from);
    const std::vector<Goal> goals = goals_worth_trying();
    const std::optional<Goal> goal = choose_goal(goals, last, urgent, game_, ways_, reach);
    const bool leaves_something = goal && goal->id == last.id && !urgent &&
                                  std::ranges::count(open_goals(game_), Need::Must, &Goal::need) > 0;
    if (goal && !(leaves_something && idle_waits < kMostIdleWaits)) {
      if (!leaves_something) idle_waits = 0;
      play_leg(*goal, reach, from);
    } else if (++idle_waits <= kMostIdleWaits) {
      const auto before = run_.now();
      Pilot pilot(run_, ways_, run_.tally().hits);
      pilot.guard(kIdleWait);
      if (!pilot.unharmed()) run_.return_to(*before);
    } else {
      return false;
    }
  }
  return last.work_left(game_) == 0;
}

std::vector<Goal> StagePlayer::goals_worth_trying() {
  std::vector<Goal> goals = open_goals(game_);
  std::erase_if(goals, [&](const Goal& goal) {
    const Dealings& so_far = dealings_[goal.id];
    const bool extra = goal.need == Need::Extra;
    const Persistence limit = extra ? kWithExtras : kWithOthers;
    // A spawner's brood has no end.
    const bool spawned = goal.deed == Deed::Strike && goal.id > newest_at_start_;
    return so_far.legs >= limit.legs || so_far.failures >= limit.failures ||
           (extra && (!thorough_ || spawned || run_.frame() < so_far.retry_at));
  });
  return goals;
}

void StagePlayer::play_leg(const Goal& goal, const Reach& reach, int from) {
  Dealings& so_far = dealings_[goal.id];
  const Pixel here = pixel_of(*run_.hero());
  if (trace_ && so_far.legs == 0)
    *trace_ << run_.frame() << ' ' << cell_name(here) << " -> " << goal.name() << '\n';
  ++so_far.legs;

  const Leg leg{goal, goal.work_left(game_), from};
  const bool trifle = goal.need == Need::Extra || (goal.need == Need::Opener && goal.deed == Deed::Touch);
  if (try_leg(leg, reach,
              goal.type == Type::Gold || goal.type == Type::HP
                  ? kForCoins
                  : (goal.need == Need::Extra ? kForExtras : kUsual)))
    return;
  note_setback(goal, reach);
  if (!trifle) {
    report_.tight_spots.push_back(here);
    if (back_up_and_retry(leg)) return;
  }
  ++so_far.failures;
  so_far.retry_at = run_.frame() + kRetryAfter;
}

bool StagePlayer::back_up_and_retry(const Leg& leg) {
  const auto stuck = run_.now();
  const auto history = history_;
  for (const auto& [legs_back, effort] : kRetries) {
    const std::size_t back = std::min(legs_back, history.size());
    history_.assign(history.begin(), history.end() - static_cast<std::ptrdiff_t>(back));
    run_.return_to(back == 0 ? *stuck : *history[history_.size()]);
    const int from = footing();
    if (from != kNone && leg.goal.work_left(game_) > 0 && try_leg(leg, Reach(ways_, from), effort))
      return true;
  }
  history_ = history;
  run_.return_to(*stuck);
  return false;
}

bool StagePlayer::try_leg(Leg leg, const Reach& reach, Effort effort) {
  const auto before = run_.now();
  if (const Instance* target = leg.goal.target(game_)) leg.goal.box = target->box();
  const Findings findings = search(run_, ways_, reach, leg, effort);
  if (!findings.done) return false;
  if (findings.hurt) report_.close_calls.push_back(*findings.hurt);
  if (findings.died) report_.deaths.push_back(*findings.died);
  history_.push_back(before);
  if (history_.size() > kHistory) history_.pop_front();
  return true;
}

void StagePlayer::drink_if_weak() {
  const Globals& globals = game_.globals;
  if (globals.PlayerHp != 1 || globals.HPotion + globals.currentHP == 0) return;
  // The inventory counts its potions as it is drawn.
  game_.skip_drawing(false);
  for (const Key key : {Key::InventoryOpen, Key::HeartPotion, Key::InventoryClose}) run_.play({.press = key});
  game_.skip_drawing(true);
}

/// Brings the chart up to date, lets the hero land, and returns his spot.
int StagePlayer::footing() {
  ways_.update(game_);
  Pilot pilot(run_, ways_, kUnreachable);
  pilot.land();
  return pilot.spot();
}

/// Learns from a leg that could not be played as planned.
void StagePlayer::note_setback(const Goal& goal, const Reach& reach) {
  std::vector<Reach::Step> path = reach.path_to(reach.nearest(posts_for(goal, game_, ways_))->spot);
  std::ranges::reverse(path);
  path.resize(std::min(path.size(), kStepsOfALeg));
  const auto leap = std::ranges::find_if(path, [](const Reach::Step& step) { return !step.way->plain_walk; });
  if (leap != path.end() && goal.need != Need::Extra) ways_.distrust(leap->from, leap->way->to);

  if (!trace_) return;
  *trace_ << run_.frame() << ' ' << cell_name(pixel_of(*run_.hero())) << " no clean way on to "
          << goal.name();
  for (const Reach::Step& step : path) *trace_ << " > " << cell_name(ways_.spot(step.way->to).stance.at());
  *trace_ << '\n';
}

std::string StagePlayer::explain(const Goal& goal) {
  const std::string hero = run_.hero() ? "; the hero ended at " + cell_name(pixel_of(*run_.hero())) : "";
  if (dealings_[goal.id].legs == 0)
    return goal.name() + " was never within reach, or only by leaving others behind" + hero;
  return goal.name() +
         (dealings_[goal.id].failures > 0 ? " defeated every try (see the tight spots)"
                                          : " got out of reach") +
         hero;
}

}  // namespace velthorn::bot
