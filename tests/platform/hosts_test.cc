#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/canvas.h"
#include "platform/disk/disk.h"
#include "platform/headless/rasteriser.h"
#include "platform/sdl/limiter.h"
#include "support/full_disk.h"
#include "support/play.h"

namespace velthorn {
namespace {

namespace fs = std::filesystem;

int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

/// The kind of what stands at a path, and its size, without following a link.
std::pair<mode_t, off_t> kind_of(const std::string& path) {
  struct stat status {};
  lstat(path.c_str(), &status);
  return {status.st_mode & S_IFMT, status.st_size};
}

TEST(DiskStore, AWriteThatFailsLeavesTheOldFile) {
  const platform::TemporaryFolder folder;
  platform::DiskStore store(folder.path() + "/new/saves");
  ASSERT_TRUE(store.write("Save.ini", "old"));
  {
    const FullDisk full;
    EXPECT_FALSE(store.write("Save.ini", "new"));
  }
  EXPECT_EQ(store.read("Save.ini"), "old");
  EXPECT_TRUE(store.remove("Save.ini"));
  EXPECT_TRUE(store.remove("Save.ini"));
  EXPECT_EQ(store.read("Save.ini"), std::nullopt);
}

TEST(DiskStore, WhatIsNoSaveIsNeitherReadNorReplacedButReportedOnce) {
  const std::pair<const char*, std::function<void(const std::string&)>> kinds[] = {
      {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"an endless device",
       [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
      {"a folder", [](const std::string& path) { ASSERT_TRUE(fs::create_directory(path)); }},
      {"a file larger than any save",
       [](const std::string& path) {
         std::ofstream(path) << "[s]\n" << std::string(platform::DiskStore::kLargestSave, '\n');
       }},
  };
  for (const char* name : {"Save.ini", "Setting.ini", "FXDB.ini", "Bridge.ini", "Games.ini"}) {
    for (const auto& [kind, make] : kinds) {
      SCOPED_TRACE(std::string(name) + " is " + kind);
      const platform::TemporaryFolder folder;
      const std::string path = folder.path() + "/" + name;
      make(path);
      const auto before = kind_of(path);
      testing::internal::CaptureStderr();
      {
        platform::DiskStore store(folder.path());
        IniStore ini(store);
        const IniKey key{name, "s", "k"};
        EXPECT_EQ(ini.read(key, 7), 7);
        ini.write(key, 1);
        ini.flush_now();
        EXPECT_EQ(ini.read(key), 1) << "play goes on from memory";
        ini.erase(name);
        ini.flush_now();
      }
      const std::string said = testing::internal::GetCapturedStderr();
      EXPECT_EQ(count(said, name + std::string(" cannot be read")), 1) << said;
      EXPECT_EQ(kind_of(path), before);
    }
  }
}

TEST(DiskStore, ADamagedSaveIsReplacedOnlyOnceACopyOfItIsKept) {
  const platform::TemporaryFolder folder;
  const std::string save = folder.path() + "/Save.ini";
  const std::string damaged = "[level_1]\nJail_1=1\nJail_2=?\n";
  std::ofstream(save) << damaged;
  // A folder stands where the first copy would go, and the disk is full when the next is written.
  fs::create_directory(save + ".damaged");
  const IniKey key{"Save.ini", "level_1", "Jail_3"};
  platform::DiskStore store(folder.path());
  IniStore ini(store);
  ini.write(key, 1);
  {
    const FullDisk full;
    for (int frame = 0; frame < 100; ++frame) ini.flush();
  }
  const auto said = store.take_reports();
  EXPECT_EQ(std::count(said.begin(), said.end(),
                       "no copy of the damaged Save.ini could be kept, so it is not replaced; playing on and trying again"),
            1);
  EXPECT_EQ(platform::DiskStore(folder.path()).read("Save.ini"), damaged);
  EXPECT_EQ(ini.read(key), 1);

  for (int frame = 0; frame < 30; ++frame) ini.flush();
  platform::DiskStore after(folder.path());
  EXPECT_EQ(after.read("Save.ini.damaged.2"), damaged);
  EXPECT_EQ(IniStore(after).read(key), 1);
  EXPECT_TRUE(fs::is_directory(save + ".damaged"));
}

TEST(Rasteriser, ATranslucentShapeOfManyQuadsIsEven) {
  DrawList list;
  Canvas(real_content().assets, list).rounded_rectangle(100.3, 100.3, 300.6, 200.6, kWhite, 0.5, 30);
  const auto image = platform::Rasteriser(real_content().assets, "").render(list, 800, 480);
  std::set<int> shades;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) shades.insert(*image->at(x, y));
  }
  EXPECT_EQ(shades, (std::set{0, 128}));
  for (int y = 101; y < 200; ++y) EXPECT_EQ(*image->at(200, y), 128);
  EXPECT_EQ(*image->at(102, 102), 0);
}

TEST(Limiter, LiftsAQuietMixAndNeverClipsALoudOne) {
  std::vector<float> samples(200'000, 0.1F);
  samples[1000] = -4;
  platform::Limiter().process(samples);
  EXPECT_NEAR(samples[1000], -platform::Limiter::kCeiling, 1e-5);
  EXPECT_NEAR(samples.back(), 0.1 * platform::Limiter::kMakeUpGain, 1e-3);
}

}  // namespace
}  // namespace velthorn
