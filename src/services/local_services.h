/*
 * Gives the ads, games and device interfaces bodies that do nothing: requests are dropped and
 * queries return fixed answers. The classes hold no state, so calls may come in any order and none
 * affects a later one.
 */
#pragma once

#include <utility>

#include "engine/services.h"
#include "services/overlay.h"

namespace velthorn {

class LocalAds : public engine::AdsService {
 public:
  void initialise(const std::string&) override {}
  void load_rewarded_video(const std::string&) override {}
  // The view points at a string literal, so it stays valid even after this object is gone.
  std::string_view rewarded_video_status() const override { return "Not ready"; }
  void show_rewarded_video() override {}
  std::vector<engine::Report> take_reports() override { return {}; }
};

class LocalGames : public engine::GamesService {
 public:
  int status_code() const override { return 0; }
  void initialise() override {}
  bool signed_in() const override { return false; }
  void sign_in() override {}
  void sign_out() override {}
  void show_leaderboards() override {}
  void show_achievements() override {}
  void post_score(const std::string&, int) override {}
  void post_achievement(const std::string&, int) override {}
  void increment_achievement(const std::string&, int) override {}
};

class LocalDevice : public engine::Device {
 public:
  void show_message(const std::string&) override {}
  void share(const std::string&) override {}
  void open_link(const std::string&) override {}
};

}  // namespace velthorn
