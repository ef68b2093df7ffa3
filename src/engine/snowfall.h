#pragma once

#include <vector>

#include "engine/geometry.h"

namespace engine {

class Canvas;
class Random;

/// Small white flakes that drift through the view, drawn above the instances.
class Snowfall {
 public:
  /// Keeps the snow falling for this frame.
  void request() { requested_ = true; }
  void update(const Rect& view, Random& random);
  void draw(Canvas& canvas) const;

 private:
  struct Flake {
    Point at;
    Point drift;
    double radius;
  };

  std::vector<Flake> flakes_;
  bool requested_ = false;
};

}  // namespace engine
