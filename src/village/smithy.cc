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

constexpr int kArmorComplete = 2;
constexpr int kStoneDepth = 0;

enum IconFrame { kLocked, kOnOffer, kBought };
enum TileFrame { kTileSealed, kTileInReach, kStoneSealed, kStoneInReach, kStoneEmpty };

struct Piece {
  Type type;
  Sprite sprite;
  Point at;
};

struct Upgrade {
  IniKey key;
  int price;
  Piece button;
  Piece icon;
};

// clang-format off
constexpr Upgrade kLadder[] = {
    {saved::kSword,   600, {Type::Buy_Sword,    Sprite::spr_Buy_Sword,    {202, 150}},
                           {Type::Icon_Sword_1, Sprite::spr_Icon_Sword_1, {179, 77}}},
    {saved::kSword2, 1200, {Type::Buy_Sword_2,  Sprite::spr_Buy_Sword_2,  {266, 150}},
                           {Type::Icon_Sword_2, Sprite::spr_Icon_Sword_2, {243, 77}}},
    {saved::kSword3, 1800, {Type::Buy_Sword_3,  Sprite::spr_Buy_Sword_3,  {202, 250}},
                           {Type::Icon_Sword_3, Sprite::spr_Icon_Sword_3, {179, 176}}},
    {saved::kArmor,   450, {Type::Buy_Armor,    Sprite::spr_Buy_Armor,    {367, 150}},
                           {Type::Icon_Armor_1, Sprite::spr_Icon_Armor_1, {344, 77}}},
    {saved::kArmor2,  900, {Type::Buy_Armor_2,  Sprite::spr_Buy_Armor_2,  {432, 150}},
                           {Type::Icon_Armor_2, Sprite::spr_Icon_Armor_2, {408, 77}}},
    {saved::kArmor3, 1350, {Type::Buy_Armor_3,  Sprite::spr_Buy_Armor_3,  {367, 250}},
                           {Type::Icon_Armor_3, Sprite::spr_Icon_Armor_3, {344, 176}}},
    {saved::kArmor4, 1800, {Type::Buy_Armor_4,  Sprite::spr_Buy_Armor_4,  {432, 250}},
                           {Type::Icon_Armor_4, Sprite::spr_Icon_Armor_4, {408, 176}}},
};
// clang-format on
constexpr int kRungs = std::size(kLadder);

/// An upgrade is on offer once the one before it is owned; the first, once the first level is open.
bool on_offer(IniStore& ini, int rung) {
  return ini.read(rung == 0 ? *stage_in(Room::rm_lvl1)->door_key() : kLadder[rung - 1].key) != 0;
}

class BuyButton : public ShopButton {
 public:
  explicit BuyButton(int rung) : ShopButton(kLadder[rung].key), rung_(rung) {}

 private:
  void tap() override {
    if (rung_ > 0 && !on_offer(ini(), rung_)) return refuse(Type::Not_Available);
    if (buy(kLadder[rung_].price) && rung_ == kRungs - 1) ini().write(saved::kArmor, kArmorComplete);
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
    if (ini().read(kLadder[rung_].key) != 0) frame = kBought;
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
  for (const Upgrade& upgrade : kLadder) {
    for (const Piece& piece : {upgrade.button, upgrade.icon}) opener.spawn_in_view(piece.type, piece.at);
  }
  opener.spawn_in_view(Type::Velthorn, kTileAt);
  opener.spawn_in_view(Type::Draw, kNoteAt);
}

void register_smithy(Registry& registry) {
  for (int rung = 0; rung < kRungs; ++rung) {
    const Upgrade& upgrade = kLadder[rung];
    registry.add<BuyButton>(upgrade.button.type, upgrade.button.sprite, rung).at_depth(depth::kShopButton);
    registry.add<ItemIcon>(upgrade.icon.type, upgrade.icon.sprite, rung).at_depth(depth::kShopItem);
  }
  registry.add<SmithyExit>(Type::Shop_exit_button, Sprite::spr_Shop_exit_button).at_depth(depth::kShopPage);
  registry.add<NotePanel>(Type::Draw, Sprite::spr_Draw).at_depth(depth::kShopItem);
  registry.add<VelthornTile>(Type::Velthorn, Sprite::spr_Velthorn).at_depth(depth::kShopItem);
  registry.add<ShopPiece>(Type::Not_Enough_Gold, Sprite::spr_Not_Enough_Gold).at_depth(depth::kShopNotice);
  registry.add<ShopPiece>(Type::Not_Available, Sprite::spr_Not_Available).at_depth(depth::kShopNotice);
}

}  // namespace velthorn
