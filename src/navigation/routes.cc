/*
 * Decides which room follows when a loading screen or the bridge has run its time, and carries the
 * change out. route_of looks in the table of menu rooms first, then applies the rules for stages,
 * and falls back on a restart or the main menu. A Route is plain data; follow() applies its side
 * effects and then changes the room. cross_bridge saves a number that route_over_bridge later
 * turns into a room.
 */
#include "navigation/routes.h"

#include "common/ways_out.h"

namespace velthorn {
namespace {

using enum Room;

struct MenuRoute {
  Type loading_screen;
  Room from;
  Route route;
};

// The first row that matches both loading screen and room is taken. A row that gives just a room
// leaves the stage number and the music alone.
constexpr MenuRoute kMenuRoutes[] = {
    {Type::Loading_screen, rm_menu, {rm_area}},
    {Type::Loading_screen, rm_area, {rm_levels}},
    {Type::Loading_screen, rm_levels, {rm_tutorial}},
    {Type::Loading_screen, rm_levels_2, {rm_levels}},
    {Type::Loading_screen, rm_levels_2_Act_2, {rm_levels_Act_2}},
    {Type::Loading_screen, rm_levels_2_Act_3, {rm_levels_Act_3}},
    {Type::Loading_screen, rm_options, {rm_intro}},
    {Type::Loading_screen, rm_intro, {.to = rm_tutorial, .level = kTutorialStage}},

    {Type::Loading_screen_next, rm_menu, {rm_options}},
    {Type::Loading_screen_next, rm_options, {rm_table}},
    {Type::Loading_screen_next, rm_area, {rm_levels_Act_2}},
    {Type::Loading_screen_next, rm_levels, {rm_levels_2}},
    {Type::Loading_screen_next, rm_levels_Act_2, {rm_levels_2_Act_2}},
    {Type::Loading_screen_next, rm_levels_Act_3, {rm_levels_2_Act_3}},

    {Type::Loading_screen_previous, rm_levels, {rm_area}},
    {Type::Loading_screen_previous, rm_levels_Act_2, {rm_area}},
    {Type::Loading_screen_previous, rm_levels_Act_3, {rm_area}},
    {Type::Loading_screen_previous, rm_area, {rm_menu}},
    {Type::Loading_screen_previous, rm_options, {rm_menu}},
    {Type::Loading_screen_previous, rm_Shop, {rm_menu}},
    {Type::Loading_screen_previous, rm_Google_Services, {rm_menu}},
    {Type::Loading_screen_previous, rm_table, {.to = rm_options, .marks_intro_seen = true}},
    {Type::Loading_screen_previous, rm_tutorial, {rm_levels}},
    {Type::Loading_screen_previous, rm_levels_2, {rm_levels}},

    {Type::Loading_screen_Levels, rm_area, {rm_levels_Act_3}},
    {Type::Loading_screen_Levels, rm_options, {rm_Ending}},
};

constexpr Route with_menu_music(Room to) { return {.to = to, .menu_music = true}; }
constexpr Route into(const Stage& stage) { return {.to = stage.room, .level = stage.number}; }

// The next number in the same act opens directly. If it belongs to another act, the way leads to
// rm_area, and with no next stage it leads back to the map page.
Route onward_from(const Stage& stage) {
  const Stage* next = stage_numbered(stage.number + 1);
  if (!next) return with_menu_music(stage.page);
  return next->act_number == stage.act_number ? into(*next) : with_menu_music(rm_area);
}

Route route_from(const Stage& stage, Type loading_screen) {
  // Which loading screen means restart or map depends on the room, so these two are settled before
  // the fixed meanings below. A restart sets no level, so the current one stays.
  if (loading_screen == restart_loader(stage.room)) return {stage.room};
  if (loading_screen == map_loader(stage.room)) return with_menu_music(stage.page);
  if (loading_screen == Type::Loading_screen_next) return onward_from(stage);
  // Outside the boss rooms the pause menu has started the music already.
  if (loading_screen == Type::Loading_screen_quit) return {.to = rm_menu, .menu_music = stage.is_boss()};
  const Stage* previous = stage_numbered(stage.number - 1);
  // What is left is going back, which works within the first act. From another act, or with no
  // stage before this one, the way leads to the main menu.
  return previous && stage.act_number == 1 ? into(*previous) : with_menu_music(rm_menu);
}

}  // namespace

Route route_of(Type loading_screen, Room from) {
  // The table outranks the stage rules, so Loading_screen_previous from rm_tutorial leads to
  // rm_levels whatever route_from would say.
  for (const MenuRoute& row : kMenuRoutes) {
    if (row.loading_screen == loading_screen && row.from == from) return row.route;
  }
  if (const Stage* stage = stage_in(from)) return route_from(*stage, loading_screen);
  if (loading_screen == Type::Loading_screen) return {from};
  return {.to = rm_menu, .menu_music = loading_screen != Type::Loading_screen_quit};
}

Route route_over_bridge(int stage_number) {
  // Asked before the lookup, since the shop's room is named here and not taken from a stage. A
  // number that matches no stage ends at the main menu.
  if (stage_number == kGoldShopStage) return {rm_Shop};
  const Stage* stage = stage_numbered(stage_number);
  return stage ? Route{stage->room} : with_menu_music(rm_menu);
}

void follow(Game& game, const Route& route) {
  if (route.level) game.globals.level = *route.level;
  if (route.menu_music) game.guarded_music(Sound::snd_intro);
  if (route.marks_intro_seen) game.ini.write(saved::kIntroSeen, 1);
  // Comes last, so that the level, the music and the saved flag are dealt with before the room
  // changes.
  game.go_to(route.to);
}

void cross_bridge(Game& game, int stage_number) {
  // Saved because BridgeRouter runs in the next room and reads the number from there;
  // globals.level, set by the line below, is its fallback.
  game.ini.write(saved::kBridgeStage, stage_number);
  follow(game, {.to = rm_Bridge, .level = stage_number});
}

}  // namespace velthorn
