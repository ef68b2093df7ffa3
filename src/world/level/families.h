/*
 * Declares the functions through which each family of level objects adds its types to the
 * registry; register_level calls them all.
 */
#pragma once

namespace engine {
// A declaration is enough, since the registry is only passed by reference.
class Registry;
}

namespace velthorn {

void register_platforms(engine::Registry& registry);
void register_mechanisms(engine::Registry& registry);
void register_gates(engine::Registry& registry);
void register_hazards(engine::Registry& registry);
void register_breakables(engine::Registry& registry);
void register_cages(engine::Registry& registry);
void register_chest(engine::Registry& registry);
void register_props(engine::Registry& registry);
void register_portals(engine::Registry& registry);
void register_effects(engine::Registry& registry);

}  // namespace velthorn
