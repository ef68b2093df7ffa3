#pragma once

#include <vector>

#include "engine/geometry.h"

namespace engine {

class Canvas;
class Random;
class Terrain;

/// Small white flakes that drift through the view, drawn above the instances.
class Snowfall {
 public:
  /// Keeps the snow falling for this frame.
  void request() { requested_ = true; }
  /// No flake is seen in this area, for as long as the room lasts.
  void shelter(const Box& area) { shelters_.push_back(area); }
  void update(const Rect& view, Random& random);
  /// Leaves out the flakes that are over the ground or in a shelter.
  void draw(Canvas& canvas, const Terrain& ground) const;

 private:
  struct Flake {
    Point at;
    Point drift;
    double radius;
  };

  std::vector<Flake> flakes_;
  std::vector<Box> shelters_;
  bool requested_ = false;
};

}  // namespace engine
