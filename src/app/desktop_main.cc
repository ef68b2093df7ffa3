/*
 * Runs the game as a desktop program: it reads the options, loads the content, opens the window,
 * picks a place for the saves and plays until the loop ends. The order of main()'s locals matters,
 * since they are destroyed in reverse: the Application ends its game and flushes the saves while
 * the store and the desktop it was given still exist.
 */
#include <SDL.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string_view>

#include "app/application.h"
#include "app/desktop_loop.h"
#include "platform/disk/disk.h"
#include "platform/disk/disk_store.h"
#include "platform/sdl/desktop.h"

namespace {

constexpr const char* kUsage = R"(Usage: velthorn [--save-dir DIR]

  --save-dir DIR  keep the saves in DIR instead of the user's data folder
  --version       print the version
  --help          print this text

Keys: A and D run, Space jumps, F strikes, E casts, B uses the ring, S drops and talks,
I opens the inventory, Escape pauses or goes back. The mouse acts as a finger.
)";

int fail(const std::string& problem, int code = 1) {
  std::fprintf(stderr, "velthorn: %s\n", problem.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::string save_dir;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // fputs() and puts() return a negative number on failure, so the exit code is 1 if the text
    // could not be written.
    if (argument == "--help") return std::fputs(kUsage, stdout) < 0;
    if (argument == "--version") return std::puts("velthorn " VELTHORN_VERSION) < 0;
    // A --save-dir that comes last has no folder after it and is refused like an unknown option.
    if (argument != "--save-dir" || i + 1 == argc) {
      return fail("cannot use '" + std::string(argument) + "'; see --help", 2);
    }
    save_dir = argv[++i];
  }

  const platform::DiskAssets files(platform::default_assets_dir());
  const velthorn::Content content(files);
  if (!content.error().empty()) return fail(files.locate(content.error()));

  platform::Desktop desktop(content.assets, files.folder(), "Velthorn");
  if (!desktop.error().empty()) return fail(desktop.error());

  std::optional<platform::DiskStore> store;
  // An empty --save-dir counts as none given.
  if (save_dir.empty()) save_dir = platform::user_data_dir("velthorn").value_or("");
  if (save_dir.empty()) {
    store.emplace(platform::DiskStore::Nowhere{"there is no home folder, so nothing can be saved"});
  } else {
    store.emplace(save_dir);
  }
  velthorn::Application application(content, {*store, desktop.speaker(), desktop}, std::random_device()());
  velthorn::play_on_desktop(application, desktop, *store);
  if (!application.game().error().empty()) return fail(files.locate(application.game().error()));
  return desktop.error().empty() ? 0 : fail(desktop.error());
}
