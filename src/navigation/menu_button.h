#pragma once

#include "common/object.h"

namespace velthorn {

/// The depth of a confirmation's buttons and panel.
inline constexpr int kConfirmationDepth = -200;
/// Where a confirmation's panel stands in the view.
inline constexpr Point kConfirmationPanel{240, 120};
/// Titles, labels and panels are all drawn at this frame.
inline constexpr int kLabelFrame = 1;

/// A picture that clicks and acts when a touch goes down on it. It stands still unless given a frame speed.
class MenuButton : public Object {
 public:
  MenuButton() { frame_speed = 0; }

 protected:
  virtual void press() = 0;

  void draw_in_view(Canvas& canvas, Sprite label, Point at) const {
    const Point corner = world().view().corner();
    canvas.sprite(label, kLabelFrame, corner.x + at.x, corner.y + at.y);
  }

 private:
  void tap() final {
    FXDB(Sound::snd_click);
    press();
  }
};

/// Leaves the room through a loading screen.
class LeavingButton : public MenuButton {
 public:
  explicit LeavingButton(Type loading_screen) : loading_screen_(loading_screen) {}

 protected:
  void press() override { spawn_in_view(loading_screen_); }

 private:
  Type loading_screen_;
};

}  // namespace velthorn
