#pragma once

#include <deque>

#include "bot/report.h"
#include "bot/search.h"

namespace velthorn::bot {

/// Plays one leg after another. It remembers where the last few began, so as to back up when one cannot be
/// played.
class Legs {
 public:
  /// `trace`, if given, is told of each setback.
  Legs(Run& run, Ways& ways, StageReport& report, std::ostream* trace)
      : run_(run), ways_(ways), report_(report), trace_(trace) {}

  /// Brings the ways up to date, lets the hero land, and returns his spot.
  int footing();
  /// From the spot `from`, where he stands. When it fails, the run is as it was.
  bool play(const Goal& goal, const Reach& reach, int from);
  /// Guards his place for so long, unless that would hurt him; says whether he did.
  bool linger(int frames);
  bool in_danger();

 private:
  bool attempt(Leg leg, const Reach& reach, Effort effort);
  bool back_up_and_retry(const Leg& leg);
  void note_setback(const Goal& goal, const Reach& reach);

  Run& run_;
  Ways& ways_;
  StageReport& report_;
  std::ostream* trace_;
  std::deque<std::shared_ptr<const Run::Moment>> history_;
};

}  // namespace velthorn::bot
