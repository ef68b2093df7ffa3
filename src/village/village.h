/*
 * Declares the village's one entry point and the registration functions that it calls.
 */
#pragma once

namespace engine {
// A forward declaration is enough for references; a file that calls the registry's methods needs
// the full class.
class Registry;
}

namespace velthorn {

void register_village(engine::Registry& registry);

// Its parts, one for each file.
void register_people(engine::Registry& registry);
void register_fixtures(engine::Registry& registry);
void register_dialogue_boxes(engine::Registry& registry);
void register_smithy(engine::Registry& registry);
void register_ring_shop(engine::Registry& registry);
void register_intro(engine::Registry& registry);
void register_farewell(engine::Registry& registry);
void register_homecoming(engine::Registry& registry);
void register_credits(engine::Registry& registry);

}  // namespace velthorn
