/*
 * Turns the difference between two successive frames' keys into input events. change() holds the
 * rules once, and the hands it is given either pass the events to the live Input or write them as
 * text commands, so a written script follows the same rules as the play.
 */
#include "bot/script.h"

#include <ostream>

namespace velthorn::bot {
namespace {

constexpr int kFinger = 0;

struct Feeder {
  Input& input;

  void hold(Key key) { input.key_down(key); }
  void release(Key key) { input.key_up(key); }
  // Down and up before the next frame runs, so a jump asked for in two successive frames is two
  // presses.
  void press(Key key) {
    hold(key);
    release(key);
  }
  void touch(Pixel at) { input.touch(kFinger, {static_cast<double>(at.x), static_cast<double>(at.y)}); }
  void lift() { input.lift(kFinger); }
};

struct Writer {
  std::ostream& out;
  // Frames played since the last command. They are written as one step just before the next
  // command: right held for three frames and then let go gives a hold, "step 3" and a release.
  int steps_owed = 0;

  std::ostream& line() {
    if (steps_owed > 0) out << "step " << steps_owed << '\n';
    steps_owed = 0;
    return out;
  }
  void hold(Key key) { line() << "hold " << index_of(key) << '\n'; }
  void release(Key key) { line() << "release " << index_of(key) << '\n'; }
  void press(Key key) { line() << "press " << index_of(key) << '\n'; }
  void touch(Pixel at) { line() << "touch " << kFinger << ' ' << at.x << ' ' << at.y << '\n'; }
  void lift() { line() << "lift " << kFinger << '\n'; }
};

template <class Hands>
void change(Hands& hands, const Keys& before, const Keys& now) {
  const auto key_for = [](int move) { return move < 0 ? Key::Left : Key::Right; };
  // The release comes before the hold, so in a turn from left to right the two keys are not down
  // together.
  if (before.move != now.move && before.move != 0) hands.release(key_for(before.move));
  if (before.move != now.move && now.move != 0) hands.hold(key_for(now.move));
  if (now.jump) hands.press(Key::Jump);
  if (now.attack) hands.press(Key::Attack);
  if (now.press) hands.press(*now.press);
  // A finger that rests in place sends nothing more; one that has moved sends a new touch without
  // a lift.
  if (now.touch && now.touch != before.touch) hands.touch(*now.touch);
  if (before.touch && !now.touch) hands.lift();
}

}  // namespace

void feed(Input& input, const Keys& before, const Keys& now) {
  Feeder feeder{input};
  change(feeder, before, now);
}

void write_script(std::ostream& out, std::span<const Keys> frames) {
  Writer writer{out};
  Keys before;
  for (const Keys& now : frames) {
    change(writer, before, now);
    // Counted after the frame's events, since those must reach the game before it steps.
    ++writer.steps_owed;
    before = now;
  }
  // Writes the steps still owed after the last event, or the script would end too early.
  writer.line();
}

}  // namespace velthorn::bot
