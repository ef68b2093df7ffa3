#include "services/local_device.h"

#include "engine/audio.h"

namespace velthorn {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

constexpr int kNoticeFrames = 5 * kRoomSpeed / 2;
constexpr double kFadeFrames = 8;

constexpr double kNoticeSpacing = 46;
constexpr Size kPadding{22, 6};
constexpr double kRim = 2;
constexpr double kCornerRadius = 12;

constexpr const char* kNoLink = "This link has not been set up yet";

bool is_web_address(std::string_view url) {
  const auto is_blank_or_control = [](unsigned char c) { return c <= ' '; };
  return (url.starts_with("http://") || url.starts_with("https://")) &&
         std::none_of(url.begin(), url.end(), is_blank_or_control);
}

}  // namespace

void LocalDevice::show_message(const std::string& text) {
  // Said again, it stays longer instead of piling up.
  std::erase_if(notices_, [&](const Notice& notice) { return notice.text == text; });
  notices_.push_front({text, kNoticeFrames});
  // Older ones give way, so that the pile fits the room that a screen leaves it.
  if (notices_.size() > kMostNotices) notices_.pop_back();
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
  // Only a notice on the screen runs out; one that a screen has no room for waits for the next.
  for (Notice& notice : notices_) notice.frames_left -= notice.shown ? 1 : 0;
  std::erase_if(notices_, [](const Notice& notice) { return notice.frames_left <= 0; });
}

std::vector<std::pair<const LocalDevice::Notice*, Rect>> LocalDevice::placed(const Canvas& canvas) const {
  std::vector<std::pair<const Notice*, Rect>> placed;
  std::vector<Size> halves;
  for (const Notice& notice : notices_) {
    const Size text = canvas.measure(notice.text, look_.title);
    const Size half{text.width / 2 + kPadding.width + kRim, text.height / 2 + kPadding.height + kRim};
    if (placed.size() < most_ && 2 * half.width <= widest_) {
      placed.emplace_back(&notice, Rect{});
      halves.push_back(half);
    }
  }
  // The newest at the bottom of the pile, and the pile about its middle.
  double centre_y = middle_.y + (static_cast<double>(placed.size()) - 1) * kNoticeSpacing / 2;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Size& half = halves[i];
    placed[i].second = {middle_.x - half.width, centre_y - half.height, 2 * half.width, 2 * half.height};
    centre_y -= kNoticeSpacing;
  }
  return placed;
}

std::vector<Rect> LocalDevice::plates(const Canvas& canvas) const {
  std::vector<Rect> plates;
  for (const auto& [notice, plate] : placed(canvas)) plates.push_back(plate);
  return plates;
}

void LocalDevice::draw(Canvas& canvas) const {
  for (const Notice& notice : notices_) notice.shown = false;
  for (const auto& [notice, rim] : placed(canvas)) {
    notice->shown = true;
    TextStyle style = lettering(look_.title, kParchment);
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
