/*
 * Puts TOML texts into the in-memory Files and checks what the readers make of them: a finished
 * room, or an error that names file, line and cause. The good room is checked through the world
 * that enters it, the bad ones mostly through read_room, and bad sprites through a new Assets. A
 * last test breaks a text into rows and measures them.
 */
#include "engine/text.h"
#include "engine/toy.h"

namespace engine::toy {
namespace {

TEST_F(ToyWorld, ARoomIsPutTogetherFromKitsBlocksAndLists) {
  files.texts["rooms/kits/kit.toml"] = R"(
first = ["Hero"]
things = [{ type = "Burst", at = [5, 6] }]
[settings]
material = "soil"
[legend]
"#" = { terrain = "full" }
"@" = { type = "Hero" }
)";
  files.texts["rooms/second.toml"] = R"(
include = ["kit"]
view = [32, 32]
things = [{ type = "Platform", cell = [1, 0], cells = [2, 1], speed = 2 }]
[legend]
"z" = [{ type = "Zombie", anchor = "ceiling", offset = [0, 3] }, { terrain = "up", material = "ice" }]
[[grid]]
rows = '''
z.
##
'''
[[grid]]
top = 1
rows = '''
@
#
'''
)";
  // The grids stand side by side. The first fills columns 0 and 1 of rows 0 and 1; the second
  // takes column 2 and starts a row lower, so its # lies in cell (2, 2). Three columns and three
  // rows of 32 make 96 by 96.
  world.enter(kSecondRoom);
  ASSERT_EQ(world.error(), "");
  EXPECT_EQ(std::pair(world.room_size().width, world.room_size().height), std::pair(96.0, 96.0));
  // The kit's `first` list puts the Hero ahead of the Burst and the Platform, although its place
  // comes from a grid.
  EXPECT_EQ(world.all_active_or_not().front()->type(), kHero);
  // Cell (2, 1) spans x 64 to 95 and y 32 to 63. The mask is centred across it and stands on its
  // lower edge.
  EXPECT_EQ(world.find(kHero)->box(), (Box{73, 44, 86, 63}));
  // Hung from the top of row 0 and then moved down by the offset of 3.
  EXPECT_EQ(world.find(kZombie)->box().top, 3);
  EXPECT_EQ(world.find(kPlatform)->box(), (Box{32, 0, 95, 31}));
  const Terrain& terrain = world.terrain();
  // The legend entry's own material wins over the kit's setting, which still reaches the # that
  // names none.
  EXPECT_EQ(terrain.materials()[terrain.at(0, 0).material], "ice");
  EXPECT_EQ(terrain.materials()[terrain.at(2, 2).material], "soil");
}

TEST_F(ToyWorld, ABadRoomIsReportedWithFileLineAndCause) {
  const std::pair<const char*, const char*> cases[] = {
      {"view = [1,\n", "rooms/second.toml:1: "},
      {"\nveiw = [1, 1]", "rooms/second.toml:2: unknown key 'veiw'"},
      {"things = [\n{ type = 'Dragon' }]", "rooms/second.toml:2: unknown type 'Dragon'"},
      {"things = [{ type = 'Hero', at = [1] }]", "rooms/second.toml:1: 'at' must hold 2 numbers"},
      {"things = [{ type = 'Hero', colour = 3 }]", "rooms/second.toml:1: unknown key 'colour' for a Hero"},
      {"things = [{ type = 'Hero', speed = 3 }]", "rooms/second.toml:1: unknown key 'speed' for a Hero"},
      {"things = [\n{ type = 'Hero', cell = [0, 0], ofset = [0, 1] }]",
       "rooms/second.toml:2: unknown key 'ofset' for a Hero"},
      {"[legend]\n'z' = { type = 'Zombie', anchr = 'ceiling' }",
       "rooms/second.toml:2: unknown key 'anchr' for a Zombie"},
      {"[legend]\n'z' = { type = 'Zombie', cell = [1, 1] }",
       "rooms/second.toml:2: unknown key 'cell' for a Zombie"},
      {"[[grid]]\nrows = '''\n..\n.?\n'''", "rooms/second.toml:4: '?' is not in the legend"},
      {"[[grid]]\nrows = '''\n.\xCE\xA9\n..\n'''",
       "rooms/second.toml:3: '\xCE\xA9' (U+03A9) is not in the legend"},
      {"[[grid]]\nrows = '''\n..\n.\t\n'''", "rooms/second.toml:4: '<U+0009>' is not in the legend"},
      {"[[grid]]\nrows = '''\n..\n...\n'''", "rooms/second.toml:4: this row has 3 cells"},
      {"", "rooms/second.toml:1: the file holds nothing"},
      {"# All to come.\n", "rooms/second.toml:1: the file holds nothing"},
      {"include = ['kit',\n'kit']", "rooms/second.toml:2: kit 'kit' is included twice"},
      {"include = ['gone']", "rooms/second.toml:1: there is no kit 'gone' in rooms/kits"},
      {"include = ['loop']", "rooms/kits/loop.toml:1: kit 'loop' includes itself"},
  };
  files.texts["rooms/kits/kit.toml"] = "things = [{ type = 'Shot' }]";
  files.texts["rooms/kits/loop.toml"] = "include = ['loop']";
  for (const auto& [text, start] : cases) {
    files.texts["rooms/second.toml"] = text;
    const std::string error = read_room(kSecondRoom, assets, registry).error;
    // Only the start is compared, which leaves the parser's own wording after the line number
    // open.
    EXPECT_TRUE(error.starts_with(start)) << error;
  }
  // The file still holds the last case, the kit that includes itself; entering such a room ends
  // the world.
  world.enter(kSecondRoom);
  EXPECT_TRUE(world.ended());
}

// The sheet stays as Files gives it, with three pictures of 'block', so each case spoils only the
// sprite file.
TEST(Assets, BadSpritesAndMissingPicturesAreLoadErrors) {
  const std::pair<const char*, const char*> cases[] = {
      {"[block]\nsize = [4, 4]\nframes = 0", "sprites/all.toml:3: 'frames' is out of range"},
      {"[block]\nlike = 'block'", "sprites/all.toml:2: 'like' must name an earlier sprite of this file"},
      {"[block]\nsize = [4, 4]\nmask = [3, 0, 1, 1]", "sprites/all.toml:3: 'mask' is inside out"},
      {"[block]\nsize = [4, 4]\nframes = 2",
       "sprites/all.toml:3: sprite 'block' has 2 frames, but sheets/all.toml:2 has 3 pictures of it"},
      {"[block]\nsize = [4, 4]",
       "sprites/all.toml:1: sprite 'block' gives no 'frames', which makes 1, but sheets/all.toml:2 has 3 "
       "pictures "
       "of it"},
      {"", "sprites/all.toml:1: the file holds nothing"},
      {nullptr, "sheets/all.toml:2: sprite 'block' has pictures here, but no file in sprites defines it"},
      {"[block]\nsize = [4, 4]\nframes = 3\n[tree]\nlike = 'block'",
       "sprites/all.toml:4: sprite 'tree' has no picture"},
  };
  for (const auto& [text, start] : cases) {
    Files files;
    // A null text takes the file away, which is another error than a file that is there but empty.
    if (text) {
      files.texts["sprites/all.toml"] = text;
    } else {
      files.texts.erase("sprites/all.toml");
    }
    const std::string error = Assets(kCatalogue, files).error();
    EXPECT_TRUE(error.starts_with(start)) << error;
  }
}

TEST(Text, BreaksAtHashesAndWrapsAtBlanks) {
  FontInfo font{.line_height = 10};
  for (auto& glyph : font.glyphs) glyph.advance = 1;
  const TextLayout layout = lay_out(font, "one two three##unbreakable x\n", 7, 12);
  // "one two" is exactly 7 wide and fits. The second # leaves an empty row, a word of 11 stays
  // whole beyond the limit, and the closing newline adds no row.
  EXPECT_EQ(layout.rows, (std::vector<std::string_view>{"one two", "three", "", "unbreakable", "x"}));
  // The width is that of the longest word. The height is four steps of 12 and a last line of 10.
  EXPECT_EQ(std::pair(layout.size.width, layout.size.height), std::pair(11.0, 58.0));
}

}  // namespace
}  // namespace engine::toy
