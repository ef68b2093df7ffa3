#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "bake/atlas.h"
#include "bake/sheet.h"

namespace bake {
namespace {

constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kBlue = 0xff0000ff;

/// Frame 0 of a sprite 40 pixels square, with its origin in the middle.
Image render(const std::string& svg, const std::string& sheet_text) {
  const fs::path folder = fs::path(testing::TempDir()) / ("bake-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "a.svg") << "<svg>" << svg << "</svg>";
  std::ofstream(folder / "a.toml") << "svg = 'a.svg'\n" << sheet_text;
  const Sheet sheet(folder / "a.toml", {{"s", {.size = {40, 40}, .origin = {20, 20}, .mask = {}}}});
  fs::remove_all(folder);
  return sheet.render(sheet.sprites().front(), 1).front();
}

TEST(Track, PassesThroughItsKeysAndRoundTheLoop) {
  struct Case {
    const char* track;
    Clock clock;
    double value;
  };
  for (const auto& [track, clock, value] : {
           Case{"[0, 10]", {2, 4, true}, 10},
           Case{"[0, 10]", {3, 4, true}, 5},
           Case{"[0, 10]", {3, 4, false}, 10},
           Case{"[0, 10, 10]", {3, 5, false}, 10},
           Case{"[[1, 0], [3, 8, 'in']]", {2, 5, false}, 2},
           Case{"[[1, 0], [3, 8]]", {0, 4, true}, 4},
           Case{"[[0, 0], [4, 360, 'linear']]", {3, 4, true}, 270},
       }) {
    const auto table = toml::parse(std::string("t = ") + track);
    EXPECT_NEAR(sample(table.get("t"), clock, 0), value, 1e-9) << track << " at " << clock.time;
  }
}

TEST(Rig, AFootStaysOnItsGoalWhileTheHipsMove) {
  const auto rig = toml::parse(R"(bones = [
    { name = "goal", at = [4, 15] },
    { name = "hips" },
    { name = "thigh", parent = "hips" },
    { name = "shin", parent = "thigh", at = [0, 9] },
    { name = "foot", parent = "shin", at = [1, 9], reach = "goal" }])");
  const auto crouch = toml::parse("hips = { y = 5, rot = 30 }");
  const auto foot = pose(rig, {&crouch}, {}, {}).back().matrix;
  EXPECT_NEAR(foot.x0, 4, 1e-9);
  EXPECT_NEAR(foot.y0, 15, 1e-9);
  EXPECT_NEAR(foot.yx, 0, 1e-9);
}

TEST(Pieces, ASkinChangesOnlyItsOwnPlacement) {
  const auto image = render(R"svg(<g id="dot" transform="translate(99 99)"><circle r="4" fill="#f00"/></g>
                               <g id="pair"><use href="#dot"/><use href="#dot" y="10"/></g>)svg",
                            R"(skins.blue = { swap = { dot = "pair" }, recolour = { "#f00" = "#00f" } }
                               sprites.s.draw = ["dot", { piece = "dot", x = 10, skin = "blue" }])");
  EXPECT_EQ(image.at(20, 20), kRed);
  EXPECT_EQ(image.at(20, 30), 0U);
  EXPECT_EQ(image.at(30, 30), kBlue);
}

TEST(Pieces, ATurnedGlowStillFadesOutAtItsRim) {
  const auto image =
      render(R"svg(<radialGradient id="glow"><stop/><stop offset="1" stop-opacity="0"/></radialGradient>
                                  <g id="orb"><circle r="19" fill="url(#glow)"/></g>)svg",
             "sprites.s.draw = { piece = 'orb', rot = 45 }");
  EXPECT_GT(image.at(20, 20) >> 24, 230U);
  EXPECT_LT(image.at(37, 20) >> 24, 30U);
}

TEST(Sheet, RejectsWhatWouldOtherwiseBakeWrongInSilence) {
  const std::string svg = "<g id='dot'/>";
  EXPECT_NO_THROW(render(svg, "sprites.s.draw = 'dot'"));
  for (const char* sheet : {"sprites.s.draw = 'dit'", "sprites.s.draw = { piece = 'dot', angle = 3 }",
                            "sprites.s.frames = ['dot', 'dot']", "sprites.unknown.draw = 'dot'"}) {
    EXPECT_THROW(render(svg, sheet), Error) << sheet;
  }
}

TEST(Atlas, TrimsFramesAndSharesThoseThatOnlyMoved) {
  Atlas atlas;
  Image first(20, 20), moved(20, 20), other(20, 20);
  first.at(5, 5) = moved.at(9, 5) = kRed;
  other.at(5, 5) = kBlue;
  const auto a = atlas.add(first, 10, 10);
  const auto b = atlas.add(moved, 10, 10);
  EXPECT_EQ(a.cell, b.cell);
  EXPECT_EQ(a.left, -6);
  EXPECT_EQ(b.left, -2);
  EXPECT_NE(atlas.add(other, 10, 10).cell, a.cell);
}

TEST(Atlas, CutsALargeFrameToTheSquaresWithColourAndSaysWhichHideWhatIsUnder) {
  Image band(400, 400);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < band.width; ++x) band.at(x, y) = kRed;
  }
  band.at(200, 350) = 0x80800000;
  Atlas atlas;
  const auto frame = atlas.add(band, 0, 0);
  const fs::path folder = fs::path(testing::TempDir()) / ("atlas-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ostringstream index;
  atlas.write_pages(folder / "a", {}, index);
  fs::remove_all(folder);
  EXPECT_EQ(atlas.describe_pieces(frame), "[0, 0, 400, 32, 1], [0, 32, 400, 32, 0], [192, 320, 32, 32, 0]");
}

}  // namespace
}  // namespace bake
