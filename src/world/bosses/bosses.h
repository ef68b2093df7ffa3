/*
 * Declares the one call that registers the bosses and their corpses.
 */
#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_bosses(engine::Registry& registry);

}  // namespace velthorn
