#pragma once

#include <deque>
#include <map>

#include "bot/report.h"
#include "bot/route.h"
#include "bot/search.h"

namespace velthorn::bot {

/// Plays the stage room that a run is in, leg by leg.
class StagePlayer {
 public:
  /// `trace`, if given, is told of each new goal.
  StagePlayer(Run& run, std::ostream* trace);
  ~StagePlayer();

  /// Follows the route, does all that is left and reaches the exit; if that fails it starts over, a few
  /// times.
  StageReport play(const Route& route);
  /// Does one thing, and on the way only what lies close. Says whether it got done.
  bool attend_to(const Goal& goal);

 private:
  /// What it has been through with one goal.
  struct Dealings {
    int legs = 0;
    int failures = 0;
    int retry_at = 0;
  };

  void attempt(const Route& route);
  bool follow(const Waypoint& waypoint, std::span<const Goal> at_start);
  bool work_toward(Goal last, bool urgent);
  std::vector<Goal> goals_worth_trying();
  void play_leg(const Goal& goal, const Reach& reach, int from);
  bool back_up_and_retry(const Leg& leg);
  bool try_leg(Leg leg, const Reach& reach, Effort effort);
  void drink_if_weak();
  int footing();
  void note_setback(const Goal& goal, const Reach& reach);
  std::string explain(const Goal& goal);

  Run& run_;
  Game& game_;
  Ways ways_;
  std::ostream* trace_;
  bool thorough_ = true;
  InstanceId newest_at_start_;
  std::deque<std::shared_ptr<const Run::Moment>> history_;
  std::map<InstanceId, Dealings> dealings_;
  StageReport report_;
};

}  // namespace velthorn::bot
