// The World's frame and its room changes.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <numeric>
#include <utility>

#include "engine/canvas.h"
#include "engine/registry.h"
#include "engine/room_plan.h"
#include "engine/services.h"
#include "engine/world.h"

namespace engine {

template <class Event>
void World::each_active(Event event) {
  // By index, since an event may add instances. NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0, count = instances_.size(); i < count; ++i) {
    // Growing the vector moves the owning pointers but not the instances, so the reference stays
    // good during the event. Dead instances are not erased until the phases are over.
    if (instances_[i]->active()) event(*instances_[i]);
  }
}

void World::run_frame(std::span<const Report> reports) {
  if (ended_) return;
  audio_.advance_frame();
  ground_index_stale_ = true;
  for (const Report& report : reports) each_active([&](Instance& i) { i.service_report(report); });

  for (const auto phase : {&World::run_alarms, &World::run_input_events, &World::run_steps,
                           &World::run_motion, &World::run_contacts, &World::run_animation,
                           &World::run_outside_room, &World::follow_view, &World::draw}) {
    // Tested before each phase, so the phase that asks for a new room or ends the game still
    // finishes for all its instances.
    if (next_room_ || ended_ || (skips_drawing_ && phase == &World::draw)) break;
    (this->*phase)();
  }
  // Sweeping waits until here because the phases hold plain pointers to instances, such as those
  // in ordered_ and by_depth_.
  sweep();
  if (next_room_ && !ended_) enter(*next_room_);
}

void World::run_alarms() {
  // Every count goes down before any handler runs, so an alarm set by a handler starts in the next frame.
  bool any_due = false;
  each_active([&any_due](Instance& i) {
    // Remembers where the instance stood before the phases of this frame move it.
    i.previous_ = i.position();
    if (i.running_alarms_ != 0) i.count_down_alarms();
    any_due = any_due || i.due_alarms_ != 0;
  });
  // Only a handler could make another alarm due, and none runs in a frame in which none was due.
  if (!any_due) return;
  each_active([](Instance& i) {
    // Asked again here, since a handler that ran earlier in this pass may have changed the
    // instance's alarms.
    if (i.due_alarms_ != 0) i.fire_alarms();
  });
}

void World::run_input_events() {
  for (std::size_t code = 0; input_.any_held() && code < Input::kKeyCount; ++code) {
    const auto key = static_cast<Key>(code);
    // One key's held event reaches all active instances before its pressed event, and both come
    // before the next key.
    if (input_.held(key)) each_active([key](Instance& i) { i.key_held(key); });
    if (input_.pressed(key)) each_active([key](Instance& i) { i.key_pressed(key); });
  }

  const auto deliver = [this](Point on_screen, void (Instance::*event)()) {
    const Rect& view = view_.area();
    // Scales from the screen to the view, then adds the view's corner. In a view twice as wide as
    // the screen with its left edge at 100, a tap at 30 falls on 100 + 30 * 2 = 160.
    const Box spot = box_of({std::floor(view.x + on_screen.x * view.width / kScreen.width),
                             std::floor(view.y + on_screen.y * view.height / kScreen.height)});
    // Found first, so that a button which a tap uncovers is not pressed by the same tap.
    std::vector<Instance*> under;
    each_active([&](Instance& i) {
      if (occupies(i, spot, nullptr)) under.push_back(&i);
    });
    for (Instance* instance : under) {
      // The handler of one instance under the tap may have removed or deactivated the next.
      if (instance->active()) (instance->*event)();
    }
  };
  for (const Point at : input_.taps()) deliver(at, &Instance::tap);
  for (const Point at : input_.lifts()) deliver(at, &Instance::tap_released);
}

void World::run_steps() {
  // A new moment makes the first resting instance look over the fences again, as everything may
  // have moved since the last frame.
  ++moment_;
  next_rest_step_ = InstanceId::None;
  each_active([this](Instance& i) {
    if (i.own_events_.step) return i.step();
    // That of one that may rest goes through its Rest.
    if (Rest* rest = i.rest_.get()) rest_step(i, *rest);
  });
}

// Chooses between replaying a rest and running the real Step. A resting instance is replayed while
// it still fits and nothing has come near; otherwise it wakes. One that is ready to rest must
// first pass the full search of undisturbed(). Failing both, its Step runs with its ground
// searches noted, which gives its Rest what later checks need.
void World::rest_step(Instance& instance, Rest& rest) {
  // Unless the last whose Step ran was one that may rest, and so kept to itself, anything may have changed.
  if (instance.id() != next_rest_step_) ++moment_;
  next_rest_step_ = static_cast<InstanceId>(static_cast<std::uint32_t>(instance.id()) + 1);
  if (rest.resting()) {
    if (rest.fits_step(instance) && still_undisturbed(rest)) {
      rest.replay_step(instance);
      return kept_to_itself(instance);
    }
    rest.wake();
  }
  if (rest.begin_frame(instance)) {
    if (undisturbed(instance, rest)) {
      // Stale fences need no addition, since the next build() goes through all instances. If the
      // new one cannot be added, they are rebuilt in the same way.
      if (!fences_stale_ && !fences_.add(rest, instance)) fences_stale_ = true;
      rest.replay_step(instance);
      return kept_to_itself(instance);
    }
    rest.wake();
    // Begun anew because wake() has just ended the rest. The result is ignored, so the Step runs
    // in this frame whatever it says.
    rest.begin_frame(instance);
  }
  noting(instance, rest, [&instance] { instance.step(); });
  rest.end_step(instance);
  kept_to_itself(instance);
}

// Searches everything the instance watches, once, as its rest begins; from then on
// still_undisturbed() does the cheaper check. Ground is held against the area that was searched,
// other types against the area near the instance.
bool World::undisturbed(const Instance& self, const Rest& rest) const {
  for (const Type type : self.watched_) {
    const std::vector<Instance*>& members = members_[index_of(type)];
    if (members.empty()) continue;
    if (type == catalogue().ground) {
      // The terrain stays as it is; what else is ground must keep out of where it searched.
      if (ground_index_stale_) ground_index_.rebuild(members, room_size_.width);
      ground_index_stale_ = false;
      if (ground_index_.occupant(rest.searched(), &self) != nullptr) return false;
    } else if (members.size() < kIndexedMembers) {
      for (const Instance* other : members) {
        if (other != &self && other->active() && other->box().overlaps(rest.near())) return false;
      }
    } else {
      auto& index = member_indexes_[index_of(type)];
      if (!index) index = std::make_unique<MemberIndex>();
      // Settled before it is asked, so that the index answers for where the members stand at this
      // moment.
      index->settle(members, room_size_, moment_);
      if (index->any_near(members, rest.near(), &self)) return false;
    }
  }
  return true;
}

// The look over the fences is shared: it happens at most once while the moment and the fences stay
// the same, and marks the rests that are disturbed. For the other resting instances this comes
// down to reading a flag.
bool World::still_undisturbed(const Rest& rest) {
  if (fences_stale_) {
    fences_.build(instances_, room_size_);
    fences_stale_ = false;
    fenced_made_.assign(members_.size(), 0);
    // No moment that is asked about is 0, since run_steps() and run_contacts() raise it first.
    // Setting 0 therefore forces a fresh look.
    fences_looked_at_ = 0;
  }
  if (fences_looked_at_ != moment_) look_over_fences();
  return !rest.disturbed();
}

void World::look_over_fences() {
  // Stores the present count and compares the former one with it, so a change is reported to one
  // look and not to the next.
  const bool activations = std::exchange(fenced_activations_, activations_) != activations_;
  for (const Type kind : fences_.kinds()) {
    const std::vector<Instance*>& members = members_[index_of(kind)];
    const bool ground = kind == catalogue().ground;
    if (!ground && members.size() >= kIndexedMembers) {
      // Many, and mostly still: they are looked at again only once something about them has changed.
      auto& index = member_indexes_[index_of(kind)];
      if (!index) index = std::make_unique<MemberIndex>();
      const std::uint64_t made = index->settle(members, room_size_, moment_);
      // The same number as at the last look means that the index has not changed, so its members
      // can be skipped unless some instance was activated or deactivated.
      if (std::exchange(fenced_made_[index_of(kind)], made) == made && !activations) continue;
    }
    for (const Instance* member : members) {
      // Ground without a mask is passed over, while other types are looked at with or without one.
      if (member->active() && (!ground || member->has_mask())) fences_.look_at(*member, kind, ground);
    }
  }
  fences_looked_at_ = moment_;
}

void World::run_motion() {
  each_active([](Instance& i) { i.apply_motion(); });
}

void World::run_contacts() {
  const auto rank = [](const Instance* i) { return i->contact_rank_; };
  ordered_.clear();
  handled_pairs_.clear();
  // Sorts by insertion, highest rank first and equal ranks in order of creation. Ranks 0, 0, 1
  // come out as the third, the first, the second.
  each_active([&](Instance& i) {
    if (i.watched_.empty()) return;
    // Few outrank the rest, so this is nearly always an append.
    auto place = ordered_.end();
    while (place != ordered_.begin() && rank(*(place - 1)) < rank(&i)) --place;
    ordered_.insert(place, &i);
  });
  // Motion has moved instances since the steps, so what was seen of the fences then no longer
  // counts.
  ++moment_;
  for (Instance* instance : ordered_) {
    if (Rest* rest = instance->rest_.get()) {
      run_resting_contacts_of(*instance, *rest);
    } else {
      run_contacts_of(*instance);
    }
  }
}

// Replays the contacts of a resting instance or runs them in full. Rests do not begin here but in
// rest_step(); this pass can end one, and it notes the ground searches between begin_contacts()
// and end_contacts().
void World::run_resting_contacts_of(Instance& self, Rest& rest) {
  if (rest.resting()) {
    if (rest.fits_contacts(self) && still_undisturbed(rest)) {
      rest.replay_contacts(self);
      return kept_to_itself(self);
    }
    rest.wake();
  }
  rest.begin_contacts(self);
  noting(self, rest, [this, &self] { run_contacts_of(self); });
  rest.end_contacts(self);
}

void World::run_contacts_of(Instance& self) {
  // Asked again after each handler, which may have destroyed or deactivated the instance or taken
  // its mask.
  const auto able = [&self] { return self.active() && self.has_mask(); };
  Box box = self.box();
  for (std::size_t entry = 0; entry < self.watched_.size() && able(); ++entry) {
    const Type type = self.watched_[entry];
    if (type == catalogue().ground) {
      // However many pieces of ground lie under the box, this entry leads to one touch.
      if (Instance* ground = occupant(box, type, &self)) touch(self, *ground, type);
      // The handler may have moved the instance, so the entries that follow are tested at its new
      // place.
      box = self.box();
      continue;
    }
    // Those that a handler adds wait for the next frame.
    const auto& partners = members_[index_of(type)];
    const std::size_t count = partners.size();
    if (count < kIndexedMembers) {
      for (std::size_t i = 0; i < count && able(); ++i) {
        Instance& other = *partners[i];
        // An instance is listed under its ancestors too, so if both a type and its parent are
        // watched it turns up twice. It is handled just under the entry that entry_for() names.
        if (!occupies(other, box, &self) || self.entry_for(other.type()) != type) continue;
        run_pair(self, other);
        box = self.box();
      }
      continue;
    }
    auto& index = member_indexes_[index_of(type)];
    if (!index) index = std::make_unique<MemberIndex>();
    for (std::size_t i = 0; able(); ++i) {
      // Resumes at place i and returns count when no partner is left. The loop's own increment
      // steps past the one just handled, so a partner that still overlaps is not met again under
      // this entry.
      i = index->next_occupant(partners, box, &self, {i, count}, room_size_, moment_);
      if (i == count) break;
      Instance& other = *partners[i];
      if (self.entry_for(other.type()) != type) continue;
      run_pair(self, other);
      box = self.box();
    }
  }
}

void World::run_pair(Instance& a, Instance& b) {
  // Both entries are looked up before any handler runs, since a handler may change what the two
  // instances are.
  const Type a_entry = a.entry_for(b.type());
  const Type b_entry = b.entry_for(a.type());
  // If b does not watch a, or meets it merely as ground, there is no second side to run and
  // nothing to remember.
  if (b_entry == kNoType || b_entry == catalogue().ground) return touch(a, b, a_entry);

  // If a ran first, it left {a, b} here. When b's turn comes, the roles are swapped, the same pair
  // is found, and neither handler runs a second time.
  if (std::find(handled_pairs_.begin(), handled_pairs_.end(), Pair{&b, &a}) != handled_pairs_.end()) return;
  handled_pairs_.emplace_back(&a, &b);
  touch(a, b, a_entry);
  // Removed by that first handler, it still has its say; turned into something else or put to sleep, not.
  if (b.life_ == Instance::Life::Active || b.life_ == Instance::Life::Destroyed) touch(b, a, b_entry);
}

void World::touch(Instance& self, Instance& other, Type as) {
  // Touching the terrain during its own noted pass does not unsettle a Rest, because that search
  // is on record. Any other touch does.
  if (Rest* rest = self.rest_.get(); rest && (&other != terrain_stand_in_.get() || noted_ != &self)) {
    rest->unsettle();
  }
  // Without the registered promise, a handler counts as having changed anything, and the new
  // moment makes all resting instances be checked again. With it, just the kinds of this instance
  // are put in doubt.
  if (!registry_[self.type()].touch_keeps_to_itself) {
    self.touch(other, as);
    // It may have moved, made or removed anything.
    ++moment_;
    return;
  }
#ifdef VELTHORN_CHECKS
  // Holds the promise to account: the other instances must have the same place, scale, sprite and
  // mask before and after.
  const auto before = geometry_but(self);
#endif
  self.touch(other, as);
  kept_to_itself(self);
#ifdef VELTHORN_CHECKS
  auto after = geometry_but(self);
  // New instances are appended, so cutting the tail leaves the two lists matching entry by entry.
  after.resize(before.size());  // Less those that it made.
  if (after != before) {
    std::fprintf(stderr, "The touch() of type %zu changed another instance\n", index_of(self.type()));
    std::abort();
  }
#endif
}

void World::kept_to_itself(const Instance& instance) {
  for (Type kind = instance.type(); kind != kNoType; kind = catalogue().parents[index_of(kind)]) {
    // The instance is listed under its ancestors as well, so the index of each of those types may
    // now have it in the wrong place.
    if (const auto& index = member_indexes_[index_of(kind)]) index->doubt();
    // It may have come near one that rests.
    if (fences_.watch(kind)) fences_looked_at_ = 0;
  }
}

#ifdef VELTHORN_CHECKS
std::vector<World::Geometry> World::geometry_but(const Instance& self) const {
  std::vector<Geometry> all;
  for (const auto& instance : instances_) {
    const Instance& i = *instance;
    if (&i != &self) all.emplace_back(&i, i.x, i.y, i.scale_x, i.scale_y, i.sprite, i.mask);
  }
  return all;
}
#endif

void World::run_animation() {
  each_active([](Instance& i) { i.animate(); });
}

void World::run_outside_room() {
  // Box edges are inclusive: a room 640 wide spans 0 to 639. An instance with a single pixel
  // inside is not outside.
  const Box room{0, 0, pixel(room_size_.width) - 1, pixel(room_size_.height) - 1};
  // The others would do nothing. As in each_active(), those that a handler creates wait for the next frame.
  // NOLINTNEXTLINE(modernize-loop-convert)
  for (std::size_t i = 0, count = leavers_.size(); i < count; ++i) {
    Instance& leaver = *leavers_[i];
    if (leaver.active() && !leaver.box().overlaps(room)) leaver.outside_room();
  }
}

void World::follow_view() {
  const Instance* target = followed_ == kNoType ? nullptr : find(followed_);
  // Without a target the view keeps its resting place, though shakes still shift it. The update
  // runs in either case, because it also clears what was asked of the view for this frame.
  view_.update(target ? std::optional(target->position()) : std::nullopt);
  snowfall_.update(view_.area(), random_);
}

// Collects the visible instances, sorts them if the list differs from the last sorted one, and
// then fills the draw list: the room from the deepest up, the snow, and the GUI on top. Hidden
// paint is left out at the end, when all quads are known.
void World::draw() {
  drawing_.clear();
  each_active([this](Instance& i) {
    if (i.visible) drawing_.push_back({&i, i.serial_, i.depth});
  });
  // The order follows from this list alone, which seldom changes from one frame to the next.
  if (drawing_ != last_drawing_) {
    // Must run before the swap, as it reads drawing_. An unchanged list means the same instances
    // by serial, so the pointers in by_depth_ are still good.
    order_by_depth();
    last_drawing_.swap(drawing_);
  }

  draw_list_.clear();
  large_quads_.clear();
  covers_.clear();
  Canvas canvas(assets_, draw_list_);
  canvas.note_large_in(&large_quads_);
  canvas.note_covers_in(&covers_);
  canvas.show(view_.area());
  for (Instance* instance : by_depth_) {
    // The order is fixed beforehand, and a Draw handler may deactivate or destroy an instance that
    // comes later.
    if (!instance->active()) continue;
    if (instance->own_events_.draw) {
      instance->draw(canvas);
    } else if (canvas.may_show(instance->sprite, instance->x, {instance->scale_x, instance->scale_y},
                               instance->alpha)) {
      instance->draw_self(canvas);
    }
  }
  snowfall_.draw(canvas, terrain_);
  canvas.set_layer_size(kScreen);
  for (Instance* instance : gui_by_depth_) {
    if (instance->active()) instance->draw_gui(canvas);
  }
  hidden_paint_.leave_out(draw_list_, large_quads_, covers_);
  room_drawn_ = true;
}

void World::order_by_depth() {
  // Deepest first, and otherwise as they were, as a stable sort would leave them. Nearly all share one of a
  // few depths, so they are counted into runs instead, and neighbours mostly share a run.
  depth_runs_.clear();
  run_of_.resize(drawing_.size());
  for (std::size_t i = 0, run = 0; i < drawing_.size(); ++i) {
    const int depth = drawing_[i].depth;
    // Neighbours of equal depth stay in the current run without a search.
    if (i == 0 || depth != depth_runs_[run].depth) {
      run = std::find_if(depth_runs_.begin(), depth_runs_.end(),
                         [depth](const DepthRun& known) { return known.depth == depth; }) -
            depth_runs_.begin();
      // A depth not met before gives the end position, which is the index of the run appended
      // here.
      if (run == depth_runs_.size()) depth_runs_.push_back({depth, 0});
    }
    ++depth_runs_[run].next;
    run_of_[i] = run;
  }
  deepest_first_.resize(depth_runs_.size());
  std::iota(deepest_first_.begin(), deepest_first_.end(), 0);
  std::sort(deepest_first_.begin(), deepest_first_.end(),
            [this](std::size_t a, std::size_t b) { return depth_runs_[a].depth > depth_runs_[b].depth; });
  std::size_t start = 0;
  // Turns the counts into starting places. For depths 5, 5, 0, 9 the runs hold 2, 1 and 1; taken
  // as 9, 5, 0 they start at 0, 1 and 3.
  for (const std::size_t run : deepest_first_) start += std::exchange(depth_runs_[run].next, start);
  by_depth_.resize(drawing_.size());
  for (std::size_t i = 0; i < drawing_.size(); ++i) {
    // Filling in order of creation keeps that order within a run, as the place moves on by one
    // each time.
    by_depth_[depth_runs_[run_of_[i]].next++] = drawing_[i].instance;
  }
  gui_by_depth_.clear();
  std::copy_if(by_depth_.begin(), by_depth_.end(), std::back_inserter(gui_by_depth_),
               [](const Instance* i) { return i->own_events_.draw_gui; });
}

void World::end_game() {
  if (ended_) return;
  // Set before the handlers run, so one that ends the game again returns at once.
  ended_ = true;
  each_active([](Instance& i) { i.game_end(); });
}

void World::go_to(Room room) {
  if (!next_room_) next_room_ = room;
}

void World::go_to_neighbour(int offset) {
  // Going back from room 0 wraps round to a huge number, so the one comparison below rejects both
  // ends.
  const std::size_t neighbour = index_of(room_) + offset;
  if (neighbour < catalogue().rooms.size()) go_to(static_cast<Room>(neighbour));
}

// The plan is read in full before the old room is touched.
void World::enter(Room room) { enter(room, read_room(room, assets_, registry_)); }

void World::enter(Room room, RoomPlan plan) {
  // A room that could not be read leaves the old one standing, and its instances still get their
  // game end event.
  if (!plan.error.empty()) {
    error_ = plan.error;
    return end_game();
  }
  each_active([](Instance& i) { i.room_end(); });
  // Lists and indexes go before the instances they refer to. The id count is not reset, so an id
  // kept from the old room finds nothing in the new one.
  for (auto& members : members_) members.clear();
  for (auto& index : member_indexes_) index.reset();
  leavers_.clear();
  instances_.clear();
  ground_index_stale_ = true;
  fences_stale_ = true;
  input_.clear_touch_keys();
  snowfall_ = {};

  room_ = room;
  // Reset before anything is created, so a request made while the room is being set up survives.
  // The next run_frame() then skips its phases and enters that room.
  next_room_.reset();
  room_drawn_ = false;
  room_size_ = plan.size;
  room_settings_ = std::move(plan.settings);
  terrain_ = std::move(plan.terrain);
  view_ = View({0, 0, plan.view.width, plan.view.height}, plan.size);
  followed_ = plan.follow;

  for (const Placement& placement : plan.placements) {
    if (admits(placement)) place(placement);
  }
  // Waits until everything is placed, so that a handler can find any other instance of the room.
  each_active([](Instance& i) { i.room_start(); });
  // The view is new and has no last target, so it cuts straight to the followed instance instead
  // of gliding there.
  follow_view();
}

void World::place(const Placement& placement) {
  // The create handler runs first, so the values that the room gives override what it set, and
  // configure() sees them in place.
  Instance& instance = create(placement.type, placement.at.x, placement.at.y);
  if (!instance.alive()) return;
  instance.sprite = placement.sprite.value_or(instance.sprite);
  instance.depth = placement.depth.value_or(instance.depth);
  if (placement.frame) {
    instance.frame = *placement.frame;
    // A frame chosen by the room is meant to stay, so the animation is stopped.
    instance.frame_speed = 0;
  }
  if (placement.scale) {
    instance.scale_x = placement.scale->x;
    instance.scale_y = placement.scale->y;
  }
  instance.configure(placement.values);
  // Sprite and scale may have changed since the instance was enrolled, and a ground index built in
  // the meantime would hold its old box.
  ground_index_stale_ = true;
}

}  // namespace engine
