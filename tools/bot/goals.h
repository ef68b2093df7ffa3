#pragma once

#include <string>

#include "bot/paths.h"

namespace velthorn::bot {

enum class Deed { Strike, Shoot, Touch, Stand };

enum class Need {
  Extra,   ///< Gold and enemies, if they lie close to the way.
  Opener,  ///< A rock, a switch or a guardian: sought out, but it may turn out not to matter.
  Must,
};

/// Something to be done in a stage.
struct Goal {
  Deed deed;
  Need need;
  Type type = kNoType;
  InstanceId id = InstanceId::None;  ///< None for a place to stand.
  Box box = {};                      ///< Where it was last seen.

  static Goal at(const Instance& target, Deed deed, Need need) {
    return {deed, need, target.type(), target.id(), target.box()};
  }
  static Goal standing_at(Pixel origin) {
    return {.deed = Deed::Stand, .need = Need::Must, .box = around(origin)};
  }

  /// Null once it has been dealt with.
  const Instance* target(const Game& game) const;
  /// Goes down with every blow that lands, and is 0 when it is done.
  double work_left(const Game& game) const;
  std::string name() const;
};

/// All that is left to do in the room, bar leaving it.
std::vector<Goal> open_goals(const Game& game);
std::optional<Goal> exit_goal(const Game& game);

/// The spots from which a goal can be finished.
std::vector<Post> posts_for(const Goal& goal, const Game& game, const Ways& ways);

}  // namespace velthorn::bot
