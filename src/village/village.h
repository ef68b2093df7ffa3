#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_village(engine::Registry& registry);

}  // namespace velthorn
