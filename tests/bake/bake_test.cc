/*
 * Bakes small drawings made in the test into sprites and atlas pages, then checks pixels,
 * placements and descriptions. The helpers write an SVG and a sheet into a temporary folder, or
 * add images straight to an Atlas, and two of them decode the baked PNG pages again through the
 * index that baking writes. The remaining tests pose a rig and sample tracks without any files.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "bake/atlas.h"
#include "bake/sheet.h"

namespace bake {
namespace {

// Pixels are 0xAARRGGBB, with the colour already multiplied by alpha, as the arithmetic in
// texels_off takes them.
constexpr std::uint32_t kRed = 0xffff0000;
constexpr std::uint32_t kBlue = 0xff0000ff;

/// Frame 0 of a sprite 40 pixels square, with its origin in the middle.
Image render(const std::string& svg, const std::string& sheet_text) {
  // The process id keeps test processes that run at the same time out of each other's folders.
  const fs::path folder = fs::path(testing::TempDir()) / ("bake-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream(folder / "a.svg") << "<svg>" << svg << "</svg>";
  std::ofstream(folder / "a.toml") << "svg = 'a.svg'\n" << sheet_text;
  // The origin puts the drawing's (0, 0) at pixel (20, 20), which the pixel positions in the tests
  // below count from.
  const Sheet sheet(folder / "a.toml", {{"s", {.size = {40, 40}, .origin = {20, 20}, .mask = {}}}});
  // The files go before render() is called, so the Sheet must have read all it needs when it was
  // constructed.
  fs::remove_all(folder);
  return sheet.render(sheet.sprites().front(), 1).front();
}

/// A sheet of three sprites, each a disc in a gradient from `centres[i]` to a dark rim, baked and decoded:
/// every frame's pixels, by sprite.
std::map<std::string, std::vector<std::uint8_t>> bake_discs(const std::vector<std::string>& centres) {
  const fs::path folder = fs::path(testing::TempDir()) / ("discs-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ofstream svg(folder / "a.svg");
  std::ofstream sheet_text(folder / "a.toml");
  svg << "<svg>";
  // Smooth discs have far more shades than 16, so the quantiser has to choose, and a choice swayed
  // by another sprite would show in the pixels.
  sheet_text << "svg = 'a.svg'\ncolours = 16\n[sprites]\n";
  Geometries geometries;
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const std::string name = "s" + std::to_string(i);
    svg << "<radialGradient id='g" << i << "'><stop stop-color='" << centres[i]
        << "'/><stop offset='1' stop-color='#102030'/></radialGradient><g id='" << name
        << "'><circle r='18' fill='url(#g" << i << ")'/></g>";
    sheet_text << name << ".draw = '" << name << "'\n";
    geometries[name] = {.size = {40, 40}, .origin = {20, 20}, .mask = {}};
  }
  svg << "</svg>";
  // Both streams are closed before the Sheet reads the files, since text still in their buffers
  // would be missing.
  svg.close();
  sheet_text.close();
  Sheet(folder / "a.toml", geometries).bake(folder / "a", folder);

  // Baking has put its index where the sheet was: the pages and frames read below are not in the
  // text written above.
  const auto index = toml::parse_file((folder / "a.toml").string());
  std::vector<std::vector<std::uint8_t>> pages;
  std::vector<int> widths;
  for (const auto& entry : *index["pages"].as_array()) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const auto file = folder / entry.as_array()->get(0)->value_or(std::string());
    EXPECT_TRUE(png_image_begin_read_from_file(&png, file.c_str())) << file;
    // Set between the two calls: the first fills in the file's own format, and PNG_IMAGE_SIZE
    // depends on the one chosen here.
    png.format = PNG_FORMAT_RGBA;
    auto& pixels = pages.emplace_back(PNG_IMAGE_SIZE(png));
    EXPECT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) << file;
    widths.push_back(static_cast<int>(png.width));
  }
  std::map<std::string, std::vector<std::uint8_t>> frames;
  for (const auto& [name, sprite] : *index["sprites"].as_table()) {
    // Only the first frame is read, as each sprite here has just one. Its numbers begin with page,
    // x, y, width and height.
    const auto& frame = *(*sprite.as_table())["frames"][0].as_array();
    const auto at = [&](std::size_t i) { return frame[i].value_or(0); };
    auto& mine = frames[std::string(name.str())];
    for (int y = at(2); y < at(2) + at(4); ++y) {
      // Four bytes a pixel: on a page 64 wide, x 3 and y 2 start at byte (2 * 64 + 3) * 4 = 524.
      const auto row = pages[at(0)].begin() + (static_cast<std::ptrdiff_t>(y) * widths[at(0)] + at(1)) * 4;
      mine.insert(mine.end(), row, row + at(3) * 4);
    }
  }
  fs::remove_all(folder);
  return frames;
}

TEST(Sheet, RedrawingOneSpriteLeavesTheOthersAsTheyWere) {
  const auto before = bake_discs({"#ff4000", "#40ff80", "#ffffff"});
  const auto after = bake_discs({"#ff4000", "#40ff80", "#00c0ff"});
  // Bytes that differ; a frame that moved to another size counts as wholly changed.
  const auto differing = [&](const std::string& name) {
    const auto& old = before.at(name);
    const auto& now = after.at(name);
    // Frames of different sizes cannot be compared byte by byte, so the larger size stands for the
    // difference, which is never 0 unless both are empty.
    if (old.size() != now.size()) return std::max(old.size(), now.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < old.size(); ++i) count += old[i] != now[i];
    return count;
  };
  EXPECT_EQ(differing("s0"), 0U);
  EXPECT_EQ(differing("s1"), 0U);
  EXPECT_GT(differing("s2"), 0U);
}

/// Bakes `frames` as the frames of one sprite, and counts in each the texels that, decoded again, are more
/// than 48 levels from their picture on black or on white.
std::vector<long> texels_off(const std::vector<Image>& frames, const Palette& palette) {
  Atlas atlas;
  std::vector<Atlas::Frame> added;
  // All frames get the same last argument, which makes them frames of one sprite; the test with
  // two sprites passes 0 and 1.
  for (const Image& frame : frames) added.push_back(atlas.add(frame, 0, 0, 0));
  const fs::path folder = fs::path(testing::TempDir()) / ("frames-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::ostringstream index;
  atlas.write_pages(folder / "a", palette, index);
  const auto pages = toml::parse(index.str());
  std::vector<long> off;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    // The description is a list of numbers with commas, which become spaces so that the stream can
    // read them in turn.
    std::istringstream place(replace_all(atlas.describe(added[i]), ",", " "));
    int page = 0, x = 0, y = 0, width = 0, height = 0;
    double left = 0, top = 0;
    place >> page >> x >> y >> width >> height >> left >> top;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    const auto file = folder / pages["pages"][page][0].value_or(std::string());
    EXPECT_TRUE(png_image_begin_read_from_file(&png, file.c_str())) << file;
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(png));
    EXPECT_TRUE(png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) << file;
    long count = 0;
    for (int row = 0; row < height; ++row) {
      for (int column = 0; column < width; ++column) {
        const std::uint8_t* baked =
            &pixels[((static_cast<std::size_t>(y + row) * png.width) + x + column) * 4];
        // The page holds a trimmed frame, so left and top lead from its corner back to the place
        // in the whole picture.
        const std::uint32_t source =
            frames[i].at(static_cast<int>(left) + column, static_cast<int>(top) + row);
        // How much more opaque the source is. White shows through by 255 less alpha, so the
        // difference on white is the one on black less this. Opaque black baked as clear differs
        // by 0 on black but by 255 on white, which is why both are tested.
        const int clear = static_cast<int>(source >> 24) - baked[3];
        bool far = false;
        for (int channel = 0; channel < 3; ++channel) {
          // The decoded colour is not multiplied by alpha, so that is done here, rounded: 255 at
          // alpha 102 gives 102, the same as a source channel of 0x66.
          const int on_black = static_cast<int>((source >> (16 - 8 * channel)) & 255) -
                               (baked[channel] * baked[3] + 127) / 255;
          far = far || std::abs(on_black) > 48 || std::abs(on_black - clear) > 48;
        }
        count += far;
      }
    }
    off.push_back(count);
  }
  fs::remove_all(folder);
  return off;
}

TEST(Atlas, AFaintTrailInOneFrameOfManyIsKept) {
  // A body in a gradient in every frame, and in the last one alone a trail of one translucent colour, which
  // is too small a part of the whole to be given a colour of its own unless the quantiser is told otherwise.
  constexpr int kBody = 120;
  constexpr int kTrail = 20;
  // Each picture is 152 by 132, with a margin of 6 round body and trail. The trail's 400 texels
  // stand against 57600 of body over the four frames, under 1 %.
  std::vector<Image> frames(4, Image(kBody + kTrail + 12, kBody + 12));
  for (int i = 0; i < std::ssize(frames); ++i) {
    for (int y = 6; y < kBody + 6; ++y) {
      for (int x = 6; x < kBody + 6; ++x) {
        // Red and green run from 10 to 208 and blue from 0 to 60, so each stays within its byte.
        frames[i].at(x, y) = 0xff000000 | static_cast<std::uint32_t>(x * 200 / kBody) << 16 |
                             static_cast<std::uint32_t>(y * 200 / kBody) << 8 |
                             static_cast<std::uint32_t>(i * 20);
      }
    }
  }
  for (int y = 20; y < 20 + kTrail; ++y) {
    for (int x = kBody + 6; x < kBody + 6 + kTrail; ++x) {
      // Multiplied by alpha: 0xff, 0xda and 0xa0 at 40 % are 0x66, 0x57 and 0x40.
      frames.back().at(x, y) = 0x66665740;  // #ffdaa0 at 40 %
    }
  }
  const auto off = texels_off(frames, {.colours = 32, .dither = 0, .enough = 90});
  // A lost trail would put about 400 texels off in the last frame, far above the 24 allowed.
  for (std::size_t i = 0; i < off.size(); ++i) EXPECT_LE(off[i], 24) << "frame " << i;
}

TEST(Atlas, APaletteLeavesTheSameSquaresSolidClearAndBetween) {
  // Two sprites on one page, so that the page's colours are the union of theirs.
  Image band(400, 400), dot(20, 20);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < band.width; ++x) band.at(x, y) = y < 20 ? kRed : kBlue;
  }
  band.at(200, 350) = 0x80800000;
  dot.at(5, 5) = 0x80008000;
  std::vector<std::string> pieces;
  // The same two sprites are written with the default palette and then with 8 colours, in a new
  // atlas each time, so only the palette can make the descriptions differ.
  for (const Palette& palette : {Palette{}, Palette{.colours = 8, .dither = 0, .enough = 90}}) {
    Atlas atlas;
    const auto frame = atlas.add(band, 0, 0, 0);
    atlas.add(dot, 0, 0, 1);
    const fs::path folder = fs::path(testing::TempDir()) / ("atlas-" + std::to_string(getpid()));
    fs::create_directories(folder);
    std::ostringstream index;
    atlas.write_pages(folder / "a", palette, index);
    fs::remove_all(folder);
    pieces.push_back(atlas.describe_pieces(frame));
  }
  EXPECT_EQ(pieces[1], pieces[0]);
  // Two empty descriptions would be equal as well, so equality alone would prove nothing.
  EXPECT_NE(pieces[0], "");
}

TEST(Track, PassesThroughItsKeysAndRoundTheLoop) {
  struct Case {
    const char* track;
    Clock clock;
    double value;
  };
  // Keys without times are spread evenly. In a loop of 4, two keys fall at 0 and 2 and the way
  // back fills the rest, so time 3 gives 5; without a loop the last key falls on the last frame,
  // 3, and gives 10. Easing 'in' is a square: halfway to 8 gives 2. With keys at 1 and 3 in a loop
  // of 4, time 0 is halfway from 8 back to 0.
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
  // The hips drop by 5, which leaves the goal about 10.8 away, within the leg's 9 plus 9.06, so
  // the foot can reach it.
  const auto crouch = toml::parse("hips = { y = 5, rot = 30 }");
  const auto foot = pose(rig, {&crouch}, {}, {}).back().matrix;
  EXPECT_NEAR(foot.x0, 4, 1e-9);
  EXPECT_NEAR(foot.y0, 15, 1e-9);
  // The hips' turn of 30 degrees must not reach the foot either, which stays level.
  EXPECT_NEAR(foot.yx, 0, 1e-9);
}

TEST(Pieces, ASkinChangesOnlyItsOwnPlacement) {
  const auto image = render(R"svg(<g id="dot" transform="translate(99 99)"><circle r="4" fill="#f00"/></g>
                               <g id="pair"><use href="#dot"/><use href="#dot" y="10"/></g>)svg",
                            R"(skins.blue = { swap = { dot = "pair" }, recolour = { "#f00" = "#00f" } }
                               sprites.s.draw = ["dot", { piece = "dot", x = 10, skin = "blue" }])");
  // The dot's own translate(99 99) is left out when it is drawn as a piece, or it would fall
  // outside the picture.
  EXPECT_EQ(image.at(20, 20), kRed);
  EXPECT_EQ(image.at(20, 30), 0U);
  // The skin turns the dot at x 10 into the pair, whose second dot lies 10 lower, at (30, 30). The
  // unskinned dot gains no such partner at (20, 30).
  EXPECT_EQ(image.at(30, 30), kBlue);
}

TEST(Pieces, ATurnedGlowStillFadesOutAtItsRim) {
  const auto image =
      render(R"svg(<radialGradient id="glow"><stop/><stop offset="1" stop-opacity="0"/></radialGradient>
                                  <g id="orb"><circle r="19" fill="url(#glow)"/></g>)svg",
             "sprites.s.draw = { piece = 'orb', rot = 45 }");
  EXPECT_GT(image.at(20, 20) >> 24, 230U);
  // This pixel's centre is 17.5 from the middle of a radius of 19, where a fade to nothing leaves
  // an alpha of about 20.
  EXPECT_LT(image.at(37, 20) >> 24, 30U);
}

TEST(Sheet, RejectsWhatWouldOtherwiseBakeWrongInSilence) {
  const std::string svg = "<g id='dot'/>";
  // Shows that the drawing and a plain sheet are accepted, so the errors below come from what each
  // sheet changes.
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
  // The pixel at 5 lies 5 left of the origin at 10, and one pixel of border makes it -6. The moved
  // one at 9 gives -2 in the same way.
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
  // The squares are 32 pixels, joined along a row, and the last number is 1 where a piece is
  // solid. Rows 0 to 31 are all red; rows 32 to 63 are red only down to 39, so 0. The lone pixel
  // at (200, 350) falls in the square at (192, 320).
  EXPECT_EQ(atlas.describe_pieces(frame), "[0, 0, 400, 32, 1], [0, 32, 400, 32, 0], [192, 320, 32, 32, 0]");
}

}  // namespace
}  // namespace bake
