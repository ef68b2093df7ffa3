#pragma once

#include "common/object.h"

// The bursts that enemies, bosses and breakable things share.

namespace velthorn {

constexpr Burst small_burst(Type particle) { return {particle, {4, 7}, {-4, 4}, {-4, 4}}; }
constexpr Burst wide_burst(Type particle) { return {particle, {14, 17}, {-34, 34}, {-14, 4}}; }

inline constexpr Burst kSparks{Type::FireBubble, {7, 7}, {-7, 6}, {-7, 6}};
inline constexpr Burst kWideSparks = wide_burst(Type::FireBubble);
inline constexpr Burst kShards = small_burst(Type::Glass);

}  // namespace velthorn
