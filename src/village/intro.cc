// The intro: seven pictures under a story that is typed out while the narrator reads it.

#include "common/leave_intro.h"
#include "engine/text.h"
#include "village/speech.h"
#include "village/village.h"

namespace velthorn {
namespace {

constexpr std::string_view kStoryFile = "story.txt";
constexpr double kStoryRate = 0.5;
constexpr Point kStoryAt{0, 15};
// These add up to 2010 steps, in which a rate of 0.5 can type 1005 characters. Each entry times
// one frame of spr_Story_image, so the two must be changed together.
constexpr int kPictureSteps[] = {240, 300, 300, 300, 300, 300, 270};
constexpr double kClosingClickGain = 0.3;
constexpr int kSlideshowDepth = depth::kBackdrop;

constexpr double kBoxAlpha = 0.5;
constexpr double kBoxLeft = 8;
constexpr Size kBoxSize{470, 255};
constexpr double kPadding = 18;
constexpr double kWrapWidth = 445;
constexpr double kRowsPerFontSize = 4.0 / 3;
constexpr double kFadeUntil = 0.1;
constexpr double kFadePerCharacter = 0.1;

constexpr double kScrollSide = 200;
constexpr double kScrollPadding = 8;

class TypewriterBox : public Object {
 public:
  std::string text;
  double spd = 0;

 private:
  void create() override {
    depth -= world().count(type());
    FXDB(Sound::snd_story);
  }

  void step() override {
    time_ += spd;
    alpha = next_alpha_;
    // At 0.5 characters a step the box goes through 0, 0.05 and 0.1, then jumps to 0.5 and stays
    // there.
    next_alpha_ = reached(alpha, kFadeUntil) ? kBoxAlpha : alpha + spd * kFadePerCharacter;
  }

  void draw(Canvas& canvas) override {
    // At kStoryAt the box reaches from x 8 to 470. The text starts at 18 and wraps within 445, so
    // it ends by 463, inside the edge.
    canvas.rounded_rectangle(kBoxLeft, y, x + kBoxSize.width, y + kBoxSize.height, kBlack, alpha);
    // Wrapping the whole text keeps a half-typed word from hopping to the next row.
    const FontInfo& font = canvas.assets().font(Font::fnt);
    double row_y = y + kPadding;
    for (const std::string_view row : lay_out(font, text, kWrapWidth).rows) {
      // The rows must be views into `text`, as their offsets come from subtracting pointers. With
      // time_ at 30, a row that starts at 20 has 10 characters to type, and one that starts at 45
      // ends the loop.
      const double left_to_type = time_ - static_cast<double>(row.data() - text.data());
      if (left_to_type <= 0) break;
      canvas.text(typed(row, left_to_type), x + kPadding, row_y, {.font = Font::fnt});
      row_y += font.size * kRowsPerFontSize;
    }
  }

  double time_ = 0;
  double next_alpha_ = 0;
};

void scr_text(World& world, std::string text, double rate, Point at) {
  // The cast relies on obj_text being registered as a TypewriterBox. The text and the rate are set
  // after creation, so create() must not depend on them.
  auto& box = static_cast<TypewriterBox&>(world.create(Type::obj_text, at.x, at.y));
  box.text = std::move(text);
  box.spd = rate;
}

class Slideshow : public Object {
  void create() override {
    frame_speed = 0;
    set_alarm(0, kPictureSteps[0]);
  }

  void room_start() override {
    scr_text(world(), read_text(world().assets(), kStoryFile), kStoryRate, kStoryAt);
  }

  void alarm(int number) override {
    const int next = floor_to_int(frame) + 1;
    // Frame 6 is the last: 6 + 1 equals the size of the table, so the intro ends instead of
    // reading past it.
    if (next == std::ssize(kPictureSteps)) return finish();
    frame = next;
    set_alarm(number, kPictureSteps[next]);
  }

  void finish() const {
    leave_intro(*this);
    // Not through FXDB: this click is heard even with the effects off.
    world().audio().play(Sound::snd_click, kSoundPriority, kClosingClickGain);
  }
};

/// The same story in a small box, which breaks its rows as it types and scrolls when it is full.
class ScrollingStory : public Object {
  void create() override {
    message_ = read_text(world().assets(), kStoryFile);
    FXDB(Sound::snd_story);
  }

  void step() override {
    const Size size = lay_out(world().assets().font(Font::font), shown()).size;
    // A row may be 184 wide. Beyond that, the last space becomes a break, which moves the whole
    // unfinished word down. The test for a space leaves alone a first word with none before it,
    // and a space that was already replaced.
    if (size.width > kScrollSide - 2 * kScrollPadding && message_[last_space_] == ' ') {
      message_[last_space_] = '\n';
    }
    if (count_ < message_.size()) {
      if (message_[count_] == ' ') last_space_ = count_;
      ++count_;
    }
    // Above a height of 192 the top row is dropped by starting after its break, and a # counts as
    // a break too.
    if (size.height > kScrollSide - kScrollPadding) top_row_ = message_.find_first_of("#\n", top_row_) + 1;
  }

  void draw(Canvas& canvas) override {
    canvas.rounded_rectangle(x, y, x + kScrollSide, y + kScrollSide, kBlack, kBoxAlpha);
    canvas.text(shown(), x + kScrollPadding, y + kScrollPadding, {.font = Font::font});
  }

  // top_row_ must not pass count_, as the subtraction is unsigned.
  std::string_view shown() const { return std::string_view(message_).substr(top_row_, count_ - top_row_); }

  std::string message_;
  // Positions in the message.
  std::size_t count_ = 0;
  std::size_t last_space_ = 0;
  std::size_t top_row_ = 0;
};

}  // namespace

void register_intro(Registry& registry) {
  registry.add<Slideshow>(Type::Story_image, Sprite::spr_Story_image).at_depth(kSlideshowDepth);
  registry.add<TypewriterBox>(Type::obj_text).at_depth(depth::kScenery);
  registry.add<ScrollingStory>(Type::Story).at_depth(depth::kScenery);
}

}  // namespace velthorn
