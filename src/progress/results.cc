/*
 * Draws the stage-complete screen and handles its three buttons, with one results type registered
 * for each act. The object adds its buttons to the input when created, but step and draw_gui do
 * nothing until button_big_star is raised by the level exit. What is drawn depends on the stage:
 * levels get their number and stars, and the rooms listed in a table get three lines of
 * congratulation. Each button leaves through leave_by, which spawns a loading screen.
 */
#include "progress/results.h"

#include <string>

#include "common/ways_out.h"
#include "progress/progress.h"

namespace velthorn {
namespace {

constexpr Point kPanel{400, 221};
constexpr TextStyle kText{.font = Font::Font_the_end,
                          .color = kYellow,
                          .align = Align::Centre,
                          .valign = VAlign::Middle,
                          .shadow = Point{0, 3}};

constexpr Point kStageLabel{304, 70};
constexpr Point kStageNumber{336, 70};
constexpr Point kStarSlots[kCagesPerLevel] = {{305, 183}, {400, 146}, {495, 183}};
constexpr double kStarScale = 1.5;
constexpr double kLitStarLift = 4;
constexpr double kUnlitStarAlpha = 0.5;
constexpr Point kClear{400, 250};

struct Congratulation {
  Room room;
  std::string_view middle;
  std::string_view last = "completed..";
};

// Matched by room. Entries that give no last line end in the default "completed..", while the
// third spells out its own.
constexpr Congratulation kCongratulations[] = {
    {Room::rm_tutorial, "Your tutorial is"},    {Room::rm_lvl_Boss, "Your Act 1 is"},
    {Room::rm_Act_2_lvl_Boss, "Your Act 2 is"}, {Room::rm_Act_3_lvl_Boss, "Stage", "Clear"},
    {Room::rm_Final_Boss, "Your Act 3 is"},
};
constexpr Point kFirstLine{400, 160};
constexpr double kLineSpacing = 40;

void write(Canvas& canvas, std::string_view text, Point at) { canvas.text(text, at.x, at.y, kText); }

// The three lines stand at y 160, 200 and 240.
void draw_congratulation(Canvas& canvas, const Congratulation& words) {
  Point at = kFirstLine;
  for (const std::string_view line : {std::string_view("Congratulations!"), words.middle, words.last}) {
    write(canvas, line, at);
    at.y += kLineSpacing;
  }
}

// A lit star is drawn twice: a black copy in the slot as its shadow, then the coloured one 4
// higher. An unlit star is the black copy alone, at half opacity.
void draw_star(Canvas& canvas, Point slot, bool lit) {
  canvas.sprite(Sprite::spr_big_star, 0, slot.x, slot.y,
                {.scale = kStarScale, .tint = kBlack, .alpha = lit ? 1 : kUnlitStarAlpha});
  if (lit) canvas.sprite(Sprite::spr_big_star, 0, slot.x, slot.y - kLitStarLift, {.scale = kStarScale});
}

/// The stage-complete screen. It waits unseen until the level exit is touched.
class Results : public Object {
 public:
  explicit Results(const Act* act) : act_(*act) {}

 private:
  void create() override {
    // Slots count from 1, as the level exit reads them through cage.slot. Clearing them here keeps
    // the last run's stars from being saved again.
    for (int slot = 1; slot <= act_.cage_slots; ++slot) globals().BigStar[slot] = 0;
    for (const ScreenButton& button : results_buttons::kAll) button.add_to(world().input());
  }

  void step() override {
    if (!globals().button_big_star) return;
    if (pressed(results_buttons::kHome.key)) leave_by(map_loader(room()));
    if (pressed(results_buttons::kRestart.key)) leave_by(restart_loader(room()));
    if (pressed(results_buttons::kNext.key)) leave_by(Type::Loading_screen_next);
  }

  // Removes the results objects of this type, so the screen is gone while the loading screen runs.
  void leave_by(Type loading_screen) {
    FXDB(Sound::snd_click);
    world().destroy_all(type());
    world().audio().stop(act_.music);
    spawn_in_view(loading_screen);
  }

  void draw_gui(Canvas& canvas) override {
    if (!globals().button_big_star) return;
    const Stage* stage = game().stage();
    // The panel and buttons are drawn even when there is no stage or it belongs to another act;
    // the score and the congratulation are not. starred implies a stage, which makes the
    // dereference below valid.
    const bool own = stage && stage->act_number == act_.number;
    const bool starred = own && stage->is_level();

    canvas.set_layer_size(kScreen);
    canvas.sprite(Sprite::spr_end_menu_Gui, 0, kPanel.x, kPanel.y, kGuiScale);
    for (const ScreenButton& button : results_buttons::kAll) button.draw(canvas);
    if (starred) draw_score(canvas, *stage);
    for (const Congratulation& words : kCongratulations) {
      if (own && words.room == room()) draw_congratulation(canvas, words);
    }
  }

  void draw_score(Canvas& canvas, const Stage& stage) const {
    write(canvas, "Stage   ", kStageLabel);
    write(canvas, std::to_string(globals().level), kStageNumber);
    int stars = 0;
    // Counted from the save rather than from BigStar, so stars of earlier runs count too.
    for (const Cage& cage : stage.cages()) stars += ini().is_set(cage.star_key) ? 1 : 0;
    // Stars fill from the left whichever cages they came from: with the first and third cage's
    // stars saved, the first two slots are lit.
    for (int i = 0; i < kCagesPerLevel; ++i) draw_star(canvas, kStarSlots[i], i < stars);
    if (stars == kCagesPerLevel) write(canvas, "Clear", kClear);
  }

  const Act& act_;
};

}  // namespace

void register_results(Registry& registry) {
  // The object keeps a reference to this Act, so the storage behind acts() must outlive it.
  for (const Act& act : acts()) registry.add<Results>(act.results, kNoSprite, &act).at_depth(depth::kOverlay);
}

}  // namespace velthorn
