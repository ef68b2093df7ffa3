/*
 * Picks the next goal by looking one goal ahead. Each goal within reach becomes a candidate with
 * its posts, its nearest post and a weight. The candidates are tried with threats first and then
 * by cost. For each one the reach is worked out anew from its post, and the weights of all that
 * can no longer be reached from there add up to its loss.
 */
#include "bot/choice.h"

namespace velthorn::bot {
namespace {

/// In frames.
constexpr int kLongestDetour = 110;
// Applies instead of the longer limit, and to all needs, while an urgent `last` is within reach.
constexpr int kLongestDetourFromRoute = 30;
/// Falling steps this close to his path are taken to be gone afterwards.
constexpr int kCrumbleRange = 8 * kCell;
constexpr int kThreatRange = 4 * kCell;
// An opener weighs 1, so a loss below this means that no `Need::Must` is lost.
constexpr int kMustWeight = 100;

struct Candidate {
  const Goal* goal;
  std::vector<Post> posts;
  Post nearest;
  int weight;  ///< Of losing the way to it.
};

bool threatens(const Goal& goal, const Game& game) {
  const Instance* target = goal.target(game);
  if (!target || !target->is(Type::Enemy_Parent)) return false;
  // Needs a hero in the room. Both distances are measured from where he is now, so only the
  // enemy's own movement counts as closing in.
  const Instance& hero = *game.find(Type::Player);
  const double distance_now = hero.distance_to(*target);
  return distance_now < kThreatRange && distance_now < distance(hero.position(), target->previous());
}

int weight_of(const Goal& goal, std::span<const Reach::Step> path) {
  // What lies beyond a hazard is as good as out of reach already.
  const bool harmful = std::ranges::any_of(path, [](const Reach::Step& step) { return step.way->harmful; });
  if (harmful || goal.need == Need::Extra) return 0;
  return goal.need == Need::Must ? kMustWeight : 1;
}

/// Where he can still get once he has followed the cheapest path to a spot.
Reach reach_after(int spot, Ways& ways, const Reach& reach) {
  std::vector<Box> crumbled;
  for (const Reach::Step& step : reach.path_to(spot)) {
    if (step.way->crumbles) {
      crumbled.push_back(around(ways.spot(step.way->to).stance.at()).grown(kCrumbleRange));
    }
  }
  // The filter holds its own copy of `crumbled`, which keeps it valid after this function returns.
  return Reach(ways, spot, [&ways, crumbled](int /*from*/, const Way& way) {
    const auto holds_it = [&](const Box& area) {
      return area.overlaps(around(ways.spot(way.to).stance.at()));
    };
    return !way.harmful && !(way.crumbles && std::ranges::any_of(crumbled, holds_it));
  });
}

}  // namespace

std::optional<Goal> choose_goal(std::span<const Goal> goals, const Goal& last, bool urgent, const Game& game,
                                Ways& ways, const Reach& reach) {
  std::vector<Candidate> candidates;
  const auto consider = [&](const Goal& goal) {
    std::vector<Post> posts = posts_for(goal, game, ways);
    const std::optional<Post> nearest = reach.nearest(posts);
    if (!nearest || (goal.need == Need::Extra && nearest->cost > kLongestDetour)) return false;
    candidates.push_back({&goal, std::move(posts), *nearest, weight_of(goal, reach.path_to(nearest->spot))});
    return true;
  };
  for (const Goal& goal : goals) consider(goal);
  // `last` is not picked in the loop below, but losing the way to it counts against the others.
  const bool last_in_reach = consider(last);
  std::ranges::stable_sort(candidates, {}, [&](const Candidate& candidate) {
    // False sorts before true, hence the negation.
    return std::pair(!threatens(*candidate.goal, game), candidate.nearest.cost);
  });

  const Goal* best = nullptr;
  int least_loss = kUnreachable;
  for (const Candidate& candidate : candidates) {
    if (candidate.goal == &last) continue;
    const bool aside = urgent && last_in_reach;
    if (aside && candidate.nearest.cost > kLongestDetourFromRoute) continue;
    const Reach after = reach_after(candidate.nearest.spot, ways, reach);
    int loss = 0;
    for (const Candidate& other : candidates) {
      if (!after.nearest(other.posts)) loss += other.weight;
    }
    if (loss == 0) return *candidate.goal;
    // An opener that cuts off one `Need::Must` and two openers loses 102 and is passed over, while
    // a `Need::Must` with that loss may still be taken. Extras are taken only without loss.
    const bool worth_it =
        candidate.goal->need == Need::Must || (candidate.goal->need == Need::Opener && loss < kMustWeight);
    // Equal losses keep the earlier candidate. Beside an urgent `last`, only a goal without loss
    // is good enough.
    if (aside || !worth_it || loss >= least_loss) continue;
    best = candidate.goal;
    least_loss = loss;
  }
  if (!best && last_in_reach) best = &last;
  return best ? std::optional(*best) : std::nullopt;
}

}  // namespace velthorn::bot
