#pragma once

#include "common/object.h"

namespace velthorn {

/// A touch key of the screen layer, and the picture that covers it.
struct ScreenButton {
  Key key;
  Rect area;
  Sprite picture;

  void add_to(Input& input) const { input.add_touch_key(key, area); }
  void draw(Canvas& canvas, int frame = 0) const { canvas.sprite(picture, frame, area.x, area.y, kGuiScale); }
};

}  // namespace velthorn
