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
#include "platform/sdl/mixer.h"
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
  // The draft cannot be opened, whoever runs the test.
  std::filesystem::create_directory(folder.path() + "/new/saves/Save.ini.tmp");
  EXPECT_FALSE(store.write("Save.ini", "new"));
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
  // A folder stands where the first copy would go, and another blocks the draft of the next.
  fs::create_directory(save + ".damaged");
  fs::create_directory(save + ".damaged.2.tmp");
  const IniKey key{"Save.ini", "level_1", "Jail_3"};
  platform::DiskStore store(folder.path());
  IniStore ini(store);
  testing::internal::CaptureStderr();
  ini.write(key, 1);
  for (int frame = 0; frame < 100; ++frame) ini.flush();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(count(said, "no copy of the damaged Save.ini could be kept"), 1) << said;
  EXPECT_EQ(platform::DiskStore(folder.path()).read("Save.ini"), damaged);
  EXPECT_EQ(ini.read(key), 1);

  fs::remove(save + ".damaged.2.tmp");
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

TEST(Rasteriser, APageOfAnotherSizeThanItsSheetStatesIsRefusedByName) {
  const Assets& assets = real_content().assets;
  DrawList list;
  Canvas(assets, list).sprite(Sprite::spr_button_move, 0, 0, 0);
  const Page& page = assets.pages().at(list.begin()->page);
  const std::string real = platform::default_assets_dir() + "/" + page.path;
  const std::pair<std::string, std::function<void(const std::string&)>> kinds[] = {
      {"", [&](const std::string& path) { fs::copy_file(real, path); }},
      {"is 1 x 1 pixels, but its sheet says",
       [](const std::string& path) { platform::save_png(platform::Image(1, 1), path); }},
      {"is " + std::to_string(page.width) + " x " + std::to_string(page.height - 1) + " pixels",
       [&](const std::string& path) {
         platform::save_png(platform::Image(page.width, page.height - 1), path);
       }},
      {"cannot be loaded", [](const std::string& path) { std::ofstream(path) << "no picture"; }},
      {"cannot be loaded", [](const std::string& /*path*/) {}},
  };
  for (const auto& [refusal, make] : kinds) {
    SCOPED_TRACE(refusal);
    const platform::TemporaryFolder folder;
    fs::create_directory(folder.path() + "/sheets");
    make(folder.path() + "/" + page.path);
    platform::Rasteriser rasteriser(assets, folder.path());
    EXPECT_EQ(rasteriser.render(list, 80, 48).has_value(), refusal.empty());
    EXPECT_EQ(rasteriser.error().starts_with(folder.path() + "/" + page.path + ": "), !refusal.empty())
        << rasteriser.error();
    EXPECT_NE(rasteriser.error().find(refusal), std::string::npos) << rasteriser.error();
  }
}

/// What a mixer on a sound device that plays into nothing writes on stderr while it plays these, each twice.
std::string complaints_of_mixer(const std::string& folder, const std::vector<SoundInfo>& sounds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::internal::CaptureStderr();
  {
    platform::Mixer mixer(folder);
    for (const SoundInfo& sound : sounds) {
      for (int time = 0; time < 2; ++time) {
        mixer.play(0, sound, false, 1);
        mixer.stop(0);
      }
    }
  }
  return testing::internal::GetCapturedStderr();
}

TEST(Mixer, DecodesEveryShippedSoundToItsEnd) {
  for (SoundInfo sound : real_content().assets.sounds()) {
    if (sound.path.empty()) continue;
    // Music is streamed in play; as an effect, it is decoded whole at once.
    sound.music = false;
    EXPECT_EQ(complaints_of_mixer(platform::default_assets_dir(), {sound}), "") << sound.path;
  }
}

TEST(Mixer, NamesOnceEverySoundThatCannotBePlayedWhole) {
  const std::string from = platform::default_assets_dir() + "/";
  const auto cut = [&](const SoundInfo& sound, double share) {
    return [&, share](const std::string& path) {
      std::ifstream in(from + sound.path, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      std::ofstream(path, std::ios::binary)
          << bytes.substr(0, static_cast<std::size_t>(bytes.size() * share));
    };
  };
  const SoundInfo& effect = real_content().assets.sound(Sound::snd_crowd);
  const SoundInfo& music = real_content().assets.sound(Sound::snd_boss_music);
  ASSERT_TRUE(music.music && !effect.music);
  const std::tuple<const char*, std::function<void(const std::string&)>, bool> kinds[] = {
      {"whole", nullptr, false},
      {"empty", [](const std::string& path) { std::ofstream{path}; }, true},
      {"text", [](const std::string& path) { std::ofstream(path) << "no sound\n"; }, true},
      {"missing", [](const std::string& /*path*/) {}, true},
      {"cut to a half", cut(effect, 0.5), true},
      {"cut by the last few bytes", cut(effect, 0.99), true},
  };
  for (const SoundInfo& stated : {effect, music}) {
    for (const auto& [kind, make, named] : kinds) {
      SCOPED_TRACE(stated.path + ", " + kind);
      const platform::TemporaryFolder folder;
      fs::create_directory(folder.path() + "/sounds");
      const std::string path = folder.path() + "/" + stated.path;
      make ? make(path) : cut(stated, 1)(path);
      const std::string said = complaints_of_mixer(folder.path(), {stated});
      EXPECT_EQ(count(said, "\n"), named ? 1 : 0) << said;
      EXPECT_EQ(said.starts_with(path + ": "), named) << said;
    }
  }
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
