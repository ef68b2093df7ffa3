/*
 * Runs the real game for tests, frame by frame, on a host that keeps its saves. The constructor
 * goes through relaunch, the arena and room helpers end in the private enter, and the tapping and
 * pressing helpers end in step. Those three places turn an error that the game reports into an
 * exception, so a broken set-up stops a test there instead of skewing its later checks.
 */
#include "support/play.h"

#include <stdexcept>

#include "platform/disk/disk.h"

namespace engine {
void PrintTo(Type type, std::ostream* out) {
  *out << (type == kNoType ? "no type" : velthorn::name_of(type));
}
void PrintTo(Room room, std::ostream* out) { *out << velthorn::name_of(room); }
void PrintTo(Sound sound, std::ostream* out) { *out << velthorn::name_of(sound); }
}  // namespace engine

namespace velthorn {
namespace {

void require_no(const std::string& error) {
  if (!error.empty()) throw std::runtime_error(error);
}

}  // namespace

const Content& real_content() {
  // Both statics are built on the first call and in this order, because the content is made from
  // the files; destruction runs the other way round. The error is looked at on each call, so
  // broken assets fail every test that asks for them, not just the first.
  static const platform::DiskAssets files(platform::default_assets_dir());
  static const Content content(files);
  require_no(content.error());
  return content;
}

std::vector<Room> every_room() {
  std::vector<Room> rooms;
  for (std::size_t i = 0; i < catalogue().rooms.size(); ++i) rooms.push_back(static_cast<Room>(i));
  return rooms;
}

RoomPlan plan_of(Room room) { return read_room(room, real_content().assets, real_content().registry); }

Play::Play(std::uint64_t seed) : seed_(seed) { relaunch(); }

void Play::relaunch() {
  // The old application is destroyed before the new one is built, so two never share the host. The
  // host is a member of its own and is left alone, which is why the saves outlive a relaunch.
  application_.reset();
  application_ = std::make_unique<Application>(real_content(), host.host(), seed_);
  require_no(game().error());
}

Play& Play::save(const IniKey& key, double value) {
  ini().write(key, value);
  return *this;
}

Play& Play::equip_fully(int velthorn) {
  for (const IniKey& key :
       {saved::kSword, saved::kSword2, saved::kSword3, saved::kArmor2, saved::kArmor3, saved::kArmor4,
        saved::kSwordTaken, saved::kShieldRing, saved::kDashRing, saved::kForceRing, saved::kIceRing}) {
    save(key);
  }
  return save(saved::kArmor, saved::kArmorComplete).save(saved::kVelthorn, velthorn);
}

Play& Play::arena(Room room) { return enter(room, arena_plan(game(), *stage_in(room))); }

Play& Play::arena_with(Room room, const std::vector<Placement>& things) {
  // The things are added to the plan before the room is entered; spawn, by contrast, creates them
  // in a room that is already running.
  return arena(room, [&](RoomPlan& plan) {
    plan.placements.insert(plan.placements.end(), things.begin(), things.end());
  });
}

Play& Play::enter(Room room) { return enter(room, plan_of(room)); }

Play& Play::enter(Room room, RoomPlan plan) {
  visit(game(), room, std::move(plan));
  require_no(game().error());
  return *this;
}

void Play::step(int frames) {
  for (int i = 0; i < frames; ++i) application_->run_frame();
  // Checked once, after the last frame: with step(100), an error in frame 3 is thrown only when
  // all 100 have run. step(0) runs none but still checks.
  require_no(game().error());
}

void Play::press(Key key) {
  hold(key);
  release(key);
  step();
}

void Play::tap(Point on_screen) {
  constexpr int kFinger = 9;
  game().input().touch(kFinger, on_screen);
  game().input().lift(kFinger);
  step();
}

void Play::tap(const Instance& button) { tap(on_screen(button.box().centre())); }

HeroBody& Play::hero() {
  for (Instance* instance : game().all_active_or_not()) {
    if (instance->type() == Type::Player) return dynamic_cast<HeroBody&>(*instance);
  }
  throw std::runtime_error("there is no hero in the room");
}

int Play::playing(Sound sound) {
  const auto sounds = game().audio().playing();
  return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
}

}  // namespace velthorn
