/*
 * Plays a game from script lines, read from a named file or standard input, with or without a
 * window. Parsed options and an open stream go to drive, which loads the content, picks a store
 * and a host, and hands each line to a Driver that advances the game through a one-frame callback.
 * A windowed run carries on as ordinary play when the script ends. Failures end in a message on
 * standard error and a non-zero exit code.
 */
#include <charconv>
#include <fstream>
#include <iostream>

#include "app/desktop_loop.h"
#include "drive/driver.h"
#include "platform/disk/disk.h"
#include "platform/disk/disk_store.h"
#include "platform/headless/headless.h"

namespace velthorn {
namespace {

constexpr int kBadData = 1;
constexpr int kBadScript = 2;
constexpr const char* kUsage =
    "Usage: velthorn-drive [--save-dir DIR] [--seed N] [--assets DIR] [--window] [SCRIPT]";

struct Options {
  std::string save_dir;
  std::string assets_dir = platform::default_assets_dir();
  std::uint64_t seed = 1;
  bool window = false;
  bool help = false;
  std::string script;
};

// An option that lacks its value, such as a final --seed, misses its own branch and, as it starts
// with two dashes, ends in the refusal below, as does a second script name.
std::optional<Options> parse(std::span<char*> arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool has_value = i + 1 < arguments.size();
    if (argument == "--window") {
      options.window = true;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--save-dir" && has_value) {
      options.save_dir = arguments[++i];
    } else if (argument == "--assets" && has_value) {
      options.assets_dir = arguments[++i];
    } else if (argument == "--seed" && has_value) {
      const std::string_view digits = arguments[++i];
      const auto [end, error] = std::from_chars(digits.begin(), digits.end(), options.seed);
      // The whole text must be a number: 12x stops at the x, and -1 fails because the target is
      // unsigned.
      if (error != std::errc() || end != digits.end()) return std::nullopt;
    } else if (!argument.starts_with("--") && options.script.empty()) {
      options.script = argument;
    } else {
      return std::nullopt;
    }
  }
  return options;
}

int fail(const std::string& problem, int code) {
  std::cerr << "velthorn-drive: " << problem << "\n";
  return code;
}

int drive(const Options& options, std::istream& script) {
  const platform::DiskAssets files(options.assets_dir);
  const Content content(files);
  if (!content.error().empty()) return fail(files.locate(content.error()), kBadData);

  // Declared before the store so that it is destroyed after it; it stays empty when a save folder
  // was given.
  std::optional<platform::TemporaryFolder> scratch;
  platform::DiskStore store(options.save_dir.empty() ? scratch.emplace().path() : options.save_dir);
  platform::HeadlessHost headless;
  std::optional<platform::Desktop> desktop;
  // The optional stays filled even when the desktop reports an error, which lets the next line
  // read it.
  if (options.window && !desktop.emplace(content.assets, files.folder(), "Velthorn").error().empty()) {
    return fail(desktop->error(), kBadData);
  }

  Application application(
      content,
      desktop ? Host{store, desktop->speaker(), *desktop} : Host{store, headless.speaker, headless.outside},
      options.seed);
  Input ignored;  // The script alone plays until it ends.
  Driver driver(application, files.folder(), std::cout, [&] {
    if (desktop && !desktop->await_frame(ignored)) return false;
    pass_on_reports(application, store);
    application.run_frame();
    if (desktop) desktop->present(application.draw_list());
    return true;
  });

  const std::string& error = application.game().error();
  std::string line;
  for (int number = 1; error.empty() && std::getline(script, line); ++number) {
    const std::string problem = driver.run(line);
    if (!problem.empty()) return fail("line " + std::to_string(number) + ": " + problem, kBadScript);
  }
  // Reaching the end of input does not set the bad bit, so only a real read failure lands here.
  if (script.bad()) return fail("cannot read " + options.script, kBadScript);
  if (desktop) {
    // Without this, input the script left held could carry over into play.
    application.input().release_all();
    play_on_desktop(application, *desktop, store);
    if (!desktop->error().empty()) return fail(desktop->error(), kBadData);
  }
  return error.empty() ? 0 : fail(files.locate(error), kBadData);
}

}  // namespace
}  // namespace velthorn

int main(int argc, char** argv) {
  using namespace velthorn;
  const auto options = parse({argv + 1, argv + argc});
  if (!options) return fail(kUsage, kBadScript);
  if (options->help) {
    std::cout << kUsage << "\n";
    return 0;
  }
  if (options->script.empty()) return drive(*options, std::cin);
  std::ifstream script(options->script);
  return script ? drive(*options, script) : fail("cannot read " + options->script, kBadScript);
}
