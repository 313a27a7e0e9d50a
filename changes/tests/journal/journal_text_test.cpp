// The journal's entries as text and JSON, the dates they carry, and where the journal lives.
#include "journal/journal_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "journal/hexagram_forms.h"
#include "journal/journal_entry.h"
#include "journal/journal_location.h"

namespace changes {
namespace {

// Checks how a journal entry is turned into a listing line, a full text and a JSON object, how a
// moment becomes a local date, and how the journal's path is chosen. Entry fills the fields a
// reading must have and leaves comments and session empty; Coast builds on it to give the one
// sample that has both. The formatting tests pass such entries in and compare the whole output, so
// a changed space or label fails them. The date and location tests run tables of inputs instead.
// The tests share no state and may run in any order.
JournalEntry Entry(JournalEntryId id, std::string at, std::string method,
                   std::vector<std::string> question, std::array<int, 6> lines, int received,
                   int resulting) {
  JournalEntry entry;
  entry.id = id;
  entry.at = std::move(at);
  entry.method = std::move(method);
  entry.question = std::move(question);
  entry.lines = lines;
  entry.received = received;
  entry.resulting = resulting;
  return entry;
}

JournalEntry Coast() {
  JournalEntry entry =
      Entry(12, "2026-12-26T07:35:12+01:00", "keys", {"Shall I move to the coast?", "Or stay?"},
            {6, 8, 7, 9, 9, 7}, 33, 22);
  entry.comments = {"It looks promising.", "Ask again in spring."};
  entry.session = "COAST.SES";
  return entry;
}

// An entry none of whose lines changes leads to no hexagram: blanks stand in its column, and
// at the end of a line without a question they are left out.
TEST(JournalListing, EachEntryOnALineWithTheSignsOfBothHexagrams) {
  // The entries stand newest first, as the expected text does, so no sorting is tested. Numbers of
  // one and two digits are mixed to show the right alignment, and one question holds an escape
  // character.
  const std::vector<JournalEntry> entries = {
      Coast(),
      Entry(9, "2026-12-25T23:59:59-03:30", "coins", {}, {9, 9, 9, 9, 9, 9}, 1, 2),
      Entry(5, "2026-03-01T10:00:00+01:00", "lines", {}, {7, 7, 7, 7, 7, 7}, 1, 1),
      Entry(3, "2026-01-02T08:00:00+00:00", "typed", {"Which way \x1b[2J now?"}, {8, 8, 8, 8, 8, 6},
            2, 23),
      Entry(1, "2025-06-01T12:00:00+02:00", "yarrow", {"The end?"}, {7, 8, 7, 8, 7, 8}, 63, 63),
  };
  // Date and time are cut from the stored text without conversion: 23:59:59-03:30 is listed as
  // 23:59 on the same day, with seconds and offset dropped. Only the first line of a question
  // appears, so "Or stay?" is missing. The escape character comes out as "?", which keeps a stored
  // question from steering the terminal, while the rest of it, "[2J", stays.
  EXPECT_EQ(JournalListing(entries),
            "12  2026-12-26 07:35  \u4DE0 33 TUN Retreat               \u2192 \u4DD5 22  "
            "Shall I move to the coast?\n"
            " 9  2026-12-25 23:59  \u4DC0  1 CH'IEN Heavenly Power     \u2192 \u4DC1  2\n"
            " 5  2026-03-01 10:00  \u4DC0  1 CH'IEN Heavenly Power\n"
            " 3  2026-01-02 08:00  \u4DC1  2 K'UN Earthly Power        \u2192 \u4DD6 23  "
            "Which way ?[2J now?\n"
            " 1  2025-06-01 12:00  \u4DFE 63 CHI CHI After Completion          "
            "The end?\n");
  // An empty journal yields no text at all, not even a line break.
  EXPECT_EQ(JournalListing({}), "");
}

TEST(JournalListing, TheSixtyFourSignsAreTheUnicodeBlockInKingWenOrder) {
  // The block's first and last signs and a few between, by the figures they show.
  EXPECT_EQ(HexagramSign(1), "\u4DC0");   // the creative, six yang lines
  EXPECT_EQ(HexagramSign(2), "\u4DC1");   // the receptive, six yin lines
  EXPECT_EQ(HexagramSign(11), "\u4DCA");  // peace, earth over heaven
  EXPECT_EQ(HexagramSign(12), "\u4DCB");  // standstill, heaven over earth
  EXPECT_EQ(HexagramSign(29), "\u4DDC");  // water doubled
  EXPECT_EQ(HexagramSign(30), "\u4DDD");  // fire doubled
  EXPECT_EQ(HexagramSign(63), "\u4DFE");  // after completion
  EXPECT_EQ(HexagramSign(64), "\u4DFF");  // before completion
  std::set<std::string> signs;
  // The set drops duplicates, so a size of 64 means that no two numbers share a sign.
  for (int n = 1; n <= 64; ++n) signs.insert(HexagramSign(n));
  EXPECT_EQ(signs.size(), 64u);
  // Numbers just outside 1 to 64, and a negative one, give a plain question mark instead of a
  // neighbouring character of the block.
  for (int outside : {0, 65, -1}) EXPECT_EQ(HexagramSign(outside), "?") << outside;
}

// The hexagrams with their Chinese names and pinyin, and those derived from the one received:
// 33 is heaven over mountain; lines 2 to 4 are wind and 3 to 5 heaven, so its nuclear
// hexagram is 44; every line changed it is 19, turned over 34.
TEST(JournalEntryText, TheWholeEntry) {
  EXPECT_EQ(JournalEntryText(Coast()),
            "Entry 12, 2026-12-26T07:35:12+01:00, cast by keys\n"
            "Received:  \u4DE0 33 TUN Retreat (\u906F d\u00F9n)\n"
            "Lines:     6 8 7 9 9 7 (bottom first); changing 1, 4, 5\n"
            "Leads to:  \u4DD5 22 P'I Grace (\u8CC1 b\u00EC)\n"
            "Nuclear:   \u4DEB 44 KOU Encounter (\u59E4 g\u00F2u)\n"
            "Opposite:  \u4DD2 19 LIN Approach (\u81E8 l\u00EDn)\n"
            "Inverse:   \u4DE1 34 TA CHUANG The Power of the Great (\u5927\u58EF d\u00E0 "
            "zhu\u00E0ng)\n"
            "Question:  Shall I move to the coast?\n"
            "           Or stay?\n"
            "Comments:  It looks promising.\n"
            "           Ask again in spring.\n"
            "Session:   COAST.SES\n");
  // With six unchanging yang lines the "Leads to" row is left out, and so is "Comments" when there
  // are none. Question and session keep their rows and say that nothing is there. A nuclear or
  // inverse hexagram equal to the received one is marked as the hexagram itself.
  EXPECT_EQ(JournalEntryText(
                Entry(2, "2026-12-26T07:35:12+01:00", "recalled", {}, {7, 7, 7, 7, 7, 7}, 1, 1)),
            "Entry 2, 2026-12-26T07:35:12+01:00, a recalled session\n"
            "Received:  \u4DC0  1 CH'IEN Heavenly Power (\u4E7E qi\u00E1n)\n"
            "Lines:     7 7 7 7 7 7 (bottom first); no changing line\n"
            "Nuclear:   \u4DC0  1 CH'IEN Heavenly Power (\u4E7E qi\u00E1n), the hexagram itself\n"
            "Opposite:  \u4DC1  2 K'UN Earthly Power (\u5764 k\u016Bn)\n"
            "Inverse:   \u4DC0  1 CH'IEN Heavenly Power (\u4E7E qi\u00E1n), the hexagram itself\n"
            "Question:  not recorded\n"
            "Session:   not saved\n");
  // A reading of the command line; 29 is the abyss, water doubled: its nuclear hexagram is
  // mountain over thunder, 27; its opposite fire doubled, 30; turned over it is itself.
  const std::string lines =
      JournalEntryText(Entry(4, "2026-12-26T07:35:12+01:00", "lines", {"Which way?"},
                             {8, 7, 8, 8, 7, 8}, 29, 29));
  EXPECT_EQ(lines,
            "Entry 4, 2026-12-26T07:35:12+01:00, lines given on the command line\n"
            "Received:  \u4DDC 29 K'AN The Abyss (\u574E k\u01CEn)\n"
            "Lines:     8 7 8 8 7 8 (bottom first); no changing line\n"
            "Nuclear:   \u4DDA 27 YI Nourishment (\u9824 y\u00ED)\n"
            "Opposite:  \u4DDD 30 LI The Flaming Bird (\u96E2 l\u00ED)\n"
            "Inverse:   \u4DDC 29 K'AN The Abyss (\u574E k\u01CEn), the hexagram itself\n"
            "Question:  Which way?\n"
            "Session:   not saved\n");
}

TEST(JournalEntryJson, EveryFieldWithTheLinesAsNumbersBottomFirst) {
  JournalEntry entry = Coast();
  // An accented letter, quotes, a backslash and a tab must all survive the trip through JSON. The
  // parser rejects a raw tab inside a string, so the writer has to escape it.
  entry.question = {"Caf\u00e9 \"au bord\" de la mer?\\", "tab\there"};
  const std::string json = JournalEntryJson(entry);
  EXPECT_EQ(json.find('\n'), std::string::npos);
  EXPECT_EQ(nlohmann::ordered_json::parse(json), nlohmann::ordered_json::parse(R"({
      "id": 12, "at": "2026-12-26T07:35:12+01:00", "method": "keys",
      "question": ["Caf\u00e9 \"au bord\" de la mer?\\", "tab\there"],
      "lines": [6, 8, 7, 9, 9, 7], "received": 33, "resulting": 22,
      "received_hexagram": {"number": 33, "name": "TUN", "title": "Retreat",
                            "character": "\u906F", "pinyin": "d\u00F9n", "sign": "\u4DE0"},
      "resulting_hexagram": {"number": 22, "name": "P'I", "title": "Grace",
                             "character": "\u8CC1", "pinyin": "b\u00EC", "sign": "\u4DD5"},
      "nuclear": {"number": 44, "name": "KOU", "title": "Encounter",
                  "character": "\u59E4", "pinyin": "g\u00F2u", "sign": "\u4DEB"},
      "opposite": {"number": 19, "name": "LIN", "title": "Approach",
                   "character": "\u81E8", "pinyin": "l\u00EDn", "sign": "\u4DD2"},
      "inverse": {"number": 34, "name": "TA CHUANG", "title": "The Power of the Great",
                  "character": "\u5927\u58EF", "pinyin": "d\u00E0 zhu\u00E0ng",
                  "sign": "\u4DE1"},
      "comments": ["It looks promising.", "Ask again in spring."], "session": "COAST.SES"})"));
  // An empty session becomes null, whereas an empty question or comment list stays an empty array,
  // so a reader can loop over both without a null check.
  entry.session.clear();
  entry.question.clear();
  entry.comments.clear();
  const nlohmann::json bare = nlohmann::json::parse(JournalEntryJson(entry));
  EXPECT_TRUE(bare["session"].is_null());
  EXPECT_EQ(bare["question"], nlohmann::json::array());
  EXPECT_EQ(bare["comments"], nlohmann::json::array());
  // No line changes: no second hexagram, though the journal keeps the first number twice.
  const nlohmann::json unchanged = nlohmann::json::parse(JournalEntryJson(
      Entry(5, "2026-03-01T10:00:00+01:00", "lines", {}, {7, 7, 7, 7, 7, 7}, 1, 1)));
  EXPECT_EQ(unchanged["received"], 1);
  EXPECT_TRUE(unchanged["resulting"].is_null());
  EXPECT_EQ(unchanged["received_hexagram"]["character"], "\u4E7E");
  EXPECT_TRUE(unchanged["resulting_hexagram"].is_null());
  // The JSON has no "the hexagram itself" remark as the text does; the same object is simply
  // repeated. Six yang lines read the same from the middle or upside down, and their opposite is
  // six yin lines, 2.
  EXPECT_EQ(unchanged["nuclear"], unchanged["received_hexagram"]);
  EXPECT_EQ(unchanged["inverse"], unchanged["received_hexagram"]);
  EXPECT_EQ(unchanged["opposite"]["number"], 2);
}

TEST(IsoLocalTime, TheLocalDateAndTimeWithTheOffset) {
  // A moment is given as seconds since 1970 in UTC, then the local offset in seconds, positive to
  // the east.
  struct Case {
    JournalMoment moment;
    const char* iso;
  };
  // The offset is added before the date is worked out, so it can move the day: 06:35:12 less seven
  // hours is 23:35:12 on the 25th. Offsets with 45 or 30 minutes check the minutes part and its
  // sign. Second -1 must round down to the last second of 1969, and with an hour added it falls in
  // 1970 again.
  const std::vector<Case> cases = {
      {{1798266912, 3600}, "2026-12-26T07:35:12+01:00"},
      {{1798266912, 0}, "2026-12-26T06:35:12+00:00"},
      {{1798266912, -7 * 3600}, "2026-12-25T23:35:12-07:00"},
      {{1798266912, 5 * 3600 + 45 * 60}, "2026-12-26T12:20:12+05:45"},
      {{1798266912, -(3 * 3600 + 30 * 60)}, "2026-12-26T03:05:12-03:30"},
      {{951782400, 0}, "2000-02-29T00:00:00+00:00"},
      {{0, 0}, "1970-01-01T00:00:00+00:00"},
      {{-1, 0}, "1969-12-31T23:59:59+00:00"},
      {{-1, 3600}, "1970-01-01T00:59:59+01:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsoLocalTime(c.moment), c.iso) << c.moment.unixSeconds;
}

TEST(JournalLocation, NamedFileThenTheUsersDataFolder) {
  struct Case {
    const char* journal;
    const char* xdg;
    const char* home;
    std::string path;
    std::string folder;
  };
  // A named file wins and is used as given, with an empty folder. Otherwise the data folder is
  // tried, then the home folder with .local/share. An empty string counts as unset, and a relative
  // data folder is passed over in favour of home.
  const std::vector<Case> cases = {
      {"/tmp/j.sqlite", "/data", "/home/ann", "/tmp/j.sqlite", ""},
      {"j.sqlite", nullptr, nullptr, "j.sqlite", ""},
      {nullptr, "/data", "/home/ann", "/data/changes/journal.sqlite", "/data/changes"},
      {"", "/data", "/home/ann", "/data/changes/journal.sqlite", "/data/changes"},
      {nullptr, nullptr, "/home/ann", "/home/ann/.local/share/changes/journal.sqlite",
       "/home/ann/.local/share/changes"},
      {nullptr, "", "/home/ann", "/home/ann/.local/share/changes/journal.sqlite",
       "/home/ann/.local/share/changes"},
      {nullptr, "relative", "/home/ann", "/home/ann/.local/share/changes/journal.sqlite",
       "/home/ann/.local/share/changes"},
  };
  for (const Case& c : cases) {
    const std::optional<JournalLocation> location = JournalLocationFrom(c.journal, c.xdg, c.home);
    // ASSERT ends the test here, since the next lines read through the optional and need it to
    // hold a value.
    ASSERT_TRUE(location.has_value()) << c.path;
    EXPECT_EQ(location->path, c.path);
    EXPECT_EQ(location->folder, c.folder);
  }
  EXPECT_FALSE(JournalLocationFrom(nullptr, nullptr, nullptr).has_value());
  // A relative data folder and an empty home are both unusable, so the result is no location, just
  // as when nothing is set.
  EXPECT_FALSE(JournalLocationFrom(nullptr, "relative", "").has_value());
}

}  // namespace
}  // namespace changes
