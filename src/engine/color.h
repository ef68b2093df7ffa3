/*
 * Holds 8-bit RGB colours without alpha, white by default, with some named constants and a linear
 * blend of two.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color {
  std::uint8_t red = 255;
  std::uint8_t green = 255;
  std::uint8_t blue = 255;

  constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kSilver{192, 192, 192};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 128, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kYellow{255, 255, 0};

// The cast drops the fraction: 0 to 255 at 0.5 gives 127. Keep share within 0 to 1.
constexpr Color mix(Color from, Color to, double share) {
  const auto channel = [share](int a, int b) { return static_cast<std::uint8_t>(a + (b - a) * share); };
  return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

}  // namespace engine
