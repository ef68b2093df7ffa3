#pragma once

#include "common/object.h"
#include "village/wares.h"

// What the blacksmith's shop and the ring shop have in common.

namespace velthorn {

void open_smithy(const Object& opener);
void open_ring_shop(const Object& opener);

namespace depth {
inline constexpr int kShopPage = kOverlay;
inline constexpr int kShopItem = kOverlay - 1;
inline constexpr int kShopButton = kOverlay - 2;
inline constexpr int kShopNotice = kOverlay - 3;
}  // namespace depth

/// A still picture that keeps its place in the view, which may still be settling when a shop opens.
class ShopPiece : public Object {
 public:
  void create() override;
  void draw(Canvas& canvas) override;

 private:
  Point in_view_;
};

/// Sells one thing, and goes once that is owned.
class ShopButton : public ShopPiece {
 public:
  explicit ShopButton(const Ware& ware) : ware_(ware) {}

  void create() override;
  void step() override;

 protected:
  bool owned() const { return ini().read(ware_.owned) != 0; }
  /// Pays from the saved total and saves the purchase, or says that the gold is not enough.
  bool buy();
  /// Shows a notice under the button, in place of any other.
  void refuse(Type notice) const;

 private:
  const Ware& ware_;
};

/// Holds the hero still from its creation until it is tapped, and then takes every piece of the shop with it.
class ShopExit : public ShopPiece {
 public:
  void create() override;
  void tap() override;

 protected:
  /// `at` is the top right corner of the count.
  void draw_purse(Canvas& canvas, Point at) const;
};

}  // namespace velthorn
