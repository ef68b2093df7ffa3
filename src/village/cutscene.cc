/*
 * Plays timed beats for the actors of the ending: play() starts a part with its clock at 0, and
 * alarm 0 leads from one beat to the next. A cue swaps in an actor's second part and drops what
 * was left of the first.
 */
#include "village/cutscene.h"

namespace velthorn {
namespace {

constexpr double kFadeRate = 0.1;

}  // namespace

void CutsceneActor::perform(Sprite picture, double animation, double speed) {
  if (picture != sprite) frame = 0;
  show(picture, animation);
  vx = speed;
  if (speed != 0) face(speed);
}

void CutsceneActor::fade_in() {
  alpha = 0;
  fade_ = kFadeRate;
}

void CutsceneActor::fade_out() { fade_ = -kFadeRate; }

void CutsceneActor::cue(World& world, Type actor) {
  for (Instance* instance : world.all(actor)) {
    if (auto* cued = instance->as<CutsceneActor>()) cued->play(cued->on_cue_);
  }
}

void CutsceneActor::step() {
  alpha = std::clamp(alpha + fade_, 0.0, 1.0);
  scale_x += growth.x;
  scale_y += growth.y;
}

void CutsceneActor::play(Part part) {
  part_ = part;
  clock_ = 0;
  play_due_beats();
}

void CutsceneActor::play_due_beats() {
  for (; !part_.empty() && part_.front().at <= clock_; part_ = part_.subspan(1)) part_.front().act(*this);
  if (part_.empty()) return set_alarm(0, 0);
  set_alarm(0, part_.front().at - clock_);
  // The clock is moved ahead to when the alarm is due. For beats at 0, 10 and 25 the alarm is set
  // to 10, then to 15.
  clock_ = part_.front().at;
}

}  // namespace velthorn
