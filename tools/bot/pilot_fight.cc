// The moves that deal with enemies and things.

#include "bot/pilot.h"

namespace velthorn::bot {
namespace {

/// The shortest sword's hitbox, less a margin.
constexpr Box kBlade{4, -38, 56, 29};
// The distance he keeps in the air between his x and the near edge of the target's box.
constexpr int kStandoff = 36;
constexpr int kLongestApproach = 36;
constexpr int kLongestFlight = 70;
constexpr int kShotFlight = 36;
constexpr int kAlertRange = 160;
/// He jumps for a pickup once he is this nearly under it.
constexpr int kGrabbingRange = 2 * kCell;

// Falls back on the way he looks when the target's middle is right at his x, so that a blow still
// has a direction.
int side_of(const Instance& target, const HeroBody& hero) {
  const int side = sign(middle(target.box()).x - hero.x);
  return side != 0 ? side : hero.look();
}

}  // namespace

// Compares where both will be when the blow lands. In the air he is moved ahead by simulation,
// with the key held along his drift; on the ground he counts as standing still. The target is
// taken to repeat its last frame's movement in each step.
bool Pilot::blow_would_land(const Instance& target, int way) {
  const HeroBody& hero = *run_.hero();
  Pixel at = pixel_of(hero);
  if (!hero.on_ground()) {
    Motion flight = motion();
    for (int i = 0; i < moves::kAirAttackHitSteps; ++i) flight.step({.move = sign(hero.hspd)});
    at = flight.stance().at();
  }
  // The blade is given for a blow to the right. To the left, its x range of 4 to 56 becomes -56 to
  // -4.
  const Box blade = way > 0 ? kBlade : Box{-kBlade.right, kBlade.top, -kBlade.left, kBlade.bottom};
  const Box then = target.box().moved(pixel((target.x - target.previous().x) * moves::kAirAttackHitSteps),
                                      pixel((target.y - target.previous().y) * moves::kAirAttackHitSteps));
  return blade.moved(at.x, at.y).overlaps(then);
}

// The first enemy in the game's order that a blow would meet decides, not the nearest. There must
// be a hero, so callers check unharmed() beforehand.
int Pilot::side_to_strike() {
  const HeroBody& hero = *run_.hero();
  for (const Instance* enemy : run_.game().all(Type::Enemy_Parent)) {
    const int side = sign(enemy->x - hero.x);
    if (hero.distance_to(*enemy) < kAlertRange && blow_would_land(*enemy, side)) return side;
  }
  return 0;
}

void Pilot::guard(int frames) {
  for (; frames > 0 && unharmed(); --frames) {
    // In any other state he gets no keys at all. The move key goes along with the attack so that
    // he faces the enemy.
    const int side = run_.hero()->state == State::move_state ? side_to_strike() : 0;
    run_.play({.move = side, .attack = side != 0});
  }
}

void Pilot::raise_shield() { run_.play({.press = Key::Ability}); }

void Pilot::strike(const Goal& goal, bool advance) {
  for (int left = kLongestApproach; left > 0 && unharmed(); --left) {
    // Looked up anew in each frame, since the target can be gone after any of them.
    const Instance* target = goal.target(run_.game());
    if (!target) return;
    const HeroBody& hero = *run_.hero();
    const int side = side_of(*target, hero);
    // With speed -3 and the target on the right the product is -3: he still slides away, so the
    // blow waits until he has turned.
    const bool turned = hero.hspd * side >= 0;
    if (turned && blow_would_land(*target, side)) return run_.play({.move = side, .attack = true});
    const bool goes = advance && !motion().brink_ahead(side);
    run_.play({.move = goes ? side : 0});
  }
}

void Pilot::strike_from_the_air(const Goal& goal, bool advance) {
  const double work = goal.work_left(run_.game());
  for (int frame = 0; frame < kLongestFlight && unharmed(); ++frame) {
    const Instance* target = goal.target(run_.game());
    const HeroBody& hero = *run_.hero();
    // In frame 0 he may still stand on the ground before the jump; from then on, ground means that
    // the flight is over.
    if (!target || (frame > 0 && hero.on_ground())) return;
    const Box box = target->box();
    const int side = side_of(*target, hero);
    const int aim = side > 0 ? box.left - kStandoff : box.right + kStandoff;
    // At the right of a target whose box ends at 200 he aims for 236. Once nearer than that,
    // steering no longer points to the target and he stops pushing in.
    const bool closes_in = advance && steer(motion().stance(), aim) == side;
    // Jumps again when he has no vertical speed and the blade's top is still under the target: at
    // y 300 it reaches 262, too low for a box that ends at 250. Once a blow has lessened the work,
    // he lets himself fall.
    const bool too_low =
        hero.vspd == 0 && hero.y + kBlade.top > box.bottom && goal.work_left(run_.game()) == work;
    run_.play({.move = closes_in || hero.look() != side ? side : 0,
               .jump = frame == 0 || too_low,
               .attack = frame > 0 && blow_would_land(*target, side)});
  }
}

void Pilot::shoot(const Goal& goal) {
  settle_at(pixel(run_.hero()->x));
  const Instance* target = goal.target(run_.game());
  if (!target || !unharmed()) return;
  // One frame of walking turns him to the target before he fires.
  run_.play({.move = side_of(*target, *run_.hero())});
  const bool icy = goal.type == Type::Infinity_Stone_Ice;
  if (icy) run_.play({.press = Key::RingIce});
  run_.play({.press = icy ? Key::Ability : Key::Fireball});
  guard(kShotFlight);
  // raise_shield() presses the same Ability key, so the shield ring is chosen again after an icy
  // shot.
  if (icy) run_.play({.press = Key::RingShield});
}

void Pilot::grab(const Goal& goal) {
  for (int left = kLongestFlight; left > 0 && unharmed(); --left) {
    const Instance* target = goal.target(run_.game());
    if (!target) return;
    const Motion now = motion();
    const Stance& hero = now.stance();
    const Box box = target->box();
    const int move = steer(hero, middle(box).x);
    // Even one frame's rise at maxspd would leave his head under the pickup. One that moves up or
    // down is not jumped for.
    const bool below = hero.y + kHeroMask.top - moves::maxspd > box.bottom && target->vy == 0;
    // At a brink he stands still, but may yet jump if the pickup is near enough.
    const bool stopped = now.grounded() && now.brink_ahead(move);
    run_.play({.move = stopped ? 0 : move,
               .jump = below && hero.vspd == 0 && std::abs(middle(box).x - hero.x) < kGrabbingRange});
  }
}

}  // namespace velthorn::bot
