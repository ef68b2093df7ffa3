#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_terrain(engine::Registry& registry);

}  // namespace velthorn
