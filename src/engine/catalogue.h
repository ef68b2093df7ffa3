#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "engine/ids.h"

namespace engine {

/// The names that a game gives its ids, each list in the order of its enum. Data files use these names.
struct Catalogue {
  std::span<const std::string_view> types;
  std::span<const Type> parents;            ///< One for each type; kNoType for a root.
  std::span<const std::string_view> rooms;  ///< Also the room order.
  std::span<const std::string_view> sprites;
  std::span<const std::string_view> fonts;
  std::span<const std::string_view> sounds;  ///< An unused number has an empty name.
  Type ground;                               ///< The type that terrain counts as.

  bool is_kind_of(Type type, Type ancestor) const {
    while (type != kNoType && type != ancestor) type = parents[index_of(type)];
    return type != kNoType;
  }
};

template <class Id>
std::optional<Id> find_name(std::span<const std::string_view> names, std::string_view name) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<Id>(i);
  }
  return std::nullopt;
}

}  // namespace engine
