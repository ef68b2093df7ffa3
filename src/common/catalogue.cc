/*
 * Builds the tables of names at compile time by including each .def list under a macro that picks
 * out what is needed, and serves them as one constant Catalogue. types.def is read twice, so an
 * index means the same type in kTypes and kParents.
 */
#include "common/catalogue.h"

#include <array>

namespace velthorn {
namespace {

constexpr std::string_view kTypes[] = {
#define TYPE(name) #name,
#define CHILD(name, parent) #name,
#include "common/catalogue/types.def"
#undef TYPE
#undef CHILD
};

constexpr Type kParents[] = {
#define TYPE(name) kNoType,
#define CHILD(name, parent) Type::parent,
#include "common/catalogue/types.def"
};

constexpr std::string_view kRooms[] = {
#define ROOM(name) #name,
#include "common/catalogue/rooms.def"
};

constexpr std::string_view kSprites[] = {
#define SPRITE(name) #name,
#include "common/catalogue/sprites.def"
};

constexpr std::string_view kFonts[] = {
#define FONT(name) #name,
#include "common/catalogue/fonts.def"
};

constexpr auto kSounds = [] {
  // Sounds bring their own numbers, and snd_fireball must have the highest. Numbers without a
  // sound keep an empty name.
  std::array<std::string_view, index_of(Sound::snd_fireball) + 1> names;
  names.fill("");
#define SOUND(name, number) names[number] = #name;
#include "common/catalogue/sounds.def"
  return names;
}();

constexpr Catalogue kCatalogue{kTypes, kParents, kRooms, kSprites, kFonts, kSounds, Type::Solid};

}  // namespace

const Catalogue& catalogue() { return kCatalogue; }

}  // namespace velthorn
