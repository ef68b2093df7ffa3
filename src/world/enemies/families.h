/*
 * Lists the registration functions of the enemy families, one for each, which register_enemies
 * calls. A family's own source defines its function, so its classes can stay private to it.
 */
#pragma once

#include "engine/registry.h"

namespace velthorn {

void register_walkers(engine::Registry& registry);
void register_flyers(engine::Registry& registry);
void register_jumpers(engine::Registry& registry);
void register_spawners(engine::Registry& registry);
void register_melee_fighters(engine::Registry& registry);
void register_heavy_fighters(engine::Registry& registry);
void register_patrollers(engine::Registry& registry);
void register_ranged_fighters(engine::Registry& registry);
void register_weapons(engine::Registry& registry);

}  // namespace velthorn
