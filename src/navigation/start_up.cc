/*
 * Leads from the start-up picture to the story or the main menu and sets the music going. Splash
 * narrows the view and after three seconds spawns SplashFade, which darkens the screen and sets
 * the alarm of the waiting BootRouter. The router reads a saved flag and picks the room.
 * MusicPlayer starts its track when a room starts, and the skip button leaves the story early.
 */
#include "common/leave_intro.h"
#include "navigation/menu_button.h"
#include "navigation/navigation.h"

namespace velthorn {
namespace {

constexpr double kSplashFrames = seconds(3);
constexpr double kFadeStep = 0.04;

/// Closes the view in on the start-up picture.
class Splash : public Object {
  void create() override { set_alarm(0, kSplashFrames); }

  void step() override {
    // For each 1 taken off the width, the height loses the screen's height-to-width ratio, so a
    // view with the screen's proportions keeps them.
    constexpr double kRatio = kScreen.height / kScreen.width;
    const Rect& area = world().view().area();
    world().view().resize({area.width - 1, area.height - kRatio});
  }

  void alarm(int /*number*/) override { spawn(Type::fade_black); }
};

/// Wakes the boot router once the screen is black.
class SplashFade : public Object {
  void create() override { alpha = 0; }

  void step() override {
    // Once the screen is black nothing more happens, so the router's alarm is set a single time.
    // At 0.04 a step, black takes 25 steps.
    if (reached(alpha, 1)) return;
    alpha = std::min(1.0, alpha + kFadeStep);
    if (!reached(alpha, 1)) return;
    for (Instance* router : world().all(Type::Configurator)) router->set_alarm(0, 1);
  }

  void draw(Canvas& canvas) override { canvas.fill(kBlack, alpha); }
};

/// Begins with the story on the first run, and with the main menu afterwards.
class BootRouter : public Object {
  void create() override { globals().music = 0; }

  void alarm(int /*number*/) override {
    const double intro_seen = ini().read(saved::kIntroSeen);
    // A stored value other than 0 or 1 still leads to the menu, but starts no track here.
    if (intro_seen == 0) game().guarded_music(Sound::snd_music_story);
    if (intro_seen == 1) game().guarded_music(Sound::snd_intro);
    world().go_to(intro_seen == 0 ? Room::rm_intro : Room::rm_menu);
  }
};

class MusicPlayer : public Object {
 public:
  explicit MusicPlayer(Sound track) : track_(track) {}

 private:
  void room_start() override { game().guarded_music(track_); }

  Sound track_;
};

class SkipStoryButton : public MenuButton {
  void press() override { leave_intro(*this); }
};

}  // namespace

void register_start_up(Registry& registry) {
  registry.add<Splash>(Type::S_C_control);
  registry.add<SplashFade>(Type::fade_black).at_depth(depth::kOverlay);
  registry.add<BootRouter>(Type::Configurator);
  // The acts share one class and differ in the registered type and its track.
  for (const Act& act : acts()) registry.add<MusicPlayer>(act.music_player, kNoSprite, act.music);
  registry.add<MusicPlayer>(Type::Background_Music_Story, kNoSprite, Sound::snd_music_story);
  registry.add<SkipStoryButton>(Type::b_Skip, Sprite::spr_b_Skip).at_depth(depth::kOverlay);
}

}  // namespace velthorn
