/*
 * Runs the inventory screen, where potions are drunk and a ring is chosen. Inventory polls its
 * touch keys in step, and In_ventory decides whether it draws the closed button or the whole
 * screen. Opening puts the player and the other listed types to sleep, and closing wakes them.
 * Potions are handled through Vital, whose members select the matching globals and save key, so
 * hearts and mana share the same code.
 */
#include "common/stone_cells.h"
#include "hero/hero.h"
#include "hero/potions.h"
#include "hero/rings.h"

namespace velthorn {
namespace {

// Used both to pause and to resume, so a type added here is also woken on closing. Inventory must
// stay out of it, or no step would run to notice the closing click.
constexpr Type kPausedWhileOpen[] = {Type::Player, Type::Control,      Type::Backspace,   Type::Piranha,
                                     Type::Camera, Type::Camera_Act_2, Type::Camera_Act_3};

constexpr Rect kOpenButton{15, 107, 64, 48};
constexpr Rect kCloseButton{13, 15, 64, 48};
constexpr Point kClosePicture{21, 20};
constexpr Point kTitleAt{479, 32};
constexpr Size kUseButton{83, 27};
enum UseFrame { kUse, kInUse, kFull, kNoneLeft };

constexpr TextStyle kTitle{.font = Font::fnt_start, .align = Align::Right, .shadow = Point{0, 2}};

/// A picture, a name under it and a use button under that.
struct Cell {
  std::string_view name;
  Point name_at;
  Sprite picture;
  Point picture_at;
  Point button;
  Point shadow{2, 1};

  // The touch area and the picture share one corner, so moving a button moves both. The one for
  // hearts answers from x 84 to 167 and from y 236 to 263.
  Rect button_area() const { return {button.x, button.y, kUseButton.width, kUseButton.height}; }
};

struct PotionCell {
  const Vital& vital;
  Key key;
  Cell cell;
};
constexpr PotionCell kPotionCells[] = {
    {kHearts, Key::HeartPotion, {"HPx", {127, 187}, Sprite::spr_heart, {112, 138}, {84, 236}}},
    {kMana, Key::ManaPotion, {"MPx", {127, 352}, Sprite::spr_manaP, {112, 301}, {84, 400}}},
};

/// In the order of kRings.
constexpr Cell kRingCells[] = {
    {"Shield", {293, 187}, Sprite::spr_MagicRing_Shield, {276, 138}, {253, 236}},
    {"Dash", {399, 187}, Sprite::spr_MagicRing_Dash, {383, 138}, {359, 236}},
    {"Force", {293, 347}, Sprite::spr_MagicRing_Shield, {276, 301}, {253, 400}, {2, 0}},
    {"Ice", {399, 347}, Sprite::spr_MagicRing_Dash, {383, 301}, {359, 400}, {2, 0}},
};

constexpr StoneCells kStoneCells{{
    {{545, 138}, {543, 138}, {567, 183}},
    {{651, 138}, {649, 138}, {673, 183}, {kWhite, kBlue, kGreen, kRed}},
    {{545, 301}, {543, 301}, {567, 346}, {kWhite, kBlue}},
    {{652, 301}, {649, 301}, {673, 346}, kUltimateColors},
}};

void draw_cell(Canvas& canvas, const Cell& cell, std::string_view name, UseFrame button) {
  canvas.text(name, cell.name_at.x, cell.name_at.y,
              {.font = Font::fnt, .align = Align::Centre, .shadow = cell.shadow});
  canvas.sprite(cell.picture, 0, cell.picture_at.x, cell.picture_at.y);
  canvas.sprite(Sprite::spr_Use_button, button, cell.button.x, cell.button.y, kGuiScale);
}

/// Starts every run with no potions picked up and the saved stock at hand.
class Brain_Inventory_collector : public Object {
  void create() override {
    Globals& g = globals();
    g.HPotion = g.currentHP = g.MaxHP = g.MPotion = g.currentMP = g.MaxMP = 0;
  }

  void room_start() override {
    for (const PotionCell& potion : kPotionCells) potion.vital.reload_stock(game());
  }
};

class Inventory : public Object {
  void step() override {
    if (!keys_added_) add_keys();
    if (clicked(Key::InventoryOpen)) open();
    if (!In_ventory) return;

    if (clicked(Key::InventoryClose)) {
      In_ventory = false;
      world().activate(kPausedWhileOpen);
    }
    for (const PotionCell& potion : kPotionCells) {
      if (clicked(potion.key)) drink(potion.vital);
    }
    for (const RingInfo& ring : kRings) {
      // The test for usable comes first, so that pressing a ring he cannot use makes no click.
      if (ring.usable(globals()) && clicked(ring.inventory_key)) choose_ring(game(), ring.ring);
    }
  }

  void draw_gui(Canvas& canvas) override {
    if (!In_ventory) {
      return canvas.sprite(Sprite::spr_Inventory, held(Key::InventoryOpen) ? 1 : 0, kOpenButton.x,
                           kOpenButton.y);
    }
    canvas.sprite(Sprite::bg_inventory, 0, 0, 0, kGuiScale);
    canvas.sprite(Sprite::spr_shop_Button_exit, 0, kClosePicture.x, kClosePicture.y, kGuiScale);
    canvas.text("Inventory", kTitleAt.x, kTitleAt.y, kTitle);

    for (const auto& [vital, key, cell] : kPotionCells) {
      vital.reload_stock(game());
      const int potions = vital.potions(globals());
      // Full outranks empty: with full hearts and no potions the button shows kFull, not
      // kNoneLeft. In both cases drink spends nothing.
      const UseFrame button = vital.full(globals()) ? kFull : (potions > 0 ? kUse : kNoneLeft);
      draw_cell(canvas, cell, std::string(cell.name) + std::to_string(potions), button);
    }
    for (std::size_t i = 0; i < std::size(kRings); ++i) {
      if (!ini().is_set(kRings[i].owned)) continue;
      draw_cell(canvas, kRingCells[i], kRingCells[i].name,
                chosen_ring(game()) == kRings[i].ring ? kInUse : kUse);
    }
    draw_stone_cells(canvas, kStoneCells, globals());
  }

  void add_keys() {
    keys_added_ = true;
    Input& input = world().input();
    input.add_touch_key(Key::InventoryOpen, kOpenButton);
    input.add_touch_key(Key::InventoryClose, kCloseButton);
    for (const PotionCell& potion : kPotionCells) input.add_touch_key(potion.key, potion.cell.button_area());
    for (std::size_t i = 0; i < std::size(kRings); ++i) {
      // Cells are read by the index of kRings, so a ring added there needs a cell too, or this
      // loop reads past the end of kRingCells.
      input.add_touch_key(kRings[i].inventory_key, kRingCells[i].button_area());
    }
  }

  // Plays the click as a side effect, even if drink then finds nothing to do. Asking twice for one
  // key in the same Step would play it twice.
  bool clicked(Key key) {
    if (pressed(key)) FXDB(Sound::snd_click);
    return pressed(key);
  }

  void open() {
    In_ventory = true;
    for (const PotionCell& potion : kPotionCells) {
      // The stock alone is saved here; potions picked up in this run are not written.
      ini().write(potion.vital.stock_key, globals().*potion.vital.stock);
    }
    world().deactivate(kPausedWhileOpen);
  }

  /// This run's potions go first, since they would be lost with the run.
  void drink(const Vital& vital) {
    Globals& g = globals();
    vital.reload_stock(game());
    // Tested before anything is spent, so a full hero wastes no potion. With 1 picked up and 5 in
    // stock, the first drink brings the picked-up count to 0 and the second brings the stock to 4.
    if (vital.full(g)) return;
    if (g.*vital.picked_up >= 1) {
      --(g.*vital.picked_up);
    } else if (g.*vital.stock >= 1) {
      // The decrement happens before the write, so the save gets the lowered count at once.
      ini().write(vital.stock_key, --(g.*vital.stock));
    } else {
      return;
    }
    ++(g.*vital.level);
  }

  bool In_ventory = false;
  bool keys_added_ = false;
};

}  // namespace

void register_inventory(Registry& registry) {
  registry.add<Brain_Inventory_collector>(Type::Brain_Inventory_collector);
  // Over a boss's health bar and the other things that stay awake behind it.
  registry.add<Inventory>(Type::Inventory).at_depth(depth::kOverlay);
}

}  // namespace velthorn
