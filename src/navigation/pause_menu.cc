#include "common/screen_button.h"
#include "common/ways_out.h"
#include "navigation/navigation.h"

namespace velthorn {
namespace {

constexpr ScreenButton kResume{Key::PauseResume, {258, 82, 284, 67}, Sprite::spr_button_resume};
constexpr ScreenButton kRestart{Key::PauseRestart, {258, 165, 284, 67}, Sprite::spr_button_restart};
constexpr ScreenButton kMap{Key::PauseMap, {258, 248, 284, 67}, Sprite::spr_button_table};
constexpr ScreenButton kQuit{Key::PauseQuit, {258, 331, 284, 67}, Sprite::spr_button_quit};
constexpr ScreenButton kButtons[] = {kResume, kRestart, kMap, kQuit};

class PauseMenu : public Object {
  void create() override {
    for (const ScreenButton& button : kButtons) button.add_to(world().input());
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

    if (pressed(kResume.key)) resume();
    if (pressed(kRestart.key)) leave_by(restart_loader(room()));
    if (pressed(kMap.key)) leave_by(map_loader(room()));
    if (pressed(kQuit.key)) quit();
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
    for (const ScreenButton& button : kButtons) button.draw(canvas);
  }

  bool backspace = false;  ///< The menu is open.
};

}  // namespace

void register_pause_menu(Registry& registry) {
  registry.add<PauseMenu>(Type::Backspace).at_depth(depth::kOverlay);
}

}  // namespace velthorn
