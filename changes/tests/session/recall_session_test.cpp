/*
 * Checks how a saved session is read back: the name prompt, the search for the file, the refusal
 * of files that are not session records, and the state left in the reading. SaveOne writes a real
 * file through the save dialogue and then empties the reading, so that what comes back can be
 * compared with the saved copy. EarlierReading instead sets up a reading that a refusal or Q must
 * leave alone, and Take copies its fields for comparison. Keys are scripted ahead, and where a
 * script ends at a question, ScriptEnded leaves that screen to be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/session_record.h"
#include "screen/console.h"
#include "session/reading_summary.h"
#include "session/session_store.h"
#include "session/session_text.h"
#include "testing/session_fixture.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

// Every field a session file or a recall may change, for comparing whole states.
struct Snapshot {
  std::array<std::string, kSessionTextLines> text;
  HexagramLines received, resulting;
  int next, receivedIndex, resultingIndex;
  bool question, recording, present, reading, recalled;
  LoadedFor judgment, pages;
  // Compares member by member, so a field added to the struct is compared without further code,
  // but it must also be filled in Take.
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// The values must stand in the order the members are declared. Neighbours of the same type, such
// as the two indices or the flags, could change places and still compile.
Snapshot Take(const ReadingRecord& r) {
  return {r.SessionText,        r.ReceivedLines,     r.ResultingLines,   r.NextSessionLine,
          r.ReceivedHexagram,   r.ResultingHexagram, r.QuestionComplete, r.RecordingSession,
          r.SessionTextPresent, r.ReadingPresent,    r.ReadingRecalled,  r.JudgmentLoadedFor,
          r.LineTextsLoadedFor};
}

class RecallSessionTest : public testing::SessionTest {
 protected:
  // A finished recorded consultation, saved as ROUND, and then a fresh run.
  void SaveOne() {
    ReadingRecord& r = reading;
    testing::SetUpRecordedReading(r);
    AppendReadingSummary(reading);
    screen.keys.Type("First comment.\r\r");
    EnterComments(con, reading);
    screen.keys.Type("round\r");
    SaveSession(con, reading);
    // The copy must be taken before the reading is emptied for the fresh run.
    saved = r;
    reading = ReadingRecord{};
    con.ClearWindow();
  }
  // An earlier reading of this run that was not recorded.
  void EarlierReading() {
    ReadingRecord& r = reading;
    testing::SetUpRecordedReading(r);
    r.RecordingSession = false;
    // The two fields get different values other than None, so that a reset or an exchange of them
    // shows up in a snapshot.
    r.JudgmentLoadedFor = LoadedFor::Received;
    r.LineTextsLoadedFor = LoadedFor::Resulting;
  }
  ReadingRecord saved;
};

TEST_F(RecallSessionTest, ASavedSessionComesBackWhole) {
  SaveOne();
  screen.keys.Type("round\r");
  RecallSession(con, reading, directory);
  const ReadingRecord& r = reading;
  // Slot 0 is left out because it holds the file name, not a line of the record; it is checked by
  // itself below.
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(r.SessionText[i], saved.SessionText[i]) << i;
  EXPECT_EQ(r.SessionText[0], "ROUND");
  EXPECT_EQ(r.ReceivedLines, saved.ReceivedLines);
  EXPECT_EQ(r.ResultingLines, saved.ResultingLines);
  EXPECT_EQ(r.NextSessionLine, 9);
  EXPECT_EQ(r.ReceivedHexagram, 61);
  EXPECT_EQ(r.ResultingHexagram, 38);
  EXPECT_TRUE(r.ReadingPresent);
  EXPECT_TRUE(r.RecordingSession);
  EXPECT_TRUE(r.QuestionComplete);
  EXPECT_TRUE(r.ReadingRecalled);
  EXPECT_TRUE(r.SessionTextPresent);
  // No texts count as loaded after a recall, since whatever was loaded before belonged to another
  // reading.
  EXPECT_EQ(r.JudgmentLoadedFor, LoadedFor::None);
  EXPECT_EQ(r.LineTextsLoadedFor, LoadedFor::None);
  EXPECT_EQ(screen.TrimmedRow(24), "               Enter a File name or Q to exit: round");
}

TEST_F(RecallSessionTest, ARecalledSessionShowsTheSameTextAndTakesFurtherComments) {
  SaveOne();
  reading = saved;
  ShowSessionText(con, reading);
  // A copy, because the console's own frame changes with the drawing that follows.
  const ScreenFrame before = con.Frame();
  reading = ReadingRecord{};
  screen.keys.Type("round\r");
  RecallSession(con, reading, directory);
  ShowSessionText(con, reading);
  // Just the top twenty rows are compared; the name prompt of the recall is on row 24.
  for (int i = 0; i < kScreenColumns * 20; ++i) {
    EXPECT_EQ(con.Frame().cells[i], before.cells[i]) << "cell " << i;
  }
  // The summary is not added again; the comments go on after the stored empty line.
  AppendReadingSummary(reading);
  screen.keys.Type("Second comment.\r\r");
  EnterComments(con, reading);
  EXPECT_EQ(reading.SessionText[9], "Second comment.");
  EXPECT_EQ(reading.NextSessionLine, 11);
  screen.keys.Type("round\r");
  SaveSession(con, reading);
  const common::Result<SessionRecord, SessionRecordFault> file =
      DecodeSessionRecord(testing::FileBytes(Dir() / "ROUND"));
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(*file, SessionRecordOf(reading));
  // The record's lines count from 0 and leave out the name, so Lines[6] is SessionText[7].
  EXPECT_EQ(file->Lines[6], "First comment.");
  EXPECT_EQ(file->Lines[8], "Second comment.");
}

TEST_F(RecallSessionTest, QInEitherCaseGivesUpAndLeavesTheEarlierReading) {
  for (const char* keys : {"q\r", "Q\r"}) {
    // Set up anew on each pass, because giving up changes the name slot and the flag for session
    // text.
    EarlierReading();
    Snapshot want = Take(reading);
    screen.keys.Type(keys);
    RecallSession(con, reading, directory);
    // The name slot holds the capital letter even when q was typed.
    want.text[0] = "Q";
    want.present = false;  // no session text to show or print
    EXPECT_EQ(Take(reading), want) << keys;
  }
}

// A session file is found whatever the case of its name: as typed (blanks around it dropped),
// in upper case, in lower case, or as the folder lists it.
TEST_F(RecallSessionTest, AFileIsFoundWhateverTheCaseOfItsName) {
  SaveOne();
  // The bytes of one valid record serve for every case, so only the name of the file decides
  // whether it is found.
  const std::string record = testing::FileBytes(Dir() / "ROUND");
  fs::create_directory(Dir() / "sessions");
  const struct {
    const char* file;  // the only session file there
    const char* typed;
  } cases[] = {
      {"ROUND", "round"},
      {"ROUND", "  Round  "},
      {"lowername", "lowername"},
      {"lowername", "LOWERNAME"},
      {"lowername", "LowerName"},
      {"MixedCase", "mixedcase"},
      {"MixedCase", "MIXEDCASE"},
      {"sessions/TEST", "sessions/test"},
      {"sessions/test", "sessions/Test"},
      {"sessions/Test", "sessions/tEST"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " typed as '" + c.typed + "'");
    // Clears what may be left from before, so that no other file can match. Removing a file that
    // is not there is not an error.
    fs::remove(Dir() / "ROUND");
    for (const fs::path& entry : fs::directory_iterator(Dir() / "sessions")) fs::remove(entry);
    testing::WriteFileBytes(Dir() / c.file, record);
    reading = ReadingRecord{};
    screen.keys.Type(std::string(c.typed) + "\r");
    RecallSession(con, reading, directory);
    // No key left over, and no ScriptEnded, means that the name was accepted at the first prompt.
    EXPECT_EQ(screen.keys.KeysLeft(), 0u);
    EXPECT_TRUE(reading.ReadingRecalled);
    EXPECT_EQ(reading.SessionText[1], saved.SessionText[1]);
    fs::remove(Dir() / c.file);
  }
}

TEST_F(RecallSessionTest, ALongNameIsShownAsFarAsItIsKept) {
  // The prompt takes 47 columns, which leaves 33 on row 24. Of the 83 characters typed 75 are
  // kept, so 42 go on to row 25 and the last 8 are dropped.
  screen.keys.Type(std::string(83, 'r'));  // seen while Enter is awaited
  EXPECT_THROW(RecallSession(con, reading, directory), HeadlessBackend::ScriptEnded);
  // 33 characters behind the prompt on row 24, the other 42 on row 25.
  EXPECT_EQ(screen.Row(24),
            "               Enter a File name or Q to exit: " + std::string(33, 'r'));
  EXPECT_EQ(screen.Row(25), std::string(42, 'r') + std::string(38, ' '));
}

// A name that runs on into the bottom row does not scroll the screen when Enter ends it, and
// nothing of it stays there under the question that follows: not found, or refused.
TEST_F(RecallSessionTest, ALongNameScrollsNothingAndLeavesNoTail) {
  // Typing 75 small b's finds this file by its upper-case name and has it refused for its size,
  // while no file matches the r's.
  testing::WriteFileBytes(Dir() / std::string(75, 'B'), "not a session");
  const struct {
    const char* what;
    std::string keys;
    std::string row23, row24;
  } cases[] = {
      {"not found", std::string(75, 'r') + "\r", "",
       "               File not found - want a Directory? (Y/N)"},
      {"not found, no directory", std::string(75, 'r') + "\rn\r", "",
       "               Enter a File name or Q to exit:"},
      {"refused", std::string(75, 'b') + "\r",
       "               Not a session file (not 1535 bytes) - - try again",
       "               Enter a File name or Q to exit:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    con.ClearWindow();
    // Serves as a marker: if Enter on the bottom row scrolled the screen, this text would move up
    // from row 22.
    con.GotoXY(28, 22);
    con.Write("Select an Option:  5");
    screen.keys.Type(c.keys);
    // Each script stops at the next question, so the rows are checked while that question waits.
    EXPECT_THROW(RecallSession(con, reading, directory), HeadlessBackend::ScriptEnded);
    EXPECT_EQ(screen.TrimmedRow(22), "                           Select an Option:  5");
    EXPECT_EQ(screen.TrimmedRow(23), c.row23);
    EXPECT_EQ(screen.TrimmedRow(24), c.row24);
    EXPECT_EQ(screen.TrimmedRow(25), "");
  }
}

TEST_F(RecallSessionTest, EnterIsSeenTakenBeforeTheFileIsRead) {
  testing::WriteFileBytes(Dir() / "BAD", "not a session");
  std::vector<ScreenFrame> shown;
  // Keeps a copy of each frame shown, in order, so that the one before the refusal can be looked
  // at afterwards.
  screen.keys.OnPresent = [&shown](const ScreenFrame& frame) { shown.push_back(frame); };
  screen.keys.Type("bad\r");
  EXPECT_THROW(RecallSession(con, reading, directory), HeadlessBackend::ScriptEnded);
  // The callback refers to a local vector and must not outlive this test.
  screen.keys.OnPresent = nullptr;
  // The frame before the one with the refusal: the name at its prompt, the cursor no longer
  // behind it, no message yet.
  ASSERT_GE(shown.size(), 2u);
  // Here the name means a screen frame and hides the fixture's reading. The size check above keeps
  // the subtraction from running below zero.
  const ScreenFrame& reading = shown[shown.size() - 2];
  EXPECT_EQ(reading.At(48, 24).ch, 'b');
  // The three letters stand in columns 48 to 50, so a cursor still waiting for Enter would be at
  // column 51.
  EXPECT_FALSE(reading.cursorColumn == 51 && reading.cursorRow == 24);
  EXPECT_EQ(reading.At(16, 23).ch, ' ');
  EXPECT_EQ(shown.back().At(16, 23).ch, 'N');  // "Not a session file ..."
}

TEST_F(RecallSessionTest, AnEmptyNameAsksAgain) {
  // Two empty names, then Q: the keys are used up exactly if each empty name leads to another
  // prompt.
  screen.keys.Type("\r\rq\r");
  RecallSession(con, reading, directory);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
}

TEST_F(RecallSessionTest, ANameNotFoundOffersTheDirectoryAndAsksAgain) {
  fs::create_directory(Dir() / "SUBDIR");  // a directory is not a session file either
  for (const char* name : {"missing", "subdir"}) {
    screen.keys.Type(std::string(name) + "\r");
    EXPECT_THROW(RecallSession(con, reading, directory), HeadlessBackend::ScriptEnded);
    EXPECT_EQ(screen.TrimmedRow(24), "               File not found - want a Directory? (Y/N)")
        << name;
    // The question ends in column 55, and the answer is typed after one blank.
    EXPECT_EQ(con.WhereX(), 57);
    EXPECT_EQ(con.WhereY(), 24);
  }
  // After n the name is asked for again; the lone Enter is an empty name and asks once more before
  // q ends it.
  screen.keys.Type("missing\rn\rq\r");
  RecallSession(con, reading, directory);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  EXPECT_EQ(screen.TrimmedRow(24), "               Enter a File name or Q to exit: q");
  EXPECT_FALSE(reading.SessionTextPresent);
}

TEST_F(RecallSessionTest, YesListsTheDirectoryAboveThePromptRow) {
  // A fixed list keeps the result independent of what is in the test folder.
  directory = FixedDirectoryLister({".", "..", "A.SES", "B.SES"});
  screen.keys.Type("missing\ry\rq\r");
  RecallSession(con, reading, directory);
  EXPECT_EQ(screen.keys.KeysLeft(), 0u);
  // Names start in columns 16, 37 and 58, three to a row, so the fourth goes to the next row.
  EXPECT_EQ(screen.TrimmedRow(20), std::string(15, ' ') + "." + std::string(20, ' ') + ".." +
                                       std::string(19, ' ') + "A.SES");
  EXPECT_EQ(screen.TrimmedRow(21), "               B.SES");
  EXPECT_EQ(screen.TrimmedRow(22), "");
  EXPECT_EQ(screen.TrimmedRow(23), "");
  EXPECT_EQ(screen.TrimmedRow(24), "               Enter a File name or Q to exit: q");
  for (int row = 1; row <= 19; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << row;
}

TEST_F(RecallSessionTest, FilesThatAreNotSessionRecordsAreRefusedAndChangeNothing) {
  SaveOne();
  const std::string good = testing::FileBytes(Dir() / "ROUND");
  // Copies the good record and changes a single byte, so a refusal can come from that byte alone.
  auto with = [&good](std::size_t offset, int value) {
    std::string bytes = good;
    bytes[offset] = static_cast<char>(value);
    return bytes;
  };
  // A record is 20 lines of 76 bytes (a length byte and 75 characters), 6 received and 6 resulting
  // line codes, the next line and the two indices: 1520 + 12 + 3 = 1535.
  const std::string size = "               Not a session file (not 1535 bytes) - - try again";
  const std::string range = "               Not a session file (values out of range) - - try again";
  const struct {
    const char* what;
    std::string bytes;
    // A reference to one of the two messages above, which must outlive the table.
    const std::string& message;
  } cases[] = {
      {"empty", "", size},
      {"short", good.substr(0, 1534), size},
      {"long", good + "x", size},
      {"length byte", with(76, 76), range},
      {"received line code", with(1522, 4), range},
      {"resulting line code", with(1530, 0), range},
      {"next line 0", with(1532, 0), range},
      {"next line 22", with(1532, 22), range},
      {"received index", with(1533, 65), range},
      {"resulting index", with(1534, 0), range},
      // In range, but not as any consultation leaves them (the saved lines make 61 and 38).
      {"received index against its lines", with(1533, 1), range},
      {"resulting index against its lines", with(1534, 61), range},
      {"resulting line against the received one", with(1526, 2), range},
      {"line feed in the question", with(1 + 5, '\n'), range},
      {"bell in the question", with(1 + 5, '\a'), range},
      {"byte 127 in a comment", with(6 * 76 + 1, 127), range},
  };
  for (const auto& c : cases) {
    EarlierReading();
    Snapshot want = Take(reading);
    testing::WriteFileBytes(Dir() / "BAD", c.bytes);
    screen.keys.Type("bad\r");
    EXPECT_THROW(RecallSession(con, reading, directory), HeadlessBackend::ScriptEnded);
    EXPECT_EQ(screen.TrimmedRow(23), c.message) << c.what;
    EXPECT_EQ(screen.Attr(16, 23) & 0x0F, 4) << c.what;
    EXPECT_EQ(screen.TrimmedRow(24), "               Enter a File name or Q to exit:") << c.what;
    Snapshot during = Take(reading);
    // A refusal still leaves the name tried in slot 0 and the session text marked as present; the
    // rest of the earlier reading must be as it was.
    want.text[0] = "BAD";
    want.present = true;
    EXPECT_EQ(during, want) << c.what;

    screen.keys.Type("q\r");
    RecallSession(con, reading, directory);
    // Q after the refusal ends in the same state as Q at the first prompt.
    want.text[0] = "Q";
    want.present = false;
    EXPECT_EQ(Take(reading), want) << c.what;
    // The refused file itself must not have been altered.
    EXPECT_EQ(testing::FileBytes(Dir() / "BAD"), c.bytes) << c.what;
  }
}

TEST_F(RecallSessionTest, AGoodFileAfterARefusedOneIsRecalledAndTheMessageGoes) {
  SaveOne();
  testing::WriteFileBytes(Dir() / "BAD", "not a session");
  // Both names are answered within one call: the refusal leads back to the prompt, and the good
  // name ends it.
  screen.keys.Type("bad\rround\r");
  RecallSession(con, reading, directory);
  // The refusal stood on this row and must not remain once a file has been recalled.
  EXPECT_EQ(screen.TrimmedRow(23), "");
  EXPECT_TRUE(reading.ReadingRecalled);
  EXPECT_EQ(reading.SessionText[7], "First comment.");
}

}  // namespace
}  // namespace changes
