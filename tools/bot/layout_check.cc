/*
 * Opens up a stage on a run of its own and then asks which spots can be reached. The goals are
 * gathered first, because opening up deactivates enemies and rocks. Two searches from the spot
 * where the hero lands, one by any way and one by fair ways only, are compared goal by goal: the
 * fair one finds the faults, the other helps to explain them. The hunt for dead ends comes last,
 * since it changes both the game and the ways.
 */
#include "bot/layout_check.h"

#include "app/arena.h"
#include "bot/goals.h"
#include "bot/pilot.h"

namespace velthorn::bot {
namespace {

constexpr Type kCleared[] = {Type::Wall,  Type::Wall_2,        Type::Cave_Door,
                             Type::Rock2, Type::Rock_tutorial, Type::Small_Rock};
constexpr int kBridgeRaising = 240;
/// Spots this close together are reported as one place.
constexpr int kSamePlace = 3 * kCell;

bool harmless(int /*from*/, const Way& way) { return !way.harmful; }
bool fair(int /*from*/, const Way& way) { return way.fair && !way.harmful; }

/// This game is a scratch copy, so it may be changed at will.
void open_up(Run& run) {
  Game& game = run.game();
  game.deactivate(Type::Enemy_Parent);
  for (const Type type : kCleared) game.deactivate(type);
  for (const Instance* lever : game.all(Type::Bridge_Lock)) {
    game.create(Type::Damage, lever->x, lever->y).set_alarm(0, 2);
  }
  // The bridges need time to rise, and must be up before the ways are charted. Rooms without a
  // lever skip the wait.
  if (game.exists(Type::Bridge_Lock)) run.wait(kBridgeRaising);
}

std::string why_not(const Goal& goal, std::span<const Post> posts, const Ways& ways, const Reach& anyhow) {
  if (const std::optional<Post> post = anyhow.nearest(posts)) {
    // The path runs from the goal back to the start, so the move named is the unfair one nearest
    // to the goal.
    for (const auto& [from, way] : anyhow.path_to(post->spot)) {
      if (fair(from, *way)) continue;
      return goal.name() + " needs a " +
             (way->harmful ? "move through a hazard" : "jump beyond the fair limits") + " from " +
             cell_name(ways.spot(from).stance.at()) + " to " + cell_name(ways.spot(way->to).stance.at());
    }
  }
  // The start itself is within reach, so some spot is found even when the goal has no posts.
  int closest = kNone;
  const auto gap_from = [&](int spot) { return gap(around(ways.spot(spot).stance.at()), goal.box); };
  for (int spot = 0; spot < ways.size(); ++spot) {
    if (anyhow.includes(spot) && (closest == kNone || gap_from(spot) < gap_from(closest))) closest = spot;
  }
  return goal.name() + " cannot be reached; the closest he gets is " +
         cell_name(ways.spot(closest).stance.at());
}

std::vector<Box> dead_ends(Game& game, Ways& ways, int start, std::span<const Post> exit_posts) {
  const Reach unhurt(ways, start, harmless);
  // Worked out backward from the exit: a cost below kUnreachable means that fair moves lead out
  // from that spot.
  const std::vector<int> way_out = Reach(ways, start).costs_to(exit_posts, fair);
  std::vector<Post> safe;
  std::vector<int> doubtful;
  for (int spot = 0; spot < ways.size(); ++spot) {
    if (way_out[spot] < kUnreachable) {
      safe.push_back({spot});
    } else if (unhurt.includes(spot) && ways.spot(spot).kind == Spot::Kind::Floor) {
      // Floor that he can come to unhurt, though perhaps by an unfair jump, and that has no fair
      // way out as yet.
      doubtful.push_back(spot);
    }
  }

  // Whoever went down with a falling step can come up through the hole.
  game.deactivate(Type::Trap);
  game.deactivate(Type::Bridge_fall);
  // Both lists hold spot numbers from before this update, so they count on it to keep the
  // numbering.
  ways.update(game);
  std::vector<Box> places;
  for (const int spot : doubtful) {
    if (Reach(ways, spot, fair).nearest(safe)) continue;
    const Box here = around(ways.spot(spot).stance.at());
    // A joined box grows, so one place can stretch well beyond three cells. Two places already
    // listed are not joined to each other.
    const auto near =
        std::ranges::find_if(places, [&](const Box& place) { return gap(place, here) <= kSamePlace; });
    if (near == places.end()) {
      places.push_back(here);
    } else {
      *near = joined(*near, here);
    }
  }
  return places;
}

}  // namespace

std::vector<std::string> check_layout(const Content& content, const Stage& stage) {
  Run run(content, 1);
  Game& game = run.game();
  visit(game, stage.room);
  if (!game.error().empty()) return {game.error()};
  std::vector<Goal> goals = open_goals(game);
  std::erase_if(goals,
                [](const Goal& goal) { return goal.need != Need::Must && goal.type != Type::Bridge_Lock; });
  if (stage.room == Room::rm_Final_Boss) return {};  // It is left by beating the wizard.
  const std::optional<Goal> exit = exit_goal(game);
  if (!exit) return {"the room has no exit"};
  goals.push_back(*exit);

  game.skip_drawing(true);
  open_up(run);
  Ways ways(game);
  Pilot pilot(run, ways, kUnreachable);
  pilot.land();
  const int start = pilot.spot();
  if (start == kNone) return {"the hero does not start on firm ground"};

  std::vector<std::string> faults;
  const Reach anyhow(ways, start);
  const Reach fairly(ways, start, fair);
  for (const Goal& goal : goals) {
    const std::vector<Post> posts = posts_for(goal, game, ways);
    if (!fairly.nearest(posts)) faults.push_back(why_not(goal, posts, ways, anyhow));
  }

  const std::vector<Post> exit_posts = posts_for(*exit, game, ways);
  // The exit is among the goals, so this fault is already listed, and without a fair way out the
  // start itself could count as a dead end.
  if (!fairly.nearest(exit_posts)) return faults;
  for (const Box& place : dead_ends(game, ways, start, exit_posts)) {
    faults.push_back("no fair way on for a hero who stands between " + cell_name({place.left, place.top}) +
                     " and " + cell_name({place.right, place.bottom}));
  }
  return faults;
}

}  // namespace velthorn::bot
