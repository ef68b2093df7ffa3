/*
 * Owns the instances of a room and answers searches among them by type, id or place. Creation
 * appends to the owning list and enrols the instance under its type and all ancestors, so a search
 * by type reads one list. Removal is in two stages: dead instances stay in the lists, passed over
 * by searches, until sweep() erases them. The spatial indexes are built when a search first needs
 * them, and the ground index is rebuilt after it has been marked stale.
 */
#include "engine/world.h"

#include "engine/registry.h"

namespace engine {
World::World(const Assets& assets, const Registry& registry, Speaker& speaker, std::uint64_t seed)
    : assets_(assets),
      registry_(registry),
      audio_(assets, speaker),
      random_(seed),
      members_(assets.catalogue().types.size()),
      thinning_(assets.catalogue().types.size()),
      terrain_stand_in_(std::make_unique<Instance>()),
      member_indexes_(assets.catalogue().types.size()) {
  terrain_stand_in_->world_ = this;
  terrain_stand_in_->type_ = catalogue().ground;
}

World::~World() = default;

Instance& World::add(Type type, Point at) {
  const Registry::Entry& entry = registry_[type];
  Instance& instance = *instances_.emplace_back(entry.make ? entry.make() : std::make_unique<Instance>());
  instance.world_ = this;
  // Ids grow and instances are appended, which keeps instances_ sorted by id for the binary search
  // in find(). The serial is counted apart, because return_to() sets the id count back but not
  // this one.
  instance.id_ = static_cast<InstanceId>(++last_id_);
  instance.serial_ = ++last_serial_;
  instance.type_ = type;
  instance.sprite = entry.sprite;
  instance.depth = entry.depth;
  instance.own_events_ = entry.make ? entry.own_events : OwnEvents{false, false, false, false};
  instance.contact_rank_ = entry.contact_rank;
  instance.previous_ = at;
  instance.move_to(at);
  // Comes after the type and the own events are set, since enrol() files the instance by both.
  enrol(instance);
  return instance;
}

void World::enrol(Instance& instance) {
  if (instance.own_events_.outside_room) leavers_.push_back(&instance);
  // An instance is listed under its own type, then its parent, and so on up to kNoType. One list
  // thus serves a search for a type with its descendants.
  for (Type kind = instance.type(); kind != kNoType; kind = catalogue().parents[index_of(kind)]) {
    members_[index_of(kind)].push_back(&instance);
    if (kind == catalogue().ground) ground_index_stale_ = true;
  }
}

Instance& World::create(Type type, double x, double y) {
  Instance& instance = add(type, {x, y});
  instance.create();
  return instance;
}

Instance* World::find(Type type) const {
  for (Instance* instance : members_[index_of(type)]) {
    if (instance->active()) return instance;
  }
  return nullptr;
}

Instance* World::find(InstanceId id) const {
  const auto found =
      std::lower_bound(instances_.begin(), instances_.end(), id,
                       [](const auto& instance, InstanceId key) { return instance->id() < key; });
  // lower_bound() gives the first id not below the key, which may be a different one, or a dead
  // instance not yet swept.
  return found != instances_.end() && (*found)->id() == id && (*found)->alive() ? found->get() : nullptr;
}

bool World::exists_active_or_not(Type type) const {
  const auto& members = members_[index_of(type)];
  return std::any_of(members.begin(), members.end(), [](const Instance* i) { return i->alive(); });
}

int World::count(Type type) const { return static_cast<int>(all(type).size()); }

std::vector<Instance*> World::all(Type type) const {
  std::vector<Instance*> found = members_[index_of(type)];
  std::erase_if(found, [](const Instance* instance) { return !instance->active(); });
  return found;
}

std::vector<Instance*> World::all_active_or_not() const {
  std::vector<Instance*> found;
  for (const auto& instance : instances_) {
    if (instance->alive()) found.push_back(instance.get());
  }
  return found;
}

void World::set_active(Type type, bool active) {
  for (Instance* instance : members_[index_of(type)]) instance->set_active(active);
}

void World::activate(std::span<const Type> types) {
  for (const Type type : types) activate(type);
}

void World::deactivate(std::span<const Type> types) {
  for (const Type type : types) deactivate(type);
}

void World::destroy_all(Type type) {
  // Walks the copy that all() returns, so handlers that create instances do not disturb the loop.
  for (Instance* instance : all(type)) instance->destroy();
}

Instance* World::occupant(const Box& box, Type type, const Instance* except) const {
  const auto& members = members_[index_of(type)];
  // Types other than ground are tested one by one while few, and through a MemberIndex from
  // kIndexedMembers on. Ground is looked for in the terrain first, then among the instances.
  if (type != catalogue().ground) {
    if (members.size() >= kIndexedMembers) {
      auto& index = member_indexes_[index_of(type)];
      if (!index) index = std::make_unique<MemberIndex>();
      return index->occupant(members, box, except, room_size_);
    }
    const auto found = std::find_if(members.begin(), members.end(),
                                    [&](const Instance* i) { return occupies(*i, box, except); });
    return found == members.end() ? nullptr : *found;
  }
  // While an instance's step or contacts run with noting on, its own ground searches are recorded
  // in its Rest, hit or miss. undisturbed() later checks the recorded area.
  const bool noted = noting_ != nullptr && except == noted_;
  if (terrain_.overlaps(box)) {
    if (noted) noting_->searched(box, false);
    return terrain_stand_in_.get();
  }
  if (ground_index_stale_) ground_index_.rebuild(members, room_size_.width);
  ground_index_stale_ = false;
  Instance* found = ground_index_.occupant(box, except);
  if (noted) noting_->searched(box, found != nullptr);
  return found;
}

std::vector<Box> World::obstacles_near(const Instance& self, double reach) const {
  const Box own = self.box();
  const Box around = own.grown(pixel(reach) + 1);
  std::vector<Box> obstacles;
  for (const auto& other : instances_) {
    if (occupies(*other, around, &self) && !other->box().overlaps(own)) obstacles.push_back(other->box());
  }
  return obstacles;
}

bool World::blocked(const Box& box, const std::vector<Box>& obstacles) const {
  return terrain_.overlaps(box) || std::any_of(obstacles.begin(), obstacles.end(),
                                               [&](const Box& other) { return other.overlaps(box); });
}

void World::sweep() {
  if (!has_dead_) return;
  has_dead_ = false;
  // Each list that lost a member is gone through once, keeping the order of the rest.
  thinned_.clear();
  for (const auto& instance : instances_) {
    if (instance->alive()) continue;
    if (instance->rest_.get() != nullptr) fences_stale_ = true;
    for (Type kind = instance->type(); kind != kNoType; kind = catalogue().parents[index_of(kind)]) {
      // The flag lets a kind enter thinned_ once, however many of its members died.
      if (!thinning_[index_of(kind)]) thinned_.push_back(kind);
      thinning_[index_of(kind)] = true;
    }
  }
  for (const Type kind : thinned_) {
    std::erase_if(members_[index_of(kind)], [](const Instance* i) { return !i->alive(); });
    thinning_[index_of(kind)] = false;
  }
  // The lists of plain pointers are cleaned before instances_, because their tests read the
  // instances that the last erase frees.
  std::erase_if(leavers_, [](const Instance* instance) { return !instance->alive(); });
  std::erase_if(instances_, [](const auto& instance) { return !instance->alive(); });
  ground_index_stale_ = true;
}

}  // namespace engine
