/*
 * Turns the terrain and the objects of a room into a map with one byte of traits for each pixel
 * where the hero's origin can be. Boxes are widened by his mask before they are painted, so that
 * one look-up answers for the whole mask. `update` charts the moving platforms, surveys the
 * objects into features and repaints only where that list differs from the last one.
 * `follow_movers` pairs platforms with `movers_` by position, so it relies on the same platforms
 * in the same order as at the last `update`.
 */
#include "bot/chart.h"

#include "common/object.h"
#include "world/level/platforms.h"

namespace velthorn::bot {
namespace {

using enum Type;

constexpr Type kMovers[] = {Moveplatform, Moveplatform_half, Moveplatform_up_down, Boat};
constexpr Type kOneWay[] = {Adobe, Adobe_half, Bridge};
// Thorns are left out: they are cut down or jumped as they come.
constexpr std::pair<Type, Trait> kAreas[] = {
    {water_2, kWater}, {Lava, kHarmful},     {Blade_trap, kHarmful},      {Stalagtit, kHarmful},
    {Spring, kSpring}, {Portal_In, kPortal}, {Hidden_Portal_In, kPortal}, {Teleporter, kPortal}};

bool among(std::span<const Type> types, const Instance& instance) {
  return std::ranges::find(types, instance.type()) != types.end();
}

Box top_row(const Box& box, int dy) { return {box.left, box.top + dy, box.right, box.top + dy}; }
// With a box whose top is at 100, the origins that touch it begin at 69. He stands at 68, where
// the lowest row of his mask is 99.
Box standing_on(const Box& box) { return top_row(origins_touching(box), -1); }

std::vector<Instance*> moving_platforms(const Game& game) {
  std::vector<Instance*> found;
  for (const Type type : kMovers) std::ranges::copy(game.all(type), std::back_inserter(found));
  return found;
}

/// The platform's box at the end of its travel in one direction.
Box end_of_travel(const Game& game, const Instance& platform, Pixel way) {
  const bool lift = way.y != 0;
  const Box room{0, 0, pixel(game.room_size().width), pixel(game.room_size().height)};
  // The strip that the platform can sweep. Stops outside it are dropped beforehand, which keeps
  // the pixel by pixel walk below short.
  const Box lane = lift ? Box{platform.box().left, 0, platform.box().right, room.bottom}
                        : Box{0, platform.box().top, room.right, platform.box().bottom};
  std::vector<Box> stops;
  for (const Instance* stop : game.all(lift ? Spider_Point_Return : Solid)) {
    // Other movers do not count as stops, and neither does the platform itself, which would
    // otherwise block its own first step.
    if (!among(kMovers, *stop) && stop->box().overlaps(lane)) stops.push_back(stop->box());
  }
  // Returns the last box that is still free. Leaving the room ends the walk at the latest, so
  // `way` must not be zero.
  for (Box box = platform.box();; box = box.moved(way.x, way.y)) {
    const Box next = box.moved(way.x, way.y);
    const bool stopped = std::ranges::any_of(stops, [&](const Box& stop) { return stop.overlaps(next); });
    if (stopped || !next.overlaps(room) || (!lift && game.terrain().overlaps(next))) return box;
  }
}

Mover chart_mover(const Game& game, const Instance& platform) {
  const Pixel way = platform.is(Moveplatform_up_down) ? Pixel{0, 1} : Pixel{1, 0};
  const bool boat = platform.is(Boat);
  // A boat's track starts where it is now and so changes as it sails. The track of a shuttle or
  // lift comes out the same from anywhere between its stops, so its movement alone does not make
  // `update` repaint.
  const Box first = boat ? platform.box() : end_of_travel(game, platform, {-way.x, -way.y});
  return {.track = joined(standing_on(first), standing_on(end_of_travel(game, platform, way))), .boat = boat};
}

std::vector<Feature> survey(const Game& game, const std::vector<Mover>& movers) {
  std::vector<Feature> features;
  for (const Instance* solid : game.all(Solid)) {
    const bool crumbles = solid->is(Trap) || solid->is(Bridge_fall);
    // Movers enter the list by their tracks instead. A block that has begun to fall is left out,
    // which makes `update` clear the place where it was.
    if (among(kMovers, *solid) || (crumbles && solid->gravity > 0)) continue;
    const Box origins = origins_touching(solid->box());
    features.push_back(among(kOneWay, *solid) ? Feature{kDeck, top_row(origins, 0)}
                                              : Feature{kSolid, origins});
    // The row above the block, where his origin is while he stands on it.
    if (crumbles) features.push_back({kCrumbling, top_row(origins, -1)});
  }
  for (const auto& [type, trait] : kAreas) {
    for (const Instance* area : game.all(type)) {
      const auto* portal = area->as<PortalTarget>();
      features.push_back(
          {trait, origins_touching(area->box()),
           portal ? Pixel{pixel(portal->target_x), pixel(portal->target_y)} : pixel_of(*area)});
    }
  }
  for (const Mover& mover : movers) features.push_back({kTrack, mover.track});
  return features;
}

/// Where something that goes to and fro between 0 and `range` is after travelling to `unfolded`.
int folded(int unfolded, int range) {
  if (range <= 0) return 0;
  // With a range of 100, 130 gives 70 on the way back, and 230 gives 30 on the way out again.
  const int phase = std::abs(unfolded) % (2 * range);
  return phase <= range ? phase : 2 * range - phase;
}

}  // namespace

std::string cell_name(Pixel at) {
  return "[" + std::to_string(at.x / kCell) + ", " + std::to_string(at.y / kCell) + "]";
}

Box Mover::deck_after(int frames) const {
  if (velocity == Pixel{}) return deck;
  // The axis that a platform does not use has a range of 0: a shuttle's track is one row high, and
  // a lift's is as wide as its deck. A deck 90 along a range of 100 with a velocity of 3 reaches
  // 120 after 10 frames, which folds to 80, so it is moved by -10.
  const Pixel along{deck.left - track.left, deck.top - track.top};
  return deck.moved(folded(along.x + velocity.x * frames, track.width() - deck.width()) - along.x,
                    folded(along.y + velocity.y * frames, track.height() - 1) - along.y);
}

Chart::Chart(const Game& game)
    : bounds_{0, -kHeroMask.bottom, pixel(game.room_size().width) - 1, pixel(game.room_size().height) - 1},
      traits_(static_cast<std::size_t>(bounds_.width()) * bounds_.height()) {
  // `update` paints only where features have changed, so the terrain must be laid down in full
  // first.
  repaint(game.terrain(), bounds_);
  update(game);
}

std::vector<Box> Chart::update(const Game& game) {
  movers_.clear();
  for (const Instance* platform : moving_platforms(game)) movers_.push_back(chart_mover(game, *platform));
  follow_movers(game);

  std::vector<Feature> other = survey(game, movers_);
  if (other == features_) return {};
  // `repaint` reads `features_`, so the new list has to be in place before it runs. `other` holds
  // the old one from here on.
  std::swap(other, features_);
  std::vector<Box> changed;
  const auto note_missing = [&](const std::vector<Feature>& of, const std::vector<Feature>& from) {
    for (const Feature& feature : of) {
      if (std::ranges::find(from, feature) == from.end()) changed.push_back(feature.origins);
    }
  };
  // What has gone, then what is new. A feature that has moved is in both, so that its old and its
  // new place are repainted.
  note_missing(other, features_);
  note_missing(features_, other);
  for (const Box& area : changed) repaint(game.terrain(), area);
  return changed;
}

void Chart::follow_movers(const Game& game) {
  for (std::size_t i = 0; const Instance* platform : moving_platforms(game)) {
    Mover& mover = movers_[i++];
    mover.deck = standing_on(platform->box());
    // The velocity of a boat stays zero, and `deck_after` therefore leaves it where it is.
    if (mover.boat) continue;
    const bool lift = platform->is(Moveplatform_up_down);
    const int speed = lift ? kLiftSpeed : kShuttleSpeed;
    const double moved = lift ? platform->y - platform->previous().y : platform->x - platform->previous().x;
    const Pixel inward{middle(mover.track).x - middle(mover.deck).x,
                       middle(mover.track).y - middle(mover.deck).y};
    // A short move means that it has just turned.
    const int way = std::abs(moved) < speed ? sign(lift ? inward.y : inward.x) : sign(moved);
    mover.velocity = lift ? Pixel{0, way * speed} : Pixel{way * speed, 0};
  }
}

// Where several features of one trait cover the pixel, the first in the list is returned.
const Feature* Chart::feature_at(Trait trait, Pixel at) const {
  const auto found = std::ranges::find_if(features_, [&](const Feature& feature) {
    return feature.trait == trait && feature.origins.overlaps(around(at));
  });
  return found == features_.end() ? nullptr : &*found;
}

template <class Test>
void Chart::paint(const Box& box, const Box& area, Trait trait, Test applies) {
  // Clipped to the bounds as well, because `index` does not check its arguments.
  const int top = std::max({box.top, area.top, bounds_.top});
  const int bottom = std::min({box.bottom, area.bottom, bounds_.bottom});
  const int right = std::min({box.right, area.right, bounds_.right});
  for (int x = std::max({box.left, area.left, 0}); x <= right && top <= bottom; ++x) {
    // A column's bytes lie together from top to bottom, so the next byte is the next pixel down.
    std::uint8_t* traits = &traits_[index(x, top)];
    for (int y = top; y <= bottom; ++y, ++traits) {
      *traits = applies(x, y) ? *traits | trait : *traits & ~trait;
    }
  }
}

void Chart::repaint(const Terrain& terrain, const Box& area) {
  const auto always = [](int, int) { return true; };
  // A mask of all eight bits with a test that always fails sets the area to zero.
  paint(area, area, static_cast<Trait>(UINT8_MAX), [](int, int) { return false; });
  for (int column = 0; column < terrain.columns(); ++column) {
    for (int row = 0; row < terrain.rows(); ++row) {
      const Box origins =
          origins_touching(Box{0, 0, kCell - 1, kCell - 1}.moved(column * kCell, row * kCell));
      if (!origins.overlaps(area)) continue;
      const Terrain::Shape shape = terrain.at(column, row).shape;
      if (shape == Terrain::Shape::Full) {
        paint(origins, area, kSolid, always);
      } else if (shape != Terrain::Shape::Empty) {
        // Asks the whole terrain and not just this cell. The origin boxes of neighbouring cells
        // overlap and a failed test clears `kSolid`, so a test of this cell alone would wipe out
        // what a full neighbour has painted.
        paint(origins, area, kSolid, [&](int x, int y) { return terrain.overlaps(kHeroMask.moved(x, y)); });
      }
    }
  }
  // Must come after the terrain, since painting a partly filled cell can clear the `kSolid` of an
  // object in the same place.
  for (const Feature& feature : features_) paint(feature.origins, area, feature.trait, always);
}

}  // namespace velthorn::bot
