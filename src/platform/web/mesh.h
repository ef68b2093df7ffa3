#pragma once

#include <emscripten/val.h>

#include <vector>

#include "engine/draw_list.h"

namespace platform {

/// A DrawList laid out as page/renderer.js hands it to WebGL.
class Mesh {
 public:
  void assign(const engine::DrawList& list);

  /// `vertices`: the bytes of the triangles. `runs`: a page and a vertex count for each draw call. Both are
  /// views of this object's memory, good until the game is next called.
  emscripten::val views() const;

 private:
  std::vector<engine::Vertex> vertices_;
  std::vector<int> runs_;
};

}  // namespace platform
