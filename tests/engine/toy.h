/*
 * Sets up a small game in memory for the engine's tests. Files serves the data from a map of
 * texts, Assets reads it through the catalogue, and each type is registered as a Probe. A Probe
 * writes each event to the log shared through ToyWorld and then runs the action a test has set for
 * it. Tests usually place instances with make, set watches and actions, and call run, which
 * returns the events of those frames.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "engine/canvas.h"
#include "engine/registry.h"
#include "engine/room_plan.h"
#include "engine/world.h"
#include "platform/headless/headless.h"

// A tiny game of its own, so that the engine is tested without knowing Velthorn.
namespace engine::toy {

inline constexpr Type kGround{0}, kPlatform{1}, kHero{2}, kShot{3}, kCritter{4}, kZombie{5}, kBurst{6};
inline constexpr Sprite kBlock{0};
inline constexpr Sound kBeep{0}, kTune{1};
inline constexpr Room kFirstRoom{0}, kSecondRoom{1};

// Indexed by type number, as kParents is, so both must follow the order of the constants above.
inline constexpr std::string_view kTypes[] = {"Ground",  "Platform", "Hero", "Shot",
                                              "Critter", "Zombie",   "Burst"};
// A Platform is also a Ground and a Zombie also a Critter, so a watch for the parent meets the
// child too.
inline constexpr Type kParents[] = {kNoType, kGround, kNoType, kNoType, kNoType, kCritter, kNoType};
inline constexpr std::string_view kRooms[] = {"first", "second"};
inline constexpr std::string_view kSprites[] = {"block"};
inline constexpr std::string_view kSounds[] = {"beep", "tune"};
inline constexpr Catalogue kCatalogue{kTypes, kParents, kRooms, kSprites, {}, kSounds, kGround};

class Files : public AssetFiles {
 public:
  std::optional<std::string> read(const std::string& path) const override {
    // A missing file gives nullopt, not an empty text; the readers report the two differently.
    return texts.contains(path) ? std::optional(texts.at(path)) : std::nullopt;
  }
  std::vector<std::string> list(const std::string& folder) const override {
    std::vector<std::string> paths;
    for (const auto& [path, text] : texts) {
      // The slash keeps a folder from matching another whose name merely begins the same.
      // Subfolders are included, and the map hands the paths out sorted.
      if (path.starts_with(folder + "/")) paths.push_back(path);
    }
    return paths;
  }

  // The mask is measured from the origin: an instance at (100, 100) has the box from (96, 90) to
  // (109, 109).
  std::map<std::string, std::string> texts{
      {"sprites/all.toml",
       "[block]\nframes = 3\nsize = [20, 20]\norigin = [10, 10]\nmask = [-4, -10, 9, 9]\n"},
      {"sheets/all.toml",
       "pages = [['all.png', 64, 64]]\n[sprites.block]\nscale = 1\nframes = [[0, 0, 0, 20, 20, -10, -10],"
       "[0, 20, 0, 20, 20, -10, -10], [0, 40, 0, 20, 20, -10, -10]]\n"},
      {"sounds/sounds.toml", "beep = { seconds = 0.1 }\ntune = { seconds = 60, music = true }\n"},
      {"rooms/first.toml", "size = [2000, 1000]\nview = [400, 240]\nfollow = 'Hero'\n"},
      {"rooms/second.toml", "things = [{ type = 'Hero' }, { type = 'Shot' }]\n"}};
};

/// Notes its events in a shared log, and does what a test tells it to.
class Probe : public Instance {
 public:
  // Keeps a reference, so the log must outlive the probe.
  explicit Probe(std::vector<std::string>* log) : log_(*log) {}

  void create() override { note("create"); }
  void room_start() override { note("room_start"); }
  void alarm(int number) override { note("alarm" + std::to_string(number)); }
  void key_pressed(Key /*key*/) override { note("key"); }
  void tap() override { note("tap"); }
  void step() override { note("step"); }
  void touch(Instance& other, Type as) override {
    // Set before the note, so that the action can look at the partner. The event is named after
    // `as`: a zombie met through a watch for critters is logged as "touch Critter".
    partner = &other;
    note("touch " + std::string(kTypes[index_of(as)]));
  }
  void animation_end() override { note("animation_end"); }
  void outside_room() override { note("outside"); }
  void draw(Canvas& /*canvas*/) override { note("draw"); }
  void draw_gui(Canvas& /*canvas*/) override { note("gui"); }
  void destroyed() override { note("destroyed"); }

  // Keyed by the event without the type, such as "step" or "touch Ground".
  std::map<std::string, std::function<void()>> on;
  Instance* partner = nullptr;

 private:
  void note(const std::string& event) {
    // Logged before the action runs, so events that the action sets off come after it.
    log_.push_back(std::string(kTypes[index_of(type())]) + " " + event);
    // The check is needed because on[event] would insert an empty function for an unknown event,
    // and calling that throws.
    if (on.contains(event)) on[event]();
  }

  std::vector<std::string>& log_;
};

class ToyWorld : public testing::Test {
 protected:
  ToyWorld() {
    for (std::size_t i = 0; i < std::size(kTypes); ++i) {
      const auto type = static_cast<Type>(i);
      // The casts to Probe& in make and in the tests rely on each type being registered as a
      // Probe.
      auto& entry = registry.add<Probe>(type, kBlock, &log)
                        .with_contact_rank(type == kHero ? 2 : (type == kShot ? 1 : 0));
      // A room file may give a speed to a Platform; for a Hero the same key is an error.
      if (type == kPlatform) entry.with_keys({"speed"});
    }
    world.enter(kFirstRoom);
  }

  // Two made without a position stand on the same spot and overlap.
  Probe& make(Type type, double x = 100, double y = 100) {
    auto& probe = static_cast<Probe&>(world.create(type, x, y));
    probe.frame_speed = 0;
    return probe;
  }

  /// Runs frames, and returns those of their events whose text holds `word`.
  std::vector<std::string> run(int frames = 1, std::string_view word = "") {
    // Events from before the call, such as those of make, are dropped here.
    log.clear();
    for (int i = 0; i < frames; ++i) {
      world.input().begin_frame();
      world.run_frame();
    }
    // An empty word is found in every event, so the default keeps them all.
    std::erase_if(log, [&](const std::string& event) { return event.find(word) == std::string::npos; });
    return log;
  }

  // Members are built in this order and destroyed in reverse. The world comes last because it uses
  // the others, and its probes write to the log.
  std::vector<std::string> log;
  Files files;
  Assets assets{kCatalogue, files};
  Registry registry{std::size(kTypes)};
  platform::SilentSpeaker speaker;
  World world{assets, registry, speaker, 1};
};

using Log = std::vector<std::string>;

}  // namespace engine::toy
