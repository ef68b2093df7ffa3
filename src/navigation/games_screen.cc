/*
 * Runs the screen for signing in to and out of Google Play Services and for opening leaderboards
 * and achievements. Each button holds a plain function that gets the game's services when a touch
 * is released. Whether the player is signed in is asked again on every step and only picks the
 * bright or dimmed frame.
 */
#include <string>

#include "common/object.h"
#include "navigation/navigation.h"

namespace velthorn {
namespace {

constexpr int kBright = 0;
constexpr int kDimmed = 1;

constexpr Box kPanel{8, 8, 570, 344};
constexpr double kPanelAlpha = 0.3;
// The sign-in button also draws the panel, so it has to lie behind the other three or the panel
// would cover them.
constexpr int kBehindButtons = 10;
constexpr Point kHeading{289, 26};
constexpr TextStyle kHeadingText{
    .font = Font::Fnt_Inventory, .color = kYellow, .align = Align::Centre, .shadow = Point{0, 3}};

// A status of 0 means the service is ready. Otherwise it is initialised and the status read again,
// and sign-in goes ahead only if that is now 0; a failure is shown with its code.
void sign_in(const Services& services) {
  services.device.show_message("Signing-in to Google Play Services");
  if (services.games.status_code() != 0) services.games.initialise();
  const int status = services.games.status_code();
  if (status == 0) return services.games.sign_in();
  services.device.show_message("Error initialising Google Play Services, status code = " +
                               std::to_string(status));
}

void sign_out(const Services& services) {
  services.device.show_message("Signing-out of Google Play Services");
  services.games.sign_out();
}

void show_leaderboards(const Services& services) { services.games.show_leaderboards(); }
void show_achievements(const Services& services) { services.games.show_achievements(); }

/// Acts when a touch is lifted over it, bright or not.
class ServiceButton : public Object {
 public:
  using Action = void (*)(const Services&);

  // The frame is an image choice made in step(), so it must not advance by itself.
  explicit ServiceButton(Action action) : action_(action) { frame_speed = 0; }

 protected:
  virtual bool bright() const { return game().services.games.signed_in(); }

 private:
  void step() override { frame = bright() ? kBright : kDimmed; }
  void tap_released() override { action_(game().services); }

  Action action_;
};

/// It also draws the screen's panel and heading.
class SignInButton : public ServiceButton {
 public:
  SignInButton() : ServiceButton(sign_in) {}

 private:
  // The reverse of the others: bright while signed out.
  bool bright() const override { return !ServiceButton::bright(); }

  void draw(Canvas& canvas) override {
    const Point corner = world().view().corner();
    const Box panel = kPanel.moved(pixel(corner.x), pixel(corner.y));
    canvas.rounded_rectangle(panel.left, panel.top, panel.right, panel.bottom, kBlack, kPanelAlpha);
    // Drawn after the panel, which would otherwise hide the button.
    draw_self(canvas);
    canvas.text("GOOGLE SERVICES", kHeading.x, kHeading.y, kHeadingText);
  }
};

}  // namespace

void register_games_screen(Registry& registry) {
  registry.add<SignInButton>(Type::Google_Sign_In, Sprite::spr_Sign_In).at_depth(kBehindButtons);
  registry.add<ServiceButton>(Type::Google_Sign_Out, Sprite::spr_Sign_Out, &sign_out);
  registry.add<ServiceButton>(Type::Show_Leaderboard, Sprite::spr_Show_Leaderboard, &show_leaderboards);
  registry.add<ServiceButton>(Type::Show_Achievement, Sprite::spr_Show_Achievement, &show_achievements);
}

}  // namespace velthorn
