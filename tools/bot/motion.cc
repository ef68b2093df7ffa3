/*
 * Models the hero's movement one frame at a time in whole pixels, with y growing downward. A step
 * counts the frame, settles him on his deck, takes the keys, walks, falls, and then applies
 * springs and portals. The order matters: decks are placed by the frame count, and a jump depends
 * on whether he still rides one. Chart and movers are borrowed, so both must outlive the motion.
 */
#include "bot/motion.h"

#include "world/level/platforms.h"

namespace velthorn::bot {
namespace {

/// A lift and its rider move in turn, so they may be this far out of step.
constexpr int kDeckSlack = 3;

bool over(const Box& deck, int x) { return x >= deck.left && x <= deck.right; }

}  // namespace

Motion Motion::of(Run& run, Chart& chart) {
  const HeroBody& hero = *run.hero();
  chart.follow_movers(run.game());
  Stance stance{pixel(hero.x), pixel(hero.y), pixel(hero.hspd), pixel(hero.vspd), run.tally().air_jump};
  // If he is on the ground but the chart has nothing fixed under him, a mover must be bearing him.
  if (hero.on_ground() && !chart.stands(stance.x, stance.y)) {
    for (int i = 0; i < std::ssize(chart.movers()); ++i) {
      if (chart.movers()[i].deck.grown(kDeckSlack).overlaps(around(stance.at()))) stance.riding = i;
    }
  }
  return {chart, chart.movers(), stance};
}

bool Motion::blocked(int x, int y) const {
  // A one-way deck counts only below his own height, and not in the frame after Down was pressed.
  return chart_.has(y > stance_.y && !dropping_ ? kSolid | kDeck : kSolid, x, y);
}

bool Motion::brink(int dx) const {
  if (stance_.riding != kNone && over(deck(stance_.riding), stance_.x + dx)) return false;
  // Ground that falls away by a pixel per pixel still counts as something to walk on: for a dx of
  // 8 it looks up to 9 pixels down.
  for (int dy = 0; dy <= std::abs(dx) + 1; ++dy) {
    if (blocked(stance_.x + dx, stance_.y + dy)) return false;
  }
  return true;
}

void Motion::step(const Keys& keys) {
  Stance& s = stance_;
  const int previous_y = s.y;
  ++frames_;
  const int carry = ride();
  const bool in_water = chart_.has(kWater, s.x, s.y - 1);
  if (grounded()) {
    s.vspd = keys.jump ? -moves::jumpspeed : 0;
    s.air_jump = !(keys.jump && in_water);
  } else {
    s.vspd = keys.jump && s.air_jump ? -moves::jumpspeed : s.vspd + 1;
    s.air_jump = s.air_jump && !keys.jump;
  }
  const int top_speed = in_water ? moves::kWadingSpeed : moves::maxspd;
  s.hspd = keys.move != 0 ? std::clamp(s.hspd + keys.move * moves::acc, -top_speed, top_speed)
                          : sign(s.hspd) * std::max(0, std::abs(s.hspd) - moves::acc);
  walk(s.hspd + carry);
  fall();
  // Set after the fall, so Down takes effect in the next frame.
  dropping_ = keys.press == Key::Down;
  touch(previous_y);
}

/// Keeps a rider on his deck, and returns the speed that a shuttle lends him.
int Motion::ride() {
  Stance& s = stance_;
  if (s.riding != kNone) {
    const Box now = deck(s.riding);
    if (dropping_ || !over(now, s.x) || chart_.has(kSolid, s.x, now.top)) {
      s.riding = kNone;
    } else {
      s.y = now.top;
    }
  }
  for (int i = 0; i < std::ssize(movers_); ++i) {
    const Mover& mover = movers_[i];
    if (mover.velocity.x == 0 || s.y > mover.deck.top || s.y <= mover.deck.top - kShuttleCarryZone) continue;
    if (over(deck(i), s.x)) return deck(i).left - deck(i, -1).left;
  }
  return 0;
}

void Motion::walk(int dx) {
  Stance& s = stance_;
  const int reach = std::abs(s.hspd);
  int rise = 0;
  // Follows a slope downhill. At speed 4, with the ground ahead 3 pixels lower, the search stops
  // at a rise of -4, the first blocked height, and he goes down by 3. If no ground lies within
  // reach, he walks on level and falls later.
  if (s.hspd != 0 && !blocked(s.x + dx, s.y) && blocked(s.x, s.y + 1)) {
    while (!blocked(s.x + dx, s.y - rise) && rise >= -reach) --rise;
    if (blocked(s.x + dx, s.y + 1 - rise)) {
      s.x += dx;
      s.y -= blocked(s.x, s.y - rise) ? rise + 1 : rise;
      return;
    }
    rise = 0;
  }
  // Climbs at most as many pixels as his speed. Anything steeper is a wall: he closes up to it
  // pixel by pixel and stops.
  if (blocked(s.x + dx, s.y)) {
    while (blocked(s.x + s.hspd, s.y - rise) && rise <= reach) ++rise;
    if (blocked(s.x + s.hspd, s.y - rise)) {
      for (int left = reach; left > 0 && !blocked(s.x + sign(s.hspd), s.y); --left) s.x += sign(s.hspd);
      s.hspd = 0;
      return;
    }
    s.y -= rise;
  }
  if (!blocked(s.x + dx, s.y)) s.x += dx;
}

void Motion::fall() {
  Stance& s = stance_;
  if (s.riding != kNone && s.vspd == 0 && over(deck(s.riding), s.x)) return;
  s.riding = kNone;
  const int from = s.y;
  for (int left = std::abs(s.vspd); left > 0; --left) {
    if (blocked(s.x, s.y + sign(s.vspd))) {
      s.vspd = 0;
      break;
    }
    s.y += sign(s.vspd);
  }
  for (int i = 0; i < std::ssize(movers_) && s.y > from && !dropping_; ++i) {
    if (!over(movers_[i].track, s.x)) continue;
    const Box now = deck(i);
    // He lands if he passed the deck's top between the last frame and this one, both measured
    // where the deck then was. If he passed several, the highest bears him.
    if (!over(now, s.x) || from > deck(i, -1).top || s.y < now.top) continue;
    s = {s.x, now.top, s.hspd, 0, true, i};
  }
}

void Motion::touch(int previous_y) {
  Stance& s = stance_;
  const std::uint8_t here = chart_.at(s.x, s.y);
  met_ |= here & ~kPortal;
  if ((here & kSpring) != 0 && s.vspd > 0) {
    const Feature& spring = *chart_.feature_at(kSpring, s.at());
    // He must have come from above: with the target at 200 and a speed of 12, he is thrown at 211
    // but not at 212.
    if (s.y < spring.target.y + s.vspd) {
      s.y = std::max(previous_y, spring.origins.top - 1);
      s.vspd = -moves::kSpringSpeed;
    }
  }
  if ((here & kPortal) != 0) {
    const Pixel target = chart_.feature_at(kPortal, s.at())->target;
    s = {target.x, target.y, s.hspd, s.vspd, s.air_jump};
    met_ |= kPortal;
  }
}

}  // namespace velthorn::bot
