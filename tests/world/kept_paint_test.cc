#include "world/terrain/kept_paint.h"
#include "platform/disk/disk.h"
#include "platform/headless/rasteriser.h"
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

TEST(KeptPaint, TellsWhereItHidesAllThatWasDrawnBefore) {
  // A ledge of full cells ending in a slope, over a floor with a shaft into it: neither the slope nor the
  // shaft is filled whole, and the ledge and the floor are not one rectangle.
  Terrain terrain(30, 20);
  each_cell({0, 14, 29, 19},
            [&](int column, int row) { terrain.set(column, row, Terrain::Shape::Full, "mine"); });
  each_cell({4, 8, 11, 9},
            [&](int column, int row) { terrain.set(column, row, Terrain::Shape::Full, "mine"); });
  terrain.set(12, 9, Terrain::Shape::Down, "mine");
  each_cell({14, 14, 15, 15},
            [&](int column, int row) { terrain.set(column, row, Terrain::Shape::Empty, ""); });
  Relief relief(terrain);
  relief.measure_depths();
  const Rect area{2.5 * kTile, 6.25 * kTile, kView.width, kView.height};

  for (const Layer layer : {Layer::Ground, Layer::BackWall}) {
    SCOPED_TRACE(static_cast<int>(layer));
    DrawList list;
    std::vector<engine::Cover> covers;
    Canvas canvas(real_content().assets, list);
    canvas.note_covers_in(&covers);
    canvas.fill(kWhite, 0.6);  // What they may hide, if anything.
    canvas.show(area);
    KeptPaint kept(layer);
    Brush brush(canvas, relief);
    kept.draw(canvas, relief, brush.cells_in_view());
    // Shown again unchanged, it tells the same.
    const std::size_t first = list.size();
    const std::vector<engine::Cover> told = covers;
    kept.draw(canvas, relief, brush.cells_in_view());
    ASSERT_EQ(covers.size(), 2 * told.size());
    for (std::size_t i = 0; i < told.size(); ++i) {
      EXPECT_EQ(covers[told.size() + i].area, told[i].area);
      EXPECT_EQ(covers[told.size() + i].from, told[i].from + first - 1);
    }
    covers.resize(told.size());
    list.resize(first);

    // The shaft splits the floor, and the ledge's slope is filled only by a back wall.
    const auto cells = [&](int left, int top, int right, int bottom) {
      const auto x = [&](int at) { return static_cast<float>((at * kTile - area.x) * 800 / kView.width); };
      const auto y = [&](int at) { return static_cast<float>((at * kTile - area.y) * 480 / kView.height); };
      return meet(engine::Clip{x(left), y(top), x(right + 1), y(bottom + 1)}, engine::Clip{});
    };
    const std::vector<engine::Clip> floor{cells(1, 14, 13, 15), cells(16, 14, 20, 15), cells(1, 16, 20, 17)};
    std::vector<engine::Clip> expected =
        layer == Layer::Ground ? std::vector<engine::Clip>{cells(4, 8, 11, 9)}
                               : std::vector<engine::Clip>{cells(4, 8, 11, 8), cells(4, 9, 12, 9)};
    expected.insert(expected.end(), floor.begin(), floor.end());
    std::vector<engine::Clip> areas;
    for (const engine::Cover& cover : told) areas.push_back(cover.area);
    EXPECT_EQ(areas, expected);

    const auto picture = [&] {
      return platform::Rasteriser(real_content().assets, platform::default_assets_dir())
          .render(list, 1600, 960);
    };
    const auto before = picture();
    std::vector<std::size_t> large{0};
    leave_out_hidden(list, large, told);
    // Down to the floor below the shaft.
    EXPECT_LT(list.front().clip.bottom, floor.back().top + 1);
    const auto after = picture();
    ASSERT_TRUE(before && after);
    EXPECT_TRUE(before->bytes == after->bytes);

    // Once the shaft is filled in, the floor is whole.
    Relief filled = relief;
    each_cell({14, 14, 15, 15}, [&](int column, int row) { filled.set(column, row, filled.at(13, 14)); });
    filled.measure_depths();
    kept.forget(14, 15);
    covers.clear();
    kept.draw(canvas, filled, brush.cells_in_view());
    ASSERT_FALSE(covers.empty());
    EXPECT_EQ(covers.back().area, cells(1, 14, 20, 17));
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
