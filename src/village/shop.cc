#include "village/shop.h"

#include <string>

namespace velthorn {
namespace {

constexpr double kNoticeDrop = 14;
constexpr Point kPurseShadow{2, 2};
constexpr Point kCoinFromCount{-20, 5};
constexpr Type kHeldWhileShopping[] = {Type::Player, Type::Control, Type::Inventory, Type::Backspace};

void clear_notices(World& world) {
  world.destroy_all(Type::Not_Enough_Gold);
  world.destroy_all(Type::Not_Available);
}

}  // namespace

void ShopPiece::create() {
  frame_speed = 0;
  const Point corner = world().view().corner();
  in_view_ = {x - corner.x, y - corner.y};
}

void ShopPiece::draw(Canvas& canvas) {
  // Here rather than in the Step, because the view moves between the two.
  const Point corner = world().view().corner();
  move_to({corner.x + in_view_.x, corner.y + in_view_.y});
  draw_self(canvas);
}

void ShopButton::create() {
  ShopPiece::create();
  step();
}

void ShopButton::step() {
  if (owned()) destroy();
}

bool ShopButton::buy() {
  // Two fingers can land on a button in the same frame.
  if (owned()) return false;
  if (ware_.price > 0) {
    const int total = ini().read_int(saved::kGold);
    if (total < ware_.price) {
      refuse(Type::Not_Enough_Gold);
      return false;
    }
    // Neither is copied from the other: after a gold continue only the saved total holds this run's gold.
    ini().write(saved::kGold, total - ware_.price);
    globals().currentGold -= ware_.price;
  }
  ini().write(ware_.owned, 1);
  clear_notices(world());
  return true;
}

void ShopButton::refuse(Type notice) const {
  clear_notices(world());
  spawn(notice, x, y + kNoticeDrop);
}

void ShopExit::create() {
  ShopPiece::create();
  world().deactivate(kHeldWhileShopping);
}

void ShopExit::tap() {
  FXDB(Sound::snd_click);
  world().activate(kHeldWhileShopping);
  world().activate(Type::Enemy_Parent);
  for (Instance* instance : world().all_active_or_not()) {
    if (instance->as<ShopPiece>()) instance->destroy();
  }
}

void ShopExit::draw_purse(Canvas& canvas, Point at) const {
  const std::string count = "x" + std::to_string(globals().purse());
  canvas.text(count, at.x, at.y, {.font = Font::fnt_start, .align = Align::Right, .shadow = kPurseShadow});
  const double left = at.x - canvas.measure(count, Font::fnt_start).width;
  canvas.sprite(Sprite::spr_gold_gui, 0, left + kCoinFromCount.x, at.y + kCoinFromCount.y);
}

}  // namespace velthorn
