#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/canvas.h"
#include "platform/disk/disk.h"
#include "platform/headless/rasteriser.h"
#include "platform/sdl/limiter.h"
#include "support/play.h"

namespace velthorn {
namespace {

TEST(DiskStore, AWriteThatFailsLeavesTheOldFile) {
  const platform::TemporaryFolder folder;
  platform::DiskStore store(folder.path() + "/new/saves");
  ASSERT_TRUE(store.write("Save.ini", "old"));
  // The draft cannot be opened, whoever runs the test.
  std::filesystem::create_directory(folder.path() + "/new/saves/Save.ini.tmp");
  EXPECT_FALSE(store.write("Save.ini", "new"));
  EXPECT_EQ(store.read("Save.ini"), "old");
  EXPECT_TRUE(store.remove("Save.ini"));
  EXPECT_TRUE(store.remove("Save.ini"));
  EXPECT_EQ(store.read("Save.ini"), std::nullopt);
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
