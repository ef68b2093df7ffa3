/*
 * Checks how terrain turns into pictures, from single tiles up to whole rooms. The first tests ask
 * Relief, the land table and the room plans directly. The later ones play a room for a few steps
 * and look at what it draws; painted_ground boils a draw list down to a set of quads, so that two
 * games can be compared whole. Such a comparison only means something while both views cover the
 * same area, which the hidden wall test asserts once it has moved its hero.
 */
#include <set>

#include "support/play.h"
#include "world/terrain/relief.h"

namespace velthorn {
namespace {

using Shape = Terrain::Shape;

TEST(TerrainPainter, DrawsEverySurfaceWhereFeetMeetIt) {
  for (const Shape shape :
       {Shape::Full, Shape::Up, Shape::Down, Shape::UpLow, Shape::UpHigh, Shape::DownHigh, Shape::DownLow}) {
    Terrain terrain(1, 1);
    terrain.set(0, 0, shape, "forest");
    const Tile tile = Relief(terrain).at(0, 0);
    for (const auto& [x, height] : {std::pair{0, tile.left}, {kTile - 1, tile.right}}) {
      int solid = 0;
      // Counts the solid pixels of one column with boxes a single pixel in size, since a box
      // includes its right and bottom edges. A Full tile gives kTile on both sides.
      for (int y = 0; y < kTile; ++y) solid += terrain.overlaps({x, y, x, y}) ? 1 : 0;
      EXPECT_NEAR(height, solid, 1) << "shape " << static_cast<int>(shape) << " at x " << x;
    }
  }
}

TEST(TerrainPainter, GroundDeepensFromTheAirButNotFromTheRoomsEdge) {
  Terrain terrain(6, 5);
  each_cell({0, 1, 4, 4}, [&](int column, int row) { terrain.set(column, row, Shape::Full, "mine"); });
  Relief relief(terrain);
  relief.measure_depths();
  // Depth is asked at the corners of cells. (2, 1) lies on the surface. (4, 4) is three tiles
  // below the air but only one from the empty column 5, and the nearest counts. (0, 5) sits on the
  // left and bottom edges of the room, yet its depth is the 4 tiles up to the air.
  EXPECT_EQ(relief.depth(2, 1), 0);
  EXPECT_EQ(relief.depth(4, 4), kTile);
  EXPECT_EQ(relief.depth(0, 5), 4 * kTile);
}

TEST(TerrainPainter, EveryLandFindsItsOwnPieces) {
  for (const std::string name : {"forest", "ruins", "mine", "lava", "snow", "ice", "keep"}) {
    int piece = 0;
    for (const char* suffix : {"fill", "top", "side", "under", "corner", "inlay", "tuft", "hanging"}) {
      // The suffixes must stand in the order of LandPiece, because the counter is cast straight to
      // it: "top" comes second and so is piece 1.
      const Sprite sprite = land_named(name)[static_cast<LandPiece>(piece++)];
      EXPECT_EQ(catalogue().sprites[index_of(sprite)], "spr_" + name + "_" + suffix);
    }
  }
}

TEST(TerrainPainter, RoomsNameOnlyKnownMaterials) {
  for (const Room room : every_room()) {
    const RoomPlan plan = plan_of(room);
    std::vector<std::string> materials = plan.terrain.materials();
    for (const Placement& thing : plan.placements) {
      if (const Value* material = thing.values.find("material")) materials.push_back(material->text);
    }
    for (const std::string& material : materials) {
      EXPECT_NE(find_land(material), nullptr) << name_of(room) << ": '" << material << "'";
    }
  }
}

/// The quads from the sheet that holds that piece, as corner positions.
std::set<std::vector<float>> painted_ground(Play& play, Sprite piece = Sprite::spr_forest_fill,
                                            bool opaque_only = false) {
  const int page = play.game().assets().sprite(piece).pictures[0].page;
  // A set forgets the drawing order and merges equal quads. Colour and alpha are not among the
  // numbers, so pictures that differ only in those compare equal.
  std::set<std::vector<float>> quads;
  for (const Quad& quad : play.game().draw_list()) {
    if (quad.page != page || (opaque_only && quad.corners[0].alpha < 255)) continue;
    std::vector<float> numbers;
    for (const Vertex& corner : quad.corners) {
      numbers.insert(numbers.end(), {corner.x, corner.y, corner.u, corner.v});
    }
    quads.insert(numbers);
  }
  return quads;
}

TEST(TerrainPainter, GrowsNoTuftsUnderWaterOrLava) {
  Play dry;
  dry.arena().step(2);
  const std::size_t dry_quads = painted_ground(dry, Sprite::spr_forest_tuft).size();
  for (const Type liquid : {Type::water_2, Type::Lava}) {
    Play flooded;
    flooded.arena(Room::rm_lvl1, [&](RoomPlan& plan) {
      for (int column = 33; column < 40; ++column) {
        // The 1.0 makes the product a double; an int variable in these braces would be a narrowing
        // conversion, which does not compile.
        plan.placements.push_back({.type = liquid, .at = {1.0 * column * kTile, kArenaFloor - kTile}});
      }
    });
    flooded.step(2);
    // Fewer, not none: the liquid stands in only seven columns, and tufts may still grow on the
    // rest of the floor.
    EXPECT_LT(painted_ground(flooded, Sprite::spr_forest_tuft).size(), dry_quads) << name_of(liquid);
  }
}

TEST(TerrainPainter, AHiddenWallLooksLikeGroundExceptWhileTheHeroIsInIt) {
  constexpr int kColumn = 34;
  constexpr int kRow = 24;
  enum class Gap { Filled, Covered, Dug };
  const auto mound = [](Gap gap) {
    return [gap](RoomPlan& plan) {
      each_cell({kColumn, kRow - 1, kColumn + 1, kRow},
                [&](int column, int row) { plan.terrain.set(column, row, Shape::Full, "forest"); });
      if (gap == Gap::Filled) return;
      for (const int row : {kRow - 1, kRow}) {
        plan.terrain.set(kColumn, row, Shape::Empty, "forest");
        if (gap == Gap::Covered) {
          plan.placements.push_back(
              {.type = Type::small_hidden_wall, .at = {kColumn * kTile, 1.0 * row * kTile}});
        }
      }
    };
  };
  Play solid;
  Play secret;
  solid.arena(Room::rm_lvl1, mound(Gap::Filled)).step(2);
  secret.arena(Room::rm_lvl1, mound(Gap::Covered)).step(2);
  EXPECT_EQ(painted_ground(secret), painted_ground(solid));

  // With the camera gone the view stays put, so only the ground can differ.
  secret.game().destroy_all(Type::Camera);
  const double outside = secret.hero().x;
  secret.hero().x = kColumn * kTile;
  const auto closed = painted_ground(secret);
  secret.step(2);
  ASSERT_EQ(secret.game().view().area(), solid.game().view().area());
  EXPECT_NE(painted_ground(secret), closed);
  // Around the gloom inside, the ground is painted as if the passage had always been open.
  Play dug;
  // Four steps are as many as the secret game has run by now, so both are compared at the same
  // age.
  dug.arena(Room::rm_lvl1, mound(Gap::Dug)).step(4);
  ASSERT_EQ(dug.game().view().area(), secret.game().view().area());
  const auto opaque = [](Play& play) { return painted_ground(play, Sprite::spr_forest_fill, true); };
  EXPECT_EQ(opaque(secret), opaque(dug));

  secret.hero().x = outside;
  secret.step(2);
  EXPECT_EQ(painted_ground(secret), closed);
}

TEST(Snow, FallsOnlyInTheOpen) {
  constexpr int kWholeRoom = 200;  // Cells.
  const auto flakes_seen_under = [](std::optional<Type> cover) {
    Play play;
    play.arena(Room::rm_Act_3_lvl1, [&](RoomPlan& plan) {
      plan.placements.push_back({.type = Type::Effect_snow, .at = {kTile, kTile}});
      if (cover) plan.placements.push_back({.type = *cover, .scale = Point{kWholeRoom, kWholeRoom}});
    });
    play.step(2);
    DrawList quads;
    Canvas canvas(play.game().assets(), quads);
    canvas.show(play.game().view().area());
    play.game().snowfall().draw(canvas, Terrain());
    const auto without_ground = quads.size();
    // The canvas writes into quads, so without this the second count would include the first. Both
    // draws show the same moment of the snowfall, and only the terrain passed in differs.
    quads.clear();
    play.game().snowfall().draw(canvas, play.game().terrain());
    return std::pair{quads.size(), without_ground};
  };
  const auto [seen, without_ground] = flakes_seen_under({});
  EXPECT_GT(seen, 0U);
  EXPECT_LT(seen, without_ground);
  EXPECT_EQ(flakes_seen_under(Type::Back_Wall).first, 0U);
  EXPECT_EQ(flakes_seen_under(Type::small_hidden_wall).first, 0U);
}

}  // namespace
}  // namespace velthorn
