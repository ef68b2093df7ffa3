// What a frame, a room and a launch cost. The README has the figures and the budgets;
// tools/bench/instructions counts a frame in instructions.

#include <benchmark/benchmark.h>

#include <set>

#include "app/application.h"
#include "app/arena.h"
#include "common/object.h"
#include "platform/disk/disk.h"
#include "platform/disk/image.h"
#include "platform/headless/headless.h"

namespace velthorn {
namespace {

constexpr int kFramesPerVisit = 300;
constexpr int kMostDebris = 407;
/// As tools/bench/instructions lets a room settle; the screens painted wait for its fade as well.
constexpr int kSettlingFrames = 60;

const platform::DiskAssets& files() {
  static const platform::DiskAssets assets(platform::default_assets_dir());
  return assets;
}

const Content& content() {
  static const Content loaded(files());
  return loaded;
}

RoomPlan plan_of(Room room) { return read_room(room, content().assets, content().registry); }

struct Scene {
  /// The hero runs and jumps to and fro from the middle of the room, and cannot lose.
  void play_frame() {
    const long frame = application.frames_run();
    Input& input = application.input();
    input.release_all();
    input.key_down(frame % 80 < 40 ? Key::Right : Key::Left);
    if (frame % 25 == 0) input.key_down(Key::Jump);
    game.globals.PlayerHp = game.globals.PlayerMaxHp;
    application.run_frame();
    benchmark::DoNotOptimize(application.draw_list().data());
  }

  void enter(Room room, const RoomPlan& plan) {
    visit(game, room, plan);
    const std::vector<Instance*> pots = game.all(Type::Urn);
    if (pots.empty()) return;
    const Box middle = pots[pots.size() / 2]->box();
    game.find(Type::Player)->move_to({middle.left + 0.0, middle.bottom + 1.0 - Terrain::kCell});
  }

  platform::HeadlessHost host;
  Application application{content(), host.host(), 1};
  Game& game = application.game();
};

/// The level that holds the most instances.
Room busiest_level() {
  const auto size = [](const Stage& stage) { return plan_of(stage.room).placements.size(); };
  return std::max_element(stages().begin(), stages().end(),
                          [&](const Stage& a, const Stage& b) { return size(a) < size(b); })
      ->room;
}

/// Repeats the terrain to the right, and leaves everything else where it is.
void multiply_terrain(RoomPlan& plan, int times) {
  const Terrain& one = plan.terrain;
  Terrain many(one.columns() * times, one.rows());
  for (int row = 0; row < many.rows(); ++row) {
    for (int column = 0; column < many.columns(); ++column) {
      const Terrain::Cell cell = one.at(column % one.columns(), row);
      if (cell.shape != Terrain::Shape::Empty) {
        many.set(column, row, cell.shape, one.materials()[cell.material]);
      }
    }
  }
  plan.terrain = many;
  plan.size.width *= times;
}

/// Logic and draw list.
void frame(benchmark::State& state, int terrain_times, int debris) {
  const Room room = busiest_level();
  RoomPlan plan = plan_of(room);
  multiply_terrain(plan, terrain_times);
  state.SetLabel(std::string(name_of(room)));
  Scene scene;
  int frames = 0;
  for ([[maybe_unused]] auto _ : state) {
    if (frames++ % kFramesPerVisit == 0 || !scene.game.exists(Type::Player)) {
      state.PauseTiming();
      scene.enter(room, plan);
      state.ResumeTiming();
    }
    if (debris > 0) {
      const int missing = debris - scene.game.count(Type::Dark_Knight_Blood);
      scene.game.find(Type::Player)
          ->as<Object>()
          ->scatter({Type::Dark_Knight_Blood, {missing, missing}, {-84, 84}, {-62, 20}});
    }
    scene.play_frame();
  }
}
BENCHMARK_CAPTURE(frame, busiest_level, 1, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frame, ten_times_the_terrain, 10, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(frame, with_407_debris, 1, kMostDebris)->Unit(benchmark::kMicrosecond);

/// Runs a frame, and decodes every sheet that it draws from as the desktop host does.
void show_first_frame(Application& application) {
  application.run_frame();
  std::set<int> pages;
  for (const Quad& quad : application.draw_list()) pages.insert(quad.page);
  pages.erase(Quad::kPlain);
  std::vector<platform::PngRequest> requests;
  requests.reserve(pages.size());
  for (const int page : pages) {
    requests.push_back(
        {files().locate(application.game().assets().pages()[page].path), platform::Alpha::Premultiplied});
  }
  platform::load_pngs(requests,
                      [](std::size_t /*request*/, const auto& image) { benchmark::DoNotOptimize(image); });
}

/// With no sheet in memory yet.
void enter_room(benchmark::State& state) {
  const auto room = static_cast<Room>(state.range());
  state.SetLabel(std::string(name_of(room)));
  Scene scene;
  for ([[maybe_unused]] auto _ : state) {
    visit(scene.game, room);
    show_first_frame(scene.application);
  }
}
BENCHMARK(enter_room)
    ->DenseRange(0, static_cast<int>(Room::rm_Ending2))
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// How many screens a frame paints in every stage room, once the room has faded in: with the hero standing
/// where he starts (`standing`), and the most of any frame as he then walks to the right for a while
/// (`walking`). Counted, not timed; the budget is in the README.
void screens_painted(benchmark::State& state) {
  constexpr int kWalkingFrames = 90;
  const Room room = stages()[state.range()].room;
  state.SetLabel(std::string(name_of(room)));
  Scene scene;
  Input& input = scene.application.input();
  double standing = 0;
  double walking = 0;
  for ([[maybe_unused]] auto _ : state) {
    visit(scene.game, room);
    for (int frame = 0; frame < kSettlingFrames || scene.game.exists(Type::Fade_screen); ++frame) {
      scene.application.run_frame();
    }
    standing = engine::screens_painted(scene.application.draw_list());
    walking = standing;
    for (int frame = 0; frame < kWalkingFrames; ++frame) {
      input.release_all();
      input.key_down(Key::Right);
      scene.application.run_frame();
      walking = std::max(walking, engine::screens_painted(scene.application.draw_list()));
    }
    input.release_all();
  }
  state.counters["standing"] = standing;
  state.counters["walking"] = walking;
}
BENCHMARK(screens_painted)
    ->DenseRange(0, static_cast<int>(stages().size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

/// All but opening the window and the sound device.
void launch_to_splash(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    const Content fresh(files());
    platform::HeadlessHost host;
    Application application(fresh, host.host(), 1);
    show_first_frame(application);
  }
}
BENCHMARK(launch_to_splash)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velthorn

BENCHMARK_MAIN();
