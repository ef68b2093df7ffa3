/*
 * Draws the touch pads and ties screen areas to game keys. On each draw it reads the saved hand,
 * picks that hand's layout, and adds the touch keys the first time round. Pictures and touch areas
 * take their places from the same layout, so a change there must suit both.
 */
#include "common/object.h"
#include "hero/hero.h"
#include "hero/rings.h"

namespace velthorn {
namespace {

constexpr double gui_width = kScreen.width;
constexpr double gui_height = kScreen.height;

/// Where the pads are for one hand.
struct Layout {
  double move_pad_x;
  double action_pad_x;
  Sprite action_pad;
  Sprite ability_button;
  Rect attack;
  Rect jump;
  Rect fireball;
  Rect ability;
  double ring_slot_x;
};

// Indexed by the saved hand, so the order matters: 0 puts the actions on the right, 1 on the left.
constexpr Layout kLayouts[] = {
    {.move_pad_x = 0,
     .action_pad_x = 512,
     .action_pad = Sprite::spr_button_action,
     .ability_button = Sprite::spr_Magic_and_Block,
     .attack = {512, 368, 144, 112},
     .jump = {656, 368, 144, 112},
     .fireball = {656, 248, 144, 112},
     .ability = {589, 290, 67, 76},
     .ring_slot_x = 23},
    {.move_pad_x = 512,
     .action_pad_x = 0,
     .action_pad = Sprite::spr_button_action_left,
     .ability_button = Sprite::spr_Magic_and_Block_Left,
     .attack = {144, 368, 144, 112},
     .jump = {0, 368, 144, 112},
     .fireball = {0, 248, 144, 112},
     .ability = {144, 290, 67, 67},
     .ring_slot_x = 729},
};

constexpr Rect kMoveKey{0, 368, 144, 480};  ///< Runs off the screen, for a thumb that slips past its edge.
// Fills the gap between the pads, x 288 to 512, which is the same for both hands.
constexpr Rect kDownBand{288, 0, 224, 480};
// The x here is not used; ring_slot takes it from the layout.
constexpr Rect kFirstRingSlot{0, 195, 48, 32};
constexpr double kRingSlotSpacing = 35;

// Slots are 32 high and 35 apart, which leaves a gap of 3. Index 2 lies at 195 + 70 = 265.
Rect ring_slot(const Layout& layout, int index) {
  return {layout.ring_slot_x, kFirstRingSlot.y + kRingSlotSpacing * index, kFirstRingSlot.width,
          kFirstRingSlot.height};
}

/// A pad's frame: the place, from 1, of the first of its buttons that is down, or 0.
int first_down(std::initializer_list<bool> buttons) {
  // If the second and third buttons are both down, the result is 2: earlier buttons hide later
  // ones.
  const bool* down = std::find(buttons.begin(), buttons.end(), true);
  return down == buttons.end() ? 0 : static_cast<int>(down - buttons.begin()) + 1;
}

/// The touch controls.
class Control : public Object {
  void draw_gui(Canvas& canvas) override {
    canvas.set_layer_size({gui_width, gui_height});
    const double hand = ini().read(saved::kControlLayout);
    // Must come before the cast, since the value becomes an array index. Any other value shows no
    // controls and adds no keys.
    if (hand != 0 && hand != 1) return;
    const Layout& layout = kLayouts[static_cast<int>(hand)];
    if (!keys_added_) add_keys(layout);

    if (globals().wields_velthorn()) draw_ring_slots(canvas, layout);
    canvas.sprite(layout.ability_button, first_down({held(Key::Ability)}), layout.ability.x,
                  layout.ability.y);
    // Frame 1 is left and 2 is right; left shows if both are held.
    canvas.sprite(Sprite::spr_button_move, first_down({globals().left, globals().right}), layout.move_pad_x,
                  0);
    canvas.sprite(layout.action_pad, first_down({held(Key::Attack), held(Key::Jump), held(Key::Fireball)}),
                  layout.action_pad_x, 0);
  }

  void add_keys(const Layout& layout) {
    keys_added_ = true;
    Input& input = world().input();
    Rect move = kMoveKey;
    move.x = layout.move_pad_x;
    input.add_touch_key(Key::Left, move);
    // The right key starts where the left one ends: 0 and 144 for one hand, 512 and 656 for the
    // other.
    move.x += move.width;
    input.add_touch_key(Key::Right, move);
    input.add_touch_key(Key::Down, kDownBand);
    input.add_touch_key(Key::Attack, layout.attack);
    input.add_touch_key(Key::Jump, layout.jump);
    input.add_touch_key(Key::Fireball, layout.fireball);
    input.add_touch_key(Key::Ability, layout.ability);
    // Counts in the order of kRings, as draw_ring_slots does, so each key lies under its own
    // picture. Keys are added for rings not yet owned too.
    for (int i = 0; const RingInfo& ring : kRings) {
      input.add_touch_key(ring.level_key, ring_slot(layout, i++));
    }
  }

  void draw_ring_slots(Canvas& canvas, const Layout& layout) {
    // Also refreshes the global choice, which happens here only while the hero wields Velthorn.
    const Ring chosen = globals().currentMacicRing = chosen_ring(game());
    for (int i = 0; i < std::ssize(kRings); ++i) {
      // A ring not owned leaves its slot empty; the others do not move up.
      if (!ini().is_set(kRings[i].owned)) continue;
      const bool lit = held(kRings[i].level_key) || chosen == kRings[i].ring;
      const Rect slot = ring_slot(layout, i);
      // Each ring has two frames, unlit then lit: index 2 uses 4 and 5.
      canvas.sprite(Sprite::spr_Macic_Ring, 2 * i + (lit ? 1 : 0), slot.x, slot.y);
    }
  }

  bool keys_added_ = false;
};

}  // namespace

void register_controls(Registry& registry) {
  registry.add<Control>(Type::Control).at_depth(depth::kControls);
}

}  // namespace velthorn
