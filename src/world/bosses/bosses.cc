/*
 * Registers the bosses and their corpses by passing the registry to each one's function.
 */
#include "world/bosses/bosses.h"

#include "world/bosses/boss.h"

namespace velthorn {

void register_bosses(Registry& registry) {
  register_dark_knight(registry);
  register_golem(registry);
  register_ice_boss(registry);
  register_wizard(registry);
  register_corpses(registry);
}

}  // namespace velthorn
