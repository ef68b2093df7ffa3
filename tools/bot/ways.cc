/*
 * Builds a graph of a room: spots to stand on, ride on or bounce from, and the leaps between them.
 * The chart supplies the terrain, and scan() turns its floors into spots, one column of cells at a
 * time. A spot's ways are found on demand by an Explorer, which simulates flights with Motion and
 * Steering and prices each landing. They stay cached, along with the area that the flights
 * crossed, until update() reports a change in that area. A spot's number is its index in spots_,
 * which only grows, so numbers stay valid.
 */
#include "bot/ways.h"

namespace velthorn::bot {
namespace {

constexpr int kFarthestAim = 15 * kCell;
constexpr int kLongestPlainWalk = 3 * kCell;
constexpr int kBrakingFrames = 3;
/// From standing on a falling step or a boat to being clear of its underside.
constexpr int kBelowStep = 80;

constexpr int kJumpCost = 10;
constexpr int kDetourCost = 4;
constexpr int kCrumblingCost = 6;
constexpr int kSinkingCost = 40;
constexpr int kDistrustCost = 40;
constexpr int kUnfairCost = 400;
constexpr int kHarmCost = 1000;
/// For boarding a boat where it may be left later, but is not now.
constexpr int kAbsentBoatCost = 2000;
constexpr int kRidePixelsPerFrame = 3;

}  // namespace

/// Flies every leap from one spot, and keeps the cheapest to each spot that they reach.
class Ways::Explorer {
 public:
  // A mover's spot number is also its index in the chart, hence the lookup by `from`. Sinking
  // comes last because it raises fare_ and nothing lowers it again.
  Explorer(const Ways& ways, int from) : ways_(ways), chart_(ways.chart_), from_(from) {
    const Spot& spot = ways.spot(from);
    flown = around(spot.stance.at());
    if (spot.kind == Spot::Kind::Mover) {
      explore_along(chart_.movers()[from]);
    } else {
      explore(spot.stance);
      if (chart_.has(kCrumbling, spot.stance.x, spot.stance.y)) sink(spot.stance);
    }
  }

  std::vector<Way> found;
  Box flown;

 private:
  void explore_along(const Mover& mover) {
    const Pixel range{mover.track.width() - mover.deck.width(), mover.track.height() - 1};
    flown = mover.track;
    // The extra cell makes sure that the far end is tried. With a range of two and a half cells
    // the steps are 0, 1, 2 and 3 cells, and the last is cut back to two and a half.
    for (int along = 0; along < range.x + range.y + kCell; along += kCell) {
      const Box deck = mover.deck.moved(mover.track.left - mover.deck.left + std::min(along, range.x),
                                        mover.track.top - mover.deck.top + std::min(along, range.y));
      // The platform is held still at this point by giving it a track no larger than its deck.
      parked_ = {{.deck = deck, .track = deck}};
      // The time aboard before the leap: 96 pixels along the track cost 32 frames.
      fare_ = mover.boat ? along / kRidePixelsPerFrame : 0;
      // Where the deck's middle lies in solid ground he cannot stand, so nothing sets off from
      // there.
      if (!chart_.has(kSolid, middle(deck).x, deck.top)) {
        explore({.x = middle(deck).x, .y = deck.top, .riding = 0});
      }
    }
  }

  void explore(const Stance& start) {
    // Aims are the middles of columns, which is where scan() puts the floor spots.
    const int column_middle = start.x / kCell * kCell + kCell / 2;
    for (const Style& style : styles()) {
      if (suits(style, start, 0)) fly(start, {style, column_middle});
      for (const int side : {-1, 1}) {
        // The first style, if it is a walk, is tried for up to three cells even where suits()
        // refuses it for want of a brink.
        const bool strolls = style.launch == Launch::Walk && &style == styles().data();
        const int farthest = suits(style, start, side) ? kFarthestAim : (strolls ? kLongestPlainWalk : 0);
        // Once an aim is out of reach, all beyond it give the same flight.
        for (int dx = kCell; dx <= farthest && fly(start, {style, column_middle + side * dx});) dx += kCell;
      }
    }
  }

  void sink(Stance start) {
    start.y += kBelowStep;
    fare_ = kSinkingCost;
    // The flight begins 80 pixels lower, as if the step had already fallen away, and the fare
    // stands for the time that takes.
    if (!chart_.has(kSolid, start.x, start.y)) fly(start, {{Launch::Sink}, start.x});
  }

  // Spares the simulation leaps that make no sense from here. `side` is the direction of the aim,
  // 0 for straight up or down.
  bool suits(const Style& style, const Stance& start, int side) const {
    const Motion motion(chart_, parked_, start);
    if (motion.sprung()) return style.launch == Launch::Jump;
    // A style with a `via` first goes that way and then turns back, so the brink is looked for on
    // that side and the aim must not lie there. With via to the right, only the sides 0 and -1
    // suit.
    const int way = style.via != 0 ? sign(style.via) : side;
    const bool near_brink = way != 0 && (start.riding != kNone || motion.brink(way * kCell));
    switch (style.launch) {
      case Launch::Jump: return style.via == 0 || (near_brink && side != way);
      // Dropping needs a floor that is not solid one pixel below the feet.
      case Launch::Drop: return !chart_.has(kSolid, start.x, start.y + 1);
      default: return near_brink && (style.via == 0 || side != way);
    }
  }

  /// Says whether it got as far as its aim.
  bool fly(const Stance& start, const Leap& leap) {
    Motion motion(chart_, parked_, start);
    Steering steering(leap, start);
    while (const std::optional<Keys> keys = steering.next(motion)) {
      const int above = motion.stance().y;
      motion.step(*keys);
      // Flights that lead nowhere count too, since a change along their path could make them land.
      flown = joined(flown, around(motion.stance().at()));
      pass_tracks(start, leap, motion, steering, above);
      // The flight ends at a boat's hull without a landing. It still says true, so that farther
      // aims, which may clear the boat, are tried.
      if (hits_boat(motion.stance().at()) && !hits_boat(start.at())) return true;
    }
    // Back on the parked platform there is no new spot. Its `riding` also counts within parked_,
    // not within the chart, so locate() would take it for another mover.
    if (motion.stance().riding == kNone) {
      keep(way_to(ways_.locate(motion), start, leap, motion, steering, motion.stance().at()));
    }
    return steering.reached_aim();
  }

  /// Unlike the other movers, a boat is solid from every side.
  bool hits_boat(Pixel at) const {
    return parked_.empty() && std::ranges::any_of(chart_.movers(), [at](const Mover& mover) {
             const Box& deck = mover.deck;
             return mover.boat &&
                    Box{deck.left, deck.top + 1, deck.right, deck.top + kBelowStep}.overlaps(around(at));
           });
  }

  /// A fall through a platform's track would, at the right time, have been a landing on it.
  void pass_tracks(const Stance& start, Leap leap, const Motion& motion, const Steering& steering,
                   int above) {
    const Stance& now = motion.stance();
    // Only the falling part of a flight can land, and a step through a portal did not cross what
    // lies between.
    if (now.y <= above || (motion.met() & kPortal) != 0) return;
    for (int i = 0; i < std::ssize(chart_.movers()); ++i) {
      const Mover& mover = chart_.movers()[i];
      // He has to come down at least one step of top speed inside both ends of the track.
      if (!mover.track.overlaps({now.x - moves::maxspd, above + 1, now.x - moves::maxspd, now.y}) ||
          now.x + moves::maxspd > mover.track.right) {
        continue;
      }
      leap.board = i;
      Way way = way_to(i, start, leap, motion, steering, {now.x, std::min(now.y, mover.track.bottom)});
      // The platform may be anywhere on its track, so a wait is charged: a track of 300 by 60
      // pixels adds 120 frames.
      if (!mover.boat) way.cost += (mover.track.width() + mover.track.height()) / kRidePixelsPerFrame;
      if (mover.boat && now.x > mover.deck.right) way.cost += kAbsentBoatCost;
      keep(way);
    }
  }

  // The cost starts as frames flown plus the fare, and surcharges are added on top. A fair double
  // jump of 30 frames onto crumbling ground costs 30 + 10 + 10 + 6 = 56.
  Way way_to(int to, const Stance& start, const Leap& leap, const Motion& motion, const Steering& steering,
             Pixel landing) const {
    Way way{.to = to,
            .cost = motion.frames() + fare_,
            .leap = leap,
            .plain_walk = !steering.flew() && !steering.ported() && start.riding == kNone,
            .fair = is_fair(chart_, start, steering, landing),
            .harmful = (motion.met() & kHarmful) != 0,
            .crumbles = (motion.met() & kCrumbling) != 0};
    // A walk that runs on into the next leap need not brake. One of 8 frames costs 5, and one of 2
    // costs 1, never less.
    if (way.plain_walk) way.cost = std::max(1, way.cost - kBrakingFrames);
    // Relies on the order of the Launch values: those from Jump on pay the surcharge.
    if (steering.flew() && leap.style.launch >= Launch::Jump) way.cost += kJumpCost;
    if (steering.jumped_twice()) way.cost += kJumpCost;
    if (leap.style.turn > 0) way.cost += kDetourCost;
    if (way.crumbles) way.cost += kCrumblingCost;
    if (!way.fair) way.cost += kUnfairCost;
    if (way.harmful) way.cost += kHarmCost;
    return way;
  }

  // Of equally cheap ways the first one found stays.
  void keep(const Way& way) {
    if (way.to == kNone || way.to == from_) return;
    const auto known = std::ranges::find(found, way.to, &Way::to);
    if (known == found.end()) {
      found.push_back(way);
    } else if (way.cost < known->cost) {
      *known = way;
    }
  }

  const Ways& ways_;
  const Chart& chart_;
  int from_;
  std::vector<Mover> parked_;  ///< The platform that he sets off from, if any.
  int fare_ = 0;
};

Ways::Ways(const Game& game) : chart_(game), columns_(chart_.bounds().width() / kCell + 1) {
  // The movers must be added before anything else, so that their spot numbers equal their indices
  // in the chart.
  for (const Mover& mover : chart_.movers()) add(Spot::Kind::Mover, {middle(mover.deck).x, mover.deck.top});
  for (const Feature& feature : chart_.features()) {
    if (feature.trait != kSpring) continue;
    // Each spring gets two spots, with the air jump still to come or not, because different leaps
    // follow from them.
    for (const bool air_jump : {false, true}) {
      springs_.push_back(add(Spot::Kind::Spring,
                             {feature.target.x, feature.origins.top - 1, 0, -moves::kSpringSpeed, air_jump}));
    }
  }
  scan(chart_.bounds());
}

int Ways::add(Spot::Kind kind, const Stance& stance) {
  spots_.push_back({kind, stance});
  return size() - 1;
}

void Ways::update(const Game& game) {
  for (const Box& area : chart_.update(game)) {
    scan(area);
    for (Spot& spot : spots_) {
      // The margin of a cell allows for locate(), which matches a landing to a spot up to nearly a
      // cell away. Resetting the ways also drops any distrust they had gathered.
      if (spot.flown.overlaps(area.grown(kCell))) spot.ways.reset();
    }
  }
}

void Ways::scan(const Box& area) {
  const int last = std::min(area.right / kCell, static_cast<int>(columns_.size()) - 1);
  for (int column = std::max(0, area.left / kCell); column <= last; ++column) {
    const int x = column * kCell + kCell / 2;
    std::vector<int>& known = columns_[column];
    // A floor that vanishes keeps its spot, only marked absent, and is found again under the same
    // number if it returns.
    for (const int number : known) spots_[number].present = chart_.stands(x, spots_[number].stance.y);
    for (int y = chart_.bounds().top; y < chart_.bounds().bottom; ++y) {
      if (!chart_.stands(x, y)) continue;
      const bool is_new =
          std::ranges::none_of(known, [&](int number) { return spots_[number].stance.y == y; });
      if (is_new) known.push_back(add(Spot::Kind::Floor, {x, y}));
    }
  }
}

std::span<const int> Ways::in_column(int column) const {
  return column >= 0 && column < std::ssize(columns_) ? columns_[column] : std::span<const int>();
}

int Ways::locate(const Motion& motion) const {
  const Stance& hero = motion.stance();
  if (hero.riding != kNone) return hero.riding;
  int best = kNone;
  int best_gap = kCell;
  const auto consider = [&](int number, int height_slack) {
    const Spot& spot = spots_[number];
    const int gap = std::abs(spot.stance.x - hero.x);
    // The height may differ by as much as the distance to the side, plus the slack, which allows
    // for slopes. Five pixels from the middle of a floor spot, six pixels up or down still match.
    if (!spot.present || gap >= best_gap || std::abs(spot.stance.y - hero.y) > gap + height_slack) return;
    best = number;
    best_gap = gap;
  };
  if (motion.sprung()) {
    for (const int number : springs_) {
      if (spots_[number].stance.air_jump == hero.air_jump) consider(number, kCell);
    }
  } else if (motion.grounded()) {
    // Near a column's edge the closest spot may belong to the neighbour. On a tie his own column
    // wins, being looked at first.
    for (const int dx : {0, -1, 1}) {
      for (const int number : in_column(hero.x / kCell + dx)) consider(number, 1);
    }
  }
  return best;
}

// The way must be among those already worked out for `from`. The surcharge adds up: three calls
// make it 120 dearer.
void Ways::distrust(int from, int to) {
  std::ranges::find(*spots_[from].ways, to, &Way::to)->cost += kDistrustCost;
}

const std::vector<Way>& Ways::from(int spot) {
  Spot& start = spots_[spot];
  if (!start.ways) {
    Explorer explorer(*this, spot);
    start.ways = std::move(explorer.found);
    start.flown = explorer.flown;
  }
  return *start.ways;
}

}  // namespace velthorn::bot
