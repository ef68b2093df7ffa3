// The moves that get the hero from place to place.

#include "bot/pilot.h"

namespace velthorn::bot {
namespace {

// Limits in played frames. Each loop that uses one counts it down, so a move ends even if its own
// aim is not met.
constexpr int kPlatformWait = 30;
constexpr int kLongestSettling = 16;
constexpr int kLongestFall = 90;
constexpr int kLongestScene = 300;
constexpr int kStepGivesWay = 20;
/// How much dearer than the planned landing another may be.
constexpr int kLandingSlack = 8;
/// The styles that are worth trying again in every frame of a wait for a platform.
constexpr std::size_t kPlainStyles = 9;

}  // namespace

int Pilot::spot() { return run_.hero() ? ways_.locate(motion()) : kNone; }

// A plain walk and a sink need no trial. Any other way is first flown in thought from where he
// really is, which may differ from the stance that the way starts at.
void Pilot::follow(int from, const Way& way, std::span<const int> costs) {
  const Spot& start = ways_.spot(from);
  if (way.plain_walk) return walk(start, way);
  if (way.leap.style.launch == Launch::Sink) {
    settle_at(start.stance.x);
    return guard(kStepGivesWay);
  }

  const bool timed = start.kind == Spot::Kind::Mover || way.leap.board != kNone;
  // Solid floor gives him time to brake at the planned stance and take the planned leap from
  // there. Elsewhere he cannot count on lingering, so other styles are tried at once.
  const bool may_linger =
      start.kind == Spot::Kind::Floor && !ways_.chart().has(kCrumbling, start.stance.x, start.stance.y);
  std::optional<Leap> leap = leap_that_works(way, !may_linger || timed, costs);
  if (!leap && may_linger) settle_at(start.stance.x);
  // A spring is not waited on: if no leap works from it, he flies the planned one all the same.
  if (!leap && timed && start.kind != Spot::Kind::Spring) {
    leap = wait_for_platform(way, costs);
    if (!leap) return;
  }
  fly(leap.value_or(way.leap));
}

void Pilot::walk(const Spot& start, const Way& way) {
  const int goal = ways_.spot(way.to).stance.x;
  const int side = sign(goal - start.stance.x);
  for (int left = way.cost + kLongestSettling; left > 0 && unharmed(); --left) {
    // This also holds once he is past the goal: with goal 100, side -1 and x 90 the product is
    // -10.
    if ((goal - run_.hero()->x) * side < moves::maxspd) return;
    run_.play({.move = side});
  }
}

std::optional<Leap> Pilot::wait_for_platform(const Way& way, std::span<const int> costs) {
  for (int left = kPlatformWait; left > 0 && unharmed(); --left) {
    const Motion now = motion();
    const Stance& hero = now.stance();
    // Off a deck the middle is his own x, so the distance is 0 and he just guards.
    const int deck_middle = hero.riding == kNone ? hero.x : middle(now.deck(hero.riding)).x;
    if (std::abs(deck_middle - hero.x) > moves::maxspd && side_to_strike() == 0) {
      run_.play({.move = steer(hero, deck_middle)});
    } else {
      guard(1);
    }
    if (!unharmed()) break;
    if (const std::optional<Leap> leap = leap_that_works(way, true, costs)) return leap;
  }
  return std::nullopt;
}

// Flies each leap on a copy of his present motion, so the run itself does not advance. The planned
// leap comes first; without `any_style`, first(0) leaves no others to try.
std::optional<Leap> Pilot::leap_that_works(const Way& way, bool any_style, std::span<const int> costs) {
  const Motion start = motion();
  const int from = ways_.locate(start);
  const auto works = [&](const Leap& leap) {
    Motion flight = start;
    Steering steering(leap, start.stance());
    while (const std::optional<Keys> keys = steering.next(flight)) flight.step(*keys);
    const int landing = ways_.locate(flight);
    if (landing == kNone || landing == from || (!way.harmful && (flight.met() & kHarmful) != 0)) return false;
    if (way.fair && !is_fair(ways_.chart(), start.stance(), steering, flight.stance().at())) return false;
    // Costs tell what is still to go. If the planned landing has 40 left, another with 48 will do,
    // but one with 49 will not.
    return landing == way.to || (any_style && costs[landing] <= costs[way.to] + kLandingSlack);
  };
  if (works(way.leap)) return way.leap;
  for (const Style& style : styles().first(any_style ? kPlainStyles : 0)) {
    if (const Leap leap{style, way.leap.aim, way.leap.board}; works(leap)) return leap;
  }
  return std::nullopt;
}

void Pilot::fly(const Leap& leap) {
  if (!unharmed()) return;
  Steering steering(leap, motion().stance());
  while (unharmed()) {
    // The steering is asked anew in each frame with his real motion; when it has no more keys, the
    // leap is over.
    std::optional<Keys> keys = steering.next(motion());
    if (!keys) return;
    // A swing in the air does not bend the flight.
    keys->attack = !run_.hero()->on_ground() && side_to_strike() == run_.hero()->look();
    run_.play(*keys);
  }
}

void Pilot::settle_at(int x) {
  for (int left = kLongestSettling; left > 0 && unharmed(); --left) {
    const Stance now = motion().stance();
    const int move = steer(now, x);
    // Being in place is not enough: with speed left he would slide on.
    if (move == 0 && now.hspd == 0) return;
    run_.play({.move = move});
  }
}

void Pilot::hop(int dx, bool twice) {
  fly({{Launch::Jump, twice ? 0 : Style::kNever}, pixel(run_.hero()->x) + dx});
}

void Pilot::step_aside(int dx) {
  const int aim = pixel(run_.hero()->x) + dx;
  for (int left = kLongestSettling; left > 0 && unharmed(); --left) {
    const Motion now = motion();
    // Tested before each key, so he stops short of the aim rather than walk over an edge.
    if (now.brink_ahead(sign(dx)) || steer(now.stance(), aim) == 0) return;
    run_.play({.move = sign(dx)});
  }
}

// The search reads his spot right after this, so it waits for both a free state and a footing. The
// first loop does not ask for unharmed(), so a scene is waited out even with no hero in play.
void Pilot::land() {
  const auto spellbound = [&game = run_.game()] {
    return game.exists(Type::Player_take_sword) || game.exists(Type::Ultimate_Infinity_Stone);
  };
  for (int left = kLongestScene; left > 0 && spellbound(); --left) run_.play();
  for (int left = kLongestFall; left > 0 && unharmed(); --left) {
    if (run_.hero()->state == State::move_state && spot() != kNone) return;
    run_.play();
  }
}

}  // namespace velthorn::bot
