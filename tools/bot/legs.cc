/*
 * Plays goals in the game by way of the search, and keeps the moment before each leg that
 * succeeded. A failed leg is noted, and if it matters it is tried again from earlier moments, in
 * the order of kRetries. The run, the ways and the report are shared with the caller. A retry that
 * succeeds may have undone finished legs, so what is still open has to be looked up afresh after
 * it.
 */
#include "bot/legs.h"

#include <ostream>

#include "bot/pilot.h"

namespace velthorn::bot {
namespace {

constexpr Effort kForPickups{10};
constexpr Effort kForExtras{80};
constexpr Effort kUsual{150};

/// A leg that matters and fails is tried again from so many legs earlier, with ever fewer scruples.
struct Retry {
  std::size_t legs_back;
  Effort effort;
};
constexpr Retry kRetries[] = {
    {1, {250}},          {3, {400}},          {0, {200, true}},     {2, {300, true}},
    {0, {300, true, 1}}, {6, {600, true, 1}}, {14, {900, true, 2}},
};
// No less than the longest step back in kRetries, which is 14, or that retry would start from a
// later leg than it asks for.
constexpr std::size_t kHistory = 16;
constexpr std::size_t kStepsOfALeg = 8;
constexpr int kDangerHorizon = 30;

Effort effort_for(const Goal& goal) {
  if (goal.need != Need::Extra) return kUsual;
  return goal.deed == Deed::Touch ? kForPickups : kForExtras;
}

bool worth_a_risk(const Goal& goal) {
  return goal.need == Need::Must || (goal.need == Need::Opener && goal.deed == Deed::Strike);
}

}  // namespace

int Legs::footing() {
  ways_.update(run_.game());
  Pilot pilot(run_, ways_, kUnreachable);
  pilot.land();
  return pilot.spot();
}

bool Legs::play(const Goal& goal, const Reach& reach, int from) {
  const Leg leg{goal, goal.work_left(run_.game()), from};
  if (attempt(leg, reach, effort_for(goal))) return true;
  note_setback(goal, reach);
  if (!worth_a_risk(goal)) return false;
  report_.tight_spots.push_back(pixel_of(*run_.hero()));
  return back_up_and_retry(leg);
}

bool Legs::linger(int frames) {
  const auto before = run_.now();
  Pilot pilot(run_, ways_, run_.tally().hits);
  pilot.guard(frames);
  if (pilot.unharmed()) return true;
  run_.return_to(*before);
  return false;
}

bool Legs::in_danger() {
  const auto before = run_.now();
  const bool safe = linger(kDangerHorizon);
  // Needed even when he was unharmed, because linger then keeps the frames it played.
  run_.return_to(*before);
  return !safe;
}

bool Legs::attempt(Leg leg, const Reach& reach, Effort effort) {
  const auto before = run_.now();
  // After a step back the target may stand elsewhere than when the leg was made.
  if (const Instance* target = leg.goal.target(run_.game())) leg.goal.box = target->box();
  const Findings findings = search(run_, ways_, reach, leg, effort);
  if (!findings.done) return false;
  if (findings.hurt) report_.close_calls.push_back(*findings.hurt);
  if (findings.died) report_.deaths.push_back(*findings.died);
  history_.push_back(before);
  if (history_.size() > kHistory) history_.pop_front();
  return true;
}

bool Legs::back_up_and_retry(const Leg& leg) {
  const auto stuck = run_.now();
  const auto history = history_;
  for (const auto& [legs_back, effort] : kRetries) {
    // With five moments in the history and three legs back, kept is 2: the run returns to
    // history[2], where the third of those legs began, and the two moments before it stay. Zero
    // legs back, or an empty history, means the stuck moment itself.
    const std::size_t kept = history.size() - std::min(legs_back, history.size());
    history_ = history;
    history_.resize(kept);
    run_.return_to(kept == history.size() ? *stuck : *history[kept]);
    const int from = footing();
    if (from != kNone && attempt(leg, Reach(ways_, from), effort)) return true;
  }
  history_ = history;
  run_.return_to(*stuck);
  return false;
}

void Legs::note_setback(const Goal& goal, const Reach& reach) {
  // The goal must have a post within reach.
  std::vector<Reach::Step> path = reach.path_to(reach.nearest(posts_for(goal, run_.game(), ways_))->spot);
  std::ranges::reverse(path);
  path.resize(std::min(path.size(), kStepsOfALeg));
  const auto leap = std::ranges::find_if(path, [](const Reach::Step& step) { return !step.way->plain_walk; });
  // The first move that is more than a plain walk takes the blame, and is distrusted when the goal
  // matters.
  if (leap != path.end() && worth_a_risk(goal)) ways_.distrust(leap->from, leap->way->to);

  if (!trace_) return;
  *trace_ << run_.frame() << ' ' << cell_name(pixel_of(*run_.hero())) << " no clean way on to "
          << goal.name();
  for (const Reach::Step& step : path) *trace_ << " > " << cell_name(ways_.spot(step.way->to).stance.at());
  *trace_ << '\n';
}

}  // namespace velthorn::bot
