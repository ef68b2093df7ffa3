/*
 * Finds its way through the game's screens by touch, but for one press of Back. No route is
 * planned: each round of travel_to looks at the current room, does what leads on from there, and
 * waits for the room to change.
 */
#include "bot/menus.h"

#include "navigation/pause_menu.h"
#include "progress/results.h"

namespace velthorn::bot {
namespace {

/// Long enough for whoever watches the replay to see each screen.
constexpr int kGlance = 15;
constexpr int kMostRooms = 12;

void tap_screen(Run& run, Point at) {
  run.play({.touch = Pixel{pixel(at.x), pixel(at.y)}});
  // A frame without a touch lifts the finger, so that the next tap is a new one.
  run.play();
}

const Stage* first_door_on(Room page) {
  const auto found = std::ranges::find(stages(), page, &Stage::page);
  return found == stages().end() ? nullptr : &*found;
}

void leave_stage(Run& run, const Stage& here, const Stage& stage) {
  if (run.game().globals.button_big_star) {
    // Next serves only for the stage numbered one higher; for any other he goes home first.
    const ScreenButton& button =
        stage.number == here.number + 1 ? results_buttons::kNext : results_buttons::kHome;
    return tap_screen(run, button.area.centre());
  }
  run.play({.press = Key::Back});
  tap_screen(run, pause_buttons::kMap.area.centre());
}

/// Does what leads out of the current room toward the stage, if that takes any doing.
void move_on(Run& run, const Stage& stage) {
  Game& game = run.game();
  if (const Stage* here = game.stage()) return leave_stage(run, *here, stage);
  if (game.room() == Room::rm_intro) tap(run, Type::b_Skip);
  if (game.room() == Room::rm_menu) tap(run, Type::Tap_to_start);
  // Act 1 is the first button itself, and act 3 the second one after it.
  if (game.room() == Room::rm_area) tap(run, nth_after(Type::Button_area_1, stage.act_number - 1));
  if (game.room() == stage.page) {
    tap(run, stage.door);
  } else if (const Stage* neighbour = first_door_on(game.room())) {
    const bool other_act = neighbour->act_number != stage.act_number;
    tap(run, other_act && game.exists(Type::b_Cancel) ? Type::b_Cancel : Type::b_exit);
  }
}

}  // namespace

bool tap(Run& run, Type button) {
  Game& game = run.game();
  if (!wait_until(run, [&] { return game.exists(button); })) return false;
  tap_screen(run, game.view().on_screen(game.find(button)->box().centre()));
  return true;
}

bool travel_to(Run& run, const Stage& stage) {
  Game& game = run.game();
  for (int rooms = 0; rooms < kMostRooms; ++rooms) {
    const Room left = game.room();
    run.wait(kGlance);
    move_on(run, stage);
    if (!wait_until(run, [&] { return game.room() != left; })) return false;
    // The room is tested only after a move, so a hero who is already in that stage leaves it and
    // comes in anew.
    if (game.room() != stage.room) continue;
    // The touch controls take their places when they are first drawn.
    run.play();
    return true;
  }
  return false;
}

}  // namespace velthorn::bot
