#pragma once

namespace engine {
class Canvas;
class Instance;
class Registry;
}  // namespace engine

namespace velthorn {

void register_terrain(engine::Registry& registry);

/// Paints the cells under a `small_hidden_wall` as part of the ground around it. While it shows frame 1
/// this paints nothing, and the ground is painted with the passage open.
void paint_as_terrain(engine::Canvas& canvas, const engine::Instance& cover);

}  // namespace velthorn
