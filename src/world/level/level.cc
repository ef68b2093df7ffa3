/*
 * Registers the level's object families by handing the one registry to each family's function in
 * turn.
 */
#include "world/level/level.h"

#include "world/level/families.h"

namespace velthorn {

void register_level(engine::Registry& registry) {
  register_platforms(registry);
  register_mechanisms(registry);
  register_gates(registry);
  register_hazards(registry);
  register_breakables(registry);
  register_cages(registry);
  register_chest(registry);
  register_props(registry);
  register_portals(registry);
  register_effects(registry);
}

}  // namespace velthorn
