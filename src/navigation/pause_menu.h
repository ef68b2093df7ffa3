/*
 * Lays out the pause menu's buttons as constants, so that touch input and drawing share the same
 * rectangles.
 */
#pragma once

#include "common/screen_button.h"

/// The buttons of the pause menu.
namespace velthorn::pause_buttons {

// Rows start 83 apart, from 82 to 331, and are 67 high, which leaves gaps of 16.
inline constexpr ScreenButton kResume{Key::PauseResume, {258, 82, 284, 67}, Sprite::spr_button_resume};
inline constexpr ScreenButton kRestart{Key::PauseRestart, {258, 165, 284, 67}, Sprite::spr_button_restart};
inline constexpr ScreenButton kMap{Key::PauseMap, {258, 248, 284, 67}, Sprite::spr_button_table};
inline constexpr ScreenButton kQuit{Key::PauseQuit, {258, 331, 284, 67}, Sprite::spr_button_quit};
inline constexpr ScreenButton kAll[] = {kResume, kRestart, kMap, kQuit};

}  // namespace velthorn::pause_buttons
