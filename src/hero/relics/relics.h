/*
 * Declares the relics' registration; the forward declaration spares includers the registry's
 * header.
 */
#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_relics(engine::Registry& registry);

}  // namespace velthorn
