#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_hero(engine::Registry& registry);

}  // namespace velthorn
