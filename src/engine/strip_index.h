#pragma once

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

/// The test that every search for something in a box makes.
inline bool occupies(const Instance& instance, const Box& box, const Instance* except) {
  return &instance != except && instance.active() && instance.has_mask() && instance.box().overlaps(box);
}

}  // namespace engine
