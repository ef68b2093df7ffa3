/*
 * Draws the hero's status display from the player and the shared globals, and changes neither.
 * draw_hud is the way in: it paints portrait, hearts and mana, then a bar for a pool that is not
 * full, then either the panel of an ordinary level or a single label in a boss room. Places and
 * looks sit in constant tables, which draw_tally and draw_bar turn into pictures. Later calls
 * paint over earlier ones, so their order matters.
 */
#include "hero/hud.h"

#include "hero/player.h"

namespace velthorn {
namespace {

constexpr Point kShadow{0, 2};
constexpr TextStyle kStageLabel{.font = Font::font, .color = kYellow, .shadow = kShadow};
constexpr TextStyle kBarLabel{
    .font = Font::fnt_start, .color = {kYellow, kWhite}, .align = Align::Right, .shadow = kShadow};
constexpr TextStyle kGoldLabel{.font = Font::fnt_start, .align = Align::Right, .shadow = Point{2, 2}};

enum Portrait { kPlain, kArmoured, kLegendary, kUltimate };
constexpr Point kPortrait{14, 8};

/// A row of icons, some of them lit.
struct Tally {
  Sprite sprite;
  Point first;
  double spacing = 0;
  int frame = 0;
  Style unlit = kSilhouette;
};
constexpr Tally kHeartIcons{Sprite::spr_heart, {83, 10}, 34};
constexpr Tally kManaIcons{Sprite::spr_Mana_Gui, {88, 54}, 34};
constexpr Tally kHeartSegments{Sprite::spr_Health_Mana_Bar_Upgrade, {82, 19}, 22};
constexpr Tally kManaSegments{Sprite::spr_Health_Mana_Bar_Upgrade, {82, 41}, 22, 1};
constexpr Tally kCageIcons{Sprite::spr_jail, {692, 12}, 32};
constexpr Tally kChestIcon{
    .sprite = Sprite::spr_TresureChest_GUI, .first = {735, 103}, .unlit = {.tint = kBlack, .alpha = 0.3}};

/// A meter, with the progress of its refill drawn over it.
struct Bar {
  std::string_view label;
  Point label_at;
  double top;
  double silver_right = 470;
  // Where red ends at a level of zero: 322 leaves two pixels of red on an empty stamina bar, 320
  // leaves none.
  double red_start = 320;
  Color refill_color = kGreen;
  double refill_left = 320;
};
constexpr double kBarLeft = 320;
constexpr double kBarHeight = 15;
constexpr double kBarFrameRight = 471;
constexpr double kRedLength = 160;
constexpr double kGreenLength = 145;
constexpr Bar kStaminaBar{.label = "Stamina", .label_at = {458, 22}, .top = 55, .red_start = 322};
constexpr Bar kEnergyBar{"Energy", {448, 22}, 55};
constexpr Bar kPowerStoneBar{.label = "PowerStone",
                             .label_at = {480, 402},
                             .top = 435,
                             .silver_right = 469,
                             .refill_color = kBlue,
                             .refill_left = 321};

constexpr Point kStageLabelAt{15, 76};
constexpr Point kStageNumberAt{85, 76};
constexpr Point kGoldTextAt{784, 73};
constexpr Point kGoldIconAt{764, 78};  ///< Less the width of the text.

void draw_tally(Canvas& canvas, const Tally& tally, int lit, int places) {
  // The last frame is a pale outline, without which an unlit icon would vanish in a cave.
  const int outline = canvas.assets().sprite(tally.sprite).frames - 1;
  // With PlayerHp 2 of 3 the heart icons stand at x 83, 117 and 151, the first two lit and the
  // third outlined. A lit count above places lights them all, and zero places draw nothing.
  for (int i = 0; i < places; ++i) {
    const double x = tally.first.x + tally.spacing * i;
    canvas.sprite(tally.sprite, tally.frame, x, tally.first.y, tally.unlit);
    canvas.sprite(tally.sprite, i < lit ? tally.frame : outline, x, tally.first.y);
  }
}

void draw_vitals(Canvas& canvas, const Player& hero) {
  const Globals& g = hero.globals();
  const auto portrait = [&](Portrait frame) {
    canvas.sprite(Sprite::spr_icon_player, frame, kPortrait.x, kPortrait.y);
  };
  const auto tallies = [&](const Tally& hearts, const Tally& mana) {
    draw_tally(canvas, hearts, g.PlayerHp, g.PlayerMaxHp);
    draw_tally(canvas, mana, g.PlayerMana, g.PlayerMaxMana);
  };

  const bool armoured = hero.ini().is_set(saved::kArmor4);
  portrait(armoured ? kArmoured : kPlain);
  tallies(armoured ? kHeartSegments : kHeartIcons, armoured ? kManaSegments : kManaIcons);
  const double velthorn = hero.ini().read(saved::kVelthorn);
  // The owned value paints segments and its own portrait over what was drawn before. The combined
  // value changes the portrait alone, so its tallies still depend on kArmor4.
  if (velthorn == saved::kVelthornOwned) {
    portrait(kLegendary);
    tallies(kHeartSegments, kManaSegments);
  }
  if (velthorn == saved::kVelthornCombined) portrait(kUltimate);
}

void draw_bar(Canvas& canvas, const Bar& bar, double level, double capacity, double waited, double wait) {
  // A full pool shows no bar at all, so the share below stays under 1.
  if (level >= capacity) return;
  const double share = std::max(level / capacity, 0.0);
  const auto strip = [&](double left, double right, Color color) {
    if (right > left) canvas.rectangle(left, bar.top, right, bar.top + kBarHeight, color);
  };
  canvas.text(bar.label, bar.label_at.x, bar.label_at.y, kBarLabel);
  canvas.rectangle(kBarLeft - 1, bar.top - 1, kBarFrameRight + share, bar.top + kBarHeight + 3, kBlack);
  strip(kBarLeft, bar.silver_right + share, kSilver);
  // Red outruns green, as its full length is 160 against 145. Stamina at 50 of 100 gives a share
  // of 0.5, so red ends at 322 + 80 = 402 and green at 320 + 72.5 = 392.5, which leaves a red tip.
  strip(kBarLeft, bar.red_start + kRedLength * share, kRed);
  strip(kBarLeft, kBarLeft + kGreenLength * share, kGreen);
  // The pools share one counter, so after a change of ring it can stand beyond this pool's wait.
  strip(bar.refill_left, kBarLeft + kGreenLength * std::min(waited / wait, 1.0), bar.refill_color);
  canvas.sprite(Sprite::spr_gauge_frame, 0, kBarLeft, bar.top);
}

void draw_level_panel(Canvas& canvas, const Globals& g) {
  canvas.text(std::to_string(g.level), kStageNumberAt.x, kStageNumberAt.y, kStageLabel);
  canvas.text("Stage =", kStageLabelAt.x, kStageLabelAt.y, kStageLabel);

  const std::string gold = std::string("x").append(std::to_string(g.purse()));
  canvas.text(gold, kGoldTextAt.x, kGoldTextAt.y, kGoldLabel);
  // The right-aligned text ends at 784, so the picture is placed 20 pixels left of its first
  // character, however many digits there are.
  canvas.sprite(Sprite::spr_gold_gui, 0, kGoldIconAt.x - canvas.measure(gold, kGoldLabel.font).width,
                kGoldIconAt.y);
  draw_tally(canvas, kChestIcon, g.TresureChest ? 1 : 0, 1);
  draw_tally(canvas, kCageIcons, g.jail_GUI, g.maxjail_GUI);
}

}  // namespace

void draw_hud(Canvas& canvas, const Player& hero) {
  const Globals& g = hero.globals();
  draw_vitals(canvas, hero);
  draw_bar(canvas, kStaminaBar, hero.stamina, Player::Maxstamina, hero.recharger,
           Player::kStaminaRefill.steps);
  draw_bar(canvas, kEnergyBar, hero.energy, Player::Maxenergy, hero.recharger, Player::kEnergyRefill.steps);
  // Force borrows the energy bar, label and place included. Drawn second, it covers the dash
  // pool's bar when both are below full.
  draw_bar(canvas, kEnergyBar, hero.energyforce, Player::Maxforce, hero.recharger,
           Player::kForceRefill.steps);
  // This meter counts its wait in refresh, not in the recharger that the three pools above share.
  draw_bar(canvas, kPowerStoneBar, g.PowerStone, g.MaxPowerStone, hero.refresh,
           Player::kPowerStoneRefillSteps);

  if (!hero.game().in_boss_room()) return draw_level_panel(canvas, g);
  canvas.text(hero.room() == Room::rm_Final_Boss ? "Final Boss" : "Stage = Boss", kStageLabelAt.x,
              kStageLabelAt.y, kStageLabel);
}

}  // namespace velthorn
