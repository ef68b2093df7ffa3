#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

inline constexpr double kPi = 3.14159265358979323846;

/// Real numbers that differ by less than this count as equal.
inline constexpr double kEpsilon = 0.00001;

constexpr bool nearly(double a, double b) { return a - b < kEpsilon && b - a < kEpsilon; }
constexpr bool reached(double value, double bound) { return value > bound - kEpsilon; }
constexpr int sign(double value) { return value > 0 ? 1 : (value < 0 ? -1 : 0); }
constexpr double radians(double degrees) { return degrees * kPi / 180; }

constexpr int floor_to_int(double value) {
  const int whole = static_cast<int>(value);
  return value < whole ? whole - 1 : whole;
}

/// The pixel that a position falls on.
constexpr int pixel(double value) { return floor_to_int(value + 0.5); }

struct Point {
  double x = 0;
  double y = 0;
};

struct Size {
  double width = 0;
  double height = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  constexpr Point centre() const { return {x + width / 2, y + height / 2}; }
  constexpr bool contains(Point p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

/// Whole pixels, all four edges included.
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr int width() const { return right - left + 1; }
  constexpr int height() const { return bottom - top + 1; }
  constexpr Point centre() const { return {(left + right) / 2.0, (top + bottom) / 2.0}; }
  constexpr Box moved(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  constexpr Box grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  constexpr bool overlaps(const Box& other) const {
    return left <= other.right && other.left <= right && top <= other.bottom && other.top <= bottom;
  }
  constexpr bool operator==(const Box&) const = default;
};

constexpr Box box_of(Point p) { return {pixel(p.x), pixel(p.y), pixel(p.x), pixel(p.y)}; }

inline double length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }
inline double distance(Point a, Point b) { return length(b.x - a.x, b.y - a.y); }

/// The distance between the nearest edges of two boxes; 0 when they overlap.
inline double gap(const Box& a, const Box& b) {
  return length(std::max({a.left - b.right, b.left - a.right, 0}),
                std::max({a.top - b.bottom, b.top - a.bottom, 0}));
}

/// The bits of a number, for comparing two exactly: a zero's sign and a NaN count. (The standard library
/// of the phones' build has no bit cast.)
inline std::uint64_t bits_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

/// Degrees counterclockwise from the right, with y growing downward.
inline double direction(Point from, Point to) { return std::atan2(from.y - to.y, to.x - from.x) * 180 / kPi; }

inline Point polar(double distance, double degrees) {
  // Maths libraries disagree in the last bit; rounding keeps a replay the same on all of them.
  const auto tidy = [](double value) { return std::round(value * 1e9) / 1e9; };
  return {distance * tidy(std::cos(radians(degrees))), -distance * tidy(std::sin(radians(degrees)))};
}

}  // namespace engine
