#include "services/local_device.h"

#include "engine/audio.h"
#include "engine/text.h"

namespace velthorn {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

constexpr int kNoticeFrames = 5 * kRoomSpeed / 2;
constexpr double kFadeFrames = 8;

constexpr double kNoticeGap = 10;
constexpr Size kPadding{22, 6};
/// Above and below a notice of more than one row, which has less room to spare.
constexpr double kRowsPadding = 1.5;
constexpr double kRim = 2;
constexpr double kCornerRadius = 12;
/// Enough halvings of the widest row to find the narrowest that needs no more rows.
constexpr int kBalancingSteps = 10;

constexpr const char* kNoLink = "This link has not been set up yet";

bool is_web_address(std::string_view url) {
  const auto is_blank_or_control = [](unsigned char c) { return c <= ' '; };
  return (url.starts_with("http://") || url.starts_with("https://")) &&
         std::none_of(url.begin(), url.end(), is_blank_or_control);
}

/// The narrowest width to wrap a text to within `widest` that gives it no more rows than `widest` does, so
/// that its rows are of even length rather than a full one over a word or two.
double even_wrap(const FontInfo& font, std::string_view text, double widest) {
  const std::size_t rows = lay_out(font, text, widest).rows.size();
  if (rows <= 1) return widest;
  double low = 0;
  double high = widest;
  for (int step = 0; step < kBalancingSteps; ++step) {
    const double middle = (low + high) / 2;
    (lay_out(font, text, middle).rows.size() <= rows ? high : low) = middle;
  }
  return high;
}

}  // namespace

void LocalDevice::show_message(const std::string& text) {
  // Said again, it stays longer instead of piling up.
  for (Notice& notice : notices_) {
    if (notice.text == text) {
      notice.frames_left = kNoticeFrames;
      return;
    }
  }
  notices_.push_back({text, kNoticeFrames});
}

void LocalDevice::share(const std::string& text) {
  if (text.empty()) return show_message(kNoLink);
  show_message(outside_.share(text) ? "Copied to the clipboard" : "The link could not be copied");
}

void LocalDevice::open_link(const std::string& url) {
  if (url.empty()) return show_message(kNoLink);
  const bool openable = is_web_address(url) || is_page_name(url);
  if (!openable || !outside_.open_link(url)) show_message("The link could not be opened");
}

void LocalDevice::update(const Input& /*input*/) {
  // Only a notice on the screen runs out; one that the screen has no room for waits for its turn.
  const std::size_t shown = assets_ ? placed().size() : std::min(place_.most, notices_.size());
  for (std::size_t i = 0; i < shown; ++i) --notices_[i].frames_left;
  std::erase_if(notices_, [](const Notice& notice) { return notice.frames_left <= 0; });
}

std::vector<LocalDevice::Placed> LocalDevice::placed() const {
  std::vector<Placed> placed;
  if (!assets_) return placed;
  const FontInfo& font = assets_->font(look_.title);
  const auto& areas = place_.areas;
  std::array<double, Place::kMostAreas> piles{};  // The height of the pile in each area.
  for (const Notice& notice : notices_) {
    if (placed.size() >= place_.most) break;
    const std::size_t before = placed.size();
    for (std::size_t i = 0; i < areas.size() && placed.size() == before; ++i) {
      const Rect& area = areas[i];
      if (area.width <= 0) continue;
      const double wrap = even_wrap(font, notice.text, area.width - 2 * (kPadding.width + kRim));
      const TextLayout rows = lay_out(font, notice.text, wrap);
      const double padding = rows.rows.size() > 1 ? kRowsPadding : kPadding.height;
      const Size plate{rows.size.width + 2 * (kPadding.width + kRim),
                       rows.size.height + 2 * (padding + kRim)};
      const double top = piles[i] > 0 ? piles[i] + kNoticeGap : 0;
      // The oldest is shown even where it would not fit, so that none waits for ever.
      const bool last = i + 1 == areas.size() || areas[i + 1].width <= 0;
      if (top + plate.height > area.height && !(placed.empty() && last)) continue;
      placed.push_back(
          {&notice, {area.centre().x - plate.width / 2, top, plate.width, plate.height}, wrap, i});
      piles[i] = top + plate.height;
    }
    if (placed.size() == before) break;
  }
  // Each pile in the middle of its area, the oldest at the top.
  for (Placed& each : placed) {
    const Rect& area = areas[each.area];
    each.plate.y += area.y + std::max(0.0, (area.height - piles[each.area]) / 2);
  }
  return placed;
}

std::vector<Rect> LocalDevice::plates() const {
  std::vector<Rect> plates;
  for (const Placed& each : placed()) plates.push_back(each.plate);
  return plates;
}

void LocalDevice::draw(Canvas& canvas) const {
  for (const auto& [notice, rim, wrap, area] : placed()) {
    TextStyle style = lettering(look_.title, kParchment);
    style.wrap = wrap;
    style.alpha = std::min(1.0, notice->frames_left / kFadeFrames);
    canvas.rounded_rectangle(rim.x, rim.y, rim.x + rim.width, rim.y + rim.height, kBrass, style.alpha,
                             kCornerRadius + kRim);
    canvas.rounded_rectangle(rim.x + kRim, rim.y + kRim, rim.x + rim.width - kRim, rim.y + rim.height - kRim,
                             kInk, style.alpha, kCornerRadius);
    const Point middle = rim.centre();
    canvas.text(notice->text, middle.x, middle.y, style);
  }
}

}  // namespace velthorn
