/*
 * Finds moves that complete one leg by playing them in the real game and taking them back. run()
 * picks the option with the lowest score, returns to the moment it starts from, plays it and lets
 * him land; judge() then drops the result, accepts it or has expand() offer further moves from
 * there. Success leaves the run where the leg ended, and failure puts it back at the start.
 */
#include "bot/search.h"

#include <map>
#include <set>

#include "bot/pilot.h"

namespace velthorn::bot {
namespace {

// All in frames, or in what is thought as bad as so many.
constexpr int kStride = 50;   ///< How much nearer a leg must get.
constexpr int kSafeFor = 10;  ///< A leg ends only where he can stand so long unhurt.
constexpr int kSameTime = 3;  ///< Two arrivals this close together count as one.
constexpr int kEngagingRange = 24;
constexpr int kRankCost = 2;  ///< For each way that looked better.
constexpr int kFinishBonus = 150;
constexpr int kHitCost = 60;
constexpr int kPatience = 900;

constexpr int kStrayed = 3 * kCell;
constexpr int kThreatRange = 5 * kCell;

/// What each move is thought to waste before it has been tried, which settles the order of trying them.
namespace handicap {
constexpr int kLeavingTheGoal = 2 * kRankCost;
constexpr int kGoal = 1;
constexpr int kBystander = 5;

// On top of one of the last two.
constexpr int kCharge = 1;
constexpr int kChargeFromBelow = 4;
constexpr int kAirCharge = 2;
constexpr int kAmbush = 6;
constexpr int kAirAmbush = 9;

constexpr int kShortGuard = 7;
constexpr int kShield = 10;
constexpr int kStepAside = 11;
constexpr int kLongGuard = 12;
constexpr int kHop = 14;
constexpr int kHopAside = 18;
constexpr int kDoubleHop = 20;
}  // namespace handicap

constexpr int kShortGuardFrames = 8;
constexpr int kLongGuardFrames = 24;
constexpr int kStepAsideLength = 2 * kCell;
constexpr int kHopAsideLength = 5 * kCell;

using Move = std::function<void(Pilot&)>;

struct Node {
  std::shared_ptr<const Run::Moment> moment;
  int waste;  ///< What the moves that led here cost beyond the best path.
};

// Options from one node share its moment, which lives as long as one of them needs it. The waste
// here is the move's own and joins the node's once the move has been played.
struct Option {
  Node node;
  int waste;
  Move move;
};

class Search {
 public:
  // The pilot's limit counts from the start of the run: with 2 hits taken and 1 allowed for this
  // leg, it is 3.
  Search(Run& run, Ways& ways, const Reach& reach, const Leg& leg, Effort effort)
      : run_(run),
        ways_(ways),
        leg_(leg),
        effort_(effort),
        start_(run.now()),
        pilot_(run, ways, run.tally().hits + effort.hits),
        posts_(posts_for(leg.goal, run.game(), ways)),
        costs_(reach.costs_to(posts_)) {}

  Findings run() {
    if (const int spot = pilot_.spot(); spot != kNone && costs_[spot] < kUnreachable) {
      expand({start_, 0}, spot);
    }
    for (int tried = 0; tried < effort_.moves && !options_.empty() && !findings_.done; ++tried) {
      // Taken out of the map before it is played, since judging it adds new options there.
      const Option option = std::move(options_.extract(options_.begin()).mapped());
      run_.return_to(*option.node.moment);
      option.move(pilot_);
      pilot_.land();
      judge(option.node.waste + option.waste);
    }
    if (!findings_.done) run_.return_to(*start_);
    return findings_;
  }

 private:
  Game& game() { return run_.game(); }
  double work_left() { return leg_.goal.work_left(game()); }

  void judge(int waste) {
    if (!run_.hero() || !pilot_.unharmed()) {
      // He is also gone after leaving through an exit. That is no mishap, but it completes the leg
      // only if this exit was its goal.
      const bool through_exit = game().globals.button_big_star;
      findings_.done = through_exit && leg_.goal.type == game().stage()->act().exit;
      if (!through_exit) note_mishap();
      return;
    }
    const int spot = pilot_.spot();
    if (spot == kNone || costs_[spot] >= kUnreachable) return;
    // Drops a state much like one already expanded. Frames 300 to 302 fall into the same slot, and
    // 303 opens the next; other work left or another count of hits makes a state of its own.
    if (!seen_.emplace(spot, run_.frame() / kSameTime, work_left(), run_.tally().hits).second) return;

    // Past kPatience each node adds to the waste that its successors inherit, so long detours
    // slowly fall behind.
    const Node node{run_.now(), waste + (run_.frame() - start_->frame > kPatience ? kRankCost : 0)};
    if (finishes_leg(spot) && may_rest(spot)) {
      // A trial stand, taken back whatever its outcome, so that the leg ends, or the search goes
      // on, from the landing itself.
      pilot_.guard(kSafeFor);
      findings_.done =
          pilot_.unharmed() && run_.hero()->on_ground() && run_.tally().hits == node.moment->tally.hits;
      run_.return_to(*node.moment);
    }
    if (!findings_.done) expand(node, spot);
  }

  // Keeps the first place of each kind. After a death there is no hero left to ask, so the place
  // is where he stood when the leg began.
  void note_mishap() {
    std::optional<Pixel>& place = run_.hero() ? findings_.hurt : findings_.died;
    if (!place) place = run_.hero() ? pixel_of(*run_.hero()) : pixel_of(hero_at_start());
  }

  // There is a Player to find because run() offers no moves unless he had a footing at the start.
  const Instance& hero_at_start() const {
    return **std::ranges::find(start_->world.instances, Type::Player, &Instance::type);
  }

  bool finishes_leg(int spot) {
    // Either some of the work is done or the way has become shorter: from a cost of 200, reaching
    // 150 is enough.
    if (work_left() < leg_.work_left || costs_[spot] <= costs_[leg_.from] - kStride) return true;
    if (leg_.goal.deed == Deed::Stand) return costs_[spot] == 0;
    const Instance* target = leg_.goal.target(game());
    // A target that has moved too far from the box noted in the goal also ends the leg; one that
    // is gone does not.
    return target && gap(target->box(), leg_.goal.box) > kStrayed;
  }

  // A mover or plain floor will do. A spring, or floor that crumbles or harms, is no place to end
  // a leg, though the search may pass through it.
  bool may_rest(int number) const {
    const Spot& spot = ways_.spot(number);
    return spot.kind == Spot::Kind::Mover ||
           (spot.kind == Spot::Kind::Floor &&
            !ways_.chart().has(kCrumbling | kHarmful, spot.stance.x, spot.stance.y));
  }

  void expand(const Node& node, int spot) {
    const int hits = run_.tally().hits - start_->tally.hits;
    // Lowest is tried first. With waste 5, cost 80 and one hit it is 5 + 80 + 60 = 145; if some of
    // the work is done as well, it drops to -5.
    const int score =
        node.waste + costs_[spot] + hits * kHitCost - (work_left() < leg_.work_left ? kFinishBonus : 0);
    const auto offer = [&](int waste, Move move) {
      // Of equals the newest comes first, so a wait for a platform is seen through.
      options_.emplace(std::pair(score + waste, -++offered_), Option{node, waste, std::move(move)});
    };
    const bool engaged = leg_.goal.target(game()) && (costs_[spot] <= kEngagingRange ||
                                                      std::ranges::count(posts_, spot, &Post::spot) > 0);
    offer_ways(spot, engaged ? handicap::kLeavingTheGoal : 0, offer);
    // From a spring there are just the ways, since he cannot stand there to fight or wait.
    if (ways_.spot(spot).kind == Spot::Kind::Spring) return;
    if (engaged) offer_deeds(leg_.goal, handicap::kGoal, offer);
    if (const Instance* threat = nearest_threat()) {
      offer_deeds(Goal::at(*threat, Deed::Strike, Need::Extra), handicap::kBystander, offer);
    }
    offer_dodges(offer);
  }

  template <class Offer>
  void offer_ways(int spot, int waste, Offer offer) {
    std::vector<std::pair<int, const Way*>> ranked;
    for (const Way& way : ways_.from(spot)) {
      // The regret is what this way costs beyond the best: 20 for the way and 70 from its end,
      // where the best takes 85, makes 5.
      if (costs_[way.to] < kUnreachable) ranked.emplace_back(way.cost + costs_[way.to] - costs_[spot], &way);
    }
    // Sorts by regret alone and keeps equals in their given order, so the search does not depend
    // on where the ways lie in memory.
    std::ranges::stable_sort(ranked, {}, [](const auto& entry) { return entry.first; });
    for (const auto& [regret, way] : ranked) {
      // The move keeps a pointer to the way, so the list from ways_.from() must stay in place
      // until the search is over. Regrets of 0, 0 and 5 are offered with 0, 2 and 9 on top of the
      // starting waste.
      offer(waste + regret, [this, spot, way = way](Pilot& pilot) { pilot.follow(spot, *way, costs_); });
      waste += kRankCost;
    }
  }

  // Each move holds its own copy of the goal, because the one made for a threat is gone by the
  // time the move is played.
  template <class Offer>
  void offer_deeds(const Goal& goal, int waste, Offer offer) {
    if (goal.deed == Deed::Touch) return offer(waste, [goal](Pilot& pilot) { pilot.grab(goal); });
    if (goal.deed == Deed::Shoot) return offer(waste, [goal](Pilot& pilot) { pilot.shoot(goal); });
    // Y grows downward, so this means a target wholly above his head. A charge on foot then costs
    // 4 instead of 1 and ranks behind the air charge at 2.
    const bool overhead = goal.box.bottom < run_.hero()->box().top;
    offer(waste + (overhead ? handicap::kChargeFromBelow : handicap::kCharge),
          [goal](Pilot& pilot) { pilot.strike(goal, true); });
    offer(waste + handicap::kAirCharge, [goal](Pilot& pilot) { pilot.strike_from_the_air(goal, true); });
    offer(waste + handicap::kAmbush, [goal](Pilot& pilot) { pilot.strike(goal, false); });
    offer(waste + handicap::kAirAmbush, [goal](Pilot& pilot) { pilot.strike_from_the_air(goal, false); });
  }

  template <class Offer>
  void offer_dodges(Offer offer) {
    offer(handicap::kShortGuard, [](Pilot& pilot) { pilot.guard(kShortGuardFrames); });
    offer(handicap::kLongGuard, [](Pilot& pilot) { pilot.guard(kLongGuardFrames); });
    offer(handicap::kHop, [](Pilot& pilot) { pilot.hop(0, false); });
    offer(handicap::kDoubleHop, [](Pilot& pilot) { pilot.hop(0, true); });
    for (const int side : {-1, 1}) {
      offer(handicap::kStepAside, [side](Pilot& pilot) { pilot.step_aside(side * kStepAsideLength); });
      offer(handicap::kHopAside, [side](Pilot& pilot) { pilot.hop(side * kHopAsideLength, false); });
    }
    if (!effort_.shield) return;
    offer(handicap::kShield, [](Pilot& pilot) {
      pilot.raise_shield();
      pilot.guard(kSameTime);
    });
  }

  // The range shrinks to each threat found, which leaves the nearest. The goal's own target is
  // passed over, since its deeds are offered separately.
  const Instance* nearest_threat() {
    const Instance* nearest = nullptr;
    double range = kThreatRange;
    for (const Type type : {Type::Enemy_Parent, Type::Thorn, Type::Thorn2}) {
      for (const Instance* threat : game().all(type)) {
        const double distance = run_.hero()->distance_to(*threat);
        if (threat->id() == leg_.goal.id || distance >= range) continue;
        nearest = threat;
        range = distance;
      }
    }
    return nearest;
  }

  Run& run_;
  Ways& ways_;
  // A reference, so the leg must outlive the search.
  const Leg& leg_;
  Effort effort_;
  std::shared_ptr<const Run::Moment> start_;
  Pilot pilot_;
  // The constructor computes costs_ from posts_, and members are set up in the order they are
  // declared, so this one must stay ahead.
  std::vector<Post> posts_;
  std::vector<int> costs_;
  std::map<std::pair<int, int>, Option> options_;
  int offered_ = 0;
  std::set<std::tuple<int, int, double, int>> seen_;
  Findings findings_;
};

}  // namespace

Findings search(Run& run, Ways& ways, const Reach& reach, const Leg& leg, Effort effort) {
  return Search(run, ways, reach, leg, effort).run();
}

}  // namespace velthorn::bot
