/*
 * Registers all enemies and their weapons by calling each family's own function in turn, so a new
 * family takes effect only once it is called here.
 */
#include "world/enemies/enemies.h"

#include "world/enemies/families.h"

namespace velthorn {

void register_enemies(engine::Registry& registry) {
  register_walkers(registry);
  register_flyers(registry);
  register_jumpers(registry);
  register_spawners(registry);
  register_melee_fighters(registry);
  register_heavy_fighters(registry);
  register_patrollers(registry);
  register_ranged_fighters(registry);
  register_weapons(registry);
}

}  // namespace velthorn
