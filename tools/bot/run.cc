/*
 * Plays the game frame by frame and keeps its keys as a tree of stretches. play() gathers keys in
 * recent_, now() seals them into the log behind the current stretch, and return_to() makes an
 * earlier stretch current again, from which new ones branch off. The log only grows, so the
 * stretch number in a moment stays valid.
 */
#include "bot/run.h"

#include <utility>

namespace velthorn::bot {
namespace {

constexpr Type kPicturesOnly[] = {Type::Terrain_Painter, Type::Back_Wall, Type::Scenery, Type::water};

}  // namespace

Run::Run(const Content& content, std::uint64_t seed, const platform::MemoryStore& saves)
    : host_{.store = saves}, application_(content, host_.host(), seed) {}

HeroBody* Run::hero() {
  Instance* player = game().find(Type::Player);
  return player && game().globals.PlayerHp > 0 ? static_cast<HeroBody*>(player) : nullptr;
}

void Run::play(const Keys& keys) {
  const HeroBody* before = hero();
  const bool vulnerable = before && !before->invincible;
  // Worked out before the frame runs, from where he stands when the keys arrive. Ground gives the
  // air jump back; a jump in the air spends it, and so does one from the ground with water_2 a
  // pixel above him.
  if (before && before->state == State::move_state) {
    const bool grounded = before->on_ground();
    if (grounded) tally_.air_jump = true;
    if (keys.jump && (!grounded || before->meets(Type::water_2, 0, -1))) tally_.air_jump = false;
  }

  feed(application_.input(), last_keys_, keys);
  application_.run_frame();
  recent_.push_back(last_keys_ = keys);
  ++frame_;
  // A hit shows as invincibility that begins within this frame. A frame that ends without a hero
  // adds none.
  if (const HeroBody* after = hero(); vulnerable && after && after->invincible) ++tally_.hits;
}

void Run::wait(int frames) {
  while (frames-- > 0) play();
}

std::shared_ptr<const Run::Moment> Run::now() {
  // With no keys since the last moment no stretch is added, and both moments share one number.
  if (!recent_.empty()) {
    log_.push_back({stretch_, std::exchange(recent_, {})});
    stretch_ = static_cast<int>(log_.size()) - 1;
  }
  return std::make_shared<const Moment>(Moment{game().bookmark(kPicturesOnly), game().globals, game().ini,
                                               tally_, last_keys_, frame_, stretch_});
}

void Run::return_to(const Moment& moment) {
  // Nothing has been played since that moment, so the world is already as it was.
  if (recent_.empty() && stretch_ == moment.stretch) return;
  game().return_to(moment.world);
  game().globals = moment.globals;
  game().ini = moment.ini;
  tally_ = moment.tally;
  last_keys_ = moment.last_keys;
  frame_ = moment.frame;
  stretch_ = moment.stretch;
  // Keys played since the last now() are dropped for good.
  recent_.clear();
}

// Collects from the newest key back and turns the whole around at the end: stretches A and B and
// recent keys C are gathered as C, B, A, each reversed, and come out as A, B, C.
std::vector<Keys> Run::keys() const {
  std::vector<Keys> keys(recent_.rbegin(), recent_.rend());
  for (int i = stretch_; i >= 0; i = log_[i].before) {
    keys.insert(keys.end(), log_[i].keys.rbegin(), log_[i].keys.rend());
  }
  std::ranges::reverse(keys);
  return keys;
}

}  // namespace velthorn::bot
