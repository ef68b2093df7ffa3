/*
 * Drives an IniStore over a MemoryStore, which keeps its files in a map, counts writes and
 * collects problems. Writes and erasures change the IniStore's memory at once and reach the store
 * with a flush. A second IniStore over the same store stands for the next launch of the game: it
 * sees what was stored and nothing else. The tests cover saving, failing to save, and reading
 * files that are damaged or edited by hand.
 */
#include "engine/ini_store.h"

#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace engine {
namespace {

// The two sections differ in the case of one letter and must stay apart.
constexpr IniKey kLower{"Save.ini", Label("level_", 1), "Jail"};
constexpr IniKey kUpper{"Save.ini", "Level_1", "Jail"};

class Ini : public testing::Test {
 protected:
  platform::MemoryStore store;
  IniStore ini{store};
};

TEST_F(Ini, AFramesChangesAreWrittenTogetherAndOnlyChanges) {
  ini.write(kLower, 1);
  ini.write(kUpper, 2.5);
  EXPECT_EQ(store.writes, 0);
  ini.flush();
  // Writing the value already held is no change, so the second flush leaves the count at 1.
  ini.write(kLower, 1);
  ini.flush();
  EXPECT_EQ(store.writes, 1);
  EXPECT_EQ(store.files["Save.ini"], "[Level_1]\nJail=2.5\n[level_1]\nJail=1\n");

  ini.erase("Save.ini");
  // The erased key gives the fallback of the call at once, before the flush takes the file away.
  EXPECT_EQ(ini.read(kLower, 7), 7);
  ini.flush();
  EXPECT_TRUE(store.files.empty());
}

TEST_F(Ini, WhatWouldGrowPastWhatCanBeReadBackIsNotWrittenAndSaidOnce) {
  // A hand-edited file under the limit, whose numbers are written longer than they were given.
  std::string edited = "[Notes]\n";
  // This makes about 80,000 lines, so a few more characters in each add up to far more than the
  // limit allows.
  for (int note = 0; edited.size() < 868'000; ++note) edited += "n" + std::to_string(note) + "=1e9\n";
  ASSERT_LT(std::ssize(edited), FileStore::kLargestFile);
  store.files["Save.ini"] = edited;
  for (int value = 1; value <= 3; ++value) {
    ini.write(kLower, value);
    // Hundreds of flushes over three changed values may still report the problem just once.
    for (int frame = 0; frame < 100; ++frame) ini.flush();
  }
  // Asking for the write at once does not get past the limit either.
  ini.flush_now();
  // Not compared with EXPECT_EQ, whose account of the difference would take long.
  EXPECT_TRUE(store.files["Save.ini"] == edited) << store.files["Save.ini"].size() << " bytes";
  EXPECT_EQ(
      store.problems,
      (std::vector<std::string>{"Save.ini has grown too large to be read back, so the one on disk is kept"}));
  EXPECT_EQ(ini.read(kLower), 3) << "play goes on from memory";

  // Once it fits again, it is saved.
  ini.erase("Save.ini");
  ini.write(kLower, 4);
  ini.flush();
  EXPECT_EQ(store.files["Save.ini"], "[level_1]\nJail=4\n");
}

TEST_F(Ini, AFailedWriteIsReportedOnceKeptAndRetried) {
  store.writable = false;
  ini.write(kLower, 1);
  for (int frame = 0; frame < 100; ++frame) ini.flush();
  EXPECT_EQ(store.problems.size(), 1);
  // Retries are spaced out: 100 failing frames make fewer than 10 attempts.
  EXPECT_LT(store.writes, 10);
  EXPECT_EQ(ini.read(kLower), 1);

  store.writable = true;
  // Thirty frames are enough for the next retry to come round.
  for (int frame = 0; frame < 30; ++frame) ini.flush();
  // Read through a new store, since `ini` would answer from memory even if nothing had been
  // written.
  EXPECT_EQ(IniStore(store).read(kLower), 1);
}

TEST_F(Ini, DamageCostsOnlyTheDamagedLinesAndTheFileIsKept) {
  const std::string text =
      "[s]\r\na = 1\r\nb=nan\nc=1e999\nd=12x\n\x01junk\n[torn\na=5\n[t]\ne=-3\nhuge=1e300";
  store.files["Save.ini"] = text;
  const auto read = [&](const char* section, const char* key) {
    return ini.read_int({"Save.ini", section, key}, 9);
  };
  // 9 is the fallback and occurs nowhere in the text, so it marks a dropped value. The a=5 after
  // the torn heading is dropped too; otherwise it would replace the 1 in [s].
  EXPECT_EQ((std::vector{read("s", "a"), read("s", "b"), read("s", "c"), read("s", "d"), read("t", "e")}),
            (std::vector{1, 9, 9, 9, -3}));
  // A finite number too large for the range is no damage: it is read as the largest value allowed.
  EXPECT_EQ(read("t", "huge"), 1'000'000'000);
  EXPECT_EQ(store.problems.size(), 1);
  ini.write(kLower, 1);
  ini.flush();
  // The original is set aside when a change is saved over it.
  EXPECT_EQ(store.files["Save.ini.damaged"], text);
}

TEST(IniText, WhatEditorsAddToAFileIsNoDamage) {
  const char* texts[] = {
      "\xEF\xBB\xBF[s]\na=5\n",
      "[s] ; the first\na=5\n",
      "# notes\n[s]\t# the first\r\na = 5 ; or more\n",
      "[s]\na=5;\n",
      "[ s ]\na=5\n",
      "[\ts\t] ; the first\na=5\n",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    platform::MemoryStore store;
    store.files["Save.ini"] = text;
    IniStore ini(store);
    EXPECT_EQ(ini.read({"Save.ini", "s", "a"}), 5);
    EXPECT_TRUE(store.problems.empty());
  }
}

TEST(IniText, ASavedCountBelowNothingReadsAsNothing) {
  platform::MemoryStore store;
  store.files["Save.ini"] = "[s]\ncount=-5\nlevel=-5\n";
  IniStore ini(store);
  // The 0 in the key is its lowest value, which raises -5; the key without one gives -5 as it
  // stands.
  EXPECT_EQ(ini.read_int({"Save.ini", "s", "count", 0}), 0);
  EXPECT_EQ(ini.read_int({"Save.ini", "s", "level"}), -5);
}

TEST(IniText, AValueOfAFewChoicesReadsAsTheNearestOfThem) {
  platform::MemoryStore store;
  store.files["Setting.ini"] = "[s]\na=-2\nb=0.49\nc=0.5\nd=7\ne=1\n";
  IniStore ini(store);
  std::vector<double> read;
  for (const char* name : {"a", "b", "c", "d", "e"})
    read.push_back(ini.read({"Setting.ini", "s", name, 0, 1, true}));
  // Values outside 0 to 1 go to the nearer end, and those between are rounded: 0.49 to 0, 0.5 to
  // 1.
  EXPECT_EQ(read, (std::vector<double>{0, 0, 1, 1, 1}));
}

TEST_F(Ini, EveryDamagedOriginalIsKept) {
  // Launches of the game, each of which may find the file damaged anew and may save. One that saves
  // nothing leaves the file alone, to be kept by the next that saves.
  struct Launch {
    const char* damage;
    bool saves;
  };
  const std::string first = "[s]\n?", second = "[s]\n??", third = "[s]\n???";
  // The first launch keeps `first`. The second finds `second` but saves nothing, so the third,
  // with no damage of its own, still finds it and keeps it under .2; the fourth keeps `third`
  // under .3.
  for (const Launch launch : {Launch{first.c_str(), true}, Launch{second.c_str(), false},
                              Launch{nullptr, true}, Launch{third.c_str(), true}}) {
    if (launch.damage) store.files["Save.ini"] = launch.damage;
    IniStore game(store);
    if (launch.saves) game.write(kLower, 1);
    // Each store lasts for one round of the loop, so its change must be written before it goes.
    game.flush_now();
  }
  EXPECT_EQ(store.files["Save.ini.damaged"], first);
  EXPECT_EQ(store.files["Save.ini.damaged.2"], second);
  EXPECT_EQ(store.files["Save.ini.damaged.3"], third);
  EXPECT_EQ(store.files.size(), 4);
  EXPECT_EQ(IniStore(store).read(kLower), 1);
}

}  // namespace
}  // namespace engine
