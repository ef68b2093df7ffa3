/*
 * Opens a menu over a running stage, holds play still while it is open, and then resumes or leaves
 * through a loading screen. The back key and the pause key set a flag, and step() works from it:
 * play is frozen and the buttons are checked again in each Step until resume() clears the flag or
 * leave_by() destroys the object.
 */
#include "navigation/pause_menu.h"

#include "common/ways_out.h"
#include "navigation/navigation.h"

namespace velthorn {
namespace {

class PauseMenu : public Object {
  void create() override {
    // The input knows the buttons from the start, but step() ignores them until the menu is open.
    for (const ScreenButton& button : pause_buttons::kAll) button.add_to(world().input());
  }

  void key_held(Key key) override {
    if (key == Key::Back) backspace = true;
  }

  void step() override {
    if (pressed(Key::Pause)) backspace = true;
    if (!backspace) return;
    // Every Step, since the spawners keep running.
    world().deactivate(Type::Player);
    game().freeze_play();

    if (pressed(pause_buttons::kResume.key)) resume();
    if (pressed(pause_buttons::kRestart.key)) leave_by(restart_loader(room()));
    if (pressed(pause_buttons::kMap.key)) leave_by(map_loader(room()));
    if (pressed(pause_buttons::kQuit.key)) quit();
  }

  void resume() {
    FXDB(Sound::snd_click);
    backspace = false;
    // The button lies in the band that talks, and the same tap would open a conversation.
    world().input().swallow(Key::Down);
    world().activate(Type::Player);
    game().resume_play();
  }

  void quit() {
    leave_by(Type::Loading_screen_quit);
    // Comes after leave_by(), which has stopped the old tracks. In a boss room the route of the
    // loading screen starts this music instead.
    if (!game().in_boss_room()) game().guarded_music(Sound::snd_intro);
  }

  void leave_by(Type loading_screen) {
    FXDB(Sound::snd_click);
    game().stop_act_music();
    world().audio().stop(Sound::snd_boss_music);
    spawn_in_view(loading_screen);
    destroy();
  }

  void draw_gui(Canvas& canvas) override {
    if (!backspace) return;
    canvas.set_layer_size(kScreen);
    for (const ScreenButton& button : pause_buttons::kAll) button.draw(canvas);
  }

  bool backspace = false;  ///< The menu is open.
};

}  // namespace

void register_pause_menu(Registry& registry) {
  registry.add<PauseMenu>(Type::Backspace).at_depth(depth::kOverlay);
}

}  // namespace velthorn
