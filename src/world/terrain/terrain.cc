/*
 * Keeps one grid of tiles for the ground and one for the back walls, and paints both through
 * KeptPaint. When a room starts, the ground grid is read from the terrain, the cells behind hidden
 * walls are filled in and the beds of pools are marked. After that it changes only in the
 * painter's draw, which polls the covers and refills or empties their cells. A cover gets its own
 * picture through paint_as_terrain, which finds the painter and uses the same grid, so cover and
 * ground match.
 */
#include "world/terrain/terrain.h"

#include "common/object.h"
#include "world/terrain/kept_paint.h"

namespace velthorn {
namespace {

constexpr double kSceneryFrameSpeed = 0.3;

const Land& usual_land(const World& world) {
  return land_named(world.room_settings().text_or("material", ""));
}

// Both the painter and paint_as_terrain ask this, so ground and cover agree on when a passage is
// open.
bool see_through(const Instance& cover) { return cover.frame_reached(1); }

/// Paints the room's ground, with its secret passages filled in until the hero finds them.
class TerrainPainter : public Object {
 public:
  const Relief& relief() const { return relief_; }

  /// The cells under a cover, which changes nothing while it stands.
  void paint_under(Canvas& canvas, const Instance& cover) {
    const Box cells = cells_under(cover.box());
    // Found by cells, not by instance, so two covers over the same cells share one recording.
    auto kept = std::find_if(covers_.begin(), covers_.end(),
                             [&](const Cover& known) { return known.cells == cells; });
    if (kept == covers_.end()) {
      // Inserting may move the vector's storage, so the iterator has to be taken anew.
      kept = covers_.insert(kept, {cells});
      DrawList unused;
      Canvas keeper(canvas.assets(), unused);
      keeper.keep_in(&kept->quads);
      Brush(keeper, relief_).paint_ground(cells);
    }
    canvas.show(kept->quads);
  }

 private:
  // One cell of a cover; a cover over several cells has several of these. The disguise is kept so
  // that it can be put back.
  struct Passage {
    InstanceId cover;
    int column;
    int row;
    Tile disguise;
  };

  struct Cover {
    Box cells;
    std::vector<KeptQuad> quads;
  };

  // Disguises go in before the drowning, because disguise() replaces the whole tile and would wipe
  // the drowned mark. Depths come last, as they depend on all the tiles.
  void room_start() override {
    relief_ = Relief(world().terrain());
    for (const Instance* cover : world().all(Type::small_hidden_wall)) {
      each_cell(cells_under(cover->box()), [&](int column, int row) { disguise(*cover, column, row); });
      world().snowfall().shelter(cover->box());  // Or the flakes would give it away.
    }
    for (const Type liquid : {Type::water, Type::water_2, Type::Lava}) {
      for (const Instance* pool : world().all(liquid)) drown_bed_of(*pool);
    }
    relief_.measure_depths();
  }

  void drown_bed_of(const Instance& pool) {
    const Box wet = pool.box();
    // The extra pixel reaches the ground just beneath: a pool whose last pixel row is n * kTile -
    // 1 ends in row n - 1, and its bed is row n.
    each_cell(cells_under({wet.left, wet.top, wet.right, wet.bottom + 1}), [&](int column, int row) {
      Tile bed = relief_.at(column, row);
      bed.drowned = true;
      relief_.set(column, row, bed);
    });
  }

  // Cells that hold any ground, even part of a slope, are left alone. Where two covers overlap,
  // the first one owns the cell.
  void disguise(const Instance& cover, int column, int row) {
    if (!relief_.at(column, row).empty()) return;
    const Land* near = relief_.land_near(column, row);
    Tile tile = Tile::block(near ? near : &usual_land(world()));
    tile.plain = true;  // An inlay would be cut off where the cover is painted over it.
    relief_.set(column, row, tile);
    passages_.push_back({cover.id(), column, row, tile});
  }

  void draw(Canvas& canvas) override {
    opened_.clear();
    bool changed = false;
    for (const Passage& passage : passages_) {
      const Instance* cover = world().find(passage.cover);
      opened_.push_back(!cover || see_through(*cover));
      // A passage has changed when its cover and its cell disagree. Once the cell is emptied or
      // refilled they agree again, so the costly part below runs once for each change.
      changed = changed || opened_.back() != relief_.at(passage.column, passage.row).empty();
    }
    if (changed) {
      // The old grid is needed for the comparison: a new opening also alters depths beyond its own
      // cells, and every column so touched must be repainted.
      const Relief before = relief_;
      for (std::size_t i = 0; i < passages_.size(); ++i) {
        const Passage& passage = passages_[i];
        relief_.set(passage.column, passage.row, opened_[i] ? Tile{} : passage.disguise);
      }
      relief_.measure_depths();
      if (const auto columns = relief_.columns_unlike(before))
        ground_.forget(columns->first, columns->second);
      covers_.clear();
    }

    Brush brush(canvas, relief_);
    // Hollows come before the ground, which is then drawn over them.
    for (std::size_t i = 0; i < passages_.size(); ++i) {
      const Passage& passage = passages_[i];
      if (opened_[i]) brush.paint_hollow(passage.column, passage.row, *passage.disguise.land);
    }
    ground_.draw(canvas, relief_, brush.cells_in_view());
  }

  Relief relief_;
  std::vector<Passage> passages_;
  std::vector<bool> opened_;  ///< This frame, by passage.
  KeptPaint ground_{Brush::Layer::Ground};
  std::vector<Cover> covers_;
};

/// The far wall of a cave or hall. The room's first one takes over all the others, so they join up.
class BackWall : public Object {
  void configure(const Value& values) override { land_ = find_land(values.text_or("material", "")); }

  void room_start() override {
    const Terrain& terrain = world().terrain();
    const Relief ground(terrain);
    const Box room{0, 0, terrain.columns() - 1, terrain.rows() - 1};
    // Used twice: first to make the ground air for measuring, and at the end to make it solid with
    // no land, so that no wall is painted there.
    const auto where_ground_is_full = [&](const Tile& tile) {
      each_cell(room, [&](int column, int row) {
        if (ground.at(column, row).full()) relief_.set(column, row, tile);
      });
    };

    // Depths are measured with the ground as air, which makes them distances from it.
    relief_ = Relief(terrain.columns(), terrain.rows());
    each_cell(room, [&](int column, int row) { relief_.set(column, row, Tile::block(nullptr)); });
    where_ground_is_full({});
    relief_.measure_depths();

    // Only the tiles are wiped. The depths stay as measured, since measure_depths() is not called
    // again.
    each_cell(room, [&](int column, int row) { relief_.set(column, row, {}); });
    for (Instance* wall : world().all(Type::Back_Wall)) take_over(*wall->as<BackWall>(), ground);
    where_ground_is_full(Tile::block(nullptr));
  }

  void take_over(BackWall& wall, const Relief& ground) {
    const Tile tile = Tile::block(wall.land_ ? wall.land_ : &usual_land(world()));
    // The last pixel is inclusive: a wall at 0 with a scale of 2 ends at 2 * kTile - 1 and covers
    // columns 0 and 1, not 2.
    const Box pixels{pixel(wall.x), pixel(wall.y), pixel(wall.x + wall.scale_x * kTile) - 1,
                     pixel(wall.y + wall.scale_y * kTile) - 1};
    each_cell(cells_under(pixels), [&](int column, int row) {
      relief_.set(column, row, tile);
      if (!ground.at(column, row + 1).empty()) relief_.set(column, row + 1, tile);  // Down behind a slope.
    });
    world().snowfall().shelter(pixels);
    if (&wall != this) wall.destroy();
  }

  void draw(Canvas& canvas) override { paint_.draw(canvas, relief_, Brush(canvas, relief_).cells_in_view()); }

  const Land* land_ = nullptr;
  Relief relief_;
  KeptPaint paint_{Brush::Layer::BackWall};
};

/// Only there to be looked at.
class Scenery : public Object {
  void create() override {
    collidable = false;
    frame_speed = kSceneryFrameSpeed;
  }

  void configure(const Value& values) override { spin_ = values.number_or("spin", 0); }

  void step() override { angle -= spin_; }

  void room_start() override {
    // Neighbouring flames and banners should not move in step.
    if (frame_speed > 0 && sprite != kNoSprite) frame = std::abs(pixel(x / kTile)) % frame_count();
  }

  double spin_ = 0;  ///< Degrees a step, clockwise.
};

}  // namespace

void register_terrain(Registry& registry) {
  registry.add<TerrainPainter>(Type::Terrain_Painter).at_depth(depth::kTerrain);
  registry.add<BackWall>(Type::Back_Wall).at_depth(depth::kBackWall).with_keys({"material"});
  registry.add<Scenery>(Type::Scenery).at_depth(depth::kScenery).with_keys({"spin"});
}

void paint_as_terrain(Canvas& canvas, const Instance& cover) {
  Instance* painter = cover.world().find(Type::Terrain_Painter);
  if (painter && !see_through(cover)) painter->as<TerrainPainter>()->paint_under(canvas, cover);
}

}  // namespace velthorn
