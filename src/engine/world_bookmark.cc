// Copying the World's state, and going back to the copy.

#include "engine/registry.h"
#include "engine/world.h"

namespace engine {
namespace {

bool among(std::span<const Type> types, const Instance& instance) {
  return std::find(std::begin(types), std::end(types), instance.type()) != types.end();
}

}  // namespace

std::unique_ptr<Instance> World::copy_of(const Instance& instance) const {
  // The registered copy function comes first; without one the instance is copied as a plain
  // Instance.
  const auto copy = registry_[instance.type()].copy;
  return copy ? copy(instance) : std::unique_ptr<Instance>(new Instance(instance));
}

World::Bookmark World::bookmark(std::span<const Type> left_out) const {
  // left_out is kept as a span, so the caller's array must live as long as the bookmark.
  Bookmark mark{{}, left_out, last_id_, input_, audio_.voices_, random_, view_, snowfall_};
  for (const auto& instance : instances_) {
    if (instance->alive() && !among(left_out, *instance)) mark.instances.push_back(copy_of(*instance));
  }
  return mark;
}

void World::return_to(const Bookmark& bookmark) {
  // Living instances of the left-out types stay as they are now; all others give way to the
  // bookmark's.
  std::erase_if(instances_, [&](const auto& i) { return !i->alive() || !among(bookmark.left_out, *i); });
  const auto kept = std::ssize(instances_);
  for (const auto& instance : bookmark.instances) {
    // Copied once more, so the same bookmark can be returned to repeatedly.
    instances_.push_back(copy_of(*instance));
    // A fresh serial makes draw() see a new instance even if it lands at an old address.
    instances_.back()->serial_ = ++last_serial_;
  }
  // Both parts are sorted by id, and merging them restores the order that find() needs.
  std::inplace_merge(instances_.begin(), instances_.begin() + kept, instances_.end(),
                     [](const auto& a, const auto& b) { return a->id() < b->id(); });
  // These lists still point at erased instances, so they are refilled before anything searches
  // them.
  for (auto& members : members_) members.clear();
  leavers_.clear();
  for (const auto& instance : instances_) enrol(*instance);
  ground_index_stale_ = true;
  fences_stale_ = true;

  last_id_ = bookmark.last_id;
  input_ = bookmark.input;
  audio_.voices_ = bookmark.voices;
  random_ = bookmark.random;
  view_ = bookmark.view;
  snowfall_ = bookmark.snowfall;
}

}  // namespace engine
