#pragma once

#include <map>

#include "bot/goals.h"

namespace velthorn::bot {

/// What the bot has been through with each goal, and so which of them are still worth its while.
class Agenda {
 public:
  /// Unless it is `thorough` it passes all extras by.
  Agenda(const Game& game, bool thorough);

  std::vector<Goal> worth_trying(int frame) const;
  bool has_given_up_on(const Goal& goal) const;
  bool has_begun(const Goal& goal) const { return dealings_.contains(goal.id); }
  /// For the report: why it was left undone.
  std::string_view excuse_for(const Goal& goal) const;

  void note_leg(const Goal& goal);
  /// `in_danger` puts off every other extra as well, since they would fail for the same reason.
  void note_failure(const Goal& goal, int frame, bool in_danger);
  void forget(const Goal& goal) { dealings_.erase(goal.id); }

 private:
  struct Dealings {
    int legs = 0;
    int failures = 0;
    int retry_at = 0;
  };

  Dealings with(const Goal& goal) const;

  const Game* game_;
  bool thorough_;
  bool pressed_ = false;
  InstanceId newest_at_start_;
  std::map<InstanceId, Dealings> dealings_;
};

}  // namespace velthorn::bot
