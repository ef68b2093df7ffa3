/*
 * Plays the part of an ad network with a small state machine: Empty, Loading, Ready, Showing and
 * back to Empty. update moves it on by counting frames, and queues reports that the caller
 * collects with take_reports. The clip is drawn from the same frame count, so scenery, runner,
 * progress bar and countdown stay in step.
 */
#include "services/local_ads.h"

#include <utility>

#include "engine/audio.h"

namespace velthorn {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

constexpr int kLoadFrames = kRoomSpeed;
constexpr int kClipFrames = 5 * kRoomSpeed;

constexpr Size kSceneSize{540, 324};
constexpr double kLayerSpeed = 1.5;  ///< Both of these grow with each nearer layer.
constexpr double kLayerLift = 42;
constexpr double kRunnerFrameSpeed = 0.5;
constexpr Style kRunnerStyle{.scale = 2.4};
constexpr Point kRunnerStart{250, 324};
constexpr double kRunnerSpeed = 2;

constexpr double kTopBar = 64;
constexpr double kBottomBar = 400;  ///< The runner's ground.
constexpr double kProgressHeight = 5;
constexpr Point kCountdown{24, 32};
constexpr Point kCaption{400, 443};
constexpr Point kClosePicture{726, 13};
constexpr Rect kCloseArea{690, 0, 110, 80};

}  // namespace

// Ignored before initialise and in any phase but Empty, so a repeated request neither restarts a
// load nor discards a ready video.
void LocalAds::load_rewarded_video(const std::string& /*unit_id*/) {
  if (initialised_ && phase_ == Phase::Empty) begin(Phase::Loading);
}

std::string_view LocalAds::rewarded_video_status() const {
  return phase_ == Phase::Ready ? kReady : "Not Ready";
}

void LocalAds::show_rewarded_video() {
  if (phase_ == Phase::Ready) begin(Phase::Showing);
}

// Leaves the queue empty, so each report is handed out once.
std::vector<Report> LocalAds::take_reports() { return std::exchange(reports_, {}); }

void LocalAds::update(const Input& input) {
  // The phase is tested first, so the frame is counted here only while loading.
  if (phase_ == Phase::Loading && ++frames_ == kLoadFrames) {
    if (available_) return begin(Phase::Ready);
    return finish_with(kLoadFailed);
  }
  if (phase_ != Phase::Showing) return;
  // A clip seen to its end reports kWatched and then kClosed; one closed earlier reports kClosed
  // alone. Both end in Empty, so the next video must be loaded anew.
  const bool watched = ++frames_ == kClipFrames;
  if (watched) reports_.push_back({kReportId, std::string(kWatched)});
  if (watched || look_.asks_to_close(input, kCloseArea)) finish_with(kClosed);
}

// Every change of phase goes through here, since the counts in update and draw rely on frames_
// starting at 0.
void LocalAds::begin(Phase phase) {
  phase_ = phase;
  frames_ = 0;
}

void LocalAds::finish_with(std::string_view report) {
  reports_.push_back({kReportId, std::string(report)});
  begin(Phase::Empty);
}

void LocalAds::draw(Canvas& canvas) const {
  if (phase_ != Phase::Showing) return;
  // Gives each scene an equal share of the clip: with 5 scenes, frame 2 * kRoomSpeed falls in
  // scene 2. update leaves Showing once frames_ reaches kClipFrames, so the index stays below the
  // number of scenes.
  const Clip::Scene& scene = clip_.scenes[frames_ * clip_.scenes.size() / kClipFrames];
  draw_scene(canvas, scene);

  canvas.rectangle(0, 0, kScreen.width, kTopBar, kInk);
  canvas.rectangle(0, kTopBar - kProgressHeight, kScreen.width * frames_ / kClipFrames, kTopBar, kBrass);
  // Rounded up, so the countdown opens at 5 and still reads 1 on the last frame.
  const int seconds_left = (kClipFrames - frames_ + kRoomSpeed - 1) / kRoomSpeed;
  canvas.text("Your reward in " + std::to_string(seconds_left), kCountdown.x, kCountdown.y,
              lettering(look_.heading, kParchment, Align::Left));
  canvas.sprite(clip_.close_button, 0, kClosePicture.x, kClosePicture.y, kMenuPictureScale);
  canvas.text(scene.caption, kCaption.x, kCaption.y, lettering(look_.heading, kBrass));
}

void LocalAds::draw_scene(Canvas& canvas, const Clip::Scene& scene) const {
  canvas.set_layer_size(kSceneSize);
  canvas.sprite(scene.sky, scene.mood, 0, 0);
  // The farthest layer has nearness 1 and slides left 1.5 a frame; the fourth slides 6 and is
  // raised 168, which gives the depth.
  for (int nearness = 1; const Sprite layer : scene.layers) {
    canvas.tiled(layer, scene.mood, -frames_ * kLayerSpeed * nearness, -kLayerLift * nearness);
    ++nearness;
  }
  // The ground, the runner and the bars that draw adds afterwards are placed in screen units, so
  // the layer size must be set back first.
  canvas.set_layer_size(kScreen);
  canvas.rectangle(0, kBottomBar, kScreen.width, kScreen.height, kInk);
  canvas.sprite(scene.runner, frames_ * kRunnerFrameSpeed, kRunnerStart.x + frames_ * kRunnerSpeed,
                kRunnerStart.y, kRunnerStyle);
}

}  // namespace velthorn
