#include "navigation/defeat.h"

#include "common/actor.h"
#include "common/defeat_buttons.h"
#include "common/screen_button.h"
#include "common/ways_out.h"
#include "navigation/navigation.h"

namespace velthorn {
namespace {

constexpr int kContinuePrice = 250;
constexpr int kFramesBeforeOffer = 45;
constexpr int kFramesBeforeBossRestart = 15;
constexpr double kFrameSpeed = 0.2;
constexpr int kFirstLyingFrame = 3;
constexpr double kClearOfButtons = 170;

constexpr ScreenButton kVideo{Key::ContinueByVideo, defeat_buttons::kVideo, Sprite::spr_button_Continue};
constexpr ScreenButton kGold{Key::ContinueForGold, defeat_buttons::kGold, Sprite::spr_button_Continue};
constexpr ScreenButton kRestart{Key::DefeatRestart, defeat_buttons::kRestart, Sprite::spr_button_restart};
enum ContinueFrame { kByVideo, kForGold, kNoVideo, kTooLittleGold };

/// The fallen hero, and the choice of how to go on.
class DefeatScreen : public Object {
  void create() override {
    frame_speed = kFrameSpeed;
    if (const HeroBody* fallen = hero()) face(fallen->look());
    gravity = 1;
    watch(Type::Solid);
    set_alarm(0, kFramesBeforeOffer);
  }

  void touch(Instance& /*ground*/, Type /*as*/) override {
    land();
    gravity = 0;
  }

  void animation_end() override { frame = kFirstLyingFrame; }

  void alarm(int /*number*/) override {
    if (game().in_boss_room()) {
      // The hero's death has deactivated it, and only what is active can be removed by type.
      world().activate(Type::Backspace);
      world().destroy_all(Type::Backspace);
      world().activate(Type::Game_Restart_after_Player_Lose);
      return destroy();
    }
    // Once more, for whatever the spawners have made since his death.
    world().deactivate(Type::Backspace);
    game().freeze_play();
    checkpoint = true;
  }

  void step() override {
    if (!game().in_boss_room()) keep_clear_of_buttons();
    if (!checkpoint) return;
    // The hero adds this key too, but a video may have become ready only after he fell.
    if (video_ready()) kVideo.add_to(world().input());

    if (clicked(kVideo)) game().services.ads.show_rewarded_video();
    if (clicked(kGold) && can_pay()) continue_for_gold();
    if (clicked(kRestart)) restart();
  }

  /// They take the middle of the screen, so the view moves aside, to where the room has space for it.
  void keep_clear_of_buttons() const {
    world().view().lean({x < world().room_size().width / 2 ? kClearOfButtons : -kClearOfButtons, 0});
  }

  bool clicked(const ScreenButton& button) const {
    if (pressed(button.key)) FXDB(Sound::snd_click);
    return pressed(button.key);
  }

  bool video_ready() const { return game().services.ads.video_ready(); }
  bool can_pay() const { return globals().purse() >= kContinuePrice; }

  void continue_for_gold() {
    globals().currentGold -= kContinuePrice;
    ini().write(saved::kGold, globals().purse());
    revive_hero(game());
  }

  void restart() {
    game().stop_act_music();
    spawn_in_view(restart_loader(room()));
    destroy();
  }

  void draw_gui(Canvas& canvas) override {
    if (!checkpoint) return;
    canvas.set_layer_size(kScreen);
    kVideo.draw(canvas, video_ready() ? kByVideo : kNoVideo);
    kGold.draw(canvas, can_pay() ? kForGold : kTooLittleGold);
    kRestart.draw(canvas);
  }

  bool checkpoint = false;  ///< The buttons are on offer.
};

/// Restarts a boss room. The hero keeps it asleep, and its countdown with it, for as long as he lives.
class BossRestart : public Object {
  void create() override { set_alarm(0, kFramesBeforeBossRestart); }

  void alarm(int /*number*/) override {
    spawn_in_view(Type::Loading_screen);
    destroy();
  }
};

}  // namespace

void revive_hero(Game& game) {
  game.globals.PlayerHp = game.globals.PlayerMaxHp;
  game.globals.PlayerMana = game.globals.PlayerMaxMana;
  game.activate(Type::Player);
  game.activate(Type::Backspace);
  game.resume_play();
  game.destroy_all(Type::Player_lose);
}

void register_defeat(Registry& registry) {
  registry.add<DefeatScreen>(Type::Player_lose, Sprite::spr_Player_lose).at_depth(depth::kOverlay);
  registry.add<BossRestart>(Type::Game_Restart_after_Player_Lose);
}

}  // namespace velthorn
