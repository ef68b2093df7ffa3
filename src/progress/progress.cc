/*
 * Gathers the registration of the exit walk, level exits, results and trackers.
 */
#include "progress/progress.h"

namespace velthorn {

void register_progress(engine::Registry& registry) {
  register_exit_walk(registry);
  register_level_exits(registry);
  register_results(registry);
  register_trackers(registry);
}

}  // namespace velthorn
