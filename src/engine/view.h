#pragma once

#include <optional>

#include "engine/geometry.h"

namespace engine {

/// The part of the room that fills the screen.
class View {
 public:
  View() = default;
  View(const Rect& area, Size room) : steady_(area), shown_(area), room_(room) {}

  const Rect& area() const { return shown_; }
  Point corner() const { return {shown_.x, shown_.y}; }
  /// True when the point lies in the view grown by `margin` on every side, edges included.
  bool sees(Point point, double margin) const;
  /// Where a point of the room appears on the screen.
  Point on_screen(Point in_room) const;

  /// Keeps the top-left corner where it is.
  void resize(Size size);
  /// Offsets this frame's view. Several shakes add up, and none disturbs the following.
  void shake(double dx, double dy);
  /// Asked for in every frame, it eases the view this far off its target; it eases back when no longer asked.
  void lean(Point offset) { lean_asked_ = offset; }

  /// Called once a frame, after everything has moved.
  void update(std::optional<Point> target);

 private:
  /// Follows one coordinate closely, but glides across a sudden jump of it.
  class Glide {
   public:
    void reset(double target) { *this = Glide(target); }
    double follow(double target);
    explicit Glide(double target = 0) : last_(target) {}

   private:
    double last_;
    double debt_ = 0;   ///< The part of the jumps not yet started on.
    double slack_ = 0;  ///< How far the result trails the target.
  };

  void follow(Point target);
  Rect inside_room(Rect area) const;

  Rect steady_;
  Rect shown_;
  Size room_;
  Point shake_;
  Point lean_;
  Point lean_asked_;
  Glide glide_;
  std::optional<Point> last_target_;
  double last_climb_ = 0;
};

}  // namespace engine
