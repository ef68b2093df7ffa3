#pragma once

#include <string>
#include <string_view>
#include <vector>

// What a game may ask of providers outside it. A real provider would implement these.

namespace engine {

/// An answer that a service gives some time after a request.
struct Report {
  int id = 0;
  std::string type;
};

class AdsService {
 public:
  static constexpr int kReportId = 9817;
  static constexpr std::string_view kReady = "Ready";
  static constexpr std::string_view kWatched = "rewardedvideo_watched";
  static constexpr std::string_view kClosed = "rewardedvideo_adclosed";
  static constexpr std::string_view kLoadFailed = "rewardedvideo_loadfailed";

  virtual ~AdsService() = default;
  virtual void initialise(const std::string& app_id) = 0;
  virtual void load_rewarded_video(const std::string& unit_id) = 0;
  virtual std::string_view rewarded_video_status() const = 0;
  virtual void show_rewarded_video() = 0;
  /// The reports that have come in since the last call.
  virtual std::vector<Report> take_reports() = 0;

  bool video_ready() const { return rewarded_video_status() == kReady; }
};

class GamesService {
 public:
  virtual ~GamesService() = default;
  /// 0 when the service is ready for use.
  virtual int status_code() const = 0;
  virtual void initialise() = 0;
  virtual bool signed_in() const = 0;
  virtual void sign_in() = 0;
  virtual void sign_out() = 0;
  virtual void show_leaderboards() = 0;
  virtual void show_achievements() = 0;
  virtual void post_score(const std::string& leaderboard, int score) = 0;
  virtual void post_achievement(const std::string& achievement, int percent) = 0;
  virtual void increment_achievement(const std::string& achievement, int steps) = 0;
};

class Device {
 public:
  virtual ~Device() = default;
  /// Returns at once; the game goes on under the message.
  virtual void show_message(const std::string& text) = 0;
  virtual void share(const std::string& text) = 0;
  virtual void open_link(const std::string& url) = 0;
};

struct Services {
  AdsService& ads;
  GamesService& games;
  Device& device;
};

}  // namespace engine
