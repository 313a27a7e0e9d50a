// Session names and session text in any script: the file part upper-cased by Unicode's rules
// and found again in any case, names listed as they are spelt, a name that names only a folder
// refused, the save notice, and no stale tail of a longer name on the prompt rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/typed_text.h"
#include "model/session_record.h"
#include "screen/display.h"
#include "session/reading_summary.h"
#include "session/session_store.h"
#include "testing/session_fixture.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

TEST(SessionNameInAnyScript, TheFilePartIsUpperCasedByUnicodesRules) {
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {
      {"zürich plan", "ZÜRICH PLAN"},
      {"  Zürich Plan  ", "ZÜRICH PLAN"},
      {"αθήνα", "ΑΘΉΝΑ"},
      {"москва.ses", "МОСКВА.SES"},
      {"straße", "STRAẞE"},  // one character for one: the capital sharp s
      {"我的会话", "我的会话"},  // no case: as typed
      {"çà/zürich", "çà/ZÜRICH"},  // the folder as typed, since it is spelt so on the disk
      {"a/b/ñ", "a/b/Ñ"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SessionName(c.typed), c.saved) << c.typed;
  }
  EXPECT_EQ(common::LowerCase("ZÜRICH ΑΘΉΝΑ"), "zürich αθήνα");
}

class NamesInAnyScriptTest : public testing::SessionTest {
 protected:
  NamesInAnyScriptTest() {
    testing::SetUpRecordedReading(reading);
    AppendReadingSummary(reading);
    reading.SessionText[7] = "A comment.";
    reading.SessionText[8] = "";
    reading.NextSessionLine = 9;
  }
  std::string Record() const { return EncodeSessionRecord(SessionRecordOf(reading)); }
};

TEST_F(NamesInAnyScriptTest, ANameIsSavedInUpperCaseAndFoundInAnyCaseAndComposition) {
  screen.keys.Type("zürich plan\r");
  ASSERT_TRUE(SaveSession(con, reading));
  EXPECT_TRUE(fs::exists(Dir() / "ZÜRICH PLAN"));
  EXPECT_EQ(screen.ShownRow(25), "The session is saved as ZÜRICH PLAN");
  const std::string record = Record();
  fs::remove(Dir() / "ZÜRICH PLAN");
  fs::create_directory(Dir() / "Ωmega");
  const struct {
    const char* file;  // the only session file there
    const char* typed;
  } cases[] = {
      {"ZÜRICH PLAN", "zürich plan"},
      {"ZÜRICH PLAN", "Zürich Plan"},
      // As the program saved it before it upper-cased by Unicode's rules.
      {"ZüRICH PLAN", "ZÜRICH PLAN"},
      {"zürich plan", "ZÜRICH PLAN"},
      // Its accent stored apart from its letter, as some systems store names.
      {"Zu\u0308rich", "zürich"},
      {"ΑΘΉΝΑ", "αθήνα"},
      {"Ωmega/σεσιόν", "Ωmega/ΣΕΣΙΌΝ"},
      {"我的会话", "我的会话"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " typed as '" + c.typed + "'");
    testing::WriteFileBytes(Dir() / c.file, record);
    ReadingRecord recalled;
    screen.keys.Type(std::string(c.typed) + "\r");
    RecallSession(con, recalled, directory);
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    EXPECT_TRUE(recalled.ReadingRecalled);
    EXPECT_EQ(recalled.SessionText[7], "A comment.");
    fs::remove(Dir() / c.file);
  }
  // A name that differs in more than case is another name.
  testing::WriteFileBytes(Dir() / "ZÜRICH", record);
  screen.keys.Type("zurich\r");
  ReadingRecord recalled;
  EXPECT_THROW(RecallSession(con, recalled, directory), HeadlessBackend::ScriptEnded);
  EXPECT_EQ(screen.TrimmedRow(24), "               File not found - want a Directory? (Y/N)");
}

// The question after a name not found stands alone on its row, whatever was typed before it.
TEST_F(NamesInAnyScriptTest, NothingOfALongerNameStaysBehindTheFileNotFoundQuestion) {
  for (const std::string name : {"my-long-session-file-XYZ", "我的很长的会话文件名字", "m"}) {
    SCOPED_TRACE(name);
    screen.keys.Type(name + "\r");
    EXPECT_THROW(RecallSession(con, reading, directory), HeadlessBackend::ScriptEnded);
    EXPECT_EQ(screen.ShownRow(24), "               File not found - want a Directory? (Y/N)");
    EXPECT_EQ(con.WhereX(), 57);
  }
}

TEST_F(NamesInAnyScriptTest, ANameThatNamesOnlyAFolderIsRefusedAndAskedAgain) {
  fs::create_directory(Dir() / "sessions");
  screen.keys.Type("sessions/\r");  // seen while the pause waits
  EXPECT_THROW(SaveSession(con, reading), HeadlessBackend::ScriptEnded);
  EXPECT_EQ(screen.TrimmedRow(23), "sessions/ has no file name after its last / - - add one");
  EXPECT_EQ(screen.Attr(1, 23) & 0x0F, kRed);
  EXPECT_EQ(screen.TrimmedRow(25), "                       Press any key to continue");
  // A long one keeps its end in view; after the pause the name is asked for again.
  const std::string folder = std::string(40, 'f') + "/" + std::string(30, 'g') + "/";
  // (Each pause drops what was typed ahead: the key after it comes later.)
  screen.keys.Type(folder + "\r");
  screen.keys.AddKey(' ', 1);
  screen.keys.AddKey('/', 1);
  screen.keys.Type("\r");
  screen.keys.AddKey(' ', 1);
  screen.keys.AddKey('q', 1);
  screen.keys.Type("\r");
  EXPECT_FALSE(SaveSession(con, reading));
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_TRUE(fs::is_empty(Dir() / "sessions"));
  EXPECT_EQ(NoFileNameMessage(folder),
            "..." + folder.substr(folder.size() - 31) + " has no file name after its last / - - add one");
  EXPECT_EQ(NoFileNameMessage(folder).size(), 80u);
}

TEST_F(NamesInAnyScriptTest, TheSaveNoticeSaysWhereTheFileHasQuestionMarks) {
  reading.SessionText[7] = "我应该换工作吗？";
  screen.keys.Type("工作\r");
  ASSERT_TRUE(SaveSession(con, reading));
  EXPECT_EQ(testing::FileBytes(Dir() / "工作").substr(6 * 76, 9), std::string("\x08????????", 9));
  EXPECT_EQ(screen.ShownRow(25), "Saved as 工作 - - the file shows as ? what it cannot hold");
  EXPECT_EQ(screen.Attr(1, 25) & 0x0F, kYellow);
  ShowSavedNotice(con, "工作", SavedText::kMarkedJournaled);
  EXPECT_EQ(screen.ShownRow(25), "Saved as 工作 - - the journal keeps what the file shows as ?");
  // A name too long for the row keeps its end, cut by the columns it takes.
  std::string name = "sessions/";
  for (int i = 0; i < 12; ++i) name += "会话";
  ShowSavedNotice(con, name, SavedText::kMarkedJournaled);
  std::string tail;
  for (int i = 0; i < 5; ++i) tail += "会话";
  EXPECT_EQ(screen.ShownRow(25), "Saved as ..." + tail + " - - the journal keeps what the file shows as ?");
  ShowSavedNotice(con, "short", SavedText::kWhole);
  EXPECT_EQ(screen.ShownRow(25), "The session is saved as short");
}

TEST(ListedNameInAnyScript, NamesStandAsTheyAreSpeltUpToTwentyColumns) {
  const struct {
    const char* name;
    const char* listed;
  } cases[] = {
      {"我的会话.ses", "我的会话.ses"},
      {"ΑΘΉΝΑ ΚΑΙ ΣΠΆΡΤΗ.ses", "ΑΘΉΝΑ ΚΑΙ ΣΠΆΡΤΗ.ses"},
      // Twenty columns: ten wide characters whole, eleven cut to nine and the mark.
      {"一二三四五六七八九十", "一二三四五六七八九十"},
      {"一二三四五六七八九十百", "一二三四五六七八九»"},
      {"a一二三四五六七八九十", "a一二三四五六七八九»"},
      // An accent stored apart from its letter shows with it.
      {"Zu\u0308rich", "Zürich"},
      // A character of no width that joins no letter is cut there, as a control is.
      {"a\u200Db", "a»"},
  };
  for (const auto& c : cases) EXPECT_EQ(ListedName(c.name), c.listed) << c.name;
}

}  // namespace
}  // namespace changes
