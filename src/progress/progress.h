/*
 * Declares one call that registers the whole folder and the four it is made of; the forward
 * declaration spares includers the engine's header.
 */
#pragma once

namespace engine {
class Registry;
}

namespace velthorn {

/// Everything in progress/.
void register_progress(engine::Registry& registry);

void register_exit_walk(engine::Registry& registry);
void register_level_exits(engine::Registry& registry);
void register_results(engine::Registry& registry);
void register_trackers(engine::Registry& registry);

}  // namespace velthorn
