#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "app/application.h"
#include "app/arena.h"
#include "common/actor.h"
#include "platform/headless/headless.h"

namespace engine {
// So that a failed expectation prints names.
void PrintTo(Type type, std::ostream* out);
void PrintTo(Room room, std::ostream* out);
void PrintTo(Sound sound, std::ostream* out);
}  // namespace engine

namespace velthorn {

/// The game's real assets, loaded once.
const Content& real_content();
std::vector<Room> every_room();
RoomPlan plan_of(Room room);

/// The real game on a host without a screen, with saves kept in memory.
class Play {
 public:
  static constexpr int kPatience = 600;  ///< Frames.

  explicit Play(std::uint64_t seed = 1);
  /// Ends the game and starts it again on the same saves.
  void relaunch();

  Application& application() { return *application_; }
  Game& game() { return application_->game(); }
  Globals& globals() { return game().globals; }
  IniStore& ini() { return game().ini; }

  /// Fluent set-up of the saves, before entering a room.
  Play& save(const IniKey& key, double value = 1);
  /// The whole blacksmith's ladder, the legendary sword (`velthorn` 1 or 2) and all four rings.
  Play& equip_fully(int velthorn = saved::kVelthornOwned);
  Play& wear(Ring ring) { return save(saved::kRing, static_cast<int>(ring)); }

  /// A flat floor at kArenaFloor with the hero standing at kArenaStart. No frame has run yet.
  Play& arena(Room room = Room::rm_lvl1);
  /// The same, after `edit` has changed the plan: its terrain, say.
  template <class Edit>
  Play& arena(Room room, Edit edit) {
    RoomPlan plan = arena_plan(game(), *stage_in(room));
    edit(plan);
    return enter(room, std::move(plan));
  }
  /// The same, with things that are there from the start, and so get their Room Start.
  Play& arena_with(Room room, const std::vector<Placement>& things);
  Play& enter(Room room);

  void step(int frames = 1);
  /// Steps until `done` holds, and returns how many frames that took; -1 if it never did.
  template <class Done>
  int step_until(Done done, int limit = kPatience) {
    for (int frames = 0; frames <= limit; ++frames, step()) {
      if (done()) return frames;
    }
    return -1;
  }
  int step_until_exists(Type type, int limit = kPatience) {
    return step_until([&] { return count(type) > 0; }, limit);
  }
  int step_until_in(Room room, int limit = kPatience) {
    return step_until([&] { return game().room() == room; }, limit);
  }

  void hold(Key key) { game().input().key_down(key); }
  void release(Key key) { game().input().key_up(key); }
  /// These run the frame that takes the input.
  void press(Key key);
  void tap(Point on_screen);
  void tap(const Instance& button);
  void tap(Type button) { tap(the(button)); }

  Point on_screen(Point in_room) { return game().view().on_screen(in_room); }

  /// He may be deactivated.
  HeroBody& hero();
  template <class T = Instance>
  T& spawn(Type type, double x, double y) {
    return dynamic_cast<T&>(game().create(type, x, y));
  }
  /// With its mask resting on the arena's floor.
  template <class T = Instance>
  T& spawn_on_floor(Type type, double x) {
    Instance& instance = spawn(type, x, kArenaFloor);
    instance.y -= instance.box().bottom + 1 - kArenaFloor;
    return dynamic_cast<T&>(instance);
  }
  /// The first active one, which must exist. Like any instance, it must not be used once a frame has removed
  /// it.
  template <class T = Instance>
  T& the(Type type) {
    return dynamic_cast<T&>(*game().all(type).at(0));
  }
  int count(Type type) { return game().count(type); }
  /// How many playbacks of the sound are under way.
  int playing(Sound sound);

  platform::HeadlessHost host;

 private:
  Play& enter(Room room, RoomPlan plan);

  std::uint64_t seed_;
  std::unique_ptr<Application> application_;
};

inline double hp_of(Instance& instance) { return dynamic_cast<Health&>(instance).hp; }

}  // namespace velthorn
