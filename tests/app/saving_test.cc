// The real game saving to a real disk, in processes that are killed or hindered.

#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/save_reports.h"
#include "platform/disk/disk.h"
#include "platform/disk/disk_store.h"
#include "support/endurance.h"
#include "support/full_disk.h"
#include "support/play.h"

namespace velthorn {
namespace {

namespace fs = std::filesystem;

// Buys, saves and reads back on real temporary folders, and checks what is left on disk when a
// process is killed, kept from writing, or joined by a second one. Customer drives a whole
// application through one purchase, and the Saving fixture reads gold and sword back through a
// store of its own. The TwoCopies tests fork processes that save in an endless loop and send their
// standard error down a pipe, while the parent reads the save file directly and compares. The
// OddSaves tests fork nothing and look at messages, drawn items and file contents.
constexpr int kGoldBefore = 1000;
constexpr int kGoldAfter = 400;

/// A game that buys the first sword.
class Customer {
 public:
  explicit Customer(const std::string& folder) : store_(folder) { visit(game_, Room::rm_Shop); }

  // Erasing the whole save first takes away a sword bought in an earlier round, so the pair of
  // 1000 gold and no sword holds again before the next purchase.
  void start_over() {
    game_.ini.erase(saved::kSaveFile);
    game_.ini.write(saved::kGold, kGoldBefore);
    application_.run_frame();
  }

  // The answer comes from the values in memory, not from the disk, so it is true even when the
  // save itself failed. The full-disk test relies on that to tell a refused purchase from a
  // refused save.
  bool buy() {
    game_.create(Type::Buy_Sword, 0, 0).tap();
    application_.run_frame();
    return game_.ini.is_set(saved::kSword);
  }

  bool was_told(const std::string& problem) {
    const auto reports = store_.take_reports();
    return std::any_of(reports.begin(), reports.end(),
                       [&](const std::string& report) { return report.starts_with(problem); });
  }

 private:
  // The order of these members matters: the application is handed the store and the host, so both
  // must exist before it and outlive it, and the game is a reference into the application.
  platform::DiskStore store_;
  platform::HeadlessHost host_;
  Application application_{real_content(), {store_, host_.speaker, host_.outside}, 1};
  Game& game_ = application_.game();
};

class Saving : public testing::Test {
 protected:
  // The customer is a temporary, gone at the end of the statement, so its store is closed before a
  // test opens its own on the same folder.
  Saving() { Customer(folder.path()).start_over(); }

  /// The gold, and whether the sword is owned, as a new launch would find them.
  std::pair<int, bool> on_disk() const {
    // A new store and a new IniStore are used each time, so nothing a Customer holds in memory can
    // answer for the disk. The test's own customer may still have the folder open, so this only
    // reads.
    platform::DiskStore store(folder.path());
    IniStore ini(store);
    return {ini.read_int(saved::kGold), ini.is_set(saved::kSword)};
  }

  const platform::TemporaryFolder folder;
  // Gold and sword must change together. A mix such as 400 gold without the sword would be half a
  // purchase, and it equals neither pair.
  const std::pair<int, bool> old_save{kGoldBefore, false};
  const std::pair<int, bool> new_save{kGoldAfter, true};
};

TEST_F(Saving, AKillLeavesTheOldSaveOrTheNewOne) {
  // Made once, before the forks: each child works on its own copy of this memory, and the parent's
  // never buys anything.
  Customer customer(folder.path());
  Random random(1);
  for (int round = 0; round < 200 * endurance(); ++round) {
    std::array<int, 2> started{};
    ASSERT_EQ(pipe(started.data()), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The first pass closes the write end; exchange leaves -1 behind, so later passes do not
      // close a descriptor number that may have been reused. The loop ends only if a purchase
      // fails, and then the exit code shows up as a child that was not killed.
      for (customer.start_over(); customer.buy(); customer.start_over()) close(std::exchange(started[1], -1));
      _exit(1);
    }
    // The pipe closes after the first purchase, so the kill always comes in the thick of it.
    close(started[1]);
    char unused = 0;
    // The child never writes, so this blocks until it closes its end, then returns 0. A child that
    // exits early ends the wait too, and is caught by WIFSIGNALED below. The parent has to have
    // closed its own write end first, or the read would never end.
    ASSERT_EQ(read(started[0], &unused, 1), 0);
    close(started[0]);
    usleep(random.integer(0, 3000));
    kill(child, SIGKILL);
    int status = 0;
    // Reaping comes before the look at the disk, so the child can no longer be writing when it is
    // read.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(on_disk() == old_save || on_disk() == new_save) << "round " << round;
  }
}

TEST_F(Saving, AFullDiskOrAReadOnlyFolderIsReportedAndTheOldSaveStays) {
  const std::function<void()> hindrances[] = {[&] { fill_the_disk(); },
                                              [&] {
                                                constexpr uid_t kNobody = 65534;
                                                chmod(folder.path().c_str(), 0555);
                                                // Root writes regardless of permission bits, so a
                                                // run as root gives up its effective user. This
                                                // follows the chmod, which the new user would not be
                                                // allowed to make.
                                                ASSERT_TRUE(geteuid() != 0 || seteuid(kNobody) == 0);
                                              }};
  for (const auto& hinder : hindrances) {
    // Opened before the hindrance, so that opening succeeds and it is the later save that fails.
    Customer customer(folder.path());
    // Told by the exit code, since a full disk takes standard error too.
    EXPECT_EXIT((hinder(), _exit(customer.buy() && customer.was_told("could not save Save.ini") ? 0 : 1)),
                testing::ExitedWithCode(0), "");
    // The hindrance ran in the child that EXPECT_EXIT starts, so a changed user ended with it, but
    // the folder's mode outlives that process and must be put back.
    chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(on_disk(), old_save);
  }
}

/// A copy of the game that goes on from its save and saves once a frame until it is killed, telling `said`.
[[noreturn]] void save_every_frame(const std::string& folder, int said) {
  // Done before the store is opened, so that anything said on opening reaches the parent.
  // "started" is written after it, and so tells the parent that the folder has been opened.
  dup2(said, STDERR_FILENO);
  platform::DiskStore store(folder);
  std::fputs("started\n", stderr);
  IniStore ini(store);
  // A late game's worth of keys, so that each save takes a while.
  for (int note = 0; note < 400; ++note) ini.write({saved::kSaveFile, "Notes", Label("n", note)}, note);
  // Goes on from the saved gold and only counts up, across rounds too, so a lower number seen
  // later must be an older save.
  for (int gold = ini.read_int(saved::kGold);;) {
    ini.write(saved::kGold, ++gold);
    ini.flush();
  }
}

/// What comes through a pipe until `end` has, or else until it closes.
std::string read_until(int descriptor, std::string_view end = {}) {
  std::string text;
  std::array<char, 4096> buffer{};
  // An empty `end` needs its own test, since an empty string is found in any text and the loop
  // would stop before its first read. Text that arrives after `end` in the same read is returned
  // as well, so callers must keep it.
  for (ssize_t count = 0; (end.empty() || text.find(end) == std::string::npos) &&
                          (count = read(descriptor, buffer.data(), buffer.size())) > 0;) {
    text.append(buffer.data(), count);
  }
  return text;
}

TEST(TwoCopies, OnOneFolderNeverLeaveAnEmptyOrAStaleSave) {
  const platform::TemporaryFolder folder;
  const std::string save = folder.path() + "/" + std::string(saved::kSaveFile);
  {
    // The block closes this store before any copy starts. It also means that a save exists from
    // the outset, so a read without gold is never just an early one.
    platform::DiskStore store(folder.path());
    IniStore ini(store);
    ini.write(saved::kGold, 1);
    ini.flush_now();
  }
  int reads = 0;
  int empty = 0;
  int stale = 0;
  int highest = 0;
  const auto look = [&] {
    std::ifstream file(save);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    ++reads;
    const std::size_t at = text.find("MaxGold=");
    // A missing file reads as empty text and is counted here too. The comma with void() keeps the
    // lambda's return type void.
    if (at == std::string::npos) return ++empty, void();
    const int gold = std::atoi(text.c_str() + at + std::string_view("MaxGold=").size());
    // Compared before the maximum is raised: a 7 read after a 9 adds one to `stale`, and `highest`
    // stays 9.
    stale += gold < highest;
    highest = std::max(highest, gold);
  };
  look();
  Random random(2);
  const int rounds = 5 * endurance();
  int told = 0;
  for (int round = 0; round < rounds; ++round) {
    std::array<pid_t, 2> copies{};
    std::array<int, 2> said{};
    for (std::size_t copy = 0; copy < copies.size(); ++copy) {
      std::array<int, 2> ends{};
      ASSERT_EQ(pipe(ends.data()), 0);
      copies[copy] = fork();
      ASSERT_GE(copies[copy], 0);
      if (copies[copy] == 0) save_every_frame(folder.path(), ends[1]);
      // Closed before the next fork, so the second copy does not inherit the first one's write
      // end, and the read to the pipe's close after the kill can end.
      close(ends[1]);
      said[copy] = ends[0];
    }
    std::array<std::string, 2> told_at_start;
    for (std::size_t copy = 0; copy < copies.size(); ++copy)
      told_at_start[copy] = read_until(said[copy], "started\n");
    // The kill comes once the owner has saved in this round, however long a loaded machine takes to let it,
    // so that it lands in the thick of its saving.
    const int before = highest;
    for (int wait = 0; wait < 20000 && highest == before; ++wait) {
      look();
      usleep(1000);
    }
    // Only noted here and asserted after the kill, since a failed ASSERT returns at once and would
    // leave both copies running.
    const bool saved = highest > before;
    for (int glance = 0; saved && glance < 400; ++glance) look();
    usleep(random.integer(0, 3000));
    for (const pid_t copy : copies) kill(copy, SIGKILL);
    for (const pid_t copy : copies) waitpid(copy, nullptr, 0);
    ASSERT_TRUE(saved) << "neither copy saved in round " << round;
    look();  // as the next launch finds it
    for (std::size_t copy = 0; copy < copies.size(); ++copy) {
      // Both parts are joined before the search, since the message may be split between them. Each
      // copy adds at most one, so the total equals `rounds` when one copy a round says it.
      told += (told_at_start[copy] + read_until(said[copy])).find("the game is already running") !=
              std::string::npos;
      close(said[copy]);
    }
  }
  EXPECT_EQ(empty, 0) << "in " << reads << " reads";
  EXPECT_EQ(stale, 0) << "in " << reads << " reads";
  EXPECT_EQ(told, rounds) << "the second copy says so each time";
}

/// A copy of the game in a process of its own, which saves its number once a frame until it is killed.
class Copy {
 public:
  Copy(const std::string& folder, int number) {
    std::array<int, 2> ends{};
    if (pipe(ends.data()) != 0) return;
    pid_ = fork();
    // The child never leaves this branch, as the loop has no end, so it cannot return into the
    // test's body.
    if (pid_ == 0) {
      dup2(ends[1], STDERR_FILENO);
      platform::DiskStore store(folder);
      std::fputs("started\n", stderr);
      IniStore ini(store);
      for (int frame = 0;; ++frame) {
        ini.write({saved::kSaveFile, "copy", "number"}, number);
        ini.write(saved::kGold, frame);
        ini.flush();
      }
    }
    close(ends[1]);
    said_ = ends[0];
  }
  // Two objects for one process would kill it and close its pipe twice.
  Copy(const Copy&) = delete;
  Copy& operator=(const Copy&) = delete;
  ~Copy() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(said_);
  }

  /// Whether it has said this, waiting a while for it.
  bool says(std::string_view what, int seconds = 20) {
    std::array<char, 4096> buffer{};
    // Everything read is kept in told_, so words that came earlier are found without waiting. The
    // time limit applies to each wait for more output, not to the whole call.
    for (pollfd ready{said_, POLLIN, 0};
         told_.find(what) == std::string::npos && poll(&ready, 1, seconds * 1000) > 0;) {
      const ssize_t count = read(said_, buffer.data(), buffer.size());
      // A closed pipe is always ready, so without this the loop would spin.
      if (count <= 0) break;
      told_.append(buffer.data(), count);
    }
    return told_.find(what) != std::string::npos;
  }
  bool has_said(std::string_view what) { return says(what, 0); }
  // A stopped process can still be killed, so a paused copy needs no go_on() before it is
  // destroyed.
  void pause() const { kill(pid_, SIGSTOP); }
  void go_on() const { kill(pid_, SIGCONT); }

 private:
  pid_t pid_ = -1;
  int said_ = -1;
  std::string told_;
};

/// The number of the copy that last saved, or 0.
int last_saved_by(const std::string& folder) {
  std::ifstream file(folder + "/" + std::string(saved::kSaveFile));
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  const std::size_t at = text.find("number=");
  return at == std::string::npos ? 0 : std::atoi(text.c_str() + at + std::string_view("number=").size());
}

TEST(TwoCopies, OneThatLosesItsFolderWhileItRunsNeverSavesBesideTheNext) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> lose;
    bool paused;  ///< The first copy waits until the second has started.
  };
  const auto lock_removed = [](const std::string& folder) { fs::remove(folder + "/.lock"); };
  // As rm -rf does it, file by file, while the copy may be writing a draft there.
  const auto folder_removed = [](const std::string& folder) {
    std::error_code error;
    // The comma makes the error code the condition: it tries again while removal fails, as when a
    // new file turns up in a folder just emptied, and gives up after 100 tries.
    for (int tries = 0; tries < 100 && (fs::remove_all(folder, error), error); ++tries) {
    }
  };
  const Case cases[] = {{"the lock removed", lock_removed, false},
                        {"the folder removed", folder_removed, false},
                        {"the lock removed while the first copy waits", lock_removed, true},
                        {"the folder removed while the first copy waits", folder_removed, true}};
  constexpr std::string_view kKeptOut = "the game is already running";
  constexpr std::string_view kTakenSince = "another copy of the game has taken the save folder";
  for (const auto& [what, lose, paused] : cases) {
    SCOPED_TRACE(what);
    const platform::TemporaryFolder base;
    const std::string folder = base.path() + "/saves";
    Copy first(folder, 1);
    ASSERT_TRUE(first.says("started"));
    while (last_saved_by(folder) != 1) usleep(1000);
    if (paused) first.pause();
    lose(folder);
    Copy second(folder, 2);
    ASSERT_TRUE(second.says("started"));
    if (paused) first.go_on();
    // One of the two stops saving, and says so.
    int owner = 0;
    for (int glance = 0; glance < 2000 && owner == 0; ++glance) {
      // The message names the loser: a first copy that says the folder was taken makes the second
      // the owner, and a second copy that was kept out makes it the first.
      owner = first.has_said(kTakenSince) ? 2 : (second.has_said(kKeptOut) ? 1 : 0);
      usleep(10000);
    }
    if (owner == 0) {
      ADD_FAILURE() << "neither copy stopped saving";
      continue;
    }
    // A stopped first copy cannot claim the folder again before the second opens it, so here the
    // second must win. Without the pause either may.
    if (paused) {
      EXPECT_EQ(owner, 2);
    }
    EXPECT_FALSE(first.has_said(kKeptOut));
    EXPECT_FALSE(second.has_said(kTakenSince));
    // Once the owner has saved, only the owner does.
    while (last_saved_by(folder) != owner) usleep(1000);
    int others = 0;
    for (int glance = 0; glance < 400; ++glance) {
      // A missing save gives 0, which is no copy's number, so it counts against the owner as well.
      others += last_saved_by(folder) != owner;
      usleep(500);
    }
    EXPECT_EQ(others, 0);
  }
}

TEST(OddSaves, TheDesktopShowsInTheGameWhatItCannotSave) {
  const platform::TemporaryFolder folder;
  std::ofstream(folder.path() + "/file") << "x";
  const auto frame = [&](const std::string& saves) {
    platform::DiskStore store(saves);
    platform::HeadlessHost host;
    Application application(real_content(), {store, host.speaker, host.outside}, 1);
    // Reports are passed on ahead of each frame, so one made while the store was opening can
    // already be drawn.
    for (int frame = 0; frame < 10; ++frame) {
      pass_on_reports(application, store);
      application.run_frame();
    }
    return application.draw_list();
  };
  const std::pair<std::string, std::string> cases[] = {
      {"/file/saves", "A file stands in the way of the save folder, so nothing can be saved"},
      {"/taken", "The game is already running, so nothing is saved in this copy"},
  };
  testing::internal::CaptureStderr();
  const DrawList fine = frame(folder.path() + "/fine");
  // Held until the end of the test, so the game finds this folder in use.
  const platform::DiskStore owner(folder.path() + "/taken");
  for (const auto& [saves, notice] : cases) {
    // A plate, and a quad for each letter.
    const auto letters = std::count_if(notice.begin(), notice.end(), [](char c) { return c != ' '; });
    // The healthy folder's frame is the baseline. The second notice has 50 characters besides
    // spaces, so its frame needs at least 51 more items, the plate included.
    EXPECT_GT(std::ssize(frame(folder.path() + saves)), std::ssize(fine) + letters) << notice;
  }
  testing::internal::GetCapturedStderr();
}

TEST(OddSaves, PipesInPlaceOfTheFilesHoldNothingUp) {
  const platform::TemporaryFolder folder;
  const char* names[] = {"Save.ini", "Setting.ini", "FXDB.ini", "Bridge.ini", "Games.ini"};
  // Opening a pipe to read normally waits until somebody opens it to write, and nobody does here,
  // so a plain open would hang the test.
  for (const char* name : names) ASSERT_EQ(mkfifo((folder.path() + "/" + name).c_str(), 0600), 0);
  platform::DiskStore store(folder.path());
  platform::HeadlessHost host;
  Application application(real_content(), {store, host.speaker, host.outside}, 1);
  testing::internal::CaptureStderr();
  for (int frame = 0; frame < 300; ++frame) application.run_frame();
  for (const Room room : {Room::rm_Bridge, Room::rm_area, Room::rm_Google_Services}) {
    visit(application.game(), room);
    for (int frame = 0; frame < 100; ++frame) application.run_frame();
  }
  const std::string said = testing::internal::GetCapturedStderr();
  for (const char* name : names) {
    EXPECT_NE(said.find(name + std::string(" cannot be read")), std::string::npos) << name;
  }
  EXPECT_EQ(application.game().error(), "");
}

TEST(OddSaves, AByteOrderMarkCostsNoneOfAFullSave) {
  Play play;
  play.equip_fully().save(saved::kGold, 1234).step();
  const std::string save = play.host.store.files["Save.ini"];
  platform::MemoryStore store;
  store.files["Save.ini"] = "\xEF\xBB\xBF" + save;
  IniStore ini(store);
  // One changed value makes the flush write the file anew, so every line of the old save has to
  // have been read past the mark to be found in it.
  ini.write(saved::kCredits, 1);
  ini.flush();
  std::istringstream lines(save);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_NE(store.files["Save.ini"].find(line + "\n"), std::string::npos) << line;
  }
  EXPECT_TRUE(store.problems.empty());
}

}  // namespace
}  // namespace velthorn
