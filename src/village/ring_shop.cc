// The master's page: four rings for the bearer of the legendary sword, and the stones found so far.

#include "common/stone_cells.h"
#include "village/shop.h"
#include "village/village.h"

namespace velthorn {
namespace {

// Counted from the view's corner and used for the exit object; the button picture that draw_gui
// paints has its own place, kExitAt, on the screen layer.
constexpr Point kExitInView{14, 14};

// Frames of spr_Magic_page: frame 0 goes with the labels, rings and stones that draw_gui adds,
// frame 1 with the hint.
enum PageFrame { kWithCells, kBare };

// On the screen layer.
constexpr Point kExitAt{20, 20};
constexpr Style kExitStyle{.scale = 1.6};
constexpr Point kTitleAt{448, 32};
constexpr Point kPurseAt{230, 38};
constexpr Point kHintAt{398, 215};
constexpr double kUnderlay = 2;

constexpr std::string_view kTitle = "Magic";
constexpr std::string_view kHint = "Find the##Velthorn first.";

// One row serves spawning, registration and drawing. The button is placed from the view's corner
// but the label and picture on the screen layer, so moving a ring means changing both.
struct RingOffer {
  Ware ware;
  Sprite button_sprite;
  Point button_in_view;
  bool Globals::*flag;
  std::string_view label;
  Point label_at;
  Sprite picture;
  Point picture_at;
};

// clang-format off
constexpr RingOffer kRings[] = {
    {kShieldRingWare, Sprite::spr_Get_MagicRing_Shield, {141, 165},
     &Globals::MRShields, "Shield", {210, 187}, Sprite::spr_MagicRing_Shield, {193, 138}},
    {kDashRingWare, Sprite::spr_Buy_MagicRing_Dash, {213, 165},
     &Globals::MRDash, "Dash", {316, 187}, Sprite::spr_MagicRing_Dash, {300, 138}},
    {kForceRingWare, Sprite::spr_Buy_MagicRing_Force, {141, 275},
     &Globals::MRForce, "Force", {210, 346}, Sprite::spr_MagicRing_Dash, {193, 301}},
    {kIceRingWare, Sprite::spr_Buy_MagicRing_Ice, {213, 275},
     &Globals::MRIce, "Ice", {316, 346}, Sprite::spr_MagicRing_Shield, {300, 301}},
};
// clang-format on

constexpr StoneCells kStoneCells{{
    {{462, 138}, {462, 138}, {484, 183}},
    {{568, 138}, {568, 138}, {590, 183}},
    {{462, 301}, {462, 301}, {484, 346}},
    {{568, 301}, {568, 301}, {590, 346}, kUltimateColors},
}};

constexpr TextStyle kCaption{.font = Font::fnt, .align = Align::Centre, .shadow = Point{2, 1}};

class RingButton : public ShopButton {
 public:
  // The offer and its ware are kept by reference, so the pointer must not be null and must point
  // to storage that outlives the button, as kRings does.
  explicit RingButton(const RingOffer* offer) : ShopButton(offer->ware), offer_(*offer) {}

 private:
  void tap() override {
    // buy() saves the ownership, and the flag gives the ring to the running game as well. A
    // refused or repeated purchase leaves the flag alone; the shield ring costs 0, so it skips the
    // gold test.
    if (buy()) globals().*offer_.flag = true;
  }

  const RingOffer& offer_;
};

class RingShopExit : public ShopExit {
  void draw(Canvas& canvas) override {
    ShopExit::draw(canvas);
    const Point corner = world().view().corner();
    canvas.sprite(Sprite::spr_Magic_page, globals().wields_velthorn() ? kWithCells : kBare, corner.x,
                  corner.y);
  }

  void draw_gui(Canvas& canvas) override {
    canvas.sprite(Sprite::spr_shop_Button_exit, 0, kExitAt.x, kExitAt.y, kExitStyle);
    canvas.text(kTitle, kTitleAt.x, kTitleAt.y,
                {.font = Font::fnt_start, .align = Align::Right, .shadow = Point{0, kUnderlay}});
    draw_purse(canvas, kPurseAt);
    // Matches open_ring_shop, which spawns no ring buttons without the sword: the title and purse
    // still show, but no labels, pictures or stones.
    if (!globals().wields_velthorn()) return draw_hint(canvas);

    for (const RingOffer& ring : kRings) {
      canvas.text(ring.label, ring.label_at.x, ring.label_at.y, kCaption);
      canvas.sprite(ring.picture, 0, ring.picture_at.x, ring.picture_at.y);
    }
    draw_stone_cells(canvas, kStoneCells, globals());
  }

  static void draw_hint(Canvas& canvas) {
    TextStyle style{.font = Font::fnt_start, .color = kYellow, .align = Align::Centre};
    // The yellow copy goes first, at y 217, so that the green one at y 215 lies over it and leaves
    // a yellow edge below.
    canvas.text(kHint, kHintAt.x, kHintAt.y + kUnderlay, style);
    style.color = kGreen;
    canvas.text(kHint, kHintAt.x, kHintAt.y, style);
  }
};

}  // namespace

void open_ring_shop(const Object& opener) {
  // Buttons of rings already owned remove themselves in ShopButton::create. The exit is spawned in
  // either case, because its tap is what wakes the hero again.
  if (opener.globals().wields_velthorn()) {
    for (const RingOffer& ring : kRings) opener.spawn_in_view(ring.ware.button, ring.button_in_view);
  }
  opener.spawn_in_view(Type::Magic_exit_button, kExitInView);
}

void register_ring_shop(Registry& registry) {
  for (const RingOffer& ring : kRings) {
    registry.add<RingButton>(ring.ware.button, ring.button_sprite, &ring).at_depth(depth::kShopButton);
  }
  registry.add<RingShopExit>(Type::Magic_exit_button, Sprite::spr_Magic_exit_button)
      .at_depth(depth::kShopPage);
}

}  // namespace velthorn
