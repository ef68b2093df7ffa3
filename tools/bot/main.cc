/*
 * Reads the command line, loads the content and plays either the whole game or a single stage.
 * Keys go to standard output for the whole game and to a file, if one is named, for a stage;
 * reports and complaints go to standard error, which keeps the two apart. The exit code is 0 when
 * all went well, 1 for a failure and 2 for bad usage.
 */
#include <charconv>
#include <fstream>
#include <iostream>

#include "app/arena.h"
#include "bot/campaign.h"
#include "bot/gear.h"
#include "bot/layout_check.h"
#include "bot/stage_player.h"
#include "platform/disk/disk.h"
#include "platform/disk/disk_store.h"

namespace velthorn::bot {
namespace {

constexpr int kFailed = 1;
constexpr int kBadUsage = 2;
constexpr const char* kUsage =
    "Usage: velthorn-bot [--seed N] [--assets DIR] [--routes DIR] [--trace]\n"
    "                    [--stage ROOM [--gear N] [--check] [--script FILE] [--save-dir DIR]]";

// Without a stage the whole game is played, and gear, check_only, script and save_dir have no
// effect.
struct Options {
  std::string assets_dir = platform::default_assets_dir();
  std::string routes_dir = VELTHORN_ROUTES_DIR;
  std::uint64_t seed = 1;
  bool trace = false;
  const Stage* stage = nullptr;
  std::optional<int> gear;
  bool check_only = false;
  std::string script;
  std::string save_dir;
};

template <class Number>
bool read_number(std::string_view digits, Number& number) {
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), number);
  // The whole text has to be a number: "12x" stops short of the end and is refused, and so is an
  // empty value.
  return error == std::errc() && end == digits.end();
}

bool set_option(Options& options, std::string_view flag, std::string_view value) {
  if (flag == "--seed") return read_number(value, options.seed);
  if (flag == "--gear") {
    // The emplace puts in a 0 to read into. A bad value may leave it there, but parse then drops
    // the options altogether.
    return read_number(value, options.gear.emplace()) && in_run(*options.gear, 0, kBestGear);
  }
  if (flag == "--stage") {
    const std::optional<Room> room = find_name<Room>(catalogue().rooms, value);
    options.stage = room ? stage_in(*room) : nullptr;
    return options.stage != nullptr;
  }
  for (const auto& [name, path] :
       {std::pair("--assets", &options.assets_dir), std::pair("--routes", &options.routes_dir),
        std::pair("--script", &options.script), std::pair("--save-dir", &options.save_dir)}) {
    // An empty path is refused, because an empty script or save_dir stands for one that was not
    // given.
    if (flag == name) return !path->assign(value).empty();
  }
  return false;
}

std::optional<Options> parse(std::span<char*> arguments) {
  Options options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view flag = arguments[i];
    // Flags other than these two take the next argument as their value. The index is moved on and
    // checked before that argument is read, so a flag with nothing after it is refused. When a
    // flag is repeated, the last value counts.
    if (flag == "--trace") {
      options.trace = true;
    } else if (flag == "--check") {
      options.check_only = true;
    } else if (++i == arguments.size() || !set_option(options, flag, arguments[i])) {
      return std::nullopt;
    }
  }
  return options;
}

int fail(const std::string& problem, int code = kFailed) {
  std::cerr << "velthorn-bot: " << problem << "\n";
  return code;
}

int play_game(const Options& options, const Content& content, const platform::DiskAssets& routes) {
  Run run(content, options.seed);
  const bool finished = play_campaign(run, routes, std::cerr, options.trace ? &std::cerr : nullptr);
  // Written whether or not the game was finished.
  write_script(std::cout, run.keys());
  if (!run.game().error().empty()) return fail(run.game().error());
  return finished ? 0 : fail("the game was not finished");
}

int play_stage(const Options& options, const Content& content, const platform::DiskAssets& routes) {
  const Stage& stage = *options.stage;
  // Faults do not stop the stage from being played, but they do make the exit code 1.
  const std::vector<std::string> faults = check_layout(content, stage);
  for (const std::string& fault : faults) std::cerr << "LAYOUT: " << fault << '\n';
  if (faults.empty()) std::cerr << "The layout is fair, and has no place to be stuck in.\n";
  if (options.check_only) return faults.empty() ? 0 : kFailed;

  const Route route = read_route(routes, stage.room);
  if (!route.error.empty()) return fail(routes.locate(route.error));
  const platform::MemoryStore saves = saves_with(options.gear.value_or(usual_gear(stage)));
  Run run(content, options.seed, saves);
  visit(run.game(), stage.room);
  if (!run.game().error().empty()) return kFailed;
  const StageReport report = StagePlayer(run, options.trace ? &std::cerr : nullptr).play(route);
  print(std::cerr, stage.room, report, true);

  if (!options.script.empty()) {
    std::ofstream script(options.script);
    script << "room " << name_of(stage.room) << '\n';
    write_script(script, run.keys());
    // The flush also catches a file that could not be opened, since the stream stays failed.
    if (!script.flush()) return fail("cannot write " + options.script);
  }
  if (!options.save_dir.empty()) {
    platform::DiskStore store(options.save_dir);
    // These are the files that the run began with, not what was saved in the course of play.
    for (const auto& [name, text] : saves.files) {
      if (!store.write(name, text)) return fail("cannot write to " + options.save_dir);
    }
  }
  return faults.empty() && report.failures.empty() ? 0 : kFailed;
}

}  // namespace
}  // namespace velthorn::bot

int main(int argc, char** argv) {
  using namespace velthorn::bot;
  const std::optional<Options> options = parse({argv + 1, argv + argc});
  if (!options) return fail(kUsage, kBadUsage);
  const platform::DiskAssets files(options->assets_dir);
  const velthorn::Content content(files);
  if (!content.error().empty()) return fail(files.locate(content.error()));
  const platform::DiskAssets routes(options->routes_dir);
  return options->stage ? play_stage(*options, content, routes) : play_game(*options, content, routes);
}
