/*
 * Fills two worlds with the same room and compares the contacts the engine reports with those of a
 * plain search over pairs. as_run hooks the touch events and lets the engine find the pairs;
 * one_by_one runs equal frames in which nothing watches and calls pair_one_by_one after each. Both
 * note watcher and partner by id and then run the same on_touch effect, so one contact out of
 * order can change all that follow. Several layouts move, add or destroy instances while the
 * search is under way.
 */
#include "engine/toy.h"

namespace engine::toy {
namespace {

/// Of the one that watches and its partner, by id.
using Contact = std::pair<std::size_t, std::size_t>;
using Effect = std::function<void(World&, Instance& self, Instance& other)>;

/// Things to watch, coins that watch them, and splashes that watch them first and their kind apart.
struct Layout {
  std::string_view name;
  int partners;
  int coins;
  int splashes;
  double spacing;                       ///< Between neighbouring partners, in rows of 40.
  std::function<void(World&)> in_step;  ///< Run by the first thing created, before the contacts.
  Effect on_touch;                      ///< What every contact handler does.
  bool zombies_watch = false;           ///< Partners that watch their own kind.
  bool keeps_to_itself = false;         ///< Whether coins and zombies say that their handlers do.
};

/// Scatters by a rule of its own, so that each world holds the same room.
double scattered(int i, int spread) { return static_cast<double>((i * 7919 + 13) % spread); }

// Contacts are compared by id across two worlds, so the order of creation may depend on nothing
// but the layout: stage hand, partners, coins, splashes.
void build(World& world, const Layout& layout) {
  Probe& stage_hand = static_cast<Probe&>(world.create(kHero, -500, -500));
  // The handler keeps references to the world and the layout, so both must outlive the frames. It
  // runs in each of the two frames, which applies in_step twice.
  stage_hand.on["step"] = [&world, &layout] {
    if (layout.in_step) layout.in_step(world);
  };
  for (int i = 0; i < layout.partners; ++i) {
    // Forty to a row: with a spacing of 16, partner 41 stands in column 1 of the second row, at x
    // = 36 and y = 38.
    const double x = 20 + (i % 40) * layout.spacing;
    const double y = 20 + (i / 40) * 18.0;
    world.create(i % 3 == 2 ? kZombie : kCritter, x, y).frame_speed = 0;
  }
  const auto row_end = 40 * static_cast<int>(layout.spacing);
  for (int i = 0; i < layout.coins + layout.splashes; ++i) {
    // In the packed layout coin 1 lands at x = 20 + 7932 % 640 = 272 and y = 20 + 245502 % 198 =
    // 200. Without the factor 31, both coordinates would come from the same number.
    Instance& thing = world.create(i < layout.coins ? kBurst : kShot, 20 + scattered(i, row_end),
                                   20 + scattered(i * 31, 18 * (layout.partners / 40 + 1)));
    thing.frame_speed = 0;
  }
}

constexpr int kFrames = 2;

/// Contacts of a few frames as the engine runs them.
std::vector<Contact> as_run(World& world, const Layout& layout) {
  std::vector<Contact> contacts;
  // Hooks go to what exists before the frames. A layout that creates coins, splashes or watching
  // zombies on the way would have them paired by the reference but not here.
  for (Instance* thing : world.all_active_or_not()) {
    auto& probe = static_cast<Probe&>(*thing);
    if (thing->type() == kBurst || (thing->type() == kZombie && layout.zombies_watch)) probe.watch(kCritter);
    if (thing->type() == kShot) probe.watch({kZombie, kCritter});
    for (const char* event : {"touch Critter", "touch Zombie"}) {
      probe.on[event] = [&world, &layout, &contacts, &probe] {
        // Noted before the effect runs, since the effect may move or destroy either of the two.
        contacts.emplace_back(index_of(probe.id()), index_of(probe.partner->id()));
        if (layout.on_touch) layout.on_touch(world, probe, *probe.partner);
      };
    }
  }
  for (int frame = 0; frame < kFrames; ++frame) {
    world.input().begin_frame();
    world.run_frame();
  }
  return contacts;
}

/// The same frames in a world where nothing watches, each paired afterwards one by one: splashes first, as
/// they outrank the rest, then in order of creation.
void pair_one_by_one(World& world, const Layout& layout, std::vector<Contact>& contacts) {
  std::vector<Instance*> watchers = world.all_active_or_not();
  std::erase_if(watchers, [&](const Instance* thing) {
    return thing->type() != kShot && thing->type() != kBurst &&
           !(thing->type() == kZombie && layout.zombies_watch);
  });
  std::stable_partition(watchers.begin(), watchers.end(),
                        [](const Instance* i) { return i->type() == kShot; });
  // Gathered anew for each watcher and entry, so that what an earlier handler created is found by
  // the watchers after it.
  const auto members = [&world](Type kind) {
    std::vector<Instance*> found;
    for (Instance* thing : world.all_active_or_not()) {
      if (thing->is(kind)) found.push_back(thing);
    }
    return found;
  };
  // Covers one frame, as the function is called once for each.
  std::vector<std::pair<Instance*, Instance*>> handled;
  for (Instance* self : watchers) {
    const std::vector<Type> entries =
        self->type() == kShot ? std::vector{kZombie, kCritter} : std::vector{kCritter};
    for (const Type entry : entries) {
      // Fixed before the loop: a critter that this watcher's own handler creates is not met in the
      // same pass.
      const std::vector<Instance*> partners = members(entry);
      for (Instance* other : partners) {
        // A watcher that its handler destroyed meets nobody else. The break ends one entry's loop,
        // and that of a following entry then stops at its first partner.
        if (!self->active()) break;
        // A zombie is a critter too, so a splash finds it under both entries. It counts as a
        // zombie there, and is passed over when the critters' turn comes; a coin, which has no
        // zombie entry, meets it as a critter.
        const Type as =
            other->type() == kZombie && entry == kCritter && self->type() == kShot ? kZombie : entry;
        // The box is read again for each partner, so a handler that moves its own instance changes
        // which of the remaining partners it meets.
        if (as != entry || !occupies(*other, self->box(), self)) continue;
        // Two that watch each other have their say once a frame, the first to look first.
        const bool mutual = layout.zombies_watch && self->type() == kZombie && other->type() == kZombie;
        // If zombies 12 and 15 overlap, 12 looks first and notes (12, 15), then (15, 12) at once.
        // When 15 looks later, the pair (12, 15) is found here and skipped.
        if (mutual && std::find(handled.begin(), handled.end(), std::pair{other, self}) != handled.end())
          continue;
        handled.emplace_back(self, other);
        contacts.emplace_back(index_of(self->id()), index_of(other->id()));
        if (layout.on_touch) layout.on_touch(world, *self, *other);
        // The answer of the other one is due only if the first handler left it active.
        if (!mutual || !other->active()) continue;
        contacts.emplace_back(index_of(other->id()), index_of(self->id()));
        if (layout.on_touch) layout.on_touch(world, *other, *self);
      }
    }
  }
}

std::vector<Contact> one_by_one(World& world, const Layout& layout) {
  std::vector<Contact> contacts;
  for (int frame = 0; frame < kFrames; ++frame) {
    world.input().begin_frame();
    world.run_frame();
    pair_one_by_one(world, layout, contacts);
  }
  return contacts;
}

TEST_F(ToyWorld, ContactsComeInTheOrderOfASearchOneByOne) {
  const auto last_partner = [](World& world) { return world.all(kCritter).back(); };
  const Layout layouts[] = {
      {"few, tested one by one", 30, 20, 5, 24, {}, {}},
      {"many, packed", 400, 120, 30, 16, {}, {}},
      {"many, spread over the room", 300, 200, 20, 48, {}, {}},
      {"moved sideways in a Step",
       300,
       150,
       10,
       16,
       [](World& world) {
         const auto partners = world.all(kCritter);
         for (std::size_t i = 0; i < partners.size(); i += 7) partners[i]->x += 300;
       },
       {}},
      {"made and mirrored in a Step",
       200,
       150,
       10,
       16,
       [](World& world) {
         // Steps of 9 are less than the 13 a mask is wide, so these zombies overlap in a chain.
         for (int i = 0; i < 60; ++i) world.create(kZombie, 30 + 9.0 * i, 30).frame_speed = 0;
         world.all(kCritter)[5]->scale_x = 40;
       },
       {}},
      {"a handler brings a later one near",
       300,
       120,
       10,
       16,
       {},
       [&](World& world, Instance& self, Instance& /*other*/) {
         // A partner far down the list is moved onto the watcher in mid-search, so positions taken
         // before the handlers ran would miss it.
         last_partner(world)->move_to(self.position());
       }},
      {"a handler moves itself, adds and removes",
       300,
       120,
       10,
       16,
       {},
       [](World& world, Instance& self, Instance& other) {
         self.x += 37;
         // x has already been shifted by 37, so the new critter appears where the watcher now
         // stands.
         world.create(kCritter, self.x, self.y).frame_speed = 0;
         if (other.id() < InstanceId{100}) other.destroy();
       }},
      {"a handler removes itself",
       300,
       120,
       10,
       16,
       {},
       [](World& /*world*/, Instance& self, Instance& /*other*/) { self.destroy(); }},
      {"handlers that keep to themselves move themselves among their partners", 300, 120, 10, 16,
       [](World& world) { world.all(kZombie)[3]->x += 500; },
       [](World& /*world*/, Instance& self, Instance& /*other*/) { self.x -= 21; }, true, true},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    // Both worlds share the registry, so the promise is registered before either is built and
    // holds for the two alike.
    for (const Type kind : {kBurst, kZombie}) {
      auto& entry = registry.add<Probe>(kind, kBlock, &log);
      if (layout.keeps_to_itself) entry.touching_keeps_to_itself();
    }
    World live{assets, registry, speaker, 1};
    live.enter(kFirstRoom);
    build(live, layout);
    World reference{assets, registry, speaker, 1};
    reference.enter(kFirstRoom);
    build(reference, layout);

    const std::vector<Contact> expected = one_by_one(reference, layout);
    // Two empty lists would compare equal, so a layout in which nothing meets must fail here.
    EXPECT_GT(expected.size(), 10U);
    EXPECT_EQ(as_run(live, layout), expected);
  }
}

#ifdef VELTHORN_CHECKS
TEST_F(ToyWorld, AClassWhoseTouchSaysItKeepsToItselfIsHeldToIt) {
  registry.add<Probe>(kBurst, kBlock, &log).touching_keeps_to_itself();
  Probe& coin = make(kBurst);
  Probe& bystander = make(kHero, 500, 500);
  // Made at the default place, as the coin is, so the two touch in the first frame; the hero at
  // 500, 500 stays out of it.
  make(kCritter);
  coin.watch(kCritter);
  coin.on["touch Critter"] = [&] { bystander.x += 1; };
  EXPECT_DEATH(run(), "changed another instance");
}
#endif

}  // namespace
}  // namespace engine::toy
