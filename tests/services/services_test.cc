/*
 * Runs the local ads, games and device services and checks what a player sees or keeps of them:
 * gold for watched videos, stored scores and sign-in, opened links, and notices drawn over the
 * game's screens. The tests drive either a whole game through Play or VillagePlay, or the services
 * alone through Bench. Those about where notices lie share one course: raise a message on
 * LocalDevice, step the game, call draw_list(), then compare plates() with areas measured on the
 * pictures and with the boxes of active things that have a mask. The settings tests swap texts in
 * the real settings file and look at the error that read_settings() gives.
 */
#include <map>

#include "support/journeys.h"
#include "support/play.h"
#include "support/screen_spots.h"
#include "village/village_play.h"

namespace velthorn {
namespace {

// Length in frames of the clip that stands in for a rewarded video. The shop test counts on it
// exactly, so it has to change together with the clip.
constexpr int kClipFrames = 150;

/// The local services by themselves, with settings that a test may choose.
struct Bench {
  // The default lets a test write `Bench bench;` for the real settings. A test with settings of
  // its own declares them before the bench, so that they outlive it.
  explicit Bench(const Settings& settings = real_content().settings) : local(settings, ini, host.outside) {}

  // Passes empty input to the overlays, frame by frame, as no Application is there to do it.
  // Nothing is drawn and no room runs, so this suits timers and loads, not the placing of notices.
  void step(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The overlays are asked for anew on each frame, so one that comes or goes during the run is
      // taken into account.
      for (Overlay* overlay : local.overlays()) overlay->update(Input());
    }
  }

  // The order of these three members matters: they are built from the top down, `ini` from the
  // host's store and `local` from both `ini` and the host, and they are destroyed in reverse.
  platform::HeadlessHost host;
  IniStore ini{host.store};
  LocalServices local;
};

// A video watched to its end adds 88 gold, one closed early adds nothing, and neither does a
// report that came from elsewhere.
TEST(GoldShop, PaysForEveryVideoWatchedToItsEnd) {
  Play play;
  // Waits for a loaded video before tapping, because a tap without one starts no clip, as the
  // first check below shows.
  const auto ask_for_video = [&] {
    play.step_until([&] { return play.game().services.ads.video_ready(); });
    play.tap(Type::b_Free);
  };
  // Tapped straight after entering, before a video has had frames to load, so the game must not be
  // held by a clip.
  play.enter(Room::rm_Shop).tap(Type::b_Free);
  EXPECT_FALSE(play.application().held()) << "none is loaded yet";

  // Two rounds show that the reward is added to what is there, 0 + 88 = 88 and 88 + 88 = 176, and
  // that another video loads after the first is used up.
  for (const int total : {88, 176}) {
    ask_for_video();
    play.tap(Type::b_Cancel);  // Hidden under the clip.
    // The game stays held for the whole clip in spite of the tap on the button beneath it; a tap
    // that got through would also have left the shop.
    EXPECT_EQ(play.step_until([&] { return !play.application().held(); }), kClipFrames - 1);
    // The gold is looked for one frame after the hold ends, not within the same frame.
    play.step();
    EXPECT_EQ(play.ini().read(saved::kGold), total);
  }

  ask_for_video();
  play.tap(spot::kVideoClose);
  EXPECT_FALSE(play.application().held());
  // Runs on for a full clip's length, so that a reward paid late, after the early close, would
  // still be caught.
  play.step(kClipFrames);
  EXPECT_EQ(play.ini().read(saved::kGold), 176);
  EXPECT_EQ(play.game().room(), Room::rm_Shop);

  // The type is that of a watched video and the number in front tells the services apart. A
  // handler that went by the type alone would raise the gold to 264.
  play.the(Type::obj_Admob_Control).service_report({1, std::string(AdsService::kWatched)});
  EXPECT_EQ(play.ini().read(saved::kGold), 176) << "a report from another service";
}

// With ads switched off, a load must still be answered: a caller waiting for the outcome gets one
// failure report instead of silence.
TEST(LocalAds, ReportAFailedLoadWhenSwitchedOff) {
  // A copy, so the switch below does not reach the shared real content that other tests use.
  Settings settings = real_content().settings;
  settings.ads_available = false;
  Bench bench(settings);
  bench.local.ads.initialise(settings.ads_app_id);
  bench.local.ads.load_rewarded_video(settings.rewarded_id);
  // The failure is given time to arrive, and a load repeated by itself would show up as a second
  // report.
  bench.step(100);
  EXPECT_FALSE(bench.local.ads.video_ready());
  const std::vector<Report> reports = bench.local.ads.take_reports();
  // Stops the test here if the count is wrong, since reports[0] would otherwise read past the end
  // of an empty vector.
  ASSERT_EQ(reports.size(), 1U);
  EXPECT_EQ(reports[0].type, AdsService::kLoadFailed);
}

// Scores keep their highest value, counted achievements stop at 100, and an id that the settings
// do not know leaves no record.
TEST(LocalGames, KeepTheBestOfWhatIsPostedWhileSignedOut) {
  Play play;
  GamesService& games = play.game().services.games;
  games.post_score("gold", 300);
  games.post_score("gold", 120);
  games.post_achievement("unknown", 100);
  play.game().post_achievement(Achievement::Stones);
  for (int i = 0; i < 130; ++i) play.game().increment_achievement(Achievement::Orcs);

  // After a relaunch the values have to come from what was stored, so this also shows that they
  // were written while nobody was signed in.
  play.relaunch();
  const auto record = [&](Label section, Label name) {
    return play.ini().read({"Games.ini", section, name});
  };
  // The later, lower post of 120 must not replace 300.
  EXPECT_EQ(record("scores", "gold"), 300);
  // 130 single increments end at 100, not at 130.
  EXPECT_EQ(record("achievements", "orcs"), 100);
  EXPECT_EQ(record("achievements", "stones"), 1);
  // A name without a record reads as 0; had the post of 100 been accepted, it would show here.
  EXPECT_EQ(record("achievements", "unknown"), 0);
}

// Touch and lift are sent separately, with a frame after each, because the point is which of the
// two signs in. The finger number must be the same in both for the lift to end this touch.
TEST(GamesScreen, SignsInWhenTheTouchIsLiftedAndStaysSignedIn) {
  Play play;
  play.enter(Room::rm_Google_Services).game().input().touch(1, {235, 190});
  play.step();
  EXPECT_FALSE(play.game().services.games.signed_in());
  play.game().input().lift(1);
  play.step();

  // The sign-in has to survive a restart, so it must have been stored and not just held in memory.
  play.relaunch();
  EXPECT_TRUE(play.game().services.games.signed_in());
  play.enter(Room::rm_Google_Services).tap(Type::Google_Sign_Out);
  EXPECT_FALSE(play.game().services.games.signed_in());
}

// Swaps in a games service whose start fails, and checks that the screen tells the player so and
// does not go on to sign in.
TEST(GamesScreen, AServiceThatCannotStartIsReportedAndNotSignedInTo) {
  struct BrokenGames : LocalGames {
    using LocalGames::LocalGames;
    int status_code() const override { return status; }
    // Moves the status from 1 to 9. The 9 in the expected text thus proves that the status is read
    // after this call and not before it.
    void initialise() override { status = 9; }
    int status = 1;
  };
  Bench bench;
  BrokenGames games(bench.ini, {}, {});
  LocalDevice& device = bench.local.device;
  // Takes the ads and the device from the bench and the games from the failing service. The
  // application refers to parts of both, so it is declared last and is destroyed first.
  Application application(real_content(), bench.host.host(), 1, Services{bench.local.ads, games, device});
  application.game().enter(Room::rm_Google_Services);
  // Calls the button's release directly. No frame is run in between, so neither of the two notices
  // can have run out when they are counted.
  application.game().find(Type::Google_Sign_In)->tap_released();

  EXPECT_FALSE(games.signed_in());
  ASSERT_EQ(device.notices().size(), 2U);
  EXPECT_EQ(device.notices().back().text, "Error initialising Google Play Services, status code = 9");
}

// A view lies over the screen and holds the game. Closing it, by its button or by the Back key,
// must use up that input, or the screen beneath would take it as its own and leave.
TEST(GamesScreen, ClosingAViewDoesNotLeaveTheScreenUnderIt) {
  Play play;
  play.enter(Room::rm_Google_Services).tap(Type::Show_Leaderboard);
  EXPECT_TRUE(play.application().held());
  play.tap(Type::b_Cancel);  // The view's own back button lies over it.
  EXPECT_FALSE(play.application().held());

  play.tap(Type::Show_Achievement);
  EXPECT_TRUE(play.application().held());
  play.press(Key::Back);
  EXPECT_FALSE(play.application().held());
  // Leaving a room may take a while, so the room is checked after 60 more frames and not at once.
  play.step(60);
  EXPECT_EQ(play.game().room(), Room::rm_Google_Services);
}

// What opens is a web address without spaces or the bare name of a page ending in .html; the rest
// is refused with one notice.
TEST(LocalDevice, OpensOnlyWebAddressesAndSaysWhenItDoesNot) {
  Bench bench;
  LocalDevice& device = bench.local.device;
  // Covers an empty link, other schemes, a space inside an address, paths that climb or start at
  // the root, an ending without a name and a name without an ending.
  for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "https://example.org/a b",
                              "../privacy.html", "/etc/privacy.html", ".html", "privacy"}) {
    device.open_link(refused);
    EXPECT_EQ(device.notices().size(), 1U) << refused;
    // Lets the notice run out, so that the one counted in the next round belongs to the next link.
    bench.step(100);
    EXPECT_TRUE(device.notices().empty());
  }
  device.open_link("https://example.org/game");
  device.open_link("privacy.html");
  // Comparing the whole list, in order, also proves that none of the refused links reached the
  // host.
  EXPECT_EQ(bench.host.outside.opened,
            (std::vector<std::string>{"https://example.org/game", "privacy.html"}));
  EXPECT_TRUE(device.notices().empty());
}

TEST(LocalDevice, NoticesHideNoButtonOfAnyScreenThatCanShowThem) {
  // What the main menu says, and what the games screen says; either may still show on the next screen.
  const std::vector<std::string> from_the_menu{"This link has not been set up yet",
                                               "The link could not be opened", "Copied to the clipboard"};
  const std::vector<std::string> from_the_games_screen{
      "Signing-in to Google Play Services", "Error initialising Google Play Services, status code = 99999",
      "Signing-out of Google Play Services"};
  // These two are initializer lists, and a Screen copies just the handle, not the texts. The
  // arrays behind them live as long as these variables, which therefore must outlast the loop
  // below.
  const auto both = {from_the_menu, from_the_games_screen};
  const auto menu_only = {from_the_menu};
  struct Screen {
    Room room;
    std::initializer_list<std::vector<std::string>> notices;
  };
  // Pictures that take no touch.
  constexpr Type kScenery[] = {Type::Menu_Picture, Type::Player_manu, Type::Setting, Type::b_Leaderboard};
  for (const auto& [room, families] :
       {Screen{Room::rm_menu, both}, Screen{Room::rm_Google_Services, both}, Screen{Room::rm_area, menu_only},
        Screen{Room::rm_options, menu_only}, Screen{Room::rm_Shop, menu_only}}) {
    for (const auto& texts : families) {
      Play play;
      play.save(saved::kCredits).enter(room).step();
      // The services are reached through their interface, while notices and plates belong to the
      // local device, hence the cast and the check for null.
      LocalDevice* device = dynamic_cast<LocalDevice*>(&play.game().services.device);
      ASSERT_NE(device, nullptr);
      // Three texts are raised at once, more than any of these screens has room for, so the plates
      // are laid out at their fullest.
      for (const std::string& text : texts) device->show_message(text);
      // Called for what it does to the device and not for its result: the plates read next are
      // those of this drawing.
      play.application().draw_list();
      const std::vector<Rect> plates = device->plates();
      // Only the main menu has room for two, and the options for none.
      EXPECT_EQ(plates.size(), room == Room::rm_menu ? 2U : (room == Room::rm_options ? 0U : 1U));
      for (const Instance* thing : play.game().all_active_or_not()) {
        if (!thing->active() || !thing->has_mask() || std::ranges::count(kScenery, thing->type()) > 0)
          continue;
        // The factor 1.0 turns the whole-number edges into doubles, which the braces would
        // otherwise reject as narrowing.
        const Point top_left = play.on_screen({thing->box().left * 1.0, thing->box().top * 1.0});
        // A box names its last pixel, so its outer edge lies one further: left 10 and right 19
        // cover ten pixels, from 10 to 20.
        const Point bottom_right = play.on_screen({thing->box().right + 1.0, thing->box().bottom + 1.0});
        for (const Rect& plate : plates) {
          SCOPED_TRACE(testing::Message() << name_of(room) << ": " << name_of(thing->type()));
          // One free side is enough, and touching edges count as apart: a plate from 100 to 150
          // does not hide a thing that starts at 150.
          const bool apart = plate.x + plate.width <= top_left.x || bottom_right.x <= plate.x ||
                             plate.y + plate.height <= top_left.y || bottom_right.y <= plate.y;
          EXPECT_TRUE(apart);
          EXPECT_GE(plate.y, 0);
          EXPECT_LE(plate.y + plate.height, kScreen.height);
        }
      }
    }
  }
}

/// Left, top, right and bottom on the screen.
struct Area {
  // Holds edges, whereas a Rect holds a corner and a size: {163, 6, 683, 143} is 520 wide and 137
  // high. Mixing the two up would still compile in a braced list.
  double left, top, right, bottom;
};

// True as soon as the plate lies wholly to one side of the area. Shared edges are allowed: a plate
// with y = 143 is clear of an area whose bottom is 143.
bool apart(const Rect& plate, const Area& area) {
  return plate.x + plate.width <= area.left || area.right <= plate.x || plate.y + plate.height <= area.top ||
         area.bottom <= plate.y;
}

/// What takes no touch, or fills the screen.
constexpr Type kPictures[] = {Type::Menu_Picture,        Type::Player_manu,    Type::Setting,
                              Type::b_Leaderboard,       Type::Exit_menu,      Type::Loading_screen,
                              Type::Loading_screen_next, Type::Loading_Bridge, Type::Loading_screen_previous};

/// Everything that the plates of notices hide on the screen, besides what takes a touch: the titles, banners,
/// emblems and frames that the screen's pictures hold, measured on them.
void expect_nothing_hidden(Play& play, const std::vector<Area>& pictured, std::string_view screen) {
  SCOPED_TRACE(screen);
  // A cast to a reference throws if the device is another kind, which fails the test, so no null
  // check is needed.
  auto& device = dynamic_cast<LocalDevice&>(play.game().services.device);
  play.application().draw_list();
  // With no plate on the screen nothing is compared and the check passes. Callers that need a
  // notice to be there must assert that themselves.
  for (const Rect& plate : device.plates()) {
    EXPECT_TRUE(plate.x >= 0 && plate.y >= 0 && plate.x + plate.width <= kScreen.width &&
                plate.y + plate.height <= kScreen.height);
    for (const Area& area : pictured) {
      EXPECT_TRUE(apart(plate, area)) << "over " << area.left << ", " << area.top;
    }
    for (const Instance* thing : play.game().all_active_or_not()) {
      if (!thing->active() || !thing->has_mask() || std::ranges::count(kPictures, thing->type()) > 0)
        continue;
      const Point top_left = play.on_screen({thing->box().left * 1.0, thing->box().top * 1.0});
      const Point bottom_right = play.on_screen({thing->box().right + 1.0, thing->box().bottom + 1.0});
      EXPECT_TRUE(apart(plate, {top_left.x, top_left.y, bottom_right.x, bottom_right.y}))
          << name_of(thing->type()) << " at " << top_left.x << ", " << top_left.y << " to " << bottom_right.x
          << ", " << bottom_right.y << " under " << plate.x << ", " << plate.y << ", " << plate.width << " x "
          << plate.height;
    }
  }
}

// Raises notices on the main menu, leaves it in five ways, and checks each frame of the way and of
// the stay at the other end.
TEST(LocalDevice, ANoticeCarriedToTheNextScreenHidesNothingOfIt) {
  const std::vector<Area> kMenu{{163, 6, 683, 143}};
  const std::vector<Area> kActs{{220, 17, 580, 77}, {43, 103, 757, 434}};
  const std::vector<Area> kOptions{{291, 14, 509, 71}, {34, 74, 766, 466}, {711, 14, 777, 37}};
  const std::vector<Area> kGoldShop{
      {151, 14, 449, 77}, {417, 149, 729, 351}, {471, 420, 800, 480}, {0, 228, 406, 451}};
  const std::vector<Area> kGames{{146, 26, 651, 91},  {71, 117, 729, 133},  {71, 380, 729, 394},
                                 {71, 117, 86, 394},  {714, 117, 729, 394}, {349, 403, 451, 463},
                                 {17, 111, 66, 374},  {731, 111, 783, 374}, {154, 400, 177, 466},
                                 {623, 400, 646, 466}};
  const std::vector<Area> kLeaving{{178, 51, 622, 243}};
  struct Way {
    std::string_view screen;
    Type button;  ///< Tapped on the main menu, or for Back, pressed.
    Room to;
    // A reference, so the lists of areas must be named variables that outlive the loop.
    const std::vector<Area>& pictured;
  };
  for (const auto& [screen, button, to, pictured] :
       {Way{"the choice of act", Type::Tap_to_start, Room::rm_area, kActs},
        Way{"the options", Type::Button_Options, Room::rm_options, kOptions},
        Way{"the gold shop", Type::Shop, Room::rm_Shop, kGoldShop},
        Way{"the games screen", Type::b_achievement, Room::rm_Google_Services, kGames},
        Way{"the question whether to leave", Type::Title, Room::rm_menu, kLeaving}}) {
    Play play;
    play.save(saved::kCredits).enter(Room::rm_menu).step();
    auto& device = dynamic_cast<LocalDevice&>(play.game().services.device);
    // A long text first, then the one that the rate button raises, so that two notices are pending
    // when the menu is left.
    device.show_message("Error initialising Google Play Services, status code = 99999");
    play.tap(Type::Button_Rate);
    ASSERT_EQ(device.notices().size(), 2U);
    expect_nothing_hidden(play, kMenu, "the main menu");

    // Title stands for the Back key here. The room stays rm_menu, so the loop for the way usually
    // has nothing to do and the question's own picture is what gets compared.
    if (button == Type::Title) {
      play.press(Key::Back);
    } else {
      play.tap(button);
    }
    // On the way, and once there while the notice lasts.
    while (play.game().room() != to || play.game().exists(Type::Loading_Bridge)) {
      // No pictured areas on the way, as neither screen's measurements hold there; things that
      // take a touch are still compared.
      expect_nothing_hidden(play, {}, screen);
      play.step();
    }
    // If the notices had run out on the way, the loop below would check nothing and pass.
    ASSERT_FALSE(device.notices().empty()) << screen;
    // Where there is no room for it, a notice waits.
    for (int frame = 0; frame < 4 * kRoomSpeed && !device.notices().empty(); ++frame) {
      // On the options screen the notices wait without a plate, so there it is the limit of four
      // seconds that ends the loop.
      expect_nothing_hidden(play, pictured, screen);
      play.step();
    }
  }
}

// Raises long, short and repeated notices on fourteen screens and follows them to the end: where
// each plate lies, when each text first appears and for how long.
TEST(LocalDevice, EveryNoticeIsShownWholeAndInTurnOnEveryScreenThatShowsThemHidingNothing) {
  // The longest that saves give, on the desktop and in the browser, with a short one and a repeat.
  const std::string kLong =
      "No copy of the damaged Save.ini could be kept, so it is not replaced; playing on and trying again";
  const std::string kLonger =
      "Browser storage: no copy of the damaged Setting.ini could be kept, so it is not "
      "replaced; playing on and trying again.";
  const std::string kShort = "Save.ini cannot be read, and is left as it is";
  const std::string kTexts[] = {kLonger, kShort, kLong};
  // What each kind of screen shows besides its buttons, measured on its pictures.
  // In a stage or the village: the hearts, mana, bag, bars, cages, purse and chest, and the thumbs' buttons.
  // What lies in the room itself passes under them.
  const std::vector<Area> kHud{{0, 0, 300, 75},     {0, 0, 150, 160},   {318, 0, 475, 72},
                               {518, 0, 800, 75},   {680, 0, 800, 150}, {25, 380, 260, 470},
                               {540, 270, 770, 470}};
  const std::vector<Area> kMap{{228, 8, 572, 76}, {280, 430, 520, 480}};
  const std::vector<Area> kMenu{{163, 6, 683, 143}};
  // The pictures of the acts, whose touch reaches a little below them.
  const std::vector<Area> kActs{{220, 17, 580, 77}, {43, 103, 757, 433}};
  const std::vector<Area> kGoldShop{
      {151, 14, 449, 77}, {417, 149, 729, 351}, {471, 420, 800, 480}, {0, 228, 406, 451}};
  const std::vector<Area> kGames{{146, 26, 651, 91},  {71, 117, 729, 133},  {71, 380, 729, 394},
                                 {71, 117, 86, 394},  {714, 117, 729, 394}, {349, 403, 451, 463},
                                 {17, 111, 66, 374},  {731, 111, 783, 374}, {154, 400, 177, 466},
                                 {623, 400, 646, 466}};
  const std::vector<Area> kStory{{20, 20, 780, 385}};
  // Buttons whose touch reaches a little past their pictures, which are among those measured instead.
  const Type kReachingButtons[] = {Type::Button_area_1, Type::Button_area_2, Type::Button_area_3,
                                   Type::b_Free, Type::Story_image};
  struct Screen {
    Room room;
    // Kept as a reference on purpose: the address is later compared with that of kHud to recognise
    // stages and the village, and a copy would never match.
    const std::vector<Area>& pictured;
  };
  const Screen screens[] = {
      {Room::rm_menu, kMenu},        {Room::rm_area, kActs},
      {Room::rm_Shop, kGoldShop},    {Room::rm_Google_Services, kGames},
      {Room::rm_levels, kMap},       {Room::rm_levels_2, kMap},
      {Room::rm_levels_Act_2, kMap}, {Room::rm_levels_2_Act_2, kMap},
      {Room::rm_levels_Act_3, kMap}, {Room::rm_levels_2_Act_3, kMap},
      {Room::rm_lvl2, kHud},         {Room::rm_Act_3_lvl_Boss, kHud},
      {Room::rm_tutorial, kHud},     {Room::rm_intro, kStory},
  };
  for (const auto& [room, pictured] : screens) {
    SCOPED_TRACE(name_of(room));
    Play play;
    play.save(saved::kCredits).enter(room).step(3 * kRoomSpeed);
    auto& device = dynamic_cast<LocalDevice&>(play.game().services.device);
    for (const std::string& text : kTexts) device.show_message(text);
    // Raises the short text a second time. The maps below go by text, so frames of both count
    // under one entry.
    device.show_message(kShort);
    // A height in pixels, in spite of its name: three lines of the font. The check on the plate
    // allows 10 more for its margins.
    const double most_rows = 3 * play.game().assets().font(Font::font).line_height;
    std::map<std::string, int> first_shown;
    std::map<std::string, int> frames_shown;
    // Ends when the notices are gone or after twenty seconds; the check behind the loop tells the
    // two apart.
    for (int frame = 0; frame < 20 * kRoomSpeed && !device.notices().empty(); ++frame) {
      play.application().draw_list();
      const std::vector<Rect> plates = device.plates();
      for (std::size_t i = 0; i < plates.size(); ++i) {
        const Rect& plate = plates[i];
        // Relies on plates and notices having the same order, plate i showing notice i; notices
        // that wait come after those shown.
        const std::string& text = device.notices()[i].text;
        // Keeps the earliest frame, since try_emplace leaves an existing entry alone; the line
        // below counts each drawing of the text.
        first_shown.try_emplace(text, frame);
        ++frames_shown[text];
        SCOPED_TRACE(text);
        // Whole, in at most three rows, and over nothing that matters.
        EXPECT_TRUE(plate.x >= 0 && plate.y >= 0 && plate.x + plate.width <= kScreen.width &&
                    plate.y + plate.height <= kScreen.height)
            << plate.x << ", " << plate.y << ", " << plate.width << " x " << plate.height;
        EXPECT_LE(plate.height, most_rows + 10);
        for (const Area& area : pictured)
          EXPECT_TRUE(apart(plate, area)) << "over " << area.left << ", " << area.top;
        // Compares with the earlier plates alone, so each pair is looked at once and no plate is
        // compared with itself.
        for (std::size_t j = 0; j < i; ++j) {
          EXPECT_TRUE(apart(plate, {plates[j].x, plates[j].y, plates[j].x + plates[j].width,
                                    plates[j].y + plates[j].height}));
        }
        // Things in a stage or the village are passed over altogether, because notices may lie
        // over the room there; the areas in kHud do the work instead.
        for (const Instance* thing : play.game().all_active_or_not()) {
          if (!thing->active() || !thing->has_mask() || std::ranges::count(kPictures, thing->type()) > 0 ||
              std::ranges::count(kReachingButtons, thing->type()) > 0 || &pictured == &kHud)
            continue;
          const Point top_left = play.on_screen({thing->box().left * 1.0, thing->box().top * 1.0});
          const Point bottom_right = play.on_screen({thing->box().right + 1.0, thing->box().bottom + 1.0});
          EXPECT_TRUE(apart(plate, {top_left.x, top_left.y, bottom_right.x, bottom_right.y}))
              << name_of(thing->type()) << " at " << top_left.x << ", " << top_left.y << " to "
              << bottom_right.x << ", " << bottom_right.y << " under " << plate.y << " to "
              << plate.y + plate.height;
        }
      }
      play.step();
    }
    EXPECT_TRUE(device.notices().empty());
    for (const std::string& text : kTexts) {
      SCOPED_TRACE(text);
      // Needed before the look-ups below: operator[] on a missing text would insert 0, which
      // passes for "shown at once".
      if (!first_shown.contains(text)) {
        ADD_FAILURE() << "never shown";
        continue;
      }
      // Within five seconds of being raised, and long enough to be read.
      EXPECT_LE(first_shown[text], 5 * kRoomSpeed);
      EXPECT_GE(frames_shown[text], 2 * kRoomSpeed);
    }
  }
}

// Opens a menu, a board or a conversation over the room first and raises the notice afterwards, so
// its place must be found with that already there.
TEST(LocalDevice, ANoticeOverAStageOrTheVillageHidesNothingOfWhatLiesOverThem) {
  const std::string kLong =
      "No copy of the damaged Save.ini could be kept, so it is not replaced; playing on and trying again";
  struct Over {
    std::string_view what;
    std::function<void(VillagePlay&)> open;
    std::vector<Area> pictured;  ///< Measured on its pictures.
  };
  // Three of the cases start from this; they capture it by reference, so it must live as long as
  // `overs`.
  const auto in_a_stage = [](VillagePlay& play) { play.enter(Room::rm_lvl2).step(3 * kRoomSpeed); };
  const Over overs[] = {
      {"the pause menu",
       [&](VillagePlay& play) {
         in_a_stage(play);
         play.press(Key::Back);
       },
       {{258, 80, 545, 400}}},
      {"a defeat",
       [&](VillagePlay& play) {
         in_a_stage(play);
         // Setting the health to zero brings the defeat about; the three seconds after it let its
         // board come up.
         play.globals().PlayerHp = 0;
         play.step(3 * kRoomSpeed);
       },
       {{258, 135, 545, 372}}},
      {"a stage's results",
       [&](VillagePlay& play) {
         in_a_stage(play);
         reach_exit(play);
         play.step(5 * kRoomSpeed);
       },
       {{158, 24, 642, 421}}},
      {"a conversation",
       [](VillagePlay& play) {
         play.meet(Type::Mey);
         play.talk();
       },
       {{0, 138, 800, 272}, {146, 125, 290, 156}, {0, 0, 300, 75}, {0, 0, 150, 160}, {680, 0, 800, 150}}},
  };
  for (const auto& [what, open, pictured] : overs) {
    SCOPED_TRACE(what);
    VillagePlay play;
    open(play);
    play.step();
    auto& device = dynamic_cast<LocalDevice&>(play.game().services.device);
    device.show_message(kLong);
    play.step();
    play.application().draw_list();
    const std::vector<Rect> plates = device.plates();
    // Room for the notice is demanded here, not just that it hides nothing, and the checks below
    // read plates[0].
    ASSERT_EQ(plates.size(), 1U);
    for (const Area& area : pictured)
      EXPECT_TRUE(apart(plates[0], area)) << "over " << area.left << ", " << area.top;
    EXPECT_LE(plates[0].y + plates[0].height, kScreen.height);
  }
}

TEST(LocalDevice, ANoticeInAVillageShopOrTheBagIsSeenAtOnceWholeAndHidesNothingOfThem) {
  // A purchase, a ring chosen or a potion drunk there is saved there, and whether it could be is said there.
  const std::string kTexts[] = {
      "Save.ini cannot be read, and is left as it is",
      "No copy of the damaged Save.ini could be kept, so it is not replaced; playing on and trying again",
      "Browser storage: no copy of the damaged Setting.ini could be kept, so it is not replaced; playing on "
      "and trying again."};
  // Gives back a function that sets up the saves, meets the keeper and opens the shop. The keeper
  // is captured by value because the inner function is called long after this one has returned.
  const auto visit = [](Type keeper) {
    return [keeper](VillagePlay& play) {
      // The saves come before meet(), so that the village is entered with both keepers freed and
      // gold to spend.
      play.save(saved::kBlacksmithFreed).save(saved::kMasterFreed).save(saved::kGold, 5000);
      play.save(*stage_in(Room::rm_lvl1)->door_key()).save(saved::kVelthorn, saved::kVelthornCombined);
      play.meet(keeper);
      play.open_shop();
    };
  };
  const auto open_the_bag = [](Room room) {
    return [room](VillagePlay& play) {
      play.enter(room).step(3 * kRoomSpeed);
      play.tap(Point{47, 131});
      play.step();
    };
  };
  struct Screen {
    std::string_view what;
    std::function<void(VillagePlay&)> open;
    // Looked for before the notice is raised and again once it is seen, so the plate is known to
    // be measured against the open screen and not the room behind it.
    Type open_while;             ///< What stands only while the screen is open.
    std::vector<Area> pictured;  ///< Measured on its pictures; what takes a touch is among them in the bag.
  };
  // The cards of the ring shop and the bag, down to their buttons' lower edges.
  const Screen screens[] = {
      {"the blacksmith's",
       visit(Type::Blacksmith),
       Type::Shop_exit_button,
       {{308, 31, 629, 86},
        {77, 90, 237, 125},
        {74, 131, 243, 414},
        {254, 114, 686, 394},
        {289, 410, 683, 428},
        {705, 160, 730, 355}}},
      {"the ring shop",
       visit(Type::Master),
       Type::Magic_exit_button,
       {{303, 20, 520, 80},
        {97, 29, 243, 68},
        {14, 14, 72, 62},
        {160, 121, 640, 427},
        {45, 150, 121, 230},
        {45, 315, 121, 395},
        {677, 150, 755, 230},
        {677, 315, 755, 395}}},
      {"the bag in a stage",
       open_the_bag(Room::rm_lvl2),
       Type::Inventory,
       {{290, 17, 557, 86}, {13, 15, 77, 63}, {74, 94, 726, 427}}},
      {"the bag in the village",
       open_the_bag(Room::rm_tutorial),
       Type::Inventory,
       {{290, 17, 557, 86}, {13, 15, 77, 63}, {74, 94, 726, 427}}},
  };
  // The keepers stand under their boards. The ring shop's lower buttons take a touch a little below their
  // pictures, which are among those measured instead: a notice of two rows reaches into it.
  constexpr Type kPassedOver[] = {Type::Blacksmith, Type::Master, Type::Inventory, Type::Buy_MagicRing_Force,
                                  Type::Buy_MagicRing_Ice};
  // The temporary game lives until the end of this statement, which is enough, as just the number
  // is kept.
  const double most_rows = 3 * Play().game().assets().font(Font::font).line_height;
  for (const auto& [what, open, open_while, pictured] : screens) {
    for (const std::string& text : kTexts) {
      SCOPED_TRACE(testing::Message() << what << ": " << text);
      // A new game for each text, so that no notice has to queue behind an earlier one.
      VillagePlay play;
      open(play);
      ASSERT_TRUE(play.game().exists(open_while));
      auto& device = dynamic_cast<LocalDevice&>(play.game().services.device);
      device.show_message(text);
      int frame = 0;
      // Steps and draws until a plate appears. Seen after the first step, `frame` is 1, which is
      // the most that the check below allows.
      for (; frame < 5 * kRoomSpeed && device.plates().empty(); ++frame) {
        play.step();
        play.application().draw_list();
      }
      ASSERT_EQ(device.plates().size(), 1U) << "not seen within five seconds";
      EXPECT_LE(frame, 1) << "seen at once";
      ASSERT_TRUE(play.game().exists(open_while));
      const Rect plate = device.plates()[0];
      EXPECT_TRUE(plate.x >= 0 && plate.y >= 0 && plate.x + plate.width <= kScreen.width &&
                  plate.y + plate.height <= kScreen.height)
          << plate.x << ", " << plate.y << ", " << plate.width << " x " << plate.height;
      EXPECT_LE(plate.height, most_rows + 10);
      for (const Area& area : pictured)
        EXPECT_TRUE(apart(plate, area)) << "over " << area.left << ", " << area.top;
      for (const Instance* thing : play.game().all_active_or_not()) {
        if (!thing->active() || !thing->has_mask() || std::ranges::count(kPassedOver, thing->type()) > 0)
          continue;
        const Point top_left = play.on_screen({thing->box().left * 1.0, thing->box().top * 1.0});
        const Point bottom_right = play.on_screen({thing->box().right + 1.0, thing->box().bottom + 1.0});
        EXPECT_TRUE(apart(plate, {top_left.x, top_left.y, bottom_right.x, bottom_right.y}))
            << name_of(thing->type()) << " at " << top_left.x << ", " << top_left.y << " to "
            << bottom_right.x << ", " << bottom_right.y;
      }
    }
  }
}

// A notice's time must run while it is on the screen and stand still while it waits; otherwise it
// could run out unseen on the way through a screen without room.
TEST(LocalDevice, ANoticeWaitsUnseenWhereNoScreenHasRoomAndThenShowsForItsWholeTime) {
  const std::string kText = "The link could not be opened";
  // Frames that a notice is on the screen, from a tap on the main menu, through what the tap leads to.
  const auto frames_shown = [&](const std::vector<Type>& taps) {
    Play play;
    play.save(saved::kCredits).enter(Room::rm_menu).step();
    auto& device = dynamic_cast<LocalDevice&>(play.game().services.device);
    device.show_message(kText);
    int shown = 0;
    std::size_t next_tap = 0;
    bool left_the_options = false;
    // Forty seconds leave room for twenty on the options screen and for the way back; a notice
    // still pending then fails the check after the loop.
    for (int frame = 0; frame < 40 * kRoomSpeed && !device.notices().empty(); ++frame) {
      play.application().draw_list();
      shown += device.plates().empty() ? 0 : 1;
      // A tap whenever the screen that it is for has settled.
      if (next_tap < taps.size() && play.game().exists(taps[next_tap]) &&
          !play.game().exists(Type::Loading_Bridge) && !play.game().exists(Type::Loading_screen)) {
        // A tap takes the place of the step, and the index moves on, so each button is tapped
        // once.
        play.tap(taps[next_tap++]);
      } else {
        play.step();
      }
      // Long enough on the options screen, which has no room for notices, for one to have run out many times.
      if (play.game().room() == Room::rm_options && frame > 20 * kRoomSpeed && !left_the_options) {
        // Back is pressed a single time, marked by the flag, and brings the notice to a screen
        // that has room for it.
        play.press(Key::Back);
        left_the_options = true;
      }
    }
    EXPECT_TRUE(device.notices().empty());
    return shown;
  };
  // The plain stay on the menu is the measure for the other two. They must match it to the frame,
  // so time lost or gained on the way shows up.
  const int on_the_menu = frames_shown({});
  EXPECT_GT(on_the_menu, kRoomSpeed);
  // Through a loading picture and the options screen and back: as long on the screen, however long the way.
  EXPECT_EQ(frames_shown({Type::Button_Options}), on_the_menu);
  EXPECT_EQ(frames_shown({Type::Tap_to_start}), on_the_menu);
}

// The privacy link is a page among the game's own files, while the other two buttons have no
// address and answer with a notice.
TEST(MainMenu, PrivacyOpensTheGamesOwnStatementWhileRateAndMoreWaitForAddresses) {
  Play play;
  play.enter(Room::rm_menu).step();
  play.tap(Type::Button_privacy_policy);
  EXPECT_EQ(play.host.outside.opened, std::vector<std::string>{"privacy.html"});
  const auto page = play.game().assets().files().read("privacy.html");
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(page->find("nothing"), std::string::npos);

  auto& device = dynamic_cast<LocalDevice&>(play.game().services.device);
  EXPECT_TRUE(device.notices().empty());
  for (const Type button : {Type::Button_Rate, Type::Button_More}) {
    play.tap(button);
    // Holds after the second tap as well: the same text raised by both buttons leaves one notice,
    // not two.
    ASSERT_EQ(device.notices().size(), 1U);
    EXPECT_EQ(device.notices().front().text, "This link has not been set up yet");
  }
  EXPECT_EQ(play.host.outside.opened.size(), 1U);
}

TEST(Settings, APageTheyNameMustComeWithTheGame) {
  /// The real files, with other links.
  struct Relinked : AssetFiles {
    std::optional<std::string> read(const std::string& path) const override {
      auto text = real_content().assets.files().read(path);
      // Swaps the 14 characters of "privacy.html" with its quotes for `links`, which must bring
      // its own quotes. If the text were not there, replace() would throw, so the test cannot pass
      // on unchanged settings.
      if (path == "settings.toml" && text) text->replace(text->find("\"privacy.html\""), 14, links);
      return text;
    }
    std::vector<std::string> list(const std::string& folder) const override {
      // The list of files stays the real one, so a page named in the links does not come into
      // being by being named.
      return real_content().assets.files().list(folder);
    }
    std::string links;
  };
  for (const auto& [privacy, good] : {std::pair{"\"privacy.html\"", true},
                                      {"\"https://example.org/privacy\"", true},
                                      {"\"elsewhere.html\"", false}}) {
    Relinked files;
    files.links = privacy;
    const Settings settings = read_settings(files);
    EXPECT_EQ(settings.error.empty(), good) << privacy << ": " << settings.error;
  }
}

// Record ids become names in an ini file, so one that would read back differently is refused, with
// the file and line where it stands.
TEST(Settings, ARecordIdThatTheFileOfRecordsCouldNotGiveBackIsRefusedWhereItStands) {
  /// The real files, with one text of the settings replaced.
  struct Edited : AssetFiles {
    std::optional<std::string> read(const std::string& path) const override {
      auto text = real_content().assets.files().read(path);
      if (path == "settings.toml" && text) text->replace(text->find(from), from.size(), to);
      return text;
    }
    std::vector<std::string> list(const std::string& folder) const override {
      return real_content().assets.files().list(folder);
    }
    std::string from;
    std::string to;
  };
  struct Case {
    std::string from;
    std::string to;
    bool good;
  };
  // The limits come in pairs: 40 characters pass and 41 do not; ; and # pass inside an id but not
  // at its start. An equals sign is refused even inside, as it would end the name. The last case
  // shows that score ids follow the same rule as achievements.
  const Case cases[] = {
      {"id = \"orcs\"", "id = \"or;cs#2[x]\"", true},
      {"id = \"orcs\"", "id = \"" + std::string(40, 'o') + "\"", true},
      {"id = \"orcs\"", "id = \"or=cs\"", false},
      {"id = \"orcs\"", "id = \"[orcs\"", false},
      {"id = \"orcs\"", "id = \";orcs\"", false},
      {"id = \"orcs\"", "id = \"#orcs\"", false},
      {"id = \"orcs\"", "id = \" orcs\"", false},
      {"id = \"orcs\"", "id = \"or\\ncs\"", false},
      {"id = \"orcs\"", "id = \"\"", false},
      {"id = \"orcs\"", "id = \"" + std::string(41, 'o') + "\"", false},
      {"id = \"orcs\"", "id = \"meeting\"", false},
      {"gold = \"gold\"", "gold = \"gold=all\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    Edited files;
    files.from = c.from;
    files.to = c.to;
    const std::string text = *real_content().assets.files().read("settings.toml");
    const std::string before = text.substr(0, text.find(c.from));
    // The line number is one more than the line breaks before the entry: with two before it, the
    // error must start with "settings.toml:3: ". The count is taken from the unedited text, which
    // is the same up to that point.
    const std::string place = "settings.toml:" + std::to_string(1 + std::ranges::count(before, '\n')) + ": ";
    const Settings settings = read_settings(files);
    EXPECT_EQ(settings.error.empty(), c.good) << settings.error;
    // A good case has an empty error, which cannot start with the place, so both checks turn on
    // the same flag.
    EXPECT_EQ(settings.error.starts_with(place), !c.good) << settings.error;
  }
}

TEST(MainMenu, SharesAndOpensTheLinksOfTheSettings) {
  // Content of its own over the real files, so the links can be changed here without touching the
  // shared one. It is declared before the application that uses it.
  Content content(real_content().assets.files());
  content.settings.store_link = "https://example.org/store?id=1";
  // An empty link must open nothing, which the list of opened links shows by going straight from
  // the store to the privacy page.
  content.settings.maker_link = "";
  content.settings.privacy_link = "https://example.org/privacy";
  platform::HeadlessHost host;
  Application application(content, host.host(), 1);
  application.game().enter(Room::rm_menu);
  for (const Type type : {Type::Share, Type::Button_Rate, Type::Button_More, Type::Button_privacy_policy}) {
    application.game().find(type)->tap();
  }

  // The store link already has a query, so the language is added with & when it is shared; the
  // rate button opens the same link without it.
  EXPECT_EQ(host.outside.shared, std::vector<std::string>{"https://example.org/store?id=1&hl=en"});
  EXPECT_EQ(host.outside.opened, (std::vector{content.settings.store_link, content.settings.privacy_link}));
}

}  // namespace
}  // namespace velthorn
