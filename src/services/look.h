#pragma once

#include <algorithm>

#include "engine/canvas.h"
#include "engine/input.h"

// What the screens of the local services share.

namespace velthorn {

/// Borrowed from the game, so that those screens look and work like its own.
struct ServiceLook {
  engine::Font heading;
  engine::Font title;
  engine::Font prose;
  engine::Key back_key;

  /// True in a frame in which the back key is pressed or a touch goes down on `close_button`.
  bool asks_to_close(const engine::Input& input, const engine::Rect& close_button) const {
    return input.pressed(back_key) ||
           std::any_of(input.taps().begin(), input.taps().end(),
                       [&](engine::Point tap) { return close_button.contains(tap); });
  }
};

inline constexpr engine::Color kInk{36, 26, 46};
inline constexpr engine::Color kBrass{240, 190, 76};
inline constexpr engine::Color kParchment{248, 232, 190};

/// Fits a picture made for the menus' view to the screen layer.
inline constexpr engine::Style kMenuPictureScale{.scale = 1.67};

/// Text that is centred on its y, and by default on its x.
constexpr engine::TextStyle lettering(engine::Font font, engine::Color color,
                                      engine::Align align = engine::Align::Centre) {
  return {.font = font, .color = color, .align = align, .valign = engine::VAlign::Middle};
}

}  // namespace velthorn
