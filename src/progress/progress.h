#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_progress(engine::Registry& registry);

}  // namespace velthorn
