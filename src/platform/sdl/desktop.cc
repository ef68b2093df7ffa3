/*
 * Passes SDL's events on to the engine's input and shows its pictures at a steady pace. A frame is
 * await_frame(), which sleeps, hands the events to handle() and moves due_ on, then present(),
 * which compares the clock with that same due_ to draw or skip. Mouse and fingers both reach the
 * engine as touches, through on_screen(). The renderer and mixer exist only if the constructor got
 * to its end, so error() has to be empty before frames are run.
 */
#include "platform/sdl/desktop.h"

#include <SDL_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cctype>
#include <filesystem>
#include <string_view>
#include <thread>

#include "engine/audio.h"

namespace platform {
namespace {

constexpr std::chrono::nanoseconds kFrameTime =
    std::chrono::nanoseconds(std::chrono::seconds(1)) / engine::kRoomSpeed;
/// A slow machine drops up to this many pictures in a row to keep the pace; beyond that, play slows down.
constexpr int kMostSkipped = 3;
constexpr int kMouseFinger = -1;
constexpr double kLargestShareOfDisplay = 0.8;

/// The engine's codes of the keys that are not letters.
constexpr std::pair<SDL_Keycode, int> kKeyCodes[] = {
    {SDLK_ESCAPE, 8},    {SDLK_BACKSPACE, 8}, {SDLK_AC_BACK, 8}, {SDLK_SPACE, 32}, {SDLK_PAGEUP, 33},
    {SDLK_PAGEDOWN, 34}, {SDLK_KP_0, 96},     {SDLK_KP_1, 97},   {SDLK_KP_2, 98},  {SDLK_KP_3, 99},
};

std::optional<engine::Key> key_code(const SDL_Keysym& key) {
  const auto code = [](int number) { return static_cast<engine::Key>(number); };
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return code('A' + key.sym - SDLK_a);
  for (const auto& [symbol, number] : kKeyCodes) {
    if (key.sym == symbol) return code(number);
  }
  // A keyboard with another alphabet gives the letters by their places.
  if (key.sym > SDLK_DELETE && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) {
    // On a Cyrillic layout the key in the place of Q has scancode 20, which gives 65 + 20 - 4 =
    // 81, 'Q'. Arrow and function keys also have symbols above SDLK_DELETE, but their scancodes
    // lie outside A to Z.
    return code('A' + key.scancode - SDL_SCANCODE_A);
  }
  return std::nullopt;
}

/// glibc would otherwise learn to keep the memory of every sheet that has been let go.
void return_large_blocks_when_freed() {
#ifdef __GLIBC__
  constexpr int kLargeBlock = 128 * 1024;
  // Setting the threshold at all, even to its usual 128 KiB, stops glibc from raising it as large
  // blocks are freed.
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

/// Without a display SDL falls back on a driver that shows nothing, unless it was asked for that one.
bool has_display() {
  // The name is null until SDL_Init has succeeded, so this may be called only after that.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  return SDL_getenv("SDL_VIDEODRIVER") || (driver != "offscreen" && driver != "dummy");
}

/// Half as large again as the screen layer where the display has room for that.
engine::Size first_window_size() {
  const engine::Size large{engine::kScreen.width * 1.5, engine::kScreen.height * 1.5};
  SDL_Rect display{};
  SDL_GetDisplayUsableBounds(0, &display);
  // For 800 x 480 the large size is 1200 x 720, which needs 1500 x 900 of usable display. If SDL
  // cannot tell the bounds, they stay 0 and the plain size is taken.
  const bool fits =
      large.width <= display.w * kLargestShareOfDisplay && large.height <= display.h * kLargestShareOfDisplay;
  return fits ? large : engine::kScreen;
}

/// A file's address for the browser.
std::string file_address(const std::string& path) {
  std::error_code ignored;
  const std::string absolute = std::filesystem::absolute(path, ignored).lexically_normal().string();
  std::string address = "file://";
  // Unsigned, because a negative char would break both isalnum() and the index into kHex. A space
  // becomes %20.
  for (const unsigned char c : absolute) {
    if (std::isalnum(c) != 0 ||
        std::string_view("/-._~").find(static_cast<char>(c)) != std::string_view::npos) {
      address += static_cast<char>(c);
    } else {
      constexpr std::string_view kHex = "0123456789ABCDEF";
      address += {'%', kHex[c >> 4], kHex[c & 0xF]};
    }
  }
  return address;
}

}  // namespace

bool Desktop::open_link(const std::string& url) {
  const bool shipped = url.find(':') == std::string::npos;
  return SDL_OpenURL((shipped ? pages_ + "/" + url : url).c_str()) == 0;
}

Desktop::Desktop(const engine::Assets& assets, const std::string& assets_dir, const char* title)
    : pages_(file_address(assets_dir)) {
  return_large_blocks_when_freed();
  // Otherwise SDL would also report each touch as a mouse event, and it would reach the engine
  // twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || !has_display()) {
    error_ = "there is no display to open a window on";
    return;
  }
  const engine::Size size = first_window_size();
  window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 engine::pixel(size.width), engine::pixel(size.height),
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) {
    error_ = std::string("cannot open a window: ") + SDL_GetError();
    return;
  }
  const Handle<SDL_Surface, SDL_FreeSurface> icon(IMG_Load((assets_dir + "/icon.png").c_str()));
  if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
  SDL_StopTextInput();
  renderer_.emplace(window_.get(), assets, assets_dir);
  mixer_.emplace(assets_dir);
}

// Left to themselves, the members would be freed only after SDL_Quit(). The renderer goes before
// the window it draws in.
Desktop::~Desktop() {
  mixer_.reset();
  renderer_.reset();
  window_.reset();
  SDL_Quit();
}

bool Desktop::await_frame(engine::Input& input) {
  std::this_thread::sleep_until(due_);
  SDL_Event event;
  while (!closed_ && (focused_ ? SDL_PollEvent(&event) : SDL_WaitEvent(&event)) != 0) handle(event, input);
  // Up to four frames of delay are caught up, since sleep_until() returns at once for a time gone
  // by. After a longer one, such as a wait for the focus, the clock starts afresh instead of
  // rushing through the lost frames.
  if (Clock::now() - due_ > kFrameTime * (kMostSkipped + 1)) due_ = Clock::now();
  due_ += kFrameTime;
  return !closed_ && error().empty();
}

void Desktop::present(const engine::DrawList& list) {
  shown_ = &list;
  // await_frame() has already moved due_ to the end of this frame, so being past it means running
  // late. Three late pictures in a row are skipped; the fourth makes the count 4 and is drawn. The
  // list is noted first, so that a redraw without focus shows the newest one.
  if (Clock::now() > due_ && ++skipped_ <= kMostSkipped) return;
  skipped_ = 0;
  renderer_->draw(list);
}

void Desktop::handle(const SDL_Event& event, engine::Input& input) {
  const bool left_button = event.button.button == SDL_BUTTON_LEFT;
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;
    case SDL_WINDOWEVENT: handle(event.window, input); break;
    case SDL_KEYDOWN:
      if (const auto key = key_code(event.key.keysym)) input.key_down(*key);
      break;
    case SDL_KEYUP:
      if (const auto key = key_code(event.key.keysym)) input.key_up(*key);
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (!left_button) break;
      mouse_down_ = true;
      input.touch(kMouseFinger, mouse_on_screen(event.button.x, event.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (mouse_down_) input.touch(kMouseFinger, mouse_on_screen(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (!left_button) break;
      mouse_down_ = false;
      input.lift(kMouseFinger);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
      input.touch(static_cast<int>(event.tfinger.fingerId), on_screen(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP: input.lift(static_cast<int>(event.tfinger.fingerId)); break;
    default: break;
  }
}

void Desktop::handle(const SDL_WindowEvent& event, engine::Input& input) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST || event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    focused_ = event.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    mixer_->pause(!focused_);
  }
  if (focused_) return;
  // Keys and buttons let go while another window has the focus may not be reported here, and would
  // otherwise stay held.
  input.release_all();
  mouse_down_ = false;
  // No frames run meanwhile, so an uncovered or resized window is redrawn from here.
  if (shown_) renderer_->draw(*shown_);
}

// With a box 800 wide at x = 100 in a window 1000 wide, 0.25 across gives (250 - 100) / 800 * 800
// = 150. A point on the bars lands outside the screen, below 0 or beyond its size.
engine::Point Desktop::on_screen(double across, double down) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  const engine::Rect box = engine::letterbox({static_cast<double>(width), static_cast<double>(height)});
  return {(across * width - box.x) / box.width * engine::kScreen.width,
          (down * height - box.y) / box.height * engine::kScreen.height};
}

engine::Point Desktop::mouse_on_screen(int x, int y) const {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.get(), &width, &height);
  return on_screen(static_cast<double>(x) / width, static_cast<double>(y) / height);
}

}  // namespace platform
