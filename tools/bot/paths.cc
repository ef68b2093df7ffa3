/*
 * Finds the cheapest ways between spots. The constructor searches outward from one start and
 * remembers the step by which each spot was best reached, while costs_to runs the same search
 * backward from a set of posts. Costs must not be negative. The remembered steps point at the ways
 * themselves, so paths have to be read while those still stand.
 */
#include "bot/paths.h"

#include <queue>

namespace velthorn::bot {
namespace {

/// Dijkstra's search. `each_link(spot, offer)` offers every neighbour at its cost, and learns whether that
/// was the best offer so far.
template <class EachLink>
std::vector<int> cheapest(int size, std::span<const Post> starts, EachLink each_link) {
  std::vector<int> costs(size, kUnreachable);
  std::priority_queue<std::pair<int, int>, std::vector<std::pair<int, int>>, std::greater<>> open;
  const auto reach = [&](int spot, int cost) {
    if (cost >= costs[spot]) return false;
    costs[spot] = cost;
    open.emplace(cost, spot);
    return true;
  };
  for (const Post& start : starts) reach(start.spot, start.cost);
  while (!open.empty()) {
    const int cost = open.top().first;
    const int spot = open.top().second;
    open.pop();
    // A spot offered at 9 and later at 5 is queued twice; the entry at 9 no longer matches its
    // cost and is skipped.
    if (cost == costs[spot]) each_link(spot, [&](int next, int more) { return reach(next, cost + more); });
  }
  return costs;
}

}  // namespace

Reach::Reach(Ways& ways, int start, const WayFilter& allowed) : ways_(ways), last_steps_(ways.size()) {
  costs_ = cheapest(ways.size(), std::array{Post{start}}, [&](int spot, auto offer) {
    for (const Way& way : ways.from(spot)) {
      // The filter is asked first, because an offer already changes the costs.
      if ((!allowed || allowed(spot, way)) && offer(way.to, way.cost)) last_steps_[way.to] = {spot, &way};
    }
  });
}

std::optional<Post> Reach::nearest(std::span<const Post> posts) const {
  std::optional<Post> best;
  for (const Post& post : posts) {
    const int total = cost(post.spot) + post.cost;
    if (includes(post.spot) && (!best || total < best->cost)) best = {post.spot, total};
  }
  return best;
}

std::vector<Reach::Step> Reach::path_to(int spot) const {
  std::vector<Step> path;
  // The start has no step, which ends the walk. An unreached spot has none either, so it too gives
  // an empty path.
  for (; last_steps_[spot].way; spot = last_steps_[spot].from) path.push_back(last_steps_[spot]);
  return path;
}

std::vector<int> Reach::costs_to(std::span<const Post> posts, const WayFilter& allowed) const {
  // Turns the links round, for reached spots only. An unreached spot stays at kUnreachable unless
  // it is itself a post.
  std::vector<std::vector<Post>> arrivals(costs_.size());
  for (int spot = 0; spot < std::ssize(costs_); ++spot) {
    if (!includes(spot)) continue;
    for (const Way& way : ways_.from(spot)) {
      if (!allowed || allowed(spot, way)) arrivals[way.to].push_back({spot, way.cost});
    }
  }
  return cheapest(ways_.size(), posts, [&](int spot, auto offer) {
    for (const Post& source : arrivals[spot]) offer(source.spot, source.cost);
  });
}

}  // namespace velthorn::bot
