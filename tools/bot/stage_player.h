#pragma once

#include "bot/agenda.h"
#include "bot/report.h"
#include "bot/route.h"

namespace velthorn::bot {

/// Plays the stage room that a run is in.
class StagePlayer {
 public:
  /// `trace`, if given, is told of each new goal and each setback.
  StagePlayer(Run& run, std::ostream* trace);
  StagePlayer(const StagePlayer&) = delete;
  StagePlayer& operator=(const StagePlayer&) = delete;
  ~StagePlayer();

  /// Follows the route, does all that is left and reaches the exit; if that fails it starts over, a few
  /// times.
  StageReport play(const Route& route);
  /// Does one thing, and on the way only what lies close. Says whether it got done.
  bool attend_to(const Goal& goal) { return work_toward(goal, true); }

 private:
  void attempt(const Route& route);
  bool follow(const Waypoint& waypoint, std::span<const Goal> at_start);
  bool work_toward(Goal last, bool urgent);
  void drink_if_weak();
  void report_undone(const Goal& goal);

  Run& run_;
  Game& game_;
  Ways ways_;
  std::ostream* trace_;
  Agenda agenda_;
  StageReport report_;
};

}  // namespace velthorn::bot
