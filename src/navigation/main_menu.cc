/*
 * Builds the main menu out of small objects: pictures that do nothing, buttons that act when
 * tapped, and a confirmation for leaving the game. A tap reaches press() through MenuButton, and
 * from there control passes to a loading screen, the bridge room, another room or a device
 * service. The back key goes to Title instead, which hides the menu and spawns the two answers;
 * one ends the game, the other enters rm_menu again. register_main_menu binds the classes to
 * types, sprites and constructor arguments, and also registers the two back buttons, which leave
 * by Loading_screen_previous.
 */
#include "navigation/menu_button.h"
#include "navigation/navigation.h"
#include "navigation/routes.h"

namespace velthorn {
namespace {

constexpr double kStartBelowCentre = 35;
constexpr double kStartFrameSpeed = 0.1;
constexpr double kShopFrameSpeed = 0.3;
constexpr double kHeroFrameSpeed = 0.15;
constexpr int kNoticeFrames = 30;
// Starts with an ampersand because it extends a link that already carries a query.
constexpr std::string_view kSharedSuffix = "&hl=en";

// Both answers start at the same height in the view and are moved up by ExitAnswer: 22 frames at 5
// a frame bring them from 280 to about 170.
constexpr Point kYesStart{304, 280};
constexpr Point kNoStart{180, 280};
constexpr double kRiseSpeed = 5;
constexpr int kRiseFrames = 22;
constexpr int kDimmerDepth = -100;
// Includes Title, whose key handler would otherwise ask again while the back key stays down.
constexpr Type kHiddenByConfirmation[] = {
    Type::Title,          Type::Tap_to_start,  Type::Setting,       Type::Shop,
    Type::Share,          Type::b_achievement, Type::b_Leaderboard, Type::Exit_menu,
    Type::Button_Options, Type::Button_Rate,   Type::Button_More,   Type::Button_privacy_policy};

/// Only there to be seen.
class Decoration : public Object {
 public:
  explicit Decoration(double speed = 0) { frame_speed = speed; }
};

/// The logo. It also answers the back key, by asking whether to quit.
class Title : public Object {
  void key_held(Key key) override {
    if (key != Key::Back) return;
    // This has to come before the spawns, because Exit_menu is in the list and the new one would
    // be switched off with the rest.
    world().deactivate(kHiddenByConfirmation);
    spawn_in_view(Type::Button_YES, kYesStart);
    spawn_in_view(Type::Button_NO, kNoStart);
    spawn_in_view(Type::Exit_menu);
  }

  void draw(Canvas& canvas) override {
    const Point corner = world().view().corner();
    canvas.sprite(Sprite::spr_title, kLabelFrame, corner.x, corner.y);
  }
};

class StartButton : public MenuButton {
  void create() override {
    frame_speed = kStartFrameSpeed;
    // Replaces the position the button was created at: it ends up in the middle of the room's
    // width and 35 below the middle of its height.
    move_to({world().room_size().width / 2, world().room_size().height / 2 + kStartBelowCentre});
  }

  // From rm_menu this loading screen leads to rm_area, by the table in routes.cc.
  void press() override { spawn_in_view(Type::Loading_screen); }
};

class ShopButton : public MenuButton {
  void create() override {
    frame = 1;
    frame_speed = kShopFrameSpeed;
  }

  // The number is saved, rm_Bridge opens, and the router there recognises the number and goes on
  // to rm_Shop.
  void press() override { cross_bridge(game(), kGoldShopStage); }
};

class AwardsButton : public MenuButton {
  void press() override { world().go_to(Room::rm_Google_Services); }
};

class ShareButton : public MenuButton {
  void press() override {
    const std::string& link = game().settings.store_link;
    // An empty link is passed on as it is, so that the suffix is not shared on its own.
    game().services.device.share(link.empty() ? link : link + std::string(kSharedSuffix));
  }
};

class LinkButton : public MenuButton {
 public:
  // Takes a pointer to a member of Settings, so one class serves several links and reads the text
  // at the time of the press.
  explicit LinkButton(std::string Settings::*link) : link_(link) {}

 private:
  void press() override { game().services.device.open_link(game().settings.*link_); }

  std::string Settings::*link_;
};

// Goes away by itself after 30 frames, or sooner on the back key.
class ComingSoon : public Decoration {
  void create() override { set_alarm(0, kNoticeFrames); }
  void alarm(int /*number*/) override { destroy(); }

  void key_held(Key key) override {
    if (key == Key::Back) destroy();
  }
};

/// An answer to the exit confirmation, which rises into place.
class ExitAnswer : public MenuButton {
  void create() override {
    vy = -kRiseSpeed;
    set_alarm(0, kRiseFrames);
  }

  void alarm(int /*number*/) override { vy = 0; }
};

class QuitButton : public ExitAnswer {
  void press() override { world().end_game(); }
};

class StayButton : public ExitAnswer {
  // Entering the room again restarts it, so what the confirmation hid need not be activated here.
  void press() override { world().go_to(Room::rm_menu); }

  // One of the two answers draws the panel, so it appears once. It is placed by the view's corner
  // and stands still while the button rises.
  void draw(Canvas& canvas) override {
    draw_self(canvas);
    draw_in_view(canvas, Sprite::spr_Gui_Exit_Menu, kConfirmationPanel);
  }
};

/// The back button that also answers the back key.
class CancelButton : public LeavingButton {
 public:
  CancelButton() : LeavingButton(Type::Loading_screen_previous) {}

 private:
  // Calls press() directly, so the key leaves the room without the click that tap() plays first.
  void key_pressed(Key key) override {
    if (key == Key::Back) press();
  }
};

}  // namespace

// Arguments after the sprite go to the constructor: a frame speed for Decoration, a loading screen
// for LeavingButton, a member of Settings for LinkButton.
void register_main_menu(Registry& registry) {
  registry.add<Decoration>(Type::Menu_Picture).at_depth(depth::kBackdrop);
  registry.add<Decoration>(Type::Player_manu, Sprite::spr_Player_manu, kHeroFrameSpeed);
  registry.add<Decoration>(Type::Setting, Sprite::spr_Setting);
  registry.add<Decoration>(Type::b_Leaderboard, Sprite::spr_b_Leaderboard);
  registry.add<ComingSoon>(Type::Coming_Soon, Sprite::spr_Coming_Soon).at_depth(depth::kOverlay);

  registry.add<Title>(Type::Title);
  registry.add<StartButton>(Type::Tap_to_start, Sprite::spr_Tap_to_start);
  registry.add<LeavingButton>(Type::Button_Options, Sprite::spr_Button_Options, Type::Loading_screen_next);
  registry.add<ShopButton>(Type::Shop, Sprite::spr_Shop);
  registry.add<AwardsButton>(Type::b_achievement, Sprite::spr_b_achievement);
  registry.add<ShareButton>(Type::Share, Sprite::spr_Share);
  registry.add<LinkButton>(Type::Button_Rate, Sprite::spr_Button_Rate, &Settings::store_link);
  registry.add<LinkButton>(Type::Button_More, Sprite::spr_Button_More, &Settings::maker_link);
  registry.add<LinkButton>(Type::Button_privacy_policy, Sprite::spr_Button_privacy_policy,
                           &Settings::privacy_link);

  registry.add<Decoration>(Type::Exit_menu, Sprite::spr_Exit_menu).at_depth(kDimmerDepth);
  registry.add<QuitButton>(Type::Button_YES, Sprite::spr_Button_YES).at_depth(kConfirmationDepth);
  registry.add<StayButton>(Type::Button_NO, Sprite::spr_Button_NO).at_depth(kConfirmationDepth);

  registry.add<CancelButton>(Type::b_Cancel, Sprite::spr_b_Cancel);
  registry.add<LeavingButton>(Type::b_exit1, Sprite::spr_b_exit1, Type::Loading_screen_previous);
}

}  // namespace velthorn
