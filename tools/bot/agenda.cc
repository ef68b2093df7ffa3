/*
 * Counts legs and failures by goal id and filters the open goals by them. A goal is dropped once
 * either count reaches its limit; an extra is also left out while it is put off. A failure in
 * danger holds back extras until the next leg is noted.
 */
#include "bot/agenda.h"

namespace velthorn::bot {
namespace {

struct Persistence {
  int legs;
  int failures;
};
constexpr Persistence kWithExtras{40, 2};
constexpr Persistence kWithOthers{400, 3};
constexpr int kRetryAfter = 60;

}  // namespace

Agenda::Agenda(const Game& game, bool thorough)
    : game_(&game), thorough_(thorough), newest_at_start_(game.all_active_or_not().back()->id()) {}

Agenda::Dealings Agenda::with(const Goal& goal) const {
  // Looks without adding an entry, since an entry is what makes a goal count as begun.
  return has_begun(goal) ? dealings_.at(goal.id) : Dealings{};
}

bool Agenda::has_given_up_on(const Goal& goal) const {
  const Persistence limit = goal.need == Need::Extra ? kWithExtras : kWithOthers;
  return with(goal).legs >= limit.legs || with(goal).failures >= limit.failures;
}

std::vector<Goal> Agenda::worth_trying(int frame) const {
  std::vector<Goal> goals = open_goals(*game_);
  std::erase_if(goals, [&](const Goal& goal) {
    // A spawner's brood has no end.
    const bool spawned = goal.deed == Deed::Strike && goal.id > newest_at_start_;
    // After a failure on frame 100 an extra stays away until frame 160; other goals ignore the
    // wait.
    const bool put_off = !thorough_ || pressed_ || spawned || frame < with(goal).retry_at;
    return has_given_up_on(goal) || (goal.need == Need::Extra && put_off);
  });
  return goals;
}

std::string_view Agenda::excuse_for(const Goal& goal) const {
  if (!has_begun(goal)) return "was never within reach, or only by leaving others behind";
  return has_given_up_on(goal) ? "defeated every try (see the tight spots)" : "got out of reach";
}

void Agenda::note_leg(const Goal& goal) {
  ++dealings_[goal.id].legs;
  pressed_ = false;
}

void Agenda::note_failure(const Goal& goal, int frame, bool in_danger) {
  ++dealings_[goal.id].failures;
  dealings_[goal.id].retry_at = frame + kRetryAfter;
  pressed_ = in_danger;
}

}  // namespace velthorn::bot
