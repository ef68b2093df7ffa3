#pragma once

#include "bot/run.h"

// Getting about by touch. Whatever returns false has waited in vain for the game to answer.

namespace velthorn::bot {

/// Lets the game run by itself until the test holds.
template <class Test>
bool wait_until(Run& run, Test holds, int most_frames = 20 * kRoomSpeed) {
  while (!holds() && most_frames-- > 0) run.play();
  return holds();
}

/// Taps the instance of that type, once there is one.
bool tap(Run& run, Type button);

/// From the start-up room, any menu or any stage, finished or not, to the start of that stage.
bool travel_to(Run& run, const Stage& stage);

}  // namespace velthorn::bot
