#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bot/script.h"
#include "common/game.h"

namespace velthorn::bot {

inline constexpr int kCell = Terrain::kCell;
inline constexpr Box kHeroMask{-12, -26, 11, 31};

/// Where the hero's origin may be for his mask to overlap a box.
constexpr Box origins_touching(const Box& box) {
  return {box.left - kHeroMask.right, box.top - kHeroMask.bottom, box.right - kHeroMask.left,
          box.bottom - kHeroMask.top};
}
constexpr Box around(Pixel at) { return {at.x, at.y, at.x, at.y}; }
constexpr Pixel middle(const Box& box) {
  return {(box.left + box.right + 1) / 2, (box.top + box.bottom + 1) / 2};
}
constexpr Box joined(const Box& a, const Box& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}
inline Pixel pixel_of(const Instance& instance) { return {pixel(instance.x), pixel(instance.y)}; }
/// "[column, row]"
std::string cell_name(Pixel at);

/// What the hero meets with his origin on a pixel.
enum Trait : std::uint8_t {
  kSolid = 1,
  kDeck = 2,  ///< The first pixel inside a one-way platform.
  kCrumbling = 4,
  kWater = 8,
  kHarmful = 16,
  kSpring = 32,
  kPortal = 64,
  kTrack = 128,  ///< At times he stands on a moving platform here.
};

struct Feature {
  Trait trait;
  Box origins;
  Pixel target = {};  ///< Where a portal leads; a spring's own origin.

  bool operator==(const Feature&) const = default;
};

/// A shuttle, a lift or a boat. Its boxes hold the origins of a hero who stands on it.
struct Mover {
  Box deck;
  Box track;
  Pixel velocity;
  bool boat = false;

  Box deck_after(int frames) const;
};

/// The room as the hero's origin sees it, pixel by pixel, which makes a collision test a single look-up.
class Chart {
 public:
  explicit Chart(const Game& game);

  /// Catches up with opened gates, broken rocks and the like, and returns the areas that have changed.
  std::vector<Box> update(const Game& game);
  /// Only notes where the moving platforms are now.
  void follow_movers(const Game& game);

  /// To leave these is to leave the room.
  const Box& bounds() const { return bounds_; }
  bool contains(Pixel at) const { return bounds_.overlaps(around(at)); }
  std::uint8_t at(int x, int y) const { return contains({x, y}) ? traits_[index(x, y)] : 0; }
  bool has(int traits, int x, int y) const { return (at(x, y) & traits) != 0; }
  bool stands(int x, int y) const { return !has(kSolid, x, y) && has(kSolid | kDeck, x, y + 1); }

  const std::vector<Feature>& features() const { return features_; }
  const Feature* feature_at(Trait trait, Pixel at) const;
  const std::vector<Mover>& movers() const { return movers_; }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(x) * bounds_.height() + (y - bounds_.top);
  }
  void repaint(const Terrain& terrain, const Box& area);
  template <class Test>
  void paint(const Box& box, const Box& area, Trait trait, Test applies);

  Box bounds_;
  std::vector<std::uint8_t> traits_;
  std::vector<Feature> features_;
  std::vector<Mover> movers_;
};

}  // namespace velthorn::bot
