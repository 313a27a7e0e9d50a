// The real program in a real terminal emulator, a consultation typed in Greek, with accents and
// in Chinese: the screens show it as typed, the journal keeps it whole, the session file keeps
// it in code page 437 with '?' for what the code page lacks, and the session is recalled by its
// name in another case.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/testing/scratch_dir.h"
#include "common/testing/shell.h"
#include "model/reading_record.h"
#include "model/session_record.h"
#include "session/reading_summary.h"
#include "testing/test_files.h"

namespace changes {
namespace {

namespace fs = std::filesystem;
const std::string kBinary = SUITE_BINARY_DIR "/bin/changes";
using testing_shell::kPython;
using testing_shell::Quote;
using testing_shell::RunShell;

// The harness takes Python escapes in its texts: every character beyond ASCII is written as
// one, so the scenario file is ASCII whatever the test's own encoding.
std::string Escaped(const std::string& utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c = 0;
    at += common::DecodeUtf8(std::string_view(utf8).substr(at), c);
    char code[16];
    if (c >= 0x20 && c < 0x7F) {
      if (c == '"' || c == '\\') out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x80) {
      std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c));
      out += code;
    } else {
      std::snprintf(code, sizeof code, c > 0xFFFF ? "\\U%08X" : "\\u%04X",
                    static_cast<unsigned>(c));
      out += code;
    }
  }
  return out;
}

const std::string kGreek = "\u039D\u03B1\u03B9 \u03AE \u03CC\u03C7\u03B9";
const std::string kAccents = "S\u00E3o Paulo ou Z\u00FCrich, \u0141\u00F3d\u017A";
const std::string kChinese = "\u6211\u5E94\u8BE5\u6362\u5DE5\u4F5C\u5417\uFF1F";
const std::string kComment1 = "\u642C\u5BB6\u5230\u6D77\u8FB9";
const std::string kComment2 = "Caf\u00E9, tr\u00E8s bien.";

std::string Scenario(const std::string& journal) {
  auto send = [](const std::string& text) { return "send \"" + Escaped(text) + "\"\n"; };
  auto row = [](int r, const std::string& text) {
    return "row " + std::to_string(r) + " \"" + Escaped(text) + "\"\n";
  };
  const std::string options =
      "wait 24 2 \"OPTIONS: 1-1st Gram 2-1st Seq 3-2nd Gram 4-2nd Seq 5-Gloss 6-TriG 7-Menu \"\n";
  return "size 80 25\n"
         "env CHANGES_JOURNAL=" + journal + "\n"
         "env CHANGES_PRINTER=false\n"
         "start\n"
         "wait 24 18 \"Do you have a color monitor? (Y/N) \"\n" +
         send("n\r") + "wait 22 28 \"Select an Option: \"\n" + send("4\r") +
         "wait 24 4 \"Do you wish to record this session? (Y/N) \"\n" + send("y\r") +
         "wait 1 10 \"Please enter your question now.\"\n" +
         // The question, each line seen as typed before Enter takes it.
         send(kGreek) + row(2, "1:" + kGreek) + send("\r") + send(kAccents) +
         row(3, "2:" + kAccents) + send("\r") + send(kChinese) + row(4, "3:" + kChinese) +
         send("\r") +
         // The full-width question mark ended the question: the lines are asked for.
         "wait 2 8 \"Enter the Line number (6,7,8,9): \"\n" + send("9\r8\r7\r8\r7\r8\r") +
         "wait 2 33 \" 63   CHI CHI\"\n" + options + send("7\r") +
         // The session text with the summary, and the comments typed under it.
         "wait 22 2 \"Enter your comments now\"\n" + row(1, "    " + kGreek) +
         row(2, "    " + kAccents) + row(3, "    " + kChinese) + send(kComment1 + "\r") +
         row(9, "    " + kComment1) + send(kComment2 + "\r") + row(10, "    " + kComment2) +
         send("\r") + "wait 22 1 \"Please enter a name for your file now,\"\n" +
         send("z\u00FCrich plan\r") +
         row(25, "Saved as Z\u00DCRICH PLAN - - the journal keeps what the file shows as ?") +
         "wait 22 1 \"Would you like to make a printed copy now? (Y/N) \"\n" + send("n\r") +
         // Recalled by its name in another case: the file's text, '?' where the code page
         // lacks a character.
         "wait 22 28 \"Select an Option: \"\n" + send("5\r") +
         "wait 24 16 \"Enter a File name or Q to exit: \"\n" + send("Z\u00FCrich Plan\r") +
         "wait 22 1 \"Would you like to make a printed copy now? (Y/N) \"\n" +
         row(1, "    ?\u03B1? ? ???") + row(2, "    S?o Paulo ou Z\u00FCrich, ?\u00F3d?") +
         row(3, "    ????????") + row(9, "    ?????") + row(10, "    " + kComment2) +
         send("n\r") + options + send("7\r") + "wait 22 2 \"Enter your comments now\"\n" +
         send("\r") + "wait 22 1 \"Please enter a name for your file now,\"\n" + send("q\r") +
         "wait 22 1 \"Would you like to make a printed copy now? (Y/N) \"\n" + send("n\r") +
         "wait 22 28 \"Select an Option: \"\n" + send("8\r") + "exit 0\nrestored\n";
}

TEST(AnyScriptInTerminal, AConsultationTypedInGreekWithAccentsAndInChinese) {
  if (!testing_shell::HarnessUsable()) {
    GTEST_SKIP() << kPython << " has no pyte (Debian: python3-pyte)";
  }
  const testing_files::ScratchDir scratch("changes_any_script_e2e");
  const fs::path& dir = scratch.path();
  const std::string journal = (dir / "journal.sqlite").string();
  std::ofstream(dir / "scenario.txt") << Scenario(journal);
  std::string out;
  // The program saves into the current directory: the test's own.
  ASSERT_EQ(RunShell("cd " + Quote(dir.string()) + " && " + kPython + " " +
                         Quote(testing_shell::kHarness) + " scenario.txt --binary " +
                         Quote(kBinary),
                     out),
            0)
      << out;

  // The session file: code page 437, '?' for each character it lacks (one for a wide one).
  SessionRecord want;
  for (std::string& line : want.Lines) line = BlankLine;
  want.Lines[0] = "?\xE0? ? ???";
  want.Lines[1] = "S?o Paulo ou Z\x81rich, ?\xA2" "d?";
  want.Lines[2] = "????????";
  const HexagramLines received = {3, 2, 1, 2, 1, 2};
  const auto summary = ReadingSummaryLines(received, 22, 21);
  for (int k = 0; k < 3; ++k) want.Lines[4 + k] = summary[k];
  want.Lines[8] = "?????";
  want.Lines[9] = "Caf\x82, tr\x8As bien.";
  want.Lines[10] = "";
  want.ReceivedLines = received;
  want.ResultingLines = {2, 2, 1, 2, 1, 2};
  want.NextSessionLine = 12;
  want.ReceivedHexagram = 22;  // King Wen 63
  want.ResultingHexagram = 21;  // King Wen 39
  EXPECT_EQ(testing::FileBytes(dir / "Z\u00DCRICH PLAN"), EncodeSessionRecord(want));

  // The journal: the consultation as typed, UTF-8 whole.
  ASSERT_EQ(RunShell("CHANGES_JOURNAL=" + Quote(journal) + " " + Quote(kBinary) +
                         " --journal export --format json",
                     out),
            0)
      << out;
  const nlohmann::json entries = nlohmann::json::parse(out);
  ASSERT_EQ(entries.size(), 1u) << out;
  const nlohmann::json& entry = entries[0];
  EXPECT_EQ(entry["method"], "typed");
  EXPECT_EQ(entry["lines"], nlohmann::json::parse("[9, 8, 7, 8, 7, 8]"));
  EXPECT_EQ(entry["received"], 63);
  EXPECT_EQ(entry["resulting"], 39);
  EXPECT_EQ(entry["question"], (std::vector<std::string>{kGreek, kAccents, kChinese}));
  EXPECT_EQ(entry["comments"], (std::vector<std::string>{kComment1, kComment2}));
  EXPECT_EQ(entry["session"], "Z\u00DCRICH PLAN");
}

}  // namespace
}  // namespace changes
