/*
 * Builds the engine's id enums from the .def lists by defining a macro, including the list and
 * undefining the macro again. Type, Room, Sprite and Font are numbered by position in their lists,
 * so moving an entry changes ids. The name_of helpers use an id as an index into the catalogue's
 * names.
 */
#pragma once

#include "engine/catalogue.h"

// The enumerators of the engine's ids.
namespace engine {

enum class Type : std::uint16_t {
#define TYPE(name) name,
// The parent is dropped here; a child takes the next number just as a TYPE entry does.
#define CHILD(name, parent) name,
#include "common/catalogue/types.def"
#undef TYPE
#undef CHILD
};

enum class Room : std::uint16_t {
#define ROOM(name) name,
#include "common/catalogue/rooms.def"
#undef ROOM
};

enum class Sprite : std::uint16_t {
#define SPRITE(name) name,
#include "common/catalogue/sprites.def"
#undef SPRITE
};

enum class Font : std::uint16_t {
#define FONT(name) name,
#include "common/catalogue/fonts.def"
#undef FONT
};

enum class Sound : std::uint16_t {
// Numbers come from the list itself, so reordering the entries leaves these ids alone.
#define SOUND(name, number) name = (number),
#include "common/catalogue/sounds.def"
#undef SOUND
};

enum class Key : std::uint8_t {
  Back = 8,
  Pause = 76,

  Left = 65,
  Right = 68,
  Jump = 32,
  Down = 83,  ///< Also talks.
  Attack = 70,
  Fireball = 69,
  Ability = 66,
  RingShield = 86,
  RingDash = 67,
  RingForce = 78,
  RingIce = 77,

  InventoryOpen = 73,
  InventoryClose = 88,
  InventoryShield = 96,
  InventoryDash = 97,
  InventoryForce = 98,
  InventoryIce = 99,
  HeartPotion = 33,
  ManaPotion = 34,

  PauseResume = 82,
  PauseRestart = 85,
  PauseMap = 84,
  PauseQuit = 81,

  ResultsHome = 71,
  ResultsRestart = 74,
  ResultsNext = 89,

  ContinueByVideo = 80,
  ContinueForGold = 90,
  DefeatRestart = 79,
};

}  // namespace engine

namespace velthorn {

using namespace engine;  // NOLINT(google-build-using-namespace)

const Catalogue& catalogue();

inline std::string_view name_of(Type type) { return catalogue().types[index_of(type)]; }
inline std::string_view name_of(Room room) { return catalogue().rooms[index_of(room)]; }
inline std::string_view name_of(Sound sound) { return catalogue().sounds[index_of(sound)]; }

/// The id `count` places further in a numbered run, such as Jail to Jail_30.
template <class Id>
constexpr Id nth_after(Id first, int count) {
  // Nothing checks that the result is a listed id; a count of 0 gives `first` itself.
  return static_cast<Id>(static_cast<int>(first) + count);
}

/// True for `first`, `last` and every id between them.
template <class Id>
constexpr bool in_run(Id id, Id first, Id last) {
  // Compares numbers, so the run must stay unbroken in its .def list.
  return id >= first && id <= last;
}

}  // namespace velthorn
