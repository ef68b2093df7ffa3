/*
 * Tries the platform layer on real files and on pictures and sounds held in memory: the save
 * folder, the choice of data folder, the rasteriser, the mixer and the limiter. Most disk tests
 * put an IniStore over a DiskStore, write a key, flush, and read the folder back through a fresh
 * store, so that they see the file and not what is remembered. A store holds its folder's lock
 * while it lives, so inner scopes and reset() decide who may save. Messages are read from stderr
 * or from take_reports(), and many tests count them, since each is to be said a set number of
 * times.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>

#include "engine/canvas.h"
#include "engine/random.h"
#include "platform/disk/disk.h"
#include "platform/disk/disk_store.h"
#include "platform/headless/rasteriser.h"
#include "platform/sdl/limiter.h"
#include "platform/sdl/mixer.h"
#include "support/full_disk.h"
#include "support/play.h"
#include "support/quads.h"

namespace velthorn {
namespace {

namespace fs = std::filesystem;

// Moves on by one character after each find, so matches may overlap: "aa" is found twice in "aaa".
int count(const std::string& text, const std::string& part) {
  int found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

/// The kind of what stands at a path, and its size, without following a link.
std::pair<mode_t, off_t> kind_of(const std::string& path) {
  // Zeroed first, so that a path where nothing stands gives a kind and size of 0.
  struct stat status {};
  lstat(path.c_str(), &status);
  return {status.st_mode & S_IFMT, status.st_size};
}

TEST(DiskStore, AWriteThatFailsLeavesTheOldFile) {
  const platform::TemporaryFolder folder;
  // Neither folder exists yet, so the first write also proves that the store makes the whole path.
  platform::DiskStore store(folder.path() + "/new/saves");
  ASSERT_TRUE(store.write("Save.ini", "old"));
  {
    // The disk counts as full only while this object lives, so the reads and removals after the
    // block work as usual.
    const FullDisk full;
    EXPECT_FALSE(store.write("Save.ini", "new"));
  }
  EXPECT_EQ(store.read("Save.ini"), "old");
  EXPECT_TRUE(store.remove("Save.ini"));
  // Removing what is already gone counts as done.
  EXPECT_TRUE(store.remove("Save.ini"));
  EXPECT_EQ(store.read("Save.ini"), std::nullopt);
}

TEST(DiskStore, WhatIsNoSaveIsNeitherReadNorReplacedButReportedOnce) {
  const std::pair<const char*, std::function<void(const std::string&)>> kinds[] = {
      {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }},
      {"an endless device",
       [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); }},
      {"a folder", [](const std::string& path) { ASSERT_TRUE(fs::create_directory(path)); }},
      {"a file larger than any save",
       [](const std::string& path) {
         // Four bytes over the limit, because of the section line before the filler.
         std::ofstream(path) << "[s]\n" << std::string(platform::DiskStore::kLargestSave, '\n');
       }},
  };
  for (const char* name : {"Save.ini", "Setting.ini", "FXDB.ini", "Bridge.ini", "Games.ini"}) {
    for (const auto& [kind, make] : kinds) {
      SCOPED_TRACE(std::string(name) + " is " + kind);
      const platform::TemporaryFolder folder;
      const std::string path = folder.path() + "/" + name;
      make(path);
      // Kind and size are compared at the end, so a file cut short would be noticed as well as one
      // replaced.
      const auto before = kind_of(path);
      testing::internal::CaptureStderr();
      {
        // The store is closed before stderr is read, so whatever it says on closing is counted
        // too.
        platform::DiskStore store(folder.path());
        IniStore ini(store);
        const IniKey key{name, "s", "k"};
        // The fallback comes back because nothing could be read. A read that opened the pipe or
        // followed the endless device would never return.
        EXPECT_EQ(ini.read(key, 7), 7);
        ini.write(key, 1);
        ini.flush_now();
        EXPECT_EQ(ini.read(key), 1) << "play goes on from memory";
        // Erasing must not remove the odd thing from the disk either.
        ini.erase(name);
        ini.flush_now();
      }
      const std::string said = testing::internal::GetCapturedStderr();
      // The file is met by the read and again by both flushes, yet it is named once.
      EXPECT_EQ(count(said, name + std::string(" cannot be read")), 1) << said;
      EXPECT_EQ(kind_of(path), before);
    }
  }
}

TEST(DiskStore, ADamagedSaveIsReplacedOnlyOnceACopyOfItIsKept) {
  const platform::TemporaryFolder folder;
  const std::string save = folder.path() + "/Save.ini";
  // The question mark is no number, which is what makes the file count as damaged. The first jail
  // is sound and would be lost if the file were simply overwritten.
  const std::string damaged = "[level_1]\nJail_1=1\nJail_2=?\n";
  std::ofstream(save) << damaged;
  // A folder stands where the first copy would go, and the disk is full when the next is written.
  fs::create_directory(save + ".damaged");
  const IniKey key{"Save.ini", "level_1", "Jail_3"};
  platform::DiskStore store(folder.path());
  IniStore ini(store);
  ini.write(key, 1);
  {
    const FullDisk full;
    // Flushes as a running game would, frame after frame. However often the copy is tried in that
    // time, the failure is told once.
    for (int frame = 0; frame < 100; ++frame) ini.flush();
  }
  const auto said = store.take_reports();
  EXPECT_EQ(std::count(said.begin(), said.end(),
                       "no copy of the damaged Save.ini could be kept, so it is not replaced; playing on and "
                       "trying again"),
            1);
  // Without a copy the damaged file must stay as it was, while the new key is still answered from
  // memory.
  EXPECT_EQ(platform::DiskStore(folder.path()).read("Save.ini"), damaged);
  EXPECT_EQ(ini.read(key), 1);

  // With room on the disk again, thirty frames are enough for the next try.
  for (int frame = 0; frame < 30; ++frame) ini.flush();
  platform::DiskStore after(folder.path());
  // The name .damaged is taken by the folder, so the copy gets the next number. The save itself
  // now holds the new key.
  EXPECT_EQ(after.read("Save.ini.damaged.2"), damaged);
  EXPECT_EQ(IniStore(after).read(key), 1);
  EXPECT_TRUE(fs::is_directory(save + ".damaged"));
}

TEST(DiskStore, ASecondStoreOnTheFolderReadsItButSavesNothing) {
  const platform::TemporaryFolder folder;
  // Held by pointer, so that the lock can be given up in the middle of the test.
  auto first = std::make_unique<platform::DiskStore>(folder.path());
  ASSERT_TRUE(first->write("Save.ini", "first"));
  testing::internal::CaptureStderr();
  {
    platform::DiskStore second(folder.path());
    EXPECT_EQ(second.read("Save.ini"), "first");
    EXPECT_FALSE(second.saves());
    // True here does not mean that a file was written. The check that nothing changed has to go
    // through the first store, further down.
    EXPECT_TRUE(second.write("Save.ini", "second")) << "taken as done, having said so";
    EXPECT_TRUE(second.write("Games.ini", "second"));
    EXPECT_TRUE(second.remove("Save.ini"));
  }
  const std::string said = testing::internal::GetCapturedStderr();
  // Once at the start, and again when the first save goes unkept.
  EXPECT_EQ(count(said, folder.path() + ": the game is already running, so nothing is saved in this copy"), 2)
      << said;
  EXPECT_EQ(first->read("Save.ini"), "first");
  EXPECT_FALSE(first->exists("Games.ini"));
  ASSERT_TRUE(first->write("Save.ini", "first again"));

  // The lock goes with its store, so the next copy owns the folder.
  first.reset();
  // If the lock outlived its store, this one would report success as well but read back "first
  // again".
  platform::DiskStore third(folder.path());
  EXPECT_TRUE(third.write("Save.ini", "third"));
  EXPECT_EQ(third.read("Save.ini"), "third");
}

TEST(DiskStore, SweepsOnlyTheDraftsOfItsOwnFilesLeftByEarlierLaunchesWhereverTheyAreWritten) {
  const platform::TemporaryFolder folder;
  const std::string saves = folder.path() + "/saves";
  const std::string elsewhere = folder.path() + "/elsewhere";
  fs::create_directories(saves);
  fs::create_directories(elsewhere);
  // The link leads to a file that does not exist yet. Drafts of Save.ini are written beside the
  // file it leads to, so that is where old ones have to be looked for.
  fs::create_symlink("../elsewhere/Save.ini", saves + "/Save.ini");
  // Numbers too large for any process, and the number of one that runs.
  const std::string gone = "4294967296";
  // The parent process is sure to be running while the test does, so a draft with its number may
  // still be in use.
  const std::string running = std::to_string(getppid());
  // Two forms of draft name: the plain one, and one with a process number and a counter.
  const std::string swept[] = {"saves/Setting.ini.tmp", "saves/Setting.ini." + gone + "-3.tmp",
                               "elsewhere/Save.ini.tmp", "elsewhere/Save.ini." + gone + "-0.tmp"};
  // Each is kept for a reason of its own: not one of the game's files, a process still running, no
  // number where one belongs, an ending after .tmp, a file that is not used below, a copy of a
  // damaged save, and a name whose file does not lead to that folder.
  const std::string kept[] = {"saves/notes.ini.tmp",
                              "saves/my.ini.7.tmp",
                              "saves/Setting.ini." + running + "-1.tmp",
                              "saves/Save.ini.x-1.tmp",
                              "saves/.ini.tmp",
                              "saves/Setting.ini.tmp.old",
                              "saves/Bridge.ini.tmp",
                              "elsewhere/Save.ini.damaged." + gone + "-0.tmp",
                              "elsewhere/Setting.ini.tmp"};
  for (const auto& name : swept) std::ofstream(folder.path() + "/" + name) << "[s]\n";
  for (const auto& name : kept) std::ofstream(folder.path() + "/" + name) << "[s]\n";
  // Only files are taken for drafts.
  fs::create_directory(saves + "/FXDB.ini.tmp");
  fs::create_symlink("Setting.ini", saves + "/Games.ini.tmp");

  {
    platform::DiskStore store(saves);
    IniStore ini(store);
    // Reading is enough to sweep a file's old drafts. Bridge.ini is neither read nor written, so
    // its draft stays.
    ini.read({"Setting.ini", "s", "k"});
    ini.read({"FXDB.ini", "s", "k"});
    ini.read({"Games.ini", "s", "k"});
    ini.write({"Save.ini", "s", "k"}, 1);
    ini.flush_now();
  }
  std::set<std::string> left;
  for (const char* place : {"saves", "elsewhere"}) {
    for (const auto& entry : fs::directory_iterator(folder.path() + "/" + place))
      left.insert(place + ("/" + entry.path().filename().string()));
  }
  // Besides the kept ones there are the link and the file now behind it, the folder and the link
  // that only look like drafts, and the lock.
  std::set<std::string> expected(std::begin(kept), std::end(kept));
  expected.insert({"saves/Save.ini", "saves/FXDB.ini.tmp", "saves/Games.ini.tmp", "elsewhere/Save.ini",
                   std::string("saves/") + platform::DiskStore::kLockName});
  EXPECT_EQ(left, expected);
}

TEST(DiskStore, TheFolderOrItsLockGoneDuringPlayIsTakenAgainAndNeverSavedInByTwo) {
  const std::pair<const char*, std::function<void(const std::string&)>> losses[] = {
      {"the lock removed", [](const std::string& saves) { fs::remove(saves + "/.lock"); }},
      {"the whole folder removed", [](const std::string& saves) { fs::remove_all(saves); }},
      {"another file put in the lock's place",
       [](const std::string& saves) {
         // The rename puts a different file under the lock's name. The store still holds a lock,
         // but on a file that no other copy would find there.
         std::ofstream(saves + "/other") << "";
         fs::rename(saves + "/other", saves + "/.lock");
       }},
  };
  for (const auto& [what, lose] : losses) {
    SCOPED_TRACE(what);
    const platform::TemporaryFolder folder;
    const std::string saves = folder.path() + "/saves";
    // Captured to keep the expected messages out of the test's output; what was said is taken from
    // take_reports() instead.
    testing::internal::CaptureStderr();
    platform::DiskStore first(saves);
    ASSERT_TRUE(first.write("Save.ini", "first"));
    // Taken again at the next save, the folder made again where it has gone.
    lose(saves);
    EXPECT_TRUE(first.write("Save.ini", "again"));
    EXPECT_EQ(first.read("Save.ini"), "again");
    // The temporary store finds the folder locked, which shows that the first took a new lock and
    // did not merely write the file.
    EXPECT_FALSE(platform::DiskStore(saves).saves()) << "a second copy is kept out again";

    // A second copy that comes in meanwhile has the folder, and the first stops saving there.
    lose(saves);
    {
      // Opened between the loss and the first store's next save, so the new lock is this one's and
      // the first has to notice.
      platform::DiskStore second(saves);
      EXPECT_TRUE(second.saves());
      ASSERT_TRUE(second.write("Save.ini", "second"));
      // Had the first gone by its old lock alone, this would overwrite what the second has just
      // saved.
      EXPECT_TRUE(first.write("Save.ini", "stale")) << "taken as done, having said so";
      EXPECT_FALSE(first.saves());
      EXPECT_TRUE(first.write("Games.ini", "stale"));
      EXPECT_EQ(second.read("Save.ini"), "second");
      EXPECT_FALSE(second.exists("Games.ini"));
      EXPECT_TRUE(second.write("Save.ini", "second again"));
    }
    const auto said = first.take_reports();
    EXPECT_EQ(
        std::count(said.begin(), said.end(),
                   "another copy of the game has taken the save folder, so nothing more is saved in this "
                   "copy"),
        1)
        << "once, by the save that found it";
    testing::internal::GetCapturedStderr();
  }
}

TEST(DiskStore, OnlyALockHeldByAnotherCopyKeepsTheGameFromSaving) {
  struct Case {
    int error;
    bool saves;
  };
  // The lock is taken with a call that fails as it does on some network and user-space file systems.
  static int error_to_give = 0;
  const platform::DiskStore::LockCall failing = [](int, int) {
    // Fails in the manner of flock: -1, with the reason in errno.
    errno = error_to_give;
    return -1;
  };
  // Only EWOULDBLOCK says that someone else holds the lock. The others say that locking did not
  // work, and refusing to save for those would lose the player's progress.
  for (const auto& [error, saves] :
       {Case{ENOLCK, true}, Case{EOPNOTSUPP, true}, Case{EINTR, true}, Case{EWOULDBLOCK, false}}) {
    SCOPED_TRACE(std::strerror(error));
    error_to_give = error;
    const platform::TemporaryFolder folder;
    testing::internal::CaptureStderr();
    platform::DiskStore store(folder.path(), failing);
    EXPECT_EQ(store.saves(), saves);
    IniStore ini(store);
    // Three saves, so that a message repeated with each of them would show in the counts.
    for (int gold = 1; gold <= 3; ++gold) {
      ini.write({"Save.ini", "s", "gold"}, gold);
      ini.flush_now();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // Read by a store with the ordinary lock call, so the answer comes from the disk: the last of
    // the three values, or 0 where nothing was saved.
    EXPECT_EQ(IniStore(*std::make_unique<platform::DiskStore>(folder.path())).read({"Save.ini", "s", "gold"}),
              saves ? 3 : 0);
    // Twice where another copy is taken to be running, at the start and at the first save that is
    // not kept; later saves add nothing.
    EXPECT_EQ(count(said, "the game is already running"), saves ? 0 : 2) << said;
    EXPECT_EQ(count(said, "a second copy of the game would not be kept from saving there"), saves ? 1 : 0)
        << said;
    EXPECT_EQ(count(said, std::strerror(error)), saves ? 1 : 0) << said;
  }
}

TEST(DiskStore, AnOddLockIsNamedForWhatIsWrongWithItHoldsNothingUpAndIsUsedOnceMended) {
  const std::pair<const char*, std::function<void(const std::string&)>> cases[] = {
      {"the save folder's .lock is not a plain file",
       [](const std::string& lock) { ASSERT_EQ(mkfifo(lock.c_str(), 0444), 0); }},
      {"the save folder's .lock is not a plain file",
       [](const std::string& lock) { ASSERT_TRUE(fs::create_directory(lock)); }},
      {"the save folder's .lock is a link",
       [](const std::string& lock) {
         std::ofstream(lock + ".target") << "";
         fs::create_symlink(".lock.target", lock);
       }},
      {"the save folder's .lock is a link",
       [](const std::string& lock) { fs::create_symlink("/dev/null", lock); }},
      {"the save folder's .lock cannot be opened (Permission denied)",
       [](const std::string& lock) {
         std::ofstream(lock) << "";
         // Mode 0 does not stop root, which is why the check below gives up that user first.
         chmod(lock.c_str(), 0);
       }},
  };
  for (const auto& [problem, make] : cases) {
    SCOPED_TRACE(problem);
    const platform::TemporaryFolder folder;
    const std::string lock = folder.path() + "/" + platform::DiskStore::kLockName;
    make(lock);
    // Open to everyone, because the child process may run as another user and must still be able
    // to write here. It exits with 2 if it cannot change user, with 1 if a check fails, and with 0
    // when the save was refused, the lock named for its fault, and the save made once the lock was
    // removed. Only the effective user is changed, so that root can be taken back for the mending.
    chmod(folder.path().c_str(), 0777);
    // In a process of its own, with a time limit, since a pipe could hold it up, and as a user to whom the
    // lock is not open.
    EXPECT_EXIT(
        {
          constexpr uid_t kNobody = 65534;
          alarm(20);
          if (geteuid() == 0 && seteuid(kNobody) != 0) _exit(2);
          platform::DiskStore store(folder.path());
          const bool refused = !store.write("Save.ini", "[s]\nk=1\n");
          const bool named = store.take_reports() ==
                             std::vector<std::string>{std::string(problem) + ", so nothing can be saved"};
          // Mended, it is used at the next save.
          seteuid(0);
          fs::remove(lock);
          const bool mended = store.write("Save.ini", "[s]\nk=2\n") && store.read("Save.ini") == "[s]\nk=2\n";
          _exit(refused && named && mended ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
  }
}

TEST(DiskStore, ReplacesTheFileALinkLeadsToAndKeepsItsMode) {
  struct Case {
    const char* what;
    const char* link;  ///< What Save.ini leads to, or nothing where it is the file itself.
    // Each link is resolved from its own folder, so Save.ini leads to ../hop, and hop from there
    // into elsewhere.
    const char* hop;   ///< A link on the way.
    // Zero stands for no file; the store then makes one and its mode is not checked.
    mode_t mode;       ///< Of the file, where there is one.
  };
  const Case cases[] = {
      {"a link to a file in another folder", "../elsewhere/Save.ini", nullptr, 0644},
      {"a link to a link", "../hop", "elsewhere/Save.ini", 0644},
      {"a link to no file yet", "../elsewhere/Save.ini", nullptr, 0},
      {"a read-only file", nullptr, nullptr, 0444},
      {"a file for the player alone", nullptr, nullptr, 0600},
      {"a read-only file behind a link", "../elsewhere/Save.ini", nullptr, 0400},
  };
  for (const auto& [what, link, hop, mode] : cases) {
    SCOPED_TRACE(what);
    const platform::TemporaryFolder folder;
    const std::string saves = folder.path() + "/saves";
    // Where the content has to end up: behind the link if there is one, else in the save folder
    // itself.
    const std::string file = link ? folder.path() + "/elsewhere/Save.ini" : saves + "/Save.ini";
    fs::create_directories(saves);
    fs::create_directories(folder.path() + "/elsewhere");
    if (link) fs::create_symlink(link, saves + "/Save.ini");
    if (hop) fs::create_symlink(hop, folder.path() + "/hop");
    if (mode != 0) {
      std::ofstream(file) << "[s]\nk=1\n";
      // After the writing, since a read-only file could not be opened for it.
      ASSERT_EQ(chmod(file.c_str(), mode), 0);
    }
    {
      platform::DiskStore store(saves);
      IniStore ini(store);
      ini.write({"Save.ini", "s", "k"}, 2);
      ini.flush_now();
    }
    // Saving by putting a new file in the place of Save.ini would turn the link into a plain file
    // and leave the target old.
    EXPECT_EQ(fs::is_symlink(saves + "/Save.ini"), link != nullptr);
    EXPECT_EQ(platform::DiskStore(saves).read("Save.ini"), "[s]\nk=2\n");
    struct stat status {};
    // Without following links, so this shows that the target is a file in its own right.
    EXPECT_EQ(lstat(file.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    if (mode != 0) {
      // The mask keeps the permission bits and drops the file's type.
      EXPECT_EQ(status.st_mode & 07777, mode);
    }
    for (const char* place : {"/saves", "/elsewhere"}) {
      // Drafts are looked for in both folders, since with a link they are written in the other
      // one.
      for (const auto& entry : fs::directory_iterator(folder.path() + place)) {
        EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
      }
    }
  }
}

TEST(DiskStore, AFolderThatCannotHoldSavesIsNamedForWhatIsWrongAndUsedOnceMended) {
  struct Case {
    const char* what;
    std::string folder;  ///< Under the test's own.
    std::function<void(const std::string& base)> make;
    std::string problem;
    // Puts right what make did, or is null where nothing can be done about it.
    std::function<void(const std::string& base)> mend;
  };
  // Gives a function that removes that name under the base. The pointer is copied into it, which
  // is enough because the names are string literals.
  const auto remove = [](const char* name) {
    return [=](const std::string& base) { fs::remove(base + name); };
  };
  const Case cases[] = {
      {"a file in its place", "/saves",
       [](const std::string& base) { std::ofstream(base + "/saves") << "x"; },
       "the save folder is a file, so nothing can be saved", remove("/saves")},
      {"a file on its way", "/file/saves",
       [](const std::string& base) { std::ofstream(base + "/file") << "x"; },
       "a file stands in the way of the save folder, so nothing can be saved", remove("/file")},
      {"a loop of links", "/loop",
       [](const std::string& base) {
         // Two links that lead to each other, so following either never arrives.
         fs::create_symlink("loop", base + "/round");
         fs::create_symlink("round", base + "/loop");
       },
       "the save folder is a loop of links, so nothing can be saved", remove("/loop")},
      {"a name too long", "/" + std::string(300, 'v'), [](const std::string&) {},
       "the save folder's name is too long, so nothing can be saved", nullptr},
  };
  for (const auto& [what, under, make, problem, mend] : cases) {
    SCOPED_TRACE(what);
    const platform::TemporaryFolder base;
    const std::string folder = base.path() + under;
    make(base.path());
    testing::internal::CaptureStderr();
    platform::DiskStore store(folder);
    IniStore ini(store);
    // Three files are asked for, but the fault is the folder's, so it is told once for the folder
    // and not once for each file.
    for (const char* name : {"Save.ini", "Setting.ini", "FXDB.ini"})
      EXPECT_EQ(ini.read({name, "s", "k"}, 7), 7);
    const IniKey key{"Save.ini", "s", "k"};
    ini.write(key, 1);
    ini.flush_now();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(count(said, folder + ": " + problem), 1) << said;
    EXPECT_EQ(count(said, "cannot be read"), 0) << said;
    if (!mend) continue;
    mend(base.path());
    // Nothing is written again: the key from before is still waiting to be saved and goes out with
    // this flush.
    ini.flush_now();
    // A second IniStore has nothing in memory, so the value must have come from the disk.
    EXPECT_EQ(IniStore(store).read(key), 1) << "saved at the next try";
  }
}

TEST(DiskStore, AFileThatCouldNotBeReadIsSavedOnceItIsGoneAndNotBefore) {
  const platform::TemporaryFolder folder;
  const std::string save = folder.path() + "/Save.ini";
  // A pipe stands for anything that cannot be read as a save.
  ASSERT_EQ(mkfifo(save.c_str(), 0600), 0);
  platform::DiskStore store(folder.path());
  IniStore ini(store);
  const IniKey key{"Save.ini", "s", "k"};
  testing::internal::CaptureStderr();
  ini.write(key, 1);
  ini.flush_now();
  // The flush has left the pipe alone instead of putting a file in its place.
  EXPECT_EQ(kind_of(save).first, S_IFIFO);
  fs::remove(save);
  // The unsaved key has been kept through the failed flush, so it is written now without another
  // write().
  ini.flush_now();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(platform::DiskStore(folder.path()).read("Save.ini"), "[s]\nk=1\n");
}

TEST(UserDataDir, ComesFromTheUserDatabaseWithoutHome) {
  const passwd* user = getpwuid(getuid());
  ASSERT_TRUE(user && user->pw_dir[0] == '/');
  // Copied into a string at once, since the entry from getpwuid may be overwritten by a later
  // call.
  const std::string from_database = std::string(user->pw_dir) + "/.local/share/velthorn";
  struct Case {
    const char* data_home;
    const char* home;
    std::string folder;
  };
  // XDG_DATA_HOME goes first and is used without .local/share. An empty value counts as unset, and
  // a HOME that is empty or relative is passed over for the user database.
  const Case cases[] = {
      {nullptr, nullptr, from_database},           {nullptr, "", from_database},
      {nullptr, "relative", from_database},        {"", "", from_database},
      {nullptr, "/h", "/h/.local/share/velthorn"}, {"/data", nullptr, "/data/velthorn"},
  };
  // Null removes the variable, which is a different case from setting it to nothing.
  const auto set = [](const char* name, const char* value) {
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  };
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  const char* data_home = std::getenv("XDG_DATA_HOME");
  // A copy, because the pointer from getenv need not stay good once the loop changes the variable.
  // After the loop the pointer is only tested for null.
  const std::string kept_data_home = data_home ? data_home : "";
  for (const auto& [data, home_value, folder] : cases) {
    set("XDG_DATA_HOME", data);
    set("HOME", home_value);
    EXPECT_EQ(platform::user_data_dir("velthorn").value_or("none"), folder)
        << (data ? data : "unset") << ", " << (home_value ? home_value : "unset");
  }
  set("HOME", home.c_str());
  set("XDG_DATA_HOME", data_home ? kept_data_home.c_str() : nullptr);
}

TEST(UserDataDir, IsNoneForAUserWithNoHome) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can become a user the system does not know";
  // Run in a child process, because root cannot be taken back after setuid and the cleared
  // variables would be missing in later tests. It exits with 0 only if the number is truly
  // unknown, the change of user worked and no folder was given.
  EXPECT_EXIT(
      {
        constexpr uid_t kUnknown = 54321;
        unsetenv("XDG_DATA_HOME");
        unsetenv("HOME");
        _exit(getpwuid(kUnknown) == nullptr && setuid(kUnknown) == 0 && !platform::user_data_dir("velthorn")
                  ? 0
                  : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(DiskStore, ANowhereStoreKeepsNothingAndSaysWhy) {
  platform::DiskStore store(platform::DiskStore::Nowhere{"there is no home folder, so nothing can be saved"});
  EXPECT_EQ(store.read("Save.ini"), std::nullopt);
  // Taken as done, as in a second copy of the game, though the read that follows finds nothing.
  EXPECT_TRUE(store.write("Save.ini", "[s]\nk=1\n"));
  EXPECT_TRUE(store.write("Save.ini", "[s]\nk=2\n"));
  EXPECT_EQ(store.read("Save.ini"), std::nullopt);
  // Opening the store and writing twice leave two reports in all, and nothing but the reason
  // given.
  EXPECT_EQ(store.take_reports(),
            std::vector<std::string>(2, "there is no home folder, so nothing can be saved"));
}

TEST(Rasteriser, ATranslucentShapeOfManyQuadsIsEven) {
  DrawList list;
  // At half opacity an overlap shows: painted twice, a pixel would be near 191 instead of 128, and
  // a gap between two quads would be 0.
  Canvas(real_content().assets, list).rounded_rectangle(100.3, 100.3, 300.6, 200.6, kWhite, 0.5, 30);
  const auto image = platform::Rasteriser(real_content().assets, "").render(list, 800, 480);
  std::set<int> shades;
  for (int y = 0; y < image->height; ++y) {
    // The first byte of each pixel is enough, since the shape is white and all channels are alike.
    for (int x = 0; x < image->width; ++x) shades.insert(*image->at(x, y));
  }
  EXPECT_EQ(shades, (std::set{0, 128}));
  // Straight down through the shape. The set of shades alone would not notice a row left
  // unpainted.
  for (int y = 101; y < 200; ++y) EXPECT_EQ(*image->at(200, y), 128);
  // Inside the rectangle but cut off by the rounding: with a radius of 30 the corner's centre is
  // at 130.3, and this pixel lies about 39 from it.
  EXPECT_EQ(*image->at(102, 102), 0);
}

TEST(Rasteriser, OpaquePaintLetsNothingUnderItThrough) {
  // A picture that is solid throughout, tiled at a place and a zoom that filter between its texels.
  const auto shot = [](Color under) {
    DrawList list;
    Canvas canvas(real_content().assets, list);
    canvas.fill(under);
    // A view 540 wide on 1600 pixels is a zoom of about 2.96, so texels and pixels do not line up.
    canvas.show({0.3, 0.7, 540, 324});
    canvas.tiled(Sprite::spr_forest_fill, 0, 0, 0);
    return platform::Rasteriser(real_content().assets, platform::default_assets_dir())
        .render(list, 1600, 960);
  };
  const auto over_black = shot(kBlack);
  const auto over_white = shot(kWhite);
  ASSERT_TRUE(over_black && over_white);
  // If filtering left any pixel less than opaque, the black and the white ground would show
  // through it differently.
  EXPECT_TRUE(over_black->bytes == over_white->bytes);
}

/// The picture of a list, as it is and with its hidden paint left out.
std::pair<platform::Image, platform::Image> drawn_with_and_without_hidden(DrawList list,
                                                                          std::span<const std::size_t> large,
                                                                          std::span<const Cover> covers,
                                                                          int width, int height) {
  // One rasteriser draws both, so the pictures can differ only by what was left out. The list is
  // this function's own copy and is changed between the two; the places in large and covers refer
  // to it as it was passed.
  platform::Rasteriser rasteriser(real_content().assets, "");
  auto whole = rasteriser.render(list, width, height);
  engine::leave_out_hidden(list, large, covers);
  auto left_out = rasteriser.render(list, width, height);
  return {std::move(*whole), std::move(*left_out)};
}

/// The rows of two pictures that differ.
std::vector<int> rows_apart(const platform::Image& a, const platform::Image& b) {
  std::vector<int> rows;
  // Four bytes to a pixel, compared a row at a time so that a failure tells where to look.
  const std::size_t row = static_cast<std::size_t>(a.width) * 4;
  for (int y = 0; y < a.height; ++y) {
    const auto at = static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
    if (!std::equal(a.bytes.begin() + at, a.bytes.begin() + at + static_cast<std::ptrdiff_t>(row),
                    b.bytes.begin() + at)) {
      rows.push_back(y);
    }
  }
  return rows;
}

TEST(Rasteriser, AClipAlongAQuadsOwnEdgeCutsNothingOfIt) {
  // Its top, scaled to 1600 x 960 and placed on the grid of corners, falls on the centre of row 378.
  const DrawList list{engine::rectangle(0, 189.250824F, 800, 480, 255, kWhite)};
  // The top lies at 189.250824 x 2 = 378.501648 pixels, which a grid of 1/256 rounds to 378.5, the
  // centre of row 378. Unrounded it is just past that centre, so a clip set from the raw number
  // could drop a row that the quad itself paints.
  const std::size_t large[] = {0};
  const auto [whole, left_out] = drawn_with_and_without_hidden(list, large, {}, 1600, 960);
  EXPECT_EQ(rows_apart(whole, left_out), std::vector<int>{});
}

TEST(Rasteriser, LeavingOutHiddenPaintChangesNoPixel) {
  constexpr int kWidth = 400;
  constexpr int kHeight = 240;
  // A fixed seed, so the same lists come up at every run and a failing one can be found again by
  // its number.
  engine::Random random(30);
  // Half the edges lie within half a step of the corners' grid of a pixel's centre, where a clip and a
  // quad's own edge are most easily told apart.
  const auto place = [&](double screen, int pixels) {
    // The other half lie anywhere, up to an eighth of the screen beyond either side.
    if (random.integer(0, 1) == 0) return static_cast<float>(random.real(-screen / 8, screen * 9 / 8));
    const double pixel = screen / pixels;
    // A pixel's centre, at times one or two pixels off the picture.
    const double centre = (random.integer(-2, pixels + 1) + 0.5) * pixel;
    // At most 0.45 of a grid step away from the centre, so it still rounds to the centre while the
    // raw number falls on one side or the other.
    return static_cast<float>(centre + random.real(-0.45, 0.45) * pixel / 256);
  };
  const auto color = [&] {
    return Color{static_cast<std::uint8_t>(random.integer(0, 255)),
                 static_cast<std::uint8_t>(random.integer(0, 255)),
                 static_cast<std::uint8_t>(random.integer(0, 255))};
  };
  int differing = 0;
  for (int trial = 0; trial < 300; ++trial) {
    DrawList list;
    std::vector<std::size_t> large;
    std::vector<Cover> covers;
    for (int quads = random.integer(2, 8); quads > 0; --quads) {
      float left = place(kScreen.width, kWidth);
      float right = place(kScreen.width, kWidth);
      const float top = place(kScreen.height, kHeight);
      const float bottom = place(kScreen.height, kHeight);
      // One time in four the two are left as they came, so some quads run from right to left.
      if (random.integer(0, 3) > 0 && left > right) std::swap(left, right);
      // Two thirds are opaque and can hide what lies under them; the rest must never do so.
      const std::uint8_t alpha =
          random.integer(0, 2) > 0 ? 255 : static_cast<std::uint8_t>(random.integer(1, 254));
      Quad quad =
          engine::rectangle(left, std::min(top, bottom), right, std::max(top, bottom), alpha, color());
      if (random.integer(0, 3) == 0) {
        // The four edges are drawn freely, so a clip may also be empty or the wrong way round.
        quad.clip = {place(kScreen.width, kWidth), place(kScreen.height, kHeight),
                     place(kScreen.width, kWidth), place(kScreen.height, kHeight)};
      }
      if (random.integer(0, 3) > 0) {
        // Noted before the quad is added, while the size is still the place it will get.
        large.push_back(list.size());
        list.push_back(quad);
        continue;
      }
      // A wall of tiles, which only their cover says hides what lies behind it; at times clipped as well.
      const engine::Clip area = bounds(quad);
      const int across = random.integer(1, 4);
      const int down = random.integer(1, 4);
      // Half of the walls are held to the quad's own area and clip. One that has nothing left to
      // show is skipped, as it would hide nothing.
      const engine::Clip clip = random.integer(0, 1) == 0 ? meet(area, quad.clip) : engine::Clip{};
      if (clip.empty()) continue;
      const engine::Clip covered = meet(area, clip);
      // Stands at the place of the first tile, so that it speaks for what was drawn before the
      // wall and not for the tiles themselves.
      covers.push_back({list.size(), covered, ends_at_clip(covered, area)});
      // Neighbouring tiles work out their shared edge by the same sum and so get the same number.
      // The last part gives the far edge itself, which the sum might miss by a rounding.
      const auto edge = [](float from, float to, int part, int parts) {
        return part == parts ? to : from + (to - from) * static_cast<float>(part) / static_cast<float>(parts);
      };
      const Color tiles = color();
      for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
          Quad tile = engine::rectangle(edge(area.left, area.right, column, across),
                                        edge(area.top, area.bottom, row, down),
                                        edge(area.left, area.right, column + 1, across),
                                        edge(area.top, area.bottom, row + 1, down), 255, tiles);
          tile.clip = clip;
          list.push_back(tile);
        }
      }
    }
    const auto [whole, left_out] = drawn_with_and_without_hidden(list, large, covers, kWidth, kHeight);
    // Empty when the two pictures are the same byte for byte.
    const std::vector<int> rows = rows_apart(whole, left_out);
    differing += rows.empty() ? 0 : 1;
    EXPECT_EQ(rows, std::vector<int>{}) << "list " << trial << " of " << list.size() << " quads";
  }
  EXPECT_EQ(differing, 0);
}

TEST(Rasteriser, APageOfAnotherSizeThanItsSheetStatesIsRefusedByName) {
  const Assets& assets = real_content().assets;
  DrawList list;
  Canvas(assets, list).sprite(Sprite::spr_button_move, 0, 0, 0);
  // The drawn quad tells which page the sprite is on, so the test need not know the sheet's name.
  const Page& page = assets.pages().at(list.begin()->page);
  const std::string real = platform::default_assets_dir() + "/" + page.path;
  // An empty refusal marks the one case that must be drawn, a true copy of the page.
  const std::pair<std::string, std::function<void(const std::string&)>> kinds[] = {
      {"", [&](const std::string& path) { fs::copy_file(real, path); }},
      {"is 1 x 1 pixels, but its sheet says",
       [](const std::string& path) { platform::save_png(platform::Image(1, 1), path); }},
      {"is " + std::to_string(page.width) + " x " + std::to_string(page.height - 1) + " pixels",
       [&](const std::string& path) {
         // One row short is enough to be refused: texture coordinates worked out for the stated
         // size would no longer fit.
         platform::save_png(platform::Image(page.width, page.height - 1), path);
       }},
      {"cannot be loaded", [](const std::string& path) { std::ofstream(path) << "no picture"; }},
      {"cannot be loaded", [](const std::string& /*path*/) {}},
  };
  for (const auto& [refusal, make] : kinds) {
    SCOPED_TRACE(refusal);
    const platform::TemporaryFolder folder;
    fs::create_directory(folder.path() + "/sheets");
    make(folder.path() + "/" + page.path);
    platform::Rasteriser rasteriser(assets, folder.path());
    EXPECT_EQ(rasteriser.render(list, 80, 48).has_value(), refusal.empty());
    EXPECT_EQ(rasteriser.error().starts_with(folder.path() + "/" + page.path + ": "), !refusal.empty())
        << rasteriser.error();
    // For the good page this looks for an empty string and holds by itself; the two checks above
    // decide that case.
    EXPECT_NE(rasteriser.error().find(refusal), std::string::npos) << rasteriser.error();
  }
}

/// What a mixer on a sound device that plays into nothing writes on stderr while it plays these, each twice.
std::string complaints_of_mixer(const std::string& folder, const std::vector<SoundInfo>& sounds) {
  // Must be set before the mixer is made, as SDL chooses its driver when the sound device is
  // opened.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::internal::CaptureStderr();
  {
    platform::Mixer mixer(folder);
    for (const SoundInfo& sound : sounds) {
      // The second time shows whether a fault is told again. Each sound is stopped before the next
      // begins, on the same voice.
      for (int time = 0; time < 2; ++time) {
        mixer.play(0, sound, false, 1);
        mixer.stop(0);
      }
    }
  }
  return testing::internal::GetCapturedStderr();
}

TEST(Mixer, DecodesEveryShippedSoundToItsEnd) {
  // A copy, so that its music flag can be changed without touching the shared assets.
  for (SoundInfo sound : real_content().assets.sounds()) {
    if (sound.path.empty()) continue;
    // Music is streamed in play; as an effect, it is decoded whole at once.
    sound.music = false;
    EXPECT_EQ(complaints_of_mixer(platform::default_assets_dir(), {sound}), "") << sound.path;
  }
}

TEST(Mixer, NamesOnceEverySoundThatCannotBePlayedWhole) {
  const std::string from = platform::default_assets_dir() + "/";
  // Gives a function that writes the first share of a sound's bytes to a path. The share is copied
  // into it but the sound is not, so the sound must outlive it.
  const auto cut = [&](const SoundInfo& sound, double share) {
    return [&, share](const std::string& path) {
      std::ifstream in(from + sound.path, std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      std::ofstream(path, std::ios::binary)
          << bytes.substr(0, static_cast<std::size_t>(bytes.size() * share));
    };
  };
  const SoundInfo& effect = real_content().assets.sound(Sound::snd_crowd);
  const SoundInfo& music = real_content().assets.sound(Sound::snd_boss_music);
  // The two are loaded in different ways, one decoded whole and the other streamed, and every
  // fault is tried on both.
  ASSERT_TRUE(music.music && !effect.music);
  const std::tuple<const char*, std::function<void(const std::string&)>, bool> kinds[] = {
      {"whole", nullptr, false},
      {"empty", [](const std::string& path) { std::ofstream{path}; }, true},
      {"text", [](const std::string& path) { std::ofstream(path) << "no sound\n"; }, true},
      {"missing", [](const std::string& /*path*/) {}, true},
      {"cut to a half", cut(effect, 0.5), true},
      {"cut by the last few bytes", cut(effect, 0.99), true},
  };
  for (const SoundInfo& stated : {effect, music}) {
    for (const auto& [kind, make, named] : kinds) {
      SCOPED_TRACE(stated.path + ", " + kind);
      const platform::TemporaryFolder folder;
      fs::create_directory(folder.path() + "/sounds");
      const std::string path = folder.path() + "/" + stated.path;
      // No maker stands for the whole file, copied with a share of 1.
      make ? make(path) : cut(stated, 1)(path);
      const std::string said = complaints_of_mixer(folder.path(), {stated});
      // One line for the two times that the sound was played, and none for a whole file.
      EXPECT_EQ(count(said, "\n"), named ? 1 : 0) << said;
      EXPECT_EQ(said.starts_with(path + ": "), named) << said;
    }
  }
}

TEST(Limiter, LiftsAQuietMixAndNeverClipsALoudOne) {
  // A long quiet mix with one loud peak near its start, so there is time for the gain to recover
  // after it.
  std::vector<float> samples(200'000, 0.1F);
  samples[1000] = -4;
  platform::Limiter().process(samples);
  // The peak of -4 is brought down to the ceiling and keeps its sign. It is not enough that it
  // stays below, so a limiter that turned it down too far fails as well.
  EXPECT_NEAR(samples[1000], -platform::Limiter::kCeiling, 1e-5);
  // By the last sample the peak has no more effect, and the quiet part has the full make-up gain.
  EXPECT_NEAR(samples.back(), 0.1 * platform::Limiter::kMakeUpGain, 1e-3);
}

}  // namespace
}  // namespace velthorn
