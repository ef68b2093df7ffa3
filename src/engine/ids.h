#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The engine only counts and compares these; the game supplies the enumerators (see Catalogue).
enum class Type : std::uint16_t;
enum class Room : std::uint16_t;
enum class Sprite : std::uint16_t;
enum class Font : std::uint16_t;
enum class Sound : std::uint16_t;
enum class Key : std::uint8_t;

inline constexpr auto kNoType = static_cast<Type>(0xFFFF);
inline constexpr auto kNoSprite = static_cast<Sprite>(0xFFFF);

template <class Id>
constexpr std::size_t index_of(Id id) {
  return static_cast<std::size_t>(id);
}

}  // namespace engine
