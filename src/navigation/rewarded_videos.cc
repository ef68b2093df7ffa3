/*
 * Rewards a watched video with gold in the shop or a revived hero elsewhere, and shows the saved
 * gold total. AdsHandler loads a video when created and then reacts to service reports;
 * FreeGoldButton shows whether one is ready and starts it. Gold goes into the save data, from
 * which SavedTotal reads the sum anew for each drawing.
 */
#include <string>

#include "common/object.h"
#include "navigation/defeat.h"
#include "navigation/navigation.h"

namespace velthorn {
namespace {

constexpr int kVideoReward = 88;
// The values serve as frame numbers of the button's sprite: 0 while a video is ready, 1 while none
// is.
enum FreeGoldFrame { kVideoReady, kNoVideo };

// The saved total ends at a fixed place; the rest moves left by the width of the number.
constexpr Point kTotalEnd{775, 450};
constexpr Point kBandCorner{500, 420};
constexpr Point kLabelEnd{725, 452};
constexpr Point kCoin{750, 450};
constexpr double kBandAlpha = 0.8;
constexpr TextStyle kTotalText{.font = Font::fnt_start, .align = Align::Right};

/// Keeps a video loaded, and hands out the reward for a watched one.
class AdsHandler : public Object {
  void create() override {
    game().services.ads.initialise(game().settings.ads_app_id);
    load_video();
  }

  void service_report(const Report& report) override {
    if (report.id != AdsService::kReportId) return;
    if (report.type == AdsService::kWatched) reward();
    // A closed video is used up and a failed load leaves none, so both ask for another. Closing
    // brings no reward by itself; that needs the separate watched report.
    if (report.type == AdsService::kClosed || report.type == AdsService::kLoadFailed) load_video();
  }

  void load_video() { game().services.ads.load_rewarded_video(game().settings.rewarded_id); }

  void reward() {
    if (room() != Room::rm_Shop) return revive_hero(game());
    // Adds to the saved amount and not to globals().MaxGold, so a saved 100 becomes 188 whatever
    // the global held.
    globals().MaxGold = ini().read_int(saved::kGold) + kVideoReward;
    ini().write(saved::kGold, globals().MaxGold);
  }
};

class FreeGoldButton : public Object {
  void create() override { frame_speed = 0; }
  void step() override { frame = game().services.ads.video_ready() ? kVideoReady : kNoVideo; }
  void tap() override { game().services.ads.show_rewarded_video(); }
};

class SavedTotal : public Object {
  void draw_gui(Canvas& canvas) override {
    globals().MaxGold = ini().read_int(saved::kGold);
    const std::string total = "x" + std::to_string(globals().MaxGold);
    const double width = canvas.measure(total, kTotalText.font).width;
    // If the total measures 40 across, it starts at 735; the band then begins at 460, the coin
    // stands at 710 and the label ends at 685.
    canvas.rectangle(kBandCorner.x - width, kBandCorner.y, kScreen.width, kScreen.height, kBlack, kBandAlpha);
    canvas.text(total, kTotalEnd.x, kTotalEnd.y, kTotalText);
    canvas.text("Total gold:", kLabelEnd.x - width, kLabelEnd.y, kTotalText);
    canvas.sprite(Sprite::spr_gold_gui, 0, kCoin.x - width, kCoin.y);
  }
};

}  // namespace

void register_rewarded_videos(Registry& registry) {
  registry.add<AdsHandler>(Type::obj_Admob_Control);
  registry.add<FreeGoldButton>(Type::b_Free, Sprite::spr_b_Free);
  registry.add<SavedTotal>(Type::current_gold);
}

}  // namespace velthorn
