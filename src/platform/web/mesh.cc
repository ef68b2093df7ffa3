/*
 * Flattens a DrawList into triangle vertices and page runs, then shows both arrays to JavaScript
 * as views.
 */
#include "platform/web/mesh.h"

#include <emscripten/bind.h>

#include <cstddef>

namespace platform {

static_assert(sizeof(engine::Vertex) == 20 && offsetof(engine::Vertex, color) == 16,
              "page/renderer.js relies on this layout");

void Mesh::assign(const engine::DrawList& list) {
  vertices_.clear();
  runs_.clear();
  for (const engine::Quad& whole : list) {
    if (whole.clip.empty()) continue;
    // Pages and counts alternate in runs_, so the last page sits two from the end. A page met
    // again after another opens a new run, which keeps the draw order.
    if (runs_.empty() || runs_[runs_.size() - 2] != whole.page) runs_.insert(runs_.end(), {whole.page, 0});
    const engine::Quad quad = engine::clipped(whole);
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (const std::size_t corner : {0, 1, 2, 0, 2, 3}) {
      vertices_.push_back(quad.corners[corner]);
      ++runs_.back();
    }
  }
}

emscripten::val Mesh::views() const {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(vertices_.data());
  emscripten::val views = emscripten::val::object();
  views.set("vertices", emscripten::typed_memory_view(vertices_.size() * sizeof(engine::Vertex), bytes));
  views.set("runs", emscripten::typed_memory_view(runs_.size(), runs_.data()));
  return views;
}

}  // namespace platform
