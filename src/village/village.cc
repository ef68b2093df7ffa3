/*
 * Registers the whole village by passing one registry to each part's function; a new part needs
 * its call here.
 */
#include "village/village.h"

namespace velthorn {

void register_village(engine::Registry& registry) {
  register_people(registry);
  register_fixtures(registry);
  register_dialogue_boxes(registry);
  register_smithy(registry);
  register_ring_shop(registry);
  register_intro(registry);
  register_farewell(registry);
  register_homecoming(registry);
  register_credits(registry);
}

}  // namespace velthorn
