/*
 * Registers navigation's object types with the engine by running the registration function of each
 * screen or group of objects in turn.
 */
#include "navigation/navigation.h"

namespace velthorn {

void register_navigation(engine::Registry& registry) {
  register_act_select(registry);
  register_defeat(registry);
  register_games_screen(registry);
  register_loading_screens(registry);
  register_main_menu(registry);
  register_map_pages(registry);
  register_options(registry);
  register_pause_menu(registry);
  register_rewarded_videos(registry);
  register_start_up(registry);
}

}  // namespace velthorn
