#pragma once

#include <functional>
#include <limits>

#include "bot/ways.h"

namespace velthorn::bot {

inline constexpr int kUnreachable = std::numeric_limits<int>::max() / 4;

/// A spot, and what it costs to finish from there.
struct Post {
  int spot;
  int cost = 0;
};

using WayFilter = std::function<bool(int from, const Way& way)>;

/// The cheapest paths from one spot to all others.
class Reach {
 public:
  Reach(Ways& ways, int start, const WayFilter& allowed = {});

  int cost(int spot) const { return costs_[spot]; }
  bool includes(int spot) const { return costs_[spot] < kUnreachable; }
  /// The one that is cheapest in all, with that whole cost.
  std::optional<Post> nearest(std::span<const Post> posts) const;

  struct Step {
    int from = kNone;
    const Way* way = nullptr;
  };
  /// Backward from its end.
  std::vector<Step> path_to(int spot) const;

  /// For each spot within reach, what it costs to get to one of the posts and finish.
  std::vector<int> costs_to(std::span<const Post> posts, const WayFilter& allowed = {}) const;

 private:
  Ways& ways_;
  std::vector<int> costs_;
  std::vector<Step> last_steps_;
};

}  // namespace velthorn::bot
