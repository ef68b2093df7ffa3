/*
 * Declares the single call that registers all the level's object families.
 */
#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

void register_level(engine::Registry& registry);

}  // namespace velthorn
