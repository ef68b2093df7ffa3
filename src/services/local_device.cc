#include "services/local_device.h"

#include "engine/audio.h"

namespace velthorn {
namespace {

using namespace engine;  // NOLINT(google-build-using-namespace)

constexpr int kNoticeFrames = 5 * kRoomSpeed / 2;
constexpr double kFadeFrames = 8;

constexpr Point kNewestNotice{400, 250};  ///< Between the buttons of the screens that send notices.
constexpr double kNoticeSpacing = 54;
constexpr Size kPadding{22, 10};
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
}

void LocalDevice::share(const std::string& text) {
  if (text.empty()) return show_message(kNoLink);
  show_message(outside_.share(text) ? "Copied to the clipboard" : "The link could not be copied");
}

void LocalDevice::open_link(const std::string& url) {
  if (url.empty()) return show_message(kNoLink);
  if (!is_web_address(url) || !outside_.open_link(url)) show_message("The link could not be opened");
}

void LocalDevice::update(const Input& /*input*/) {
  for (Notice& notice : notices_) --notice.frames_left;
  std::erase_if(notices_, [](const Notice& notice) { return notice.frames_left <= 0; });
}

void LocalDevice::draw(Canvas& canvas) const {
  Point centre = kNewestNotice;
  for (const Notice& notice : notices_) {
    TextStyle style = lettering(look_.title, kParchment);
    style.alpha = std::min(1.0, notice.frames_left / kFadeFrames);
    const Size text = canvas.measure(notice.text, style.font);
    const auto plate = [&](double grown, Color color) {
      const double dx = text.width / 2 + kPadding.width + grown;
      const double dy = text.height / 2 + kPadding.height + grown;
      canvas.rounded_rectangle(centre.x - dx, centre.y - dy, centre.x + dx, centre.y + dy, color, style.alpha,
                               kCornerRadius + grown);
    };
    plate(kRim, kBrass);
    plate(0, kInk);
    canvas.text(notice.text, centre.x, centre.y, style);
    centre.y -= kNoticeSpacing;
  }
}

}  // namespace velthorn
