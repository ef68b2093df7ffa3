#include "engine/strip_index.h"

namespace engine {

void StripIndex::rebuild(const std::vector<Instance*>& instances, double room_width) {
  for (const int strip : used_) strips_[strip].clear();
  used_.clear();
  strips_.resize(static_cast<std::size_t>(room_width) / kStripWidth + 1);
  for (Instance* instance : instances) {
    const Box reach = instance->box().grown(kSlack);
    for (int strip = strip_of(reach.left); strip <= strip_of(reach.right); ++strip) {
      if (strips_[strip].empty()) used_.push_back(strip);
      strips_[strip].push_back(instance);
    }
  }
}

Instance* StripIndex::occupant(const Box& box, const Instance* except) const {
  for (int strip = strip_of(box.left); strip <= strip_of(box.right); ++strip) {
    for (Instance* instance : strips_[strip]) {
      if (occupies(*instance, box, except)) return instance;
    }
  }
  return nullptr;
}

}  // namespace engine
