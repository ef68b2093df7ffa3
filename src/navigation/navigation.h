/*
 * Declares the functions that register navigation's object types, one for the whole folder and the
 * rest for it to run.
 */
#pragma once

namespace engine {
// Declared but not defined, which is enough for references; code that uses its members needs the
// full definition.
class Registry;
}

namespace velthorn {

/// Everything in navigation/.
void register_navigation(engine::Registry& registry);

void register_act_select(engine::Registry& registry);
void register_defeat(engine::Registry& registry);
void register_games_screen(engine::Registry& registry);
void register_loading_screens(engine::Registry& registry);
void register_main_menu(engine::Registry& registry);
void register_map_pages(engine::Registry& registry);
void register_options(engine::Registry& registry);
void register_pause_menu(engine::Registry& registry);
void register_rewarded_videos(engine::Registry& registry);
void register_start_up(engine::Registry& registry);

}  // namespace velthorn
