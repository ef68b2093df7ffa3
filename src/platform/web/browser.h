#pragma once

#include <emscripten/val.h>

#include <map>
#include <utility>

#include "engine/host.h"

// The engine's host interfaces, each passing its calls on to an object of the page (see page/).

namespace platform {

using Js = emscripten::val;

class BundledAssets : public engine::AssetFiles {
 public:
  /// From an object of texts by path.
  explicit BundledAssets(const Js& bundle);

  std::optional<std::string> read(const std::string& path) const override;
  std::vector<std::string> list(const std::string& folder) const override;

 private:
  std::map<std::string, std::string> texts_;
};

class BrowserStore : public engine::FileStore {
 public:
  explicit BrowserStore(Js saves) : saves_(std::move(saves)) {}

  std::optional<std::string> read(const std::string& name) override;
  bool write(const std::string& name, std::string_view text) override {
    return saves_.call<bool>("write", name, std::string(text));
  }
  bool remove(const std::string& name) override { return saves_.call<bool>("remove", name); }
  bool saves() const override { return saves_.call<bool>("saves"); }
  void report(const std::string& problem) override { saves_.call<void>("report", problem); }

 private:
  Js saves_;
};

class BrowserSpeaker : public engine::Speaker {
 public:
  explicit BrowserSpeaker(Js speaker) : speaker_(std::move(speaker)) {}

  void play(int voice, const engine::SoundInfo& sound, bool loop, double gain) override {
    speaker_.call<void>("play", voice, sound.path, loop, gain, sound.seconds);
  }
  void stop(int voice) override { speaker_.call<void>("stop", voice); }

 private:
  Js speaker_;
};

/// The browser answers only later, so the page itself tells the player of a refusal.
class BrowserOutside : public engine::Outside {
 public:
  explicit BrowserOutside(Js outside) : outside_(std::move(outside)) {}

  bool share(const std::string& text) override { return hand_over("share", text); }
  bool open_link(const std::string& url) override { return hand_over("openLink", url); }

 private:
  bool hand_over(const char* action, const std::string& text) const {
    outside_.call<void>(action, text);
    return true;
  }

  Js outside_;
};

}  // namespace platform
