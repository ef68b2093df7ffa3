#pragma once

#include <span>

#include "common/object.h"
#include "world/debris.h"

namespace velthorn {

namespace depth {
/// Whatever slides into the ground or out of it.
inline constexpr int kBehindTerrain = kTerrain + 10;
inline constexpr int kFurniture = 50;
inline constexpr int kPlatform = 20;
inline constexpr int kProp = 10;
inline constexpr int kLiquid = kHero - 5;
}  // namespace depth

/// A row of a table by room: the value holds from `first` to `last` in the room order.
template <class T>
struct InRooms {
  Room first;
  Room last;
  T value;
};

/// The value of the first row that covers the room.
template <class T>
T by_room(std::span<const InRooms<T>> table, Room room, T otherwise) {
  for (const InRooms<T>& row : table) {
    if (in_run(room, row.first, row.last)) return row.value;
  }
  return otherwise;
}

/// Which frame of a picture suits the land; rooms without a row show frame 0.
using LandFrames = std::span<const InRooms<int>>;

/// Something whose picture does not animate by itself.
class Fixture : public Object {
 public:
  explicit Fixture(LandFrames looks = {}) : looks_(looks) { frame_speed = 0; }
  void create() override { frame = by_room(looks_, room(), 0); }

 private:
  LandFrames looks_;
};

/// Something that only plays its picture.
class Animated : public Object {
 public:
  explicit Animated(double speed) { frame_speed = speed; }
};

/// Something that the hero wears down, and that flashes under his sword.
class Sturdy : public Object, public Health {
 public:
  explicit Sturdy(double health) { set_full_health(health); }
  void alarm(int /*number*/) override { tint = kWhite; }

 protected:
  void flash() {
    constexpr int kFlashSteps = 5;
    tint = kHitTint;
    set_alarm(0, kFlashSteps);
  }
};

/// How far above a barrel or a chest its prize appears.
inline constexpr double kPrizeHeight = 12;

}  // namespace velthorn
