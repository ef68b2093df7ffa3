#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_navigation(engine::Registry& registry);

}  // namespace velthorn
