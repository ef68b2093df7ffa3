/*
 * Runs the options room: switches whose state is kept in the save data, a reset with a
 * confirmation, and buttons that replay the story and the credits. A switch flips its frame and
 * writes it back at once, so picture and stored value agree. The reset button spawns two answers
 * and deactivates the other controls; either answer closes the confirmation, and then the room is
 * left for the story or its buttons return. Whether the credits button shows depends on a saved
 * flag, looked at when the room starts and again after a refused reset.
 */
#include "navigation/menu_button.h"
#include "navigation/navigation.h"

namespace velthorn {
namespace {

/// A picture that a button draws beside itself.
struct Caption {
  Sprite picture;
  Point offset;
};

// Offsets count from the button's own position, so {-102, 0} puts a picture 102 to its left and
// {0, -59} puts one 59 above it.
constexpr Caption kMusicCaptions[] = {{Sprite::spr_Gui_Sound, {0, -59}}, {Sprite::spr_Gui_Music, {-102, 0}}};
constexpr Caption kEffectsCaptions[] = {{Sprite::spr_Gui_SFX, {-96, 0}}};
constexpr Caption kLayoutCaptions[] = {{Sprite::spr_Gui_Control, {0, -51}}};
constexpr Caption kResetCaptions[] = {{Sprite::spr_Gui_Reset, {0, -51}}};

constexpr Point kYes{304, 180};
constexpr Point kNo{180, 180};
constexpr Type kHiddenByConfirmation[] = {Type::BGFX_ON_OFF, Type::FXDB_ON_OFF, Type::Control_RIGHT_and_LEFT,
                                          Type::Reset, Type::b_Cancel};
// Kept apart from kHiddenByConfirmation because these two return under different conditions: the
// story button whenever the reset is refused, the credits button if it has been earned.
constexpr Type kReplayButtons[] = {Type::Button_Story, Type::Button_Credits};
constexpr Type kAnswers[] = {Type::Button_YES_RESET, Type::Button_NO_RESET};

constexpr std::string_view kVersion = "v 2.2.8";
constexpr Point kVersionAt{447, 15};
constexpr TextStyle kVersionText{.font = Font::fnt,
                                 .color = Paint(kRed, kYellow),
                                 .align = Align::Centre,
                                 .valign = VAlign::Middle,
                                 .shadow = Point{0, 2}};

/// The wizard's fall writes 1; any other value is no proof of it.
void show_credits_if_earned(Game& game) {
  if (!game.ini.is_set(saved::kCredits)) return game.deactivate(Type::Button_Credits);
  game.activate(Type::Button_Credits);
}

// From rm_options this loading screen leads to rm_intro.
void leave_for_story(const Object& button) {
  button.world().audio().stop(Sound::snd_intro);
  button.spawn_in_view(Type::Loading_screen);
}

class CaptionedButton : public MenuButton {
 public:
  explicit CaptionedButton(std::span<const Caption> captions) : captions_(captions) {}

 private:
  void draw(Canvas& canvas) override {
    draw_self(canvas);
    for (const auto& [picture, offset] : captions_) {
      canvas.sprite(picture, kLabelFrame, x + offset.x, y + offset.y);
    }
  }

  // A view and not a copy, so the array behind it must outlive the button; the constants above do.
  std::span<const Caption> captions_;
};

/// Its frame is its stored value.
class Switch : public CaptionedButton {
 public:
  // The key must not be null and must outlive the switch, which keeps a reference to it.
  Switch(const IniKey* key, std::span<const Caption> captions) : CaptionedButton(captions), key_(*key) {}

 protected:
  void press() override {
    // Turns 0 into 1 and 1 into 0. This relies on create() having set one of the two, and on the
    // frame speed of 0 from MenuButton, without which the picture would drift off the stored
    // value.
    frame = 1 - frame;
    ini().write(key_, frame);
  }

 private:
  void create() override { frame = ini().is_set(key_) ? 1 : 0; }

  const IniKey& key_;
};

class MusicSwitch : public Switch {
 public:
  MusicSwitch() : Switch(&saved::kMusicSwitch, kMusicCaptions) {}

 private:
  void press() override {
    // Must come first, as it flips frame: switching from 1 to 0 has to leave 0 in globals().music.
    Switch::press();
    globals().music = static_cast<int>(frame);
    game().BGFX(Sound::snd_intro);
  }
};

class ResetButton : public CaptionedButton {
 public:
  ResetButton() : CaptionedButton(kResetCaptions) {}

 private:
  void press() override {
    spawn_in_view(Type::Button_YES_RESET, kYes);
    spawn_in_view(Type::Button_NO_RESET, kNo);
    // The list includes this button's own type, so the reset can't be tapped again while the
    // question is open.
    world().deactivate(kHiddenByConfirmation);
    world().deactivate(kReplayButtons);
  }
};

class ResetAnswer : public MenuButton {
 protected:
  // Does the part that both answers share, and switches off the answers themselves, including the
  // one that is running this. kReplayButtons is left to the caller.
  void close_confirmation() {
    world().activate(kHiddenByConfirmation);
    world().deactivate(kAnswers);
  }
};

class EraseButton : public ResetAnswer {
  void press() override {
    ini().erase(saved::kSaveFile);
    // The replay buttons stay hidden after this, since the room is about to be left; KeepButton,
    // which stays, has to bring them back.
    close_confirmation();
    leave_for_story(*this);
  }
};

class KeepButton : public ResetAnswer {
  void press() override {
    close_confirmation();
    world().activate(Type::Button_Story);
    show_credits_if_earned(game());
  }

  void draw(Canvas& canvas) override {
    draw_self(canvas);
    draw_in_view(canvas, Sprite::spr_GUI_RESET_INI_FILE, kConfirmationPanel);
  }
};

class StoryButton : public MenuButton {
  void press() override { leave_for_story(*this); }

  void draw(Canvas& canvas) override {
    draw_self(canvas);
    const Point corner = world().view().corner();
    // Drawn by this button, the version disappears along with it while the confirmation is open.
    canvas.text(kVersion, corner.x + kVersionAt.x, corner.y + kVersionAt.y, kVersionText);
  }
};

class CreditsButton : public MenuButton {
  // Without the saved flag the button deactivates its own type as the room starts.
  void room_start() override { show_credits_if_earned(game()); }
  // From rm_options this loading screen leads to rm_Ending.
  void press() override { spawn_in_view(Type::Loading_screen_Levels); }
};

}  // namespace

void register_options(Registry& registry) {
  registry.add<MusicSwitch>(Type::BGFX_ON_OFF, Sprite::spr_BGFX_ON_OFF);
  registry.add<Switch>(Type::FXDB_ON_OFF, Sprite::spr_FXDB_ON_OFF, &saved::kEffectsSwitch,
                       std::span(kEffectsCaptions));
  registry.add<Switch>(Type::Control_RIGHT_and_LEFT, Sprite::spr_Control_RIGHT_and_LEFT,
                       &saved::kControlLayout, std::span(kLayoutCaptions));
  registry.add<ResetButton>(Type::Reset, Sprite::spr_Reset);
  registry.add<EraseButton>(Type::Button_YES_RESET, Sprite::spr_Button_YES_RESET)
      .at_depth(kConfirmationDepth);
  registry.add<KeepButton>(Type::Button_NO_RESET, Sprite::spr_Button_NO_RESET).at_depth(kConfirmationDepth);
  registry.add<StoryButton>(Type::Button_Story, Sprite::spr_Button_Story);
  registry.add<CreditsButton>(Type::Button_Credits, Sprite::spr_Button_Credits);
}

}  // namespace velthorn
