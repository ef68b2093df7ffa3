/*
 * Offers one entry point for registering enemies, with Registry merely declared.
 */
#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_enemies(engine::Registry& registry);

}  // namespace velthorn
