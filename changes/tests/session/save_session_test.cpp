#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/testing/recording_file_ops.h"
#include "common/typed_text.h"
#include "model/session_record.h"
#include "screen/disk_trouble.h"
#include "screen/display.h"
#include "screen/keyboard.h"
#include "session/reading_summary.h"
#include "session/session_file.h"
#include "session/session_store.h"
#include "testing/session_fixture.h"
#include "testing/unprivileged.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

class SaveSessionTest : public testing::SessionTest {
 protected:
  SaveSessionTest() {
    testing::SetUpRecordedReading(reading);
    AppendReadingSummary(reading);
    reading.SessionText[7] = "A comment.";
    reading.SessionText[8] = "";
    reading.NextSessionLine = 9;
  }
  std::string Expected() const { return EncodeSessionRecord(SessionRecordOf(reading)); }
  // The names in the current directory (the test's working directory), sorted.
  static std::vector<std::string> Files() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  bool DialogueShown() const {
    return screen.TrimmedRow(4) == "         I'm having Disk I/O trouble --" &&
           screen.TrimmedRow(5) == "         Either fix the problem and enter G";
  }
};

TEST_F(SaveSessionTest, WritesTheRecordUnderTheNameInUpperCase) {
  screen.keys.Type("My session.ses\r");
  EXPECT_TRUE(SaveSession(con, reading));
  EXPECT_EQ(Files(), std::vector<std::string>{"MY SESSION.SES"});
  EXPECT_EQ(testing::FileBytes(Dir() / "MY SESSION.SES"), Expected());
  EXPECT_EQ(reading.SessionText[0], "MY SESSION.SES");
  EXPECT_EQ(screen.TrimmedRow(22), "Please enter a name for your file now,");
  EXPECT_EQ(screen.TrimmedRow(23),
            "or enter \"Q\" to exit without saving the file: My session.ses");
  EXPECT_EQ(screen.Attr(1, 22) & 0x0F, 14);
}

TEST_F(SaveSessionTest, QInEitherCaseSavesNothingButQDotDatIsAName) {
  for (const char* keys : {"q\r", "Q\r"}) {
    screen.keys.Type(keys);
    SaveSession(con, reading);
    EXPECT_TRUE(Files().empty()) << keys;
    EXPECT_EQ(reading.SessionText[0], "Q") << keys;
  }
  screen.keys.Type("q.dat\r");
  SaveSession(con, reading);
  EXPECT_EQ(Files(), std::vector<std::string>{"Q.DAT"});
  EXPECT_EQ(testing::FileBytes(Dir() / "Q.DAT"), Expected());
}

TEST_F(SaveSessionTest, AnEmptyNameAsksAgain) {
  screen.keys.Type("\r\rkept\r");
  SaveSession(con, reading);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_EQ(Files(), std::vector<std::string>{"KEPT"});
}

// The name as typed without the blanks around it; its file part in upper case, its folder part
// as it is spelt (the folder that exists under that spelling, beside others).
TEST_F(SaveSessionTest, TheFilePartIsUpperCasedAndTheFolderUsedAsItIs) {
  const struct {
    const char* typed;
    std::vector<const char*> folders;  // made first
    const char* written;               // the file, relative to the working directory
  } cases[] = {
      {" lead \r", {}, "LEAD"},
      {"   two words  \r", {}, "TWO WORDS"},
      {"sessions/test\r", {"sessions"}, "sessions/TEST"},
      {"sessions/test\r", {"sessions", "SESSIONS"}, "sessions/TEST"},
      {"SESSIONS/test\r", {"sessions", "SESSIONS"}, "SESSIONS/TEST"},
      {" Deep/er/name.ses\r", {"Deep", "Deep/er"}, "Deep/er/NAME.SES"},
      {"./dot\r", {}, "./DOT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    for (const fs::path& entry : fs::directory_iterator(Dir())) fs::remove_all(entry);
    for (const char* folder : c.folders) fs::create_directory(Dir() / folder);
    screen.keys.Type(c.typed);
    EXPECT_TRUE(SaveSession(con, reading));
    EXPECT_EQ(testing::FileBytes(Dir() / c.written), Expected());
    EXPECT_EQ(reading.SessionText[0], c.written);
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Dir())) {
      files += entry.is_regular_file();
    }
    EXPECT_EQ(files, 1u);
  }
}

TEST_F(SaveSessionTest, ANameLongerThanTheBufferStopsWhereTheBufferEnds) {
  // 83 characters typed; the first 75 name a file that is there.
  const std::string kept = std::string(70, 'n') + ".sess";
  const std::string typed = kept + "-extra-8";
  ASSERT_EQ(typed.size(), 83u);
  testing::WriteFileBytes(Dir() / common::UpperCase(kept), "the old one");
  screen.keys.Type(typed + "\r");
  ScreenFrame beforeEnter;
  screen.keys.OnPresent = [&](const ScreenFrame& frame) {
    if (screen.keys.KeysLeft() > 0) beforeEnter = frame;
  };
  EXPECT_TRUE(SaveSession(con, reading));
  screen.keys.OnPresent = nullptr;
  auto row = [](const ScreenFrame& frame, int r) {
    std::string text;
    for (int c = 1; c <= kScreenColumns; ++c) text += static_cast<char>(frame.At(c, r).ch);
    return text;
  };
  // What stood on the screen as Enter was pressed is the name used: 34 characters behind the
  // prompt on row 23, the other 41 on row 24, and nothing after them.
  const std::string prompt = "or enter \"Q\" to exit without saving the file: ";
  EXPECT_EQ(row(beforeEnter, 23), prompt + kept.substr(0, 34));
  EXPECT_EQ(row(beforeEnter, 24), kept.substr(34) + std::string(80 - 41, ' '));
  // Once it is taken, the part on row 24 goes: nothing of it stands under the next question.
  EXPECT_EQ(screen.Row(23), prompt + kept.substr(0, 34));
  EXPECT_EQ(screen.Row(24), std::string(80, ' '));
  EXPECT_EQ(reading.SessionText[0], common::UpperCase(kept));
  EXPECT_EQ(Files(), std::vector<std::string>{common::UpperCase(kept)});
  EXPECT_EQ(testing::FileBytes(Dir() / common::UpperCase(kept)), Expected());
}

TEST_F(SaveSessionTest, TheNameOfADataFileIsRefusedWhateverItsCaseAndFolder) {
  fs::create_directory(Dir() / "SUB");
  const struct {
    const char* typed;
    const char* data;
  } cases[] = {
      {"gloss.dat", "GLOSS.DAT"},         {"JUDGES.DAT", "JUDGES.DAT"},
      {"Seek1.Dat", "SEEK1.DAT"},         {"sub/seek2.dat", "SEEK2.DAT"},
      {"./instruct.dat", "INSTRUCT.DAT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Seen at the pause after the refusal.
    screen.keys.Type(std::string(c.typed) + "\r");
    EXPECT_THROW(SaveSession(con, reading), HeadlessBackend::ScriptEnded);
    const std::string message =
        std::string(c.data) + " is a data file of this program - - choose another name";
    EXPECT_LE(message.size(), 75u);
    EXPECT_EQ(screen.TrimmedRow(23), message);
    EXPECT_EQ(screen.Attr(1, 23) & 0x0F, kRed);
    EXPECT_EQ(screen.TrimmedRow(25), "                       Press any key to continue");
    EXPECT_EQ(Files(), std::vector<std::string>{"SUB"});
    EXPECT_TRUE(fs::is_empty(Dir() / "SUB"));

    // After the pause the name is asked for again, and another name saves.
    screen.keys.Type(std::string(c.typed) + "\r");
    screen.keys.AddKey(' ', 1);
    screen.keys.AddKey('o', 1);
    screen.keys.Type("ther\r");
    EXPECT_TRUE(SaveSession(con, reading));
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    EXPECT_EQ(screen.TrimmedRow(23), "or enter \"Q\" to exit without saving the file: other");
    EXPECT_EQ(Files(), (std::vector<std::string>{"OTHER", "SUB"}));
    EXPECT_TRUE(fs::is_empty(Dir() / "SUB"));
    fs::remove(Dir() / "OTHER");
  }
  // Names that only look alike are names like any other.
  for (const char* typed : {"gloss.dat.ses", "xgloss.dat", "gloss.da"}) {
    screen.keys.Type(std::string(typed) + "\r");
    EXPECT_TRUE(SaveSession(con, reading)) << typed;
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"GLOSS.DA", "GLOSS.DAT.SES", "SUB", "XGLOSS.DAT"}));
}

TEST_F(SaveSessionTest, EnterIsSeenTakenBeforeTheFileIsWritten) {
  std::optional<ScreenFrame> beforeTheFile;
  screen.keys.OnPresent = [this, &beforeTheFile](const ScreenFrame& frame) {
    if (!fs::exists(Dir() / "SESSION")) beforeTheFile = frame;
  };
  screen.keys.Type("session\r");
  EXPECT_TRUE(SaveSession(con, reading));
  screen.keys.OnPresent = nullptr;
  // The last frame shown before the file was there: the cursor already at the start of the row
  // below the name, not still behind it waiting for Enter.
  ASSERT_TRUE(beforeTheFile.has_value());
  EXPECT_EQ(beforeTheFile->cursorColumn, 1);
  EXPECT_EQ(beforeTheFile->cursorRow, 24);
}

TEST_F(SaveSessionTest, AnExistingFileOfThatNameIsReplacedKeepingItsPermissions) {
  testing::WriteFileBytes(Dir() / "SESSION", std::string(3000, 'o'));
  fs::permissions(Dir() / "SESSION",
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  screen.keys.Type("session\r");
  SaveSession(con, reading);
  EXPECT_EQ(Files(), std::vector<std::string>{"SESSION"});
  EXPECT_EQ(testing::FileBytes(Dir() / "SESSION"), Expected());
  EXPECT_EQ(fs::status(Dir() / "SESSION").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// The bottom row says under which name the session was saved, in the prompt's colour, until the
// next key puts the row back as it was; nothing is said when nothing was saved.
TEST_F(SaveSessionTest, ASaveIsSaidOnTheBottomRowUntilTheNextKey) {
  fs::create_directory(Dir() / "sessions");
  con.SetBackgroundColour(kBlue);
  con.PutCell(80, 25, Cell{'#', 0x4F});  // something of the screen's own on the row
  const ScreenFrame before = con.Frame();
  screen.keys.Type(" sessions/test \r");
  EXPECT_TRUE(SaveSession(con, reading));
  EXPECT_EQ(screen.Row(25), "The session is saved as sessions/TEST" + std::string(43, ' '));
  for (int column = 1; column <= 80; ++column) EXPECT_EQ(screen.Attr(column, 25), 0x1E);
  screen.keys.Type("n");
  EXPECT_EQ(WaitAndPollKey(con).key, 'n');
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(con.CellAt(column, 25), before.At(column, 25)) << column;
  }
  screen.keys.Type("q\r");
  EXPECT_FALSE(SaveSession(con, reading));
  EXPECT_EQ(screen.TrimmedRow(25), std::string(79, ' ') + "#");
}

// A name longer than the row has room for keeps its end, the file part, in view.
TEST_F(SaveSessionTest, ALongNameIsSaidWithItsFilePartInView) {
  const std::string folder(60, 'd');
  fs::create_directory(Dir() / folder);
  screen.keys.Type(folder + "/" + std::string(14, 'e') + "\r");
  EXPECT_TRUE(SaveSession(con, reading));
  EXPECT_TRUE(fs::exists(Dir() / folder / std::string(14, 'E')));
  EXPECT_EQ(screen.Row(25),
            "The session is saved as ..." + std::string(38, 'd') + "/" + std::string(14, 'E'));
}

// The dialogue names the file as it was to be saved and the system's reason.
TEST_F(SaveSessionTest, TheDialogueNamesTheFileAndTheReason) {
  fs::create_directory(Dir() / "SESSION");
  testing::WriteFileBytes(Dir() / "BLOCK", "in the way");
  const struct {
    const char* typed;
    const char* named;
  } cases[] = {
      {"sessions/test", "sessions/TEST: No such file or directory"},
      {"session", "SESSION: Is a directory"},
      {"BLOCK/inner", "BLOCK/INNER: Not a directory"},
  };
  for (const auto& c : cases) {
    screen.keys.Type(std::string(c.typed) + "\rq\r");
    EXPECT_FALSE(SaveSession(con, reading));
    EXPECT_TRUE(DialogueShown()) << screen.Dump();
    EXPECT_EQ(screen.TrimmedRow(3), std::string(9, ' ') + c.named);
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"BLOCK", "SESSION"}));
}

TEST_F(SaveSessionTest, ADirectoryOfThatNameIsNotReplaced) {
  fs::create_directory(Dir() / "SESSION");
  screen.keys.Type("session\rq\r");
  SaveSession(con, reading);
  EXPECT_TRUE(DialogueShown()) << screen.Dump();
  EXPECT_TRUE(fs::is_directory(Dir() / "SESSION"));
  EXPECT_EQ(Files(), std::vector<std::string>{"SESSION"});
}

TEST_F(SaveSessionTest, ANameThatCannotBeCreatedGoesThroughTheDialogue) {
  // A regular file where the name wants a directory: the file cannot be created, root or not.
  testing::WriteFileBytes(Dir() / "BLOCK", "in the way");
  screen.keys.Type("block/inner\r");
  screen.keys.Type("g\r");  // try again: the name is asked for again
  screen.keys.Type("block/inner\r");
  screen.keys.Type("q\r");  // give up: nothing written
  EXPECT_FALSE(SaveSession(con, reading));
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_TRUE(DialogueShown()) << screen.Dump();
  EXPECT_EQ(Files(), std::vector<std::string>{"BLOCK"});
  EXPECT_EQ(testing::FileBytes(Dir() / "BLOCK"), "in the way");

  screen.keys.Type("block/inner\rg\rsaved\r");  // after G another name saves
  EXPECT_TRUE(SaveSession(con, reading));
  EXPECT_EQ(Files(), (std::vector<std::string>{"BLOCK", "SAVED"}));
  EXPECT_EQ(testing::FileBytes(Dir() / "SAVED"), Expected());
}

// Permissions do not stop root: these run as a user they stop (see testing/unprivileged.h).
TEST_F(SaveSessionTest, ADirectoryThatCannotBeWrittenKeepsItsFile) {
  EXPECT_HOLDS_UNPRIVILEGED([this] {
    fs::create_directory("LOCKED");
    testing::WriteFileBytes("LOCKED/SESSION", "old");
    fs::permissions("LOCKED", fs::perms::owner_read | fs::perms::owner_exec);
    screen.keys.Type("locked/session\rq\r");
    EXPECT_FALSE(SaveSession(con, reading));
    fs::permissions("LOCKED", fs::perms::owner_all);
    EXPECT_TRUE(DialogueShown()) << screen.Dump();
    EXPECT_EQ(testing::FileBytes("LOCKED/SESSION"), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"LOCKED"});
  });
}

// The folder may be written, so the new file could be renamed over the old one; but the old
// one may not be written by this user, so it is not replaced.
TEST_F(SaveSessionTest, AReadOnlySessionFileIsNotReplaced) {
  EXPECT_HOLDS_UNPRIVILEGED([this] {
    testing::WriteFileBytes("SESSION", "old");
    fs::permissions("SESSION",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    screen.keys.Type("session\rq\r");
    EXPECT_FALSE(SaveSession(con, reading));
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    EXPECT_TRUE(DialogueShown()) << screen.Dump();
    EXPECT_EQ(testing::FileBytes("SESSION"), "old");
    EXPECT_EQ(Files(), std::vector<std::string>{"SESSION"});  // no new file beside it
    EXPECT_EQ(fs::status("SESSION").permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  });
}

// A signal that would end the program comes while the new file stands beside the target, in
// a child that saves: it ends the child all the same, but only once the new file has taken
// its place, or has been removed when it could not.
TEST_F(SaveSessionTest, ASignalWhileTheNewFileIsWrittenLeavesNoTemporaryFile) {
  const std::string bytes = Expected();
  for (const bool renameFails : {false, true}) {
    for (const int sig : {SIGTERM, SIGHUP, SIGINT}) {
      SCOPED_TRACE(std::string(strsignal(sig)) + (renameFails ? ", rename fails" : ""));
      fs::remove_all(Dir() / "SESSION");
      testing::WriteFileBytes(Dir() / "SESSION", "old");
      std::fflush(nullptr);
      const pid_t child = ::fork();
      if (child == 0) {
        std::signal(sig, SIG_DFL);
        testing_files::RecordingFileOps ops;
        ops.before = [&](std::size_t, const testing_files::Call& call) {
          if (call.op != "Rename") return 0;
          if (renameFails) {  // a folder with something in it now stands in the way
            fs::remove(Dir() / "SESSION");
            fs::create_directory(Dir() / "SESSION");
            testing::WriteFileBytes(Dir() / "SESSION" / "inside", "x");
          }
          ::raise(sig);
          return 0;
        };
        (void)ReplaceSessionFile("SESSION", bytes, ops);
        ::_exit(0);  // not reached: the signal ends the child when the save is done
      }
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << status;
      EXPECT_EQ(Files(), std::vector<std::string>{"SESSION"});
      if (renameFails) {
        EXPECT_EQ(testing::FileBytes(Dir() / "SESSION" / "inside"), "x");
      } else {
        EXPECT_EQ(testing::FileBytes(Dir() / "SESSION"), bytes);
      }
    }
  }
}

// The disk fills up (here: the file size limit) while the new record is written.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(SaveSessionTest, AWriteThatFailsIsReportedAndTheOldFileSurvives) {
  const std::string old = Expected();
  testing::WriteFileBytes(Dir() / "SESSION", old);
  reading.SessionText[7] = "A changed comment.";
  screen.keys.Type("session\rq\r");
  bool saved = true;
  {
    FileSizeLimit full(1000);
    saved = SaveSession(con, reading);
  }
  EXPECT_FALSE(saved);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_TRUE(DialogueShown()) << screen.Dump();
  EXPECT_EQ(Files(), std::vector<std::string>{"SESSION"});  // no half-written file left
  EXPECT_EQ(testing::FileBytes(Dir() / "SESSION"), old);
}

}  // namespace
}  // namespace changes
