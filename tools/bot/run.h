#pragma once

#include <memory>
#include <vector>

#include "app/application.h"
#include "bot/script.h"
#include "common/actor.h"
#include "platform/headless/headless.h"

namespace velthorn::bot {

/// A game and the keys that have led to its present state. Going back to a moment takes back the keys as
/// well, so replaying them from the start always ends in the same state.
class Run {
 public:
  /// What the bot keeps count of, since the game does not tell.
  struct Tally {
    bool air_jump = true;
    int hits = 0;
  };

  struct Moment {
    World::Bookmark world;
    Globals globals;
    IniStore ini;
    Tally tally;
    Keys last_keys;
    int frame;
    int stretch;
  };

  Run(const Content& content, std::uint64_t seed, const platform::MemoryStore& saves = {});

  Game& game() { return application_.game(); }
  /// Null while he is defeated, gone or behind an overlay.
  HeroBody* hero();
  int frame() const { return frame_; }
  const Tally& tally() const { return tally_; }

  void play(const Keys& keys = {});
  void wait(int frames);

  /// Good until the room is left.
  std::shared_ptr<const Moment> now();
  void return_to(const Moment& moment);

  std::vector<Keys> keys() const;

 private:
  /// A stretch of keys in the log, and the one that it follows on.
  struct Stretch {
    int before;
    std::vector<Keys> keys;
  };

  platform::HeadlessHost host_;
  Application application_;
  Tally tally_;
  Keys last_keys_;
  int frame_ = 0;
  std::vector<Stretch> log_;
  int stretch_ = -1;
  std::vector<Keys> recent_;
};

}  // namespace velthorn::bot
