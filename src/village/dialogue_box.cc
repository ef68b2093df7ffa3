#include "common/actor.h"
#include "village/shop.h"
#include "village/speech.h"
#include "village/village.h"

namespace velthorn {
namespace {

constexpr double kBoxY = 140;
constexpr double kTextX = 400;
constexpr double kThreeRowsY = 172;
constexpr double kTwoRowsY = 185;
constexpr double kLaterLinesRate = 0.8;
constexpr int kShopLine = 6;
/// The box lies where the speakers' heads would be, so the view rises until they stand under it.
constexpr Point kClearOfBox{0, -52};
constexpr int kDepth = depth::kLoadingScreen - 1;

/// A line that is not centred on kTextX.
struct Shift {
  int line;
  double x;
};

constexpr Shift kMayShifts[] = {{7, 380}};
constexpr Shift kMasterShifts[] = {{5, 430}, {8, 350}, {14, 350}};

struct Script {
  std::string_view name;
  double text_y = kTwoRowsY;
  Color even_lines = kYellow;
  Color odd_lines = kRed;
  std::span<const Shift> shifts;
  void (*open_shop)(const Object& opener) = nullptr;
};

struct BoxKind {
  Type type;
  Sprite picture;
  IniKey person_saved;
  double leave_radius;
  std::array<double, 2> opening_rates;  ///< Of lines 1 and 2.
  Script meeting;
  Script village;
};

constexpr BoxKind kBoxes[] = {
    {.type = Type::Text_May,
     .picture = Sprite::spr_TextBox_May,
     .person_saved = saved::kTutorialDone,
     .leave_radius = 95,
     .opening_rates = {0.3, 0.25},
     .meeting = {.name = "may_meeting", .text_y = kThreeRowsY, .shifts = kMayShifts},
     .village = {.name = "may_village"}},
    {.type = Type::Text_Blacksmith,
     .picture = Sprite::spr_TextBox_Blacksmith,
     .person_saved = saved::kBlacksmithFreed,
     .leave_radius = 95,
     .opening_rates = {0.5, 0.5},
     .meeting = {.name = "blacksmith_meeting"},
     .village = {.name = "blacksmith_village", .open_shop = open_smithy}},
    {.type = Type::Text_Master,
     .picture = Sprite::spr_TextBox_Master,
     .person_saved = saved::kMasterFreed,
     .leave_radius = 57,
     .opening_rates = {0.5, 0.5},
     .meeting = {.name = "master_meeting",
                 .text_y = kThreeRowsY,
                 .even_lines = kRed,
                 .odd_lines = kYellow,
                 .shifts = kMasterShifts},
     .village = {.name = "master_village", .open_shop = open_ring_shop}},
};

/// A conversation that the talk key advances and walking away ends. It stops nothing.
class DialogueBox : public Speech {
 public:
  explicit DialogueBox(const BoxKind* kind) : kind_(*kind) {}

 private:
  void create() override {
    script_ = ini().read(kind_.person_saved) == 0 ? kind_.meeting : kind_.village;
    load(script_.name);
    globals().dialogue = true;
  }

  void step() override {
    reveal(talk() <= std::ssize(kind_.opening_rates) ? kind_.opening_rates[talk() - 1] : kLaterLinesRate);
    if (script_.open_shop && talk() == kShopLine) script_.open_shop(*this);
    if (pressed(Key::Down)) start_line(talk() + 1);
    if (on_a_line()) world().view().lean(kClearOfBox);
    // To his mask and not his origin, or a talk begun at the edge of the talk radius would end at once.
    if (const auto* player = hero(); !player || gap_to(*player) > kind_.leave_radius) destroy();
  }

  void destroyed() override { globals().dialogue = false; }

  void draw_gui(Canvas& canvas) override {
    const auto shift = std::find_if(script_.shifts.begin(), script_.shifts.end(),
                                    [this](const Shift& entry) { return entry.line == talk(); });
    const Point at{shift == script_.shifts.end() ? kTextX : shift->x, script_.text_y};
    draw_line(canvas, kind_.picture, kBoxY, at, on_even_line() ? script_.even_lines : script_.odd_lines);
  }

  const BoxKind& kind_;
  Script script_;
};

}  // namespace

void register_dialogue_boxes(Registry& registry) {
  for (const BoxKind& kind : kBoxes) registry.add<DialogueBox>(kind.type, kNoSprite, &kind).at_depth(kDepth);
}

}  // namespace velthorn
