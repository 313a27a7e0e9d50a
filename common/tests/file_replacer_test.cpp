#include "common/file_replacer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "common/testing/recording_file_ops.h"
#include "common/testing/scratch_dir.h"

namespace common {
namespace {

namespace fs = std::filesystem;
using testing_files::Call;
using testing_files::RecordingFileOps;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry of the directory with its content (a folder as "<dir>").
std::map<std::string, std::string> Contents(const fs::path& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(dir)) {
    contents[entry.path().filename()] = entry.is_directory() ? "<dir>" : Slurp(entry.path());
  }
  return contents;
}

class ReplacerTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing_files::MakeScratchDir("common-replace"); }
  void TearDown() override { fs::remove_all(dir); }

  // A set of three pages, each saying whose it is; page3 is one the earlier set had and the
  // new one has not.
  FileSet Pages(const std::string& whose, bool withThird) const {
    FileSet set;
    set.dir = dir;
    set.lock = "pages.lock";
    for (const char* name : {"page1", "page2"}) set.members.push_back({name, whose + " " + name});
    if (withThird) {
      set.members.push_back({"page3", whose + " page3"});
    } else {
      set.removed.push_back("page3");
    }
    return set;
  }

  // What the directory holds after `set` was filed, the lock file included.
  std::map<std::string, std::string> Filed(const FileSet& set) const {
    std::map<std::string, std::string> contents{{set.lock, ""}};
    for (const auto& m : set.members) contents[m.name] = m.bytes;
    return contents;
  }

  fs::path dir;
};

// What a call of the file operations gave, reduced to whether it worked and why not.
template <class T>
Status Outcome(const Result<T>& result) {
  if (result) return Ok();
  return result.error();
}

// Every call of the file operations that fails says why in one shape: the errno, and the path
// it was given (the first of two), or none for a call on a descriptor. The recording double
// passes the real outcome on, and a failure it is asked for names the same path.
TEST_F(ReplacerTest, EachFileCallThatFailsHoldsItsErrnoAndItsPath) {
  Put(dir / "file", "x");
  fs::create_directory(dir / "folder");
  const std::string file = (dir / "file").string(), folder = (dir / "folder").string(),
                    none = (dir / "none").string(), under = (dir / "none" / "x").string();
  struct Case {
    const char* call;
    std::function<Status(FileOps&)> run;
    int code;
    std::string subject;
  };
  const std::vector<Case> cases = {
      {"CreateNew of a file there", [&](FileOps& o) { return Outcome(o.CreateNew(file)); }, EEXIST,
       file},
      {"CreateNew in no folder", [&](FileOps& o) { return Outcome(o.CreateNew(under)); }, ENOENT,
       under},
      {"OpenLocked in no folder", [&](FileOps& o) { return Outcome(o.OpenLocked(under)); }, ENOENT,
       under},
      {"OpenLocked of a folder", [&](FileOps& o) { return Outcome(o.OpenLocked(folder)); }, EISDIR,
       folder},
      {"Write", [&](FileOps& o) { return o.Write(-1, "x"); }, EBADF, ""},
      {"Chmod", [&](FileOps& o) { return o.Chmod(-1, 0600); }, EBADF, ""},
      {"Sync", [&](FileOps& o) { return o.Sync(-1); }, EBADF, ""},
      {"Close", [&](FileOps& o) { return o.Close(-1); }, EBADF, ""},
      {"Stat", [&](FileOps& o) { return Outcome(o.Stat(none)); }, ENOENT, none},
      {"Link of nothing", [&](FileOps& o) { return o.Link(none, folder + "/x"); }, ENOENT, none},
      {"Link onto a file", [&](FileOps& o) { return o.Link(file, file); }, EEXIST, file},
      {"Rename", [&](FileOps& o) { return o.Rename(none, file); }, ENOENT, none},
      {"Rename onto a folder", [&](FileOps& o) { return o.Rename(file, folder); }, EISDIR, file},
      {"Unlink", [&](FileOps& o) { return o.Unlink(none); }, ENOENT, none},
      {"Unlink of a folder", [&](FileOps& o) { return o.Unlink(folder); }, EISDIR, folder},
      {"ListFiles", [&](FileOps& o) { return Outcome(o.ListFiles(none)); }, ENOENT, none},
      {"ListFiles of a file", [&](FileOps& o) { return Outcome(o.ListFiles(file)); }, ENOTDIR,
       file},
      {"SyncDirectory", [&](FileOps& o) { return o.SyncDirectory(none); }, ENOENT, none},
      {"SyncDirectory of a file", [&](FileOps& o) { return o.SyncDirectory(file); }, ENOTDIR, file},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    PosixFileOps posix;
    RecordingFileOps passing;
    RecordingFileOps failing;
    failing.before = [](std::size_t, const Call&) { return EIO; };
    for (auto [ops, code] :
         {std::pair<FileOps*, int>{&posix, c.code}, {&passing, c.code}, {&failing, EIO}}) {
      const Status outcome = c.run(*ops);
      ASSERT_FALSE(outcome.ok());
      EXPECT_EQ(outcome.error().code, code) << std::strerror(outcome.error().code);
      EXPECT_EQ(outcome.error().subject, c.subject);
      EXPECT_EQ(outcome.error().detail, "");
    }
    EXPECT_EQ(Contents(dir),
              (std::map<std::string, std::string>{{"file", "x"}, {"folder", "<dir>"}}));
  }
}

// The calls that work give their values: a descriptor that writes the file, the file's size,
// the regular files of a folder (neither a folder nor a symbolic link among them).
TEST_F(ReplacerTest, FileCallsThatWorkGiveTheirValues) {
  fs::create_directory(dir / "folder");
  fs::create_symlink("made", dir / "link");
  PosixFileOps posix;
  const Result<int> created = posix.CreateNew((dir / "made").string());
  ASSERT_TRUE(created.ok());
  ASSERT_TRUE(posix.Write(*created, "twelve bytes").ok());
  ASSERT_TRUE(posix.Sync(*created).ok());
  ASSERT_TRUE(posix.Close(*created).ok());
  const Result<struct stat> info = posix.Stat((dir / "made").string());
  ASSERT_TRUE(info.ok());
  EXPECT_EQ(info->st_size, 12);
  EXPECT_TRUE(S_ISREG(info->st_mode));
  Put(dir / "other", "");
  const Result<std::vector<std::string>> listed = posix.ListFiles(dir.string());
  ASSERT_TRUE(listed.ok());
  std::vector<std::string> names = *listed;
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"made", "other"}));
  const Result<int> locked = posix.OpenLocked((dir / "lock").string());
  ASSERT_TRUE(locked.ok());
  EXPECT_TRUE(posix.Close(*locked).ok());
  EXPECT_TRUE(posix.SyncDirectory(dir.string()).ok());
}

// One file: its content is synced before it takes the target's name, the earlier file is kept
// until the directory is synced after, and the signals are held all the while.
TEST_F(ReplacerTest, OneFileIsWrittenSyncedAndRenamedWithTheSignalsHeld) {
  Put(dir / "SESSION", "old");
  ::chmod((dir / "SESSION").c_str(), 0640);
  RecordingFileOps ops;
  ASSERT_TRUE(ReplaceFile(dir / "SESSION", "new", ops).ok());
  const std::string folder = dir.filename().string();
  EXPECT_EQ(ops.Log(), (std::vector<std::string>{
                           "HoldSignals", "ListFiles " + folder, "Stat SESSION",
                           "CreateNew <new SESSION>", "Chmod", "Write", "Sync", "Close",
                           "Link SESSION <old SESSION>", "Rename <new SESSION> SESSION",
                           "SyncDirectory " + folder, "Unlink <old SESSION>",
                           "ReleaseSignals"}));
  for (std::size_t i = 1; i + 1 < ops.calls.size(); ++i) EXPECT_TRUE(ops.calls[i].held) << i;
  EXPECT_EQ(Contents(dir), (std::map<std::string, std::string>{{"SESSION", "new"}}));
  EXPECT_EQ(fs::status(dir / "SESSION").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// One file under each failure: whichever call fails, the folder holds the earlier file (or
// none, when there was none) and nothing beside it, and the error names the target with the
// system's reason. Only a failure to look for what others left, or to tidy up once the new
// file is in place and synced, goes unreported.
TEST_F(ReplacerTest, OneFileUnderEachFailureStaysAsItWas) {
  for (const bool existed : {true, false}) {
    const std::map<std::string, std::string> earlier =
        existed ? std::map<std::string, std::string>{{"SESSION", "old"}}
                : std::map<std::string, std::string>{};
    auto setUp = [&] {
      fs::remove_all(dir);
      fs::create_directories(dir);
      if (existed) Put(dir / "SESSION", "old");
    };
    setUp();
    RecordingFileOps counting;
    ASSERT_TRUE(ReplaceFile(dir / "SESSION", "new", counting).ok());
    std::size_t synced = 0;
    while (counting.calls[synced].op != "SyncDirectory") ++synced;
    for (std::size_t k = 0; k < counting.calls.size(); ++k) {
      const std::string op = counting.calls[k].op;
      if (op == "HoldSignals" || op == "ReleaseSignals") continue;
      SCOPED_TRACE(std::string(existed ? "" : "no earlier file, ") + "call " + std::to_string(k) +
                   ": " + counting.Log()[k]);
      setUp();
      RecordingFileOps ops;
      ops.before = [&](std::size_t n, const Call&) { return n == k ? EIO : 0; };
      const Status replaced = ReplaceFile(dir / "SESSION", "new", ops);
      if (op == "ListFiles" || k > synced) {
        EXPECT_TRUE(replaced.ok());
        std::map<std::string, std::string> contents = Contents(dir);
        std::erase_if(contents, [](const auto& e) { return e.first[0] == '.'; });
        EXPECT_EQ(contents, (std::map<std::string, std::string>{{"SESSION", "new"}}));
      } else {
        ASSERT_FALSE(replaced.ok());
        EXPECT_EQ(replaced.error().code, EIO);
        EXPECT_EQ(replaced.error().subject, (dir / "SESSION").string());
        EXPECT_EQ(Contents(dir), earlier);
      }
      EXPECT_EQ(ops.Log().back(), "ReleaseSignals");
    }
  }
}

// A process that ran and has ended (and was waited for): its id names no running process.
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// A process that runs until the test ends it.
struct RunningProcess {
  RunningProcess() : pid(::fork()) {
    if (pid == 0) {
      ::pause();
      ::_exit(0);
    }
  }
  ~RunningProcess() {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  pid_t pid;
};

// What a replace killed by SIGKILL leaves (its hidden names beside the target) is removed by
// the next replace of the same target, when the process that made it no longer runs. Those of
// a process that runs stay (this one, a child, init), and so does every other name, however
// like one it looks: another target's, or not quite the replacer's form.
TEST_F(ReplacerTest, AReplaceRemovesWhatEndedProcessesLeftOfItsOwnTargetsOnly) {
  const RunningProcess child;
  const std::string gone = std::to_string(EndedProcess());
  ASSERT_EQ(::kill(std::stoi(gone), 0), -1);
  const std::string self = std::to_string(::getpid()), running = std::to_string(child.pid);
  const std::vector<std::string> stale = {
      ".SESSION-" + gone + "-0.new", ".SESSION-" + gone + "-17.old",
      ".page2-" + gone + "-0.new", ".page3-" + gone + "-2.old"};
  const std::vector<std::string> kept = {
      ".SESSION-" + self + "-0.new", ".SESSION-" + running + "-0.new", ".SESSION-1-0.old",
      ".page1-" + running + "-1.new",
      ".OTHER-" + gone + "-0.new",         // another target's
      ".SESSION-2-" + gone + "-0.new",     // the target SESSION-2's
      ".pages.lock-" + gone + "-0.new",    // the lock is no target
      "SESSION-" + gone + "-0.new",        // not hidden
      ".SESSION-" + gone + "-0.new.bak", ".SESSION-" + gone + "-0.tmp",
      ".SESSION-" + gone + ".new", ".SESSION-" + gone + "-0-1.new", ".SESSION--" + gone + "-0.new",
      ".SESSION-x" + gone + "-0.new", ".SESSION-0" + gone + "-0.new", ".SESSION-" + gone + "-.new",
      ".session-" + gone + "-0.new"};
  for (const std::string& name : stale) Put(dir / name, "left");
  for (const std::string& name : kept) Put(dir / name, "other");
  fs::create_directory(dir / (".SESSION-" + gone + "-1.new"));  // not a file
  fs::create_symlink("SESSION", dir / (".SESSION-" + gone + "-2.new"));
  Put(dir / "SESSION", "old");
  std::map<std::string, std::string> expected = Contents(dir);

  PosixFileOps posix;
  ASSERT_TRUE(ReplaceFile(dir / "SESSION", "new", posix).ok());
  expected["SESSION"] = "new";
  expected[".SESSION-" + gone + "-2.new"] = "new";  // the link, read through
  for (const std::string& name : stale) {
    if (name.starts_with(".SESSION")) expected.erase(name);
  }
  EXPECT_EQ(Contents(dir), expected);
  EXPECT_TRUE(fs::is_symlink(dir / (".SESSION-" + gone + "-2.new")));

  ASSERT_TRUE(ReplaceFileSet(Pages("ann", false), posix).ok());
  for (const std::string& name : stale) expected.erase(name);
  for (const auto& [name, bytes] : Filed(Pages("ann", false))) expected[name] = bytes;
  EXPECT_EQ(Contents(dir), expected);
}

// A file system without hard links (FAT refuses a link with EPERM) cannot keep the earlier
// file aside: the file is replaced all the same. Only there does a failed sync of the
// directory leave the new file in place; the failure is still reported.
TEST_F(ReplacerTest, OneFileIsReplacedWhereTheFileSystemHasNoLinks) {
  for (const bool syncFails : {false, true}) {
    SCOPED_TRACE(syncFails ? "the directory's sync fails" : "");
    fs::remove_all(dir);
    fs::create_directories(dir);
    Put(dir / "SESSION", "old");
    RecordingFileOps ops;
    ops.before = [&](std::size_t, const Call& call) {
      if (call.op == "Link") return EPERM;
      return call.op == "SyncDirectory" && syncFails ? EIO : 0;
    };
    const Status replaced = ReplaceFile(dir / "SESSION", "new", ops);
    EXPECT_EQ(replaced.ok(), !syncFails);
    if (syncFails) {
      EXPECT_EQ(replaced.error().code, EIO);
    }
    EXPECT_EQ(Contents(dir), (std::map<std::string, std::string>{{"SESSION", "new"}}));
  }
}

TEST_F(ReplacerTest, OneFileRefusesToReplaceAFolder) {
  fs::create_directory(dir / "SESSION");
  RecordingFileOps ops;
  const Status replaced = ReplaceFile(dir / "SESSION", "new", ops);
  ASSERT_FALSE(replaced.ok());
  EXPECT_EQ(replaced.error().code, EISDIR);
  EXPECT_EQ(Contents(dir), (std::map<std::string, std::string>{{"SESSION", "<dir>"}}));
}

// The whole order of a set: the lock first, then the signals held; every new member complete
// and synced before any rename; the earlier members linked before the first rename; the
// directory synced after the last rename and removal, before the links go.
TEST_F(ReplacerTest, ASetIsStagedSyncedKeptRenamedAndSyncedInThatOrder) {
  ASSERT_TRUE(ReplaceFileSet(Pages("ann", true), *std::make_unique<PosixFileOps>()).ok());
  RecordingFileOps ops;
  ASSERT_TRUE(ReplaceFileSet(Pages("bob", false), ops).ok());
  const std::string folder = dir.filename().string();
  EXPECT_EQ(ops.Log(),
            (std::vector<std::string>{
                "OpenLocked pages.lock", "HoldSignals", "ListFiles " + folder,
                "Stat page1", "CreateNew <new page1>", "Chmod", "Write", "Sync", "Close",
                "Stat page2", "CreateNew <new page2>", "Chmod", "Write", "Sync", "Close",
                "Link page1 <old page1>", "Link page2 <old page2>", "Stat page3",
                "Link page3 <old page3>",
                "Rename <new page1> page1", "Rename <new page2> page2", "Unlink page3",
                "SyncDirectory " + folder,
                "Unlink <old page1>", "Unlink <old page2>", "Unlink <old page3>",
                "ReleaseSignals", "Close"}));
  EXPECT_EQ(Contents(dir), Filed(Pages("bob", false)));
}

// The set under each failure: whichever call fails, the folder holds the earlier set or the
// new one, whole, and nothing beside it but the lock.
TEST_F(ReplacerTest, ASetUnderEachFailureIsAllEarlierOrAllNew) {
  const FileSet earlier = Pages("ann", true);
  for (const bool withThird : {true, false}) {
    const FileSet next = Pages("bob", withThird);
    RecordingFileOps counting;
    fs::remove_all(dir);
    fs::create_directories(dir);
    PosixFileOps posix;
    ASSERT_TRUE(ReplaceFileSet(earlier, posix).ok());
    ASSERT_TRUE(ReplaceFileSet(next, counting).ok());
    for (std::size_t k = 0; k < counting.calls.size(); ++k) {
      if (counting.calls[k].op == "HoldSignals" || counting.calls[k].op == "ReleaseSignals") {
        continue;
      }
      SCOPED_TRACE("call " + std::to_string(k) + ": " + counting.Log()[k]);
      fs::remove_all(dir);
      fs::create_directories(dir);
      ASSERT_TRUE(ReplaceFileSet(earlier, posix).ok());
      RecordingFileOps ops;
      ops.before = [&](std::size_t n, const Call&) { return n == k ? EIO : 0; };
      const Status filed = ReplaceFileSet(next, ops);
      std::size_t synced = 0;
      while (counting.calls[synced].op != "SyncDirectory") ++synced;
      // Looking for what others left, and tidying up after the sync.
      const bool cleanUp = counting.calls[k].op == "ListFiles" ||
                           (counting.calls[k].op == "Unlink" && k > synced);
      if (filed.ok()) {
        // Only a failure to tidy up after the new set is in place goes unreported.
        EXPECT_TRUE(cleanUp || k + 1 == counting.calls.size()) << "the lock's close";
        std::map<std::string, std::string> contents = Contents(dir);
        std::erase_if(contents, [](const auto& e) { return e.first[0] == '.'; });
        EXPECT_EQ(contents, Filed(next));
      } else {
        EXPECT_EQ(filed.error().code, EIO);
        EXPECT_FALSE(filed.error().subject.empty());
        EXPECT_EQ(Contents(dir), Filed(earlier));
      }
      EXPECT_EQ(ops.Log().back() == "Close" ? ops.calls[ops.calls.size() - 2].op
                                            : ops.calls.back().op,
                k == 0 ? "OpenLocked" : "ReleaseSignals");
    }
  }
}

// A folder in place of a member: nothing is replaced and the error names it.
TEST_F(ReplacerTest, ASetWithAFolderInTheWayStaysAsItWas) {
  PosixFileOps posix;
  ASSERT_TRUE(ReplaceFileSet(Pages("ann", true), posix).ok());
  for (const char* inTheWay : {"page2", "page3"}) {
    SCOPED_TRACE(inTheWay);
    fs::remove(dir / inTheWay);
    fs::create_directory(dir / inTheWay);
    std::map<std::string, std::string> before = Contents(dir);
    const Status filed = ReplaceFileSet(Pages("bob", false), posix);
    ASSERT_FALSE(filed.ok());
    EXPECT_EQ(filed.error().code, EISDIR);
    EXPECT_EQ(filed.error().subject, (dir / inTheWay).string());
    EXPECT_EQ(Contents(dir), before);
    fs::remove(dir / inTheWay);
    Put(dir / inTheWay, std::string("ann ") + inTheWay);
  }
}

// A signal before any one call of the replace, in a child: it ends the child once the replace
// is over, and the folder holds one whole set and no temporary file.
TEST_F(ReplacerTest, ASignalAtAnyStepLeavesOneWholeSet) {
  const FileSet earlier = Pages("ann", true);
  const FileSet next = Pages("bob", false);
  PosixFileOps posix;
  RecordingFileOps counting;
  ASSERT_TRUE(ReplaceFileSet(earlier, posix).ok());
  ASSERT_TRUE(ReplaceFileSet(next, counting).ok());
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    for (std::size_t k = 0; k < counting.calls.size(); ++k) {
      SCOPED_TRACE(std::string(strsignal(sig)) + " before " + counting.Log()[k]);
      fs::remove_all(dir);
      fs::create_directories(dir);
      ASSERT_TRUE(ReplaceFileSet(earlier, posix).ok());
      const pid_t child = ::fork();
      if (child == 0) {
        std::signal(sig, SIG_DFL);
        RecordingFileOps ops;
        ops.before = [&](std::size_t n, const Call&) {
          if (n == k) ::raise(sig);
          return 0;
        };
        (void)ReplaceFileSet(next, ops);
        ::_exit(0);  // reached only when the signal came before the signals were held
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      const bool endedBySignal = WIFSIGNALED(status) && WTERMSIG(status) == sig;
      EXPECT_TRUE(endedBySignal) << status;
      const std::map<std::string, std::string> contents = Contents(dir);
      if (k == 0) {  // before the signals were held
        EXPECT_EQ(contents, Filed(earlier));
      } else {
        EXPECT_EQ(contents, Filed(next));
      }
    }
  }
}

// Two processes replace the same set again and again, each with sets of its own: every set
// found between two rounds is one of them, whole.
TEST_F(ReplacerTest, TwoProcessesAtOnceLeaveOneWholeSet) {
  constexpr int kRounds = 150;
  std::fflush(nullptr);
  pid_t children[2];
  for (int who = 0; who < 2; ++who) {
    children[who] = ::fork();
    if (children[who] == 0) {
      PosixFileOps posix;
      for (int round = 0; round < kRounds; ++round) {
        const std::string whose = std::to_string(who) + "/" + std::to_string(round);
        if (!ReplaceFileSet(Pages(whose, round % 2 == 0), posix).ok()) ::_exit(1);
      }
      ::_exit(0);
    }
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  const std::string page1 = Slurp(dir / "page1");
  const std::string whose = page1.substr(0, page1.find(' '));
  const int round = std::stoi(whose.substr(whose.find('/') + 1));
  EXPECT_EQ(round, kRounds - 1);
  EXPECT_EQ(Contents(dir), Filed(Pages(whose, round % 2 == 0)));
}

}  // namespace
}  // namespace common
