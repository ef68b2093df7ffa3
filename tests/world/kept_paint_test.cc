#include "world/terrain/kept_paint.h"
#include "support/play.h"

namespace velthorn {
namespace {

using Layer = Brush::Layer;

constexpr Size kView{540, 324};

/// A stage's own ground, with its slopes, ledges, lands and depths.
Relief relief_of(Room room) {
  Relief relief(plan_of(room).terrain);
  relief.measure_depths();
  return relief;
}

/// The cells in view of `area`, painted afresh by a brush, or shown by the kept paint.
DrawList painted(const Relief& relief, Layer layer, const Rect& area, KeptPaint* kept = nullptr) {
  DrawList list;
  Canvas canvas(real_content().assets, list);
  canvas.show(area);
  Brush brush(canvas, relief);
  if (kept) {
    kept->draw(canvas, relief, brush.cells_in_view());
  } else {
    brush.paint(layer, brush.cells_in_view());
  }
  return list;
}

/// Where two lists part, as the index of the first quad that differs; -1 if they are the same.
long parting(const DrawList& a, const DrawList& b) {
  const auto [in_a, in_b] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return in_a == a.end() && in_b == b.end() ? -1 : in_a - a.begin();
}

TEST(KeptPaint, ShowsJustWhatTheBrushPaintsWhereverTheViewGoes) {
  const Relief relief = relief_of(Room::rm_lvl3);
  const Rect whole_room{0, 0, 7872, 960};
  // From the room's left edge, where cells beyond the grid show, across the joints between blocks, into
  // the cave, far away and back, still, and the whole room at once as a map shows it.
  const Rect areas[] = {
      {0, 365.8, kView.width, kView.height},
      {497.3, 380, kView.width, kView.height},
      {5600, 200.5, kView.width, kView.height},
      {6300.25, 420, kView.width, kView.height},
      {7872 - kView.width, 636, kView.width, kView.height},
      {497.3, 380, kView.width, kView.height},
      {497.3, 380, kView.width, kView.height},
      whole_room,
      {5800, 100, kView.width * 2, kView.height * 2},
  };
  for (const Layer layer : {Layer::Ground, Layer::BackWall}) {
    KeptPaint kept(layer);
    for (const Rect& area : areas) {
      const DrawList fresh = painted(relief, layer, area);
      const DrawList shown = painted(relief, layer, area, &kept);
      ASSERT_FALSE(fresh.empty());
      EXPECT_EQ(parting(shown, fresh), -1) << "layer " << static_cast<int>(layer) << " at " << area.x << ", "
                                           << area.y << " of " << shown.size() << " and " << fresh.size();
    }
  }
}

TEST(KeptPaint, LetsGoOfBlocksFarOutOfView) {
  const Relief relief = relief_of(Room::rm_lvl3);
  KeptPaint kept(Layer::Ground);
  painted(relief, Layer::Ground, {0, 0, 7872, 960}, &kept);
  const std::size_t whole_room = kept.blocks_kept();
  painted(relief, Layer::Ground, {4000, 300, kView.width, kView.height}, &kept);
  // The view's blocks and the ring around them.
  EXPECT_LE(kept.blocks_kept(), 20U);
  EXPECT_LT(kept.blocks_kept(), whole_room / 2);
}

TEST(KeptPaint, PaintsAgainWhereverTheReliefChanges) {
  // Flat ground with a wall on it, just left of the joint between the first two blocks.
  Terrain terrain(3 * KeptPaint::kBlock, 24);
  each_cell({0, 12, terrain.columns() - 1, 23},
            [&](int column, int row) { terrain.set(column, row, Terrain::Shape::Full, "forest"); });
  each_cell({15, 8, 15, 11},
            [&](int column, int row) { terrain.set(column, row, Terrain::Shape::Full, "forest"); });
  Relief original(terrain);
  original.measure_depths();
  const Tile soil = original.at(20, 14);
  constexpr Rect kArea{8 * kTile, 6 * kTile, kView.width, kView.height};

  struct Change {
    const char* what;
    int column;
    int row;
    Tile tile;
  };
  // A step hides the wall's side across the joint, and a hole deep down lightens the ground around it.
  for (const auto& [what, column, row, tile] :
       {Change{"a step against the wall", 16, 11, soil}, Change{"a hole deep down", 18, 16, {}},
        Change{"a hole in the surface", 22, 12, {}}}) {
    Relief relief = original;
    KeptPaint kept(Layer::Ground);
    const DrawList before = painted(relief, Layer::Ground, kArea, &kept);

    relief.set(column, row, tile);
    relief.measure_depths();
    const auto columns = relief.columns_unlike(original);
    ASSERT_TRUE(columns) << what;
    kept.forget(columns->first, columns->second);
    const DrawList fresh = painted(relief, Layer::Ground, kArea);
    EXPECT_NE(parting(fresh, before), -1) << what;
    EXPECT_EQ(parting(painted(relief, Layer::Ground, kArea, &kept), fresh), -1) << what;
  }
}

}  // namespace
}  // namespace velthorn
