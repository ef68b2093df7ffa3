// The blacksmith's shop: a ladder of three swords and four armours, bought in order.

#include "village/shop.h"
#include "village/village.h"

namespace velthorn {
namespace {

// Offsets from the view's corner.
constexpr Point kExitAt{42, 30};
constexpr Point kPanelAt{30, 18};
constexpr Point kTileAt{265, 216};
constexpr Point kNoteAt{58, 85};
constexpr Point kPurseOnScreen{220, 91};

constexpr int kStoneDepth = 0;

enum IconFrame { kLocked, kOnOffer, kBought };
enum TileFrame { kTileSealed, kTileInReach, kStoneSealed, kStoneInReach, kStoneEmpty };

/// How the shop shows one of kSmithsWares.
struct Rung {
  Sprite button_sprite;
  Point button_at;
  Type icon;
  Sprite icon_sprite;
  Point icon_at;
};

constexpr Rung kLadder[] = {
    {Sprite::spr_Buy_Sword, {202, 150}, Type::Icon_Sword_1, Sprite::spr_Icon_Sword_1, {179, 77}},
    {Sprite::spr_Buy_Sword_2, {266, 150}, Type::Icon_Sword_2, Sprite::spr_Icon_Sword_2, {243, 77}},
    {Sprite::spr_Buy_Sword_3, {202, 250}, Type::Icon_Sword_3, Sprite::spr_Icon_Sword_3, {179, 176}},
    {Sprite::spr_Buy_Armor, {367, 150}, Type::Icon_Armor_1, Sprite::spr_Icon_Armor_1, {344, 77}},
    {Sprite::spr_Buy_Armor_2, {432, 150}, Type::Icon_Armor_2, Sprite::spr_Icon_Armor_2, {408, 77}},
    {Sprite::spr_Buy_Armor_3, {367, 250}, Type::Icon_Armor_3, Sprite::spr_Icon_Armor_3, {344, 176}},
    {Sprite::spr_Buy_Armor_4, {432, 250}, Type::Icon_Armor_4, Sprite::spr_Icon_Armor_4, {408, 176}},
};
constexpr int kRungs = std::size(kLadder);
static_assert(kRungs == std::size(kSmithsWares));

/// An upgrade is on offer once the one before it is owned; the first, once the first level is open.
bool on_offer(IniStore& ini, int rung) {
  return ini.read(rung == 0 ? *stage_in(Room::rm_lvl1)->door_key() : kSmithsWares[rung - 1].owned) != 0;
}

class BuyButton : public ShopButton {
 public:
  explicit BuyButton(int rung) : ShopButton(kSmithsWares[rung]), rung_(rung) {}

 private:
  void tap() override {
    if (rung_ > 0 && !on_offer(ini(), rung_)) return refuse(Type::Not_Available);
    if (buy() && rung_ == kRungs - 1) ini().write(saved::kArmor, saved::kArmorComplete);
  }

  int rung_;
};

/// A piece whose frame follows the saves, from the very frame in which the shop opens.
class Display : public ShopPiece {
  void create() override {
    ShopPiece::create();
    step();
  }
};

class ItemIcon : public Display {
 public:
  explicit ItemIcon(int rung) : rung_(rung) {}

 private:
  void step() override {
    frame = on_offer(ini(), rung_) ? kOnOffer : kLocked;
    if (ini().read(kSmithsWares[rung_].owned) != 0) frame = kBought;
  }

  int rung_;
};

/// The blacksmith's advice, a frame for each rung reached.
class NotePanel : public Display {
  void step() override {
    for (int rung = 0; rung <= kRungs; ++rung) {
      if (on_offer(ini(), rung)) frame = rung + 1;
    }
  }
};

/// The legendary sword: a tile in the shop, and the stone that holds it in the first level.
class VelthornTile : public Display {
  bool in_forest() const { return room() == Room::rm_lvl1; }

  void step() override {
    const bool in_reach = ini().is_set(saved::kArmor4);
    if (!in_forest()) {
      frame = in_reach ? kTileInReach : kTileSealed;
      return;
    }
    depth = kStoneDepth;
    frame = in_reach ? kStoneInReach : kStoneSealed;
    if (ini().read(saved::kVelthorn) != 0) frame = kStoneEmpty;
  }

  void draw(Canvas& canvas) override { in_forest() ? draw_self(canvas) : ShopPiece::draw(canvas); }
};

class SmithyExit : public ShopExit {
  void tap() override {
    game().load_equipment();
    ShopExit::tap();
  }

  void draw(Canvas& canvas) override {
    ShopExit::draw(canvas);
    const Point corner = world().view().corner();
    canvas.sprite(Sprite::spr_Shop_panel, 0, corner.x + kPanelAt.x, corner.y + kPanelAt.y);
  }

  void draw_gui(Canvas& canvas) override { draw_purse(canvas, kPurseOnScreen); }
};

}  // namespace

void open_smithy(const Object& opener) {
  opener.spawn_in_view(Type::Shop_exit_button, kExitAt);
  for (int rung = 0; rung < kRungs; ++rung) {
    opener.spawn_in_view(kSmithsWares[rung].button, kLadder[rung].button_at);
    opener.spawn_in_view(kLadder[rung].icon, kLadder[rung].icon_at);
  }
  opener.spawn_in_view(Type::Velthorn, kTileAt);
  opener.spawn_in_view(Type::Draw, kNoteAt);
}

void register_smithy(Registry& registry) {
  for (int rung = 0; rung < kRungs; ++rung) {
    const Rung& shown = kLadder[rung];
    registry.add<BuyButton>(kSmithsWares[rung].button, shown.button_sprite, rung)
        .at_depth(depth::kShopButton);
    registry.add<ItemIcon>(shown.icon, shown.icon_sprite, rung).at_depth(depth::kShopItem);
  }
  registry.add<SmithyExit>(Type::Shop_exit_button, Sprite::spr_Shop_exit_button).at_depth(depth::kShopPage);
  registry.add<NotePanel>(Type::Draw, Sprite::spr_Draw).at_depth(depth::kShopItem);
  registry.add<VelthornTile>(Type::Velthorn, Sprite::spr_Velthorn).at_depth(depth::kShopItem);
  registry.add<ShopPiece>(Type::Not_Enough_Gold, Sprite::spr_Not_Enough_Gold).at_depth(depth::kShopNotice);
  registry.add<ShopPiece>(Type::Not_Available, Sprite::spr_Not_Available).at_depth(depth::kShopNotice);
}

}  // namespace velthorn
