/*
 * Lists what there is to do in the room and where the hero can do it from. `open_goals` turns live
 * objects into goals with a deed and a need, and drops those that are already done. `Goal::target`
 * decides whether a goal is still open, and `work_left` puts a number on what remains. `posts_for`
 * then searches the columns of spots around a goal's box for places from which the deed can be
 * done, and adds a cost where it takes a jump.
 */
#include "bot/goals.h"

#include "hero/potions.h"

namespace velthorn::bot {
namespace {

using enum Type;

struct Kind {
  Type type;
  Deed deed;
  Need need;
};

constexpr Kind kKinds[] = {
    {Treasure_Chest, Deed::Strike, Need::Must},
    {Bridge_Lock, Deed::Strike, Need::Opener},
    {Rock2, Deed::Strike, Need::Opener},
    {Rock_tutorial, Deed::Strike, Need::Opener},
    {Small_Rock, Deed::Strike, Need::Opener},
    {Dimond, Deed::Touch, Need::Opener},
    {Silver_Coin, Deed::Touch, Need::Opener},
    {Gold, Deed::Touch, Need::Extra},

    {Urn, Deed::Strike, Need::Extra},
    {vase, Deed::Strike, Need::Extra},
    {barrel, Deed::Strike, Need::Extra},
    {Thorn, Deed::Strike, Need::Extra},
    {Thorn2, Deed::Strike, Need::Extra},
    {Training_point, Deed::Strike, Need::Extra},
    {Training_point_2, Deed::Shoot, Need::Extra},
};
constexpr Type kGates[] = {Wall, Wall_2, Cave_Door};
// Openers while any of the gates exists, and extras otherwise.
constexpr Type kGuardians[] = {Orc, Spider_Boss, Orc_Boss, Orc_Axe, Yeti_Snow_Monster, Monster_Ice};
constexpr Type kLeftAlone[] = {Piranha, Ice_Cannon, Dark_Knight, Boss_Golum, Boss_Ice, Final_Boss};

constexpr int kSwordReach = 44;
constexpr int kShotReach = 200;
constexpr int kTouchReach = 24;
// The furthest that his head may be below a target's lower edge, in pixels.
constexpr int kHighestReach = 170;
constexpr int kJumpingCost = 50;
constexpr int kSightStep = 8;

bool in_sight(const Terrain& terrain, Pixel from, const Box& box) {
  const Pixel to{std::clamp(from.x, box.left, box.right), std::clamp(from.y, box.top, box.bottom)};
  // Points 40 pixels apart give 5 steps, with tests at 8, 16, 24 and 32. The ends are not tested,
  // and below 16 pixels nothing is. Only terrain blocks the view, not solid objects.
  const int steps = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / kSightStep;
  for (int i = 1; i < steps; ++i) {
    if (terrain.overlaps(
            around({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}))) {
      return false;
    }
  }
  return true;
}

}  // namespace

const Instance* Goal::target(const Game& game) const {
  const Instance* found = game.find(id);
  // A bridge lock stays in the room after its deed, so its frame tells that it is done.
  const bool over = !found || !found->active() || (type == Bridge_Lock && found->frame > 0);
  return over ? nullptr : found;
}

double Goal::work_left(const Game& game) const {
  if (deed == Deed::Stand) return 1;
  // The exit is judged by the star and not by whether its object is still there.
  if (game.stage() && type == game.stage()->act().exit) return game.globals.button_big_star ? 0 : 1;
  const Instance* found = target(game);
  if (!found) return 0;
  const auto* health = found->as<Health>();
  // The 1 keeps a target without health, or with none left, from counting as done while it still
  // exists.
  return 1 + (health ? std::max(0.0, health->hp) : 0);
}

std::string Goal::name() const {
  const std::string what(deed == Deed::Stand ? "the waypoint" : name_of(type));
  return what + " at " + cell_name({middle(box).x, box.bottom});
}

std::vector<Goal> open_goals(const Game& game) {
  std::vector<Goal> goals;
  const auto add_all = [&](const Kind& kind) {
    for (const Instance* target : game.all(kind.type)) {
      goals.push_back(Goal::at(*target, kind.deed, kind.need));
    }
  };
  for (int i = 0; i < kCageTypes; ++i) add_all({nth_after(Jail, i), Deed::Strike, Need::Must});
  for (const Kind& kind : kKinds) add_all(kind);
  const Globals& globals = game.globals;
  if (!kHearts.full(globals) || kHearts.potions(globals) < kMostPotions) {
    add_all({HP, Deed::Touch, Need::Extra});
  }
  // Keys become goals only once `kArmor4` is saved, and the ice stone only with `MRIce`.
  if (game.ini.is_set(saved::kArmor4)) add_all({Type::Key, Deed::Touch, Need::Must});
  if (globals.MRIce) add_all({Infinity_Stone_Ice, Deed::Shoot, Need::Must});

  const bool gated = std::ranges::any_of(kGates, [&](Type gate) { return game.exists(gate); });
  for (const Instance* enemy : game.all(Enemy_Parent)) {
    if (std::ranges::count(kLeftAlone, enemy->type()) > 0) continue;
    const bool guards = gated && std::ranges::count(kGuardians, enemy->type()) > 0;
    goals.push_back(Goal::at(*enemy, Deed::Strike, guards ? Need::Opener : Need::Extra));
  }
  // `game.all` may also yield instances that `target` takes to be over, such as a lock past its
  // first frame.
  std::erase_if(goals, [&](const Goal& goal) { return !goal.target(game); });
  return goals;
}

std::optional<Goal> exit_goal(const Game& game) {
  // Call only within a stage. The result is empty while the room has no exit object.
  const Instance* exit = game.find(game.stage()->act().exit);
  return exit ? std::optional(Goal::at(*exit, Deed::Touch, Need::Must)) : std::nullopt;
}

std::vector<Post> posts_for(const Goal& goal, const Game& game, const Ways& ways) {
  const int reach =
      goal.deed == Deed::Strike ? kSwordReach : (goal.deed == Deed::Shoot ? kShotReach : kTouchReach);
  const Box& box = goal.box;
  std::vector<Post> posts;
  for (int column = (box.left - reach) / kCell; column <= (box.right + reach) / kCell; ++column) {
    for (const int number : ways.in_column(column)) {
      const Spot& spot = ways.spot(number);
      const auto [x, y] = spot.stance.at();
      // How far he must rise for the top of his mask to come level with the box's lower edge. With
      // that edge at 300 and his origin at 400, his head is at 374 and the rise is 74. It is 0
      // when his head is already that high.
      const int rise = std::max(0, y + kHeroMask.top - box.bottom);
      if (!spot.present || x < box.left - reach || x > box.right + reach || y + kHeroMask.bottom < box.top) {
        continue;
      }
      // Standing and shooting are done from the ground, so those deeds accept no rise at all.
      if (rise > (goal.deed == Deed::Stand || goal.deed == Deed::Shoot ? 0 : kHighestReach)) continue;
      // The way straight up must be free of `kSolid`. Decks do not stop him, as he can jump
      // through them from below.
      int climbed = 0;
      while (climbed < rise && !ways.chart().has(kSolid, x, y - climbed)) ++climbed;
      // The view is taken from the top of the jump, not from the ground.
      if (climbed < rise || ways.chart().has(kHarmful, x, y) ||
          !in_sight(game.terrain(), {x, y - rise}, box)) {
        continue;
      }
      posts.push_back({number, rise > 0 ? kJumpingCost : 0});
    }
  }
  return posts;
}

}  // namespace velthorn::bot
