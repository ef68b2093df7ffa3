#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/instance.h"

namespace engine {

/// Instances sorted into vertical strips of the room, so a test looks only at its neighbours. It stays
/// right for as long as none of them has moved sideways by more than kSlack.
class StripIndex {
 public:
  static constexpr int kSlack = 64;

  void rebuild(const std::vector<Instance*>& instances, double room_width);
  Instance* occupant(const Box& box, const Instance* except) const;

 private:
  static constexpr int kStripWidth = 128;

  int strip_of(int x) const { return std::clamp(x / kStripWidth, 0, static_cast<int>(strips_.size()) - 1); }

  std::vector<std::vector<Instance*>> strips_;
  std::vector<int> used_;
};

/// The members of a type sorted into squares of the room, for a search that would otherwise test every one
/// of them. It is made again whenever the members, or what their boxes depend on, have changed, so it finds
/// exactly what a search of all of them in their order would.
class MemberIndex {
 public:
  /// The first of `members` that occupies the box.
  Instance* occupant(const std::vector<Instance*>& members, const Box& box, const Instance* except,
                     Size room) {
    const std::size_t place = next_occupant(members, box, except, {0, members.size()}, room, 0);
    return place < members.size() ? members[place] : nullptr;
  }
  /// The place of the first of `members` within `places` that occupies the box, or the end of `places`.
  /// `moment` names a state of the room in which no member has changed since the last call that gave it,
  /// though some may have been added; that saves making sure that the index is still right. 0 names none.
  std::size_t next_occupant(const std::vector<Instance*>& members, const Box& box, const Instance* except,
                            std::pair<std::size_t, std::size_t> places, Size room, std::uint64_t moment);
  /// Makes the next call make sure, whatever its moment.
  void doubt() { checked_at_ = 0; }
  /// Makes sure that it is right, as next_occupant() does, and names the making that it is right since: that
  /// name changes whenever a member has.
  std::uint64_t settle(const std::vector<Instance*>& members, Size room, std::uint64_t moment) {
    if (moment == 0 || moment != checked_at_ || members.size() != noted_.size())
      make_sure(members, room, moment);
    return made_;
  }
  /// Whether an active member other than `except`, with a mask or not, has a box overlapping this one. Only
  /// right after settle().
  bool any_near(const std::vector<Instance*>& members, const Box& box, const Instance* except) const;

 private:
  static constexpr int kSquareSide = 128;

  /// What a member's box follows from, bit for bit: that is quicker to compare, and a NaN is the same as
  /// itself.
  struct Noted {
    const Instance* instance;
    std::uint64_t x;
    std::uint64_t y;
    std::uint64_t scale_x;
    std::uint64_t scale_y;
    Sprite sprite;
    Sprite mask;

    bool operator==(const Noted&) const = default;
  };

  static Noted note(const Instance& instance) {
    return {&instance,
            bits_of(instance.x),
            bits_of(instance.y),
            bits_of(instance.scale_x),
            bits_of(instance.scale_y),
            instance.sprite,
            instance.mask};
  }
  bool current(const std::vector<Instance*>& members) const;
  void make_sure(const std::vector<Instance*>& members, Size room, std::uint64_t moment);
  void rebuild(const std::vector<Instance*>& members, Size room);
  int column_of(int x) const { return std::clamp(x / kSquareSide, 0, columns_ - 1); }
  int row_of(int y) const { return std::clamp(y / kSquareSide, 0, rows_ - 1); }
  std::size_t square_at(int column, int row) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }

  std::vector<Noted> noted_;
  int columns_ = 0;
  int rows_ = 0;
  std::vector<std::vector<std::uint32_t>> squares_;  ///< Row by row; places in the members' order, rising.
  std::uint64_t checked_at_ = 0;                     ///< The moment at which it was last found right.
  std::uint64_t made_ = 0;                           ///< How many times it has been made.
};

/// The test that every search for something in a box makes.
inline bool occupies(const Instance& instance, const Box& box, const Instance* except) {
  return &instance != except && instance.active() && instance.has_mask() && instance.box().overlaps(box);
}

}  // namespace engine
