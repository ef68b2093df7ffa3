// The readers are fed the game's own files with random damage. Run under the sanitizers, this finds what they
// miss.

#include "platform/disk/disk.h"
#include "support/endurance.h"
#include "support/play.h"

namespace velthorn {
namespace {

/// The real assets, but for one file.
class OneFileDamaged : public AssetFiles {
 public:
  // Only the file named by `path` is replaced. While `path` is empty, the real files come through.
  std::optional<std::string> read(const std::string& name) const override {
    return name == path ? text : real_.read(name);
  }
  std::vector<std::string> list(const std::string& folder) const override { return real_.list(folder); }

  void damage(const std::string& name, Random& random);

  std::string path;
  std::string text;

 private:
  platform::DiskAssets real_{platform::default_assets_dir()};
};

// Makes one to three edits. Half of the choices go to swapping a number, which tends to leave the
// syntax whole and so reaches the checks behind the parser.
std::string damaged(std::string text, Random& random) {
  static const std::vector<std::string> pieces{"[",  "]", "{", "}", "=",  ",",  "\"",   "'''",
                                               "\n", "-", ".", "#", "\\", "[[", "\xff", std::string(1, '\0')};
  static const std::vector<std::string> numbers{"0",      "-1",   "99999", "1e300", "nan",
                                                "0.0001", "2999", "true",  "[]",    "''"};
  const auto any = [&](const auto& of) {
    return static_cast<std::size_t>(random.integer(0, std::ssize(of) - 1));
  };
  // Erasing can use up a short text, and any() needs at least one character to choose from.
  for (int edits = random.integer(1, 3); edits > 0 && !text.empty(); --edits) {
    const std::size_t at = any(text);
    const std::size_t digit = text.find_first_of("0123456789", at);
    switch (random.integer(0, 5)) {
      case 0: text.erase(at, random.integer(1, 40)); break;
      case 1: text.insert(at, pieces[any(pieces)]); break;
      case 2: text[at] = text[any(text)]; break;
      default:
        if (digit == std::string::npos) break;
        // In "width = 640" with `at` at 0, `digit` is 8 and the result may be "width = -1". With
        // `at` at 9 only the tail "40" goes, which gives "width = 6-1". A number that ends the
        // text is fine, as replace() stops at the end.
        text.replace(digit, text.find_first_not_of("0123456789.", digit) - digit, numbers[any(numbers)]);
    }
  }
  return text;
}

void OneFileDamaged::damage(const std::string& name, Random& random) {
  path = name;
  // Reads from the real files and not from `text`, so damage never piles up from round to round.
  // The file must exist, or value() throws.
  text = damaged(real_.read(name).value(), random);
}

void expect_one_clear_line(const std::string& error) {
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  EXPECT_TRUE(error.empty() || error.find(": ") != std::string::npos) << error;
}

TEST(FuzzedData, ARoomIsRefusedOrPlays) {
  OneFileDamaged files;
  // Built while `path` is empty, so in this test only the room's own file is ever damaged.
  const Content content(files);
  Random random(1);
  int played = 0;
  for (int round = 0; round < 4 * endurance(); ++round) {
    for (const Room room : every_room()) {
      // Drops the last room's damage, so that whatever is read before the next damage() is whole.
      files.path.clear();
      platform::HeadlessHost host;
      Application application(content, host.host(), 1);
      files.damage("rooms/" + std::string(name_of(room)) + ".toml", random);
      SCOPED_TRACE(files.text);
      visit(application.game(), room);
      for (int frame = 0; frame < 3; ++frame) application.run_frame();
      expect_one_clear_line(application.game().error());
      // Without this count the test would also pass if every room were refused.
      played += application.game().error().empty() ? 1 : 0;
    }
  }
  EXPECT_GT(played, 0) << "the damage is too heavy to reach anything behind the parser";
}

TEST(FuzzedData, SpritesSheetsAndSettingsAreRefusedOrLoad) {
  OneFileDamaged files;
  Random random(2);
  const auto sheets = files.list("sheets");
  for (int round = 0; round < endurance(); ++round) {
    auto paths = files.list("sprites");
    paths.insert(paths.end(),
                 {"settings.toml", "sounds/sounds.toml", sheets[random.integer(0, std::ssize(sheets) - 1)]});
    for (const std::string& path : paths) {
      files.damage(path, random);
      expect_one_clear_line(Content(files).error());
    }
  }
}

TEST(FuzzedData, ADamagedSaveIsStoredAgainAsASoundOne) {
  Play play;
  play.equip_fully().save(saved::kGold, 1234).step();
  Random random(3);
  for (int round = 0; round < 1000 * endurance(); ++round) {
    platform::MemoryStore store;
    store.files["Save.ini"] = damaged(play.host.store.files["Save.ini"], random);
    SCOPED_TRACE(store.files["Save.ini"]);
    IniStore first(store);
    first.write(saved::kCredits, 1);
    first.flush();
    // Only what the second reading complains about counts; the first may well object to the
    // damage.
    store.problems.clear();
    IniStore second(store);
    ASSERT_EQ(second.read(saved::kCredits), 1);
    // Compared with what the first store made of it, not with 1234, since the damage may have
    // changed the number itself.
    ASSERT_EQ(second.read(saved::kGold), first.read(saved::kGold));
    ASSERT_TRUE(store.problems.empty());
  }
}

}  // namespace
}  // namespace velthorn
