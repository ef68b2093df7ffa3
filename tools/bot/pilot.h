#pragma once

#include "bot/goals.h"

namespace velthorn::bot {

/// The bot's moves, each a second or so of play that ends with the hero on his feet. A move is broken off
/// when he is lost, or has been hit more often than allowed.
class Pilot {
 public:
  Pilot(Run& run, Ways& ways, int most_hits) : run_(run), ways_(ways), most_hits_(most_hits) {}

  bool unharmed() { return run_.hero() && run_.tally().hits <= most_hits_; }
  /// kNone if he has no footing.
  int spot();

  /// Takes a way, or waits a while for the platform that it needs. `costs` tells which other landings would
  /// do.
  void follow(int from, const Way& way, std::span<const int> costs);
  /// Stands, and strikes at whatever comes near.
  void guard(int frames);
  void hop(int dx, bool twice);
  void step_aside(int dx);
  void raise_shield();

  /// `advance` says whether he goes for the target, or lets it come.
  void strike(const Goal& goal, bool advance);
  void strike_from_the_air(const Goal& goal, bool advance);
  void shoot(const Goal& goal);
  void grab(const Goal& goal);
  /// Waits until he is on his feet and free to move.
  void land();

 private:
  Motion motion() { return Motion::of(run_, ways_.chart()); }
  /// Without braking, so that one walk runs into the next.
  void walk(const Spot& start, const Way& way);
  /// Keeps to the middle of his own deck, if he is on one, until a leap would work or the wait is over.
  std::optional<Leap> wait_for_platform(const Way& way, std::span<const int> costs);
  std::optional<Leap> leap_that_works(const Way& way, bool any_style, std::span<const int> costs);
  void fly(const Leap& leap);
  void settle_at(int x);
  bool blow_would_land(const Instance& target, int way);
  /// The side on which a blow begun now would meet an enemy; 0 for neither.
  int side_to_strike();

  Run& run_;
  Ways& ways_;
  int most_hits_;
};

}  // namespace velthorn::bot
