/*
 * Ends the game with a chain of three objects that start one another: a blackout, the text that
 * rolls over it, and a second blackout that leads to the menu. Blackout runs its callback once,
 * when it is fully black. The first callback places CreditsRoll below the camera, and the last
 * alarm of CreditsRoll spawns End_Out. The room must hold a camera_man2, since the text is placed
 * from it.
 */
#include "village/speech.h"
#include "village/village.h"

namespace velthorn {
namespace {

constexpr double kFadeRate = 0.015;

constexpr std::string_view kCreditsFile = "credits.txt";
constexpr double kStartBelowCamera = 420;
constexpr double kRollSpeed = 0.8;
constexpr double kRollSteps = seconds(36);
constexpr double kRestSteps = seconds(2);

constexpr std::string_view kClosingTitle = "THE END ";
/// So far below the middle of the credits that it comes to rest level with the camera.
constexpr double kTitleDrop = kRollSpeed * kRollSteps - kStartBelowCamera;

/// Blacks out the view, and stays.
class Blackout : public Object {
 public:
  explicit Blackout(void (*when_black)(Object& self)) : when_black_(when_black) { alpha = 0; }

 private:
  void step() override {
    if (alpha == 1) return;
    // The cap at exactly 1.0 is what lets the tests for alpha == 1 hold. At 0.015 a step, 66 steps
    // give 0.99 and the 67th is cut to 1.
    alpha = std::min(alpha + kFadeRate, 1.0);
    if (alpha == 1) when_black_(*this);
  }

  void draw(Canvas& canvas) override { canvas.fill(kBlack, alpha); }

  void (*when_black_)(Object& self);
};

void roll_credits(Object& backdrop) {
  if (const Instance* camera = backdrop.world().find(Type::camera_man2)) {
    backdrop.spawn(Type::credit_text, camera->x, camera->y + kStartBelowCamera);
  }
}

void return_to_menu(Object& fade) {
  fade.world().go_to(Room::rm_menu);
  fade.game().BGFX(Sound::snd_intro);
}

class CreditsRoll : public Object {
  enum Alarm { kStop, kLeave };

  void create() override {
    credits_ = read_text(world().assets(), kCreditsFile);
    vy = -kRollSpeed;
    set_alarm(kStop, kRollSteps);
    set_alarm(kLeave, kRollSteps + kRestSteps);
  }

  void alarm(int number) override {
    if (number == kStop) vy = 0;
    if (number == kLeave) spawn(Type::End_Out);
  }

  void draw(Canvas& canvas) override {
    TextStyle style{.font = Font::Font_credits, .align = Align::Centre, .valign = VAlign::Middle};
    canvas.text(credits_, x, y, style);
    style.font = Font::Font_the_end;
    // The title's trailing blank would push its letters off centre.
    const double blank = canvas.assets().font(style.font).glyph(' ').advance;
    // With a blank 12 wide, centring would leave the letters 6 too far left, so the text moves 6
    // right.
    canvas.text(kClosingTitle, x + blank / 2, y + kTitleDrop, style);
  }

  std::string credits_;
};

}  // namespace

void register_credits(Registry& registry) {
  registry.add<Blackout>(Type::credit_scene, kNoSprite, roll_credits).at_depth(depth::kOverlay);
  registry.add<CreditsRoll>(Type::credit_text).at_depth(depth::kOverlay - 1);
  // A lower depth lies in front, so this blackout covers the text as well.
  registry.add<Blackout>(Type::End_Out, kNoSprite, return_to_menu).at_depth(depth::kOverlay - 2);
}

}  // namespace velthorn
