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

/// The members of a type sorted into vertical strips, for a search that would otherwise test every one of
/// them. It is made again whenever the members, or what their boxes' sides depend on, have changed, so it
/// finds exactly what a search of all of them in their order would.
class MemberIndex {
 public:
  /// The first of `members` that occupies the box.
  Instance* occupant(const std::vector<Instance*>& members, const Box& box, const Instance* except,
                     double room_width) {
    const std::size_t place = next_occupant(members, box, except, {0, members.size()}, room_width, 0);
    return place < members.size() ? members[place] : nullptr;
  }
  /// The place of the first of `members` within `places` that occupies the box, or the end of `places`.
  /// `moment` names a state of the room that nothing has changed since the last call that gave it, which
  /// saves making sure that the index is still right; 0 names none.
  std::size_t next_occupant(const std::vector<Instance*>& members, const Box& box, const Instance* except,
                            std::pair<std::size_t, std::size_t> places, double room_width,
                            std::uint64_t moment);

 private:
  static constexpr int kStripWidth = 128;

  /// What the left and right of a member's box follow from.
  struct Noted {
    const Instance* instance;
    double x;
    double scale_x;
    Sprite sprite;
    Sprite mask;

    bool operator==(const Noted&) const = default;
  };

  static Noted note(const Instance& instance) {
    return {&instance, instance.x, instance.scale_x, instance.sprite, instance.mask};
  }
  bool current(const std::vector<Instance*>& members) const;
  void rebuild(const std::vector<Instance*>& members, double room_width);
  int strip_of(int x) const { return std::clamp(x / kStripWidth, 0, static_cast<int>(strips_.size()) - 1); }

  std::vector<Noted> noted_;
  std::vector<std::vector<std::uint32_t>> strips_;  ///< Places in the members' order, rising.
  std::uint64_t checked_at_ = 0;                    ///< The moment at which it was last found right.
};

/// The test that every search for something in a box makes.
inline bool occupies(const Instance& instance, const Box& box, const Instance* except) {
  return &instance != except && instance.active() && instance.has_mask() && instance.box().overlaps(box);
}

}  // namespace engine
