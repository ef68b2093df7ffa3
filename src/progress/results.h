/*
 * Defines three buttons of equal size in a row, each joining a key to its area and picture.
 */
#pragma once

#include "common/screen_button.h"

/// The buttons of the stage-complete screen.
namespace velthorn::results_buttons {

inline constexpr ScreenButton kHome{Key::ResultsHome, {238, 328, 89, 63}, Sprite::spr_button_Home};
inline constexpr ScreenButton kRestart{Key::ResultsRestart, {356, 328, 89, 63}, Sprite::spr_button_Restart2};
inline constexpr ScreenButton kNext{Key::ResultsNext, {473, 328, 89, 63}, Sprite::spr_button_Next};
// Results adds and draws its buttons from this list, so a new one must be entered here as well as
// tested in step.
inline constexpr ScreenButton kAll[] = {kHome, kRestart, kNext};

}  // namespace velthorn::results_buttons
