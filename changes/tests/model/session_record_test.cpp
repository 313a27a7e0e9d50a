/*
 * Checks the fixed 1535-byte form of a saved session and the conversion of its text between UTF-8
 * and code page 437. One sample record, consistent in itself, is encoded and then examined at byte
 * offsets, decoded again, or damaged in one place to see which fault the decoder reports. The
 * later tests leave the bytes aside and go between a ReadingRecord, whose text is UTF-8, and a
 * SessionRecord, whose lines hold code page bytes. They also settle when that trip keeps the text
 * whole.
 */
#include "model/session_record.h"

#include <gtest/gtest.h>

#include <string>

namespace changes {
namespace {

// The fields have to agree, or decoding refuses the record. Codes 0 and 1 result in 1, codes 2 and
// 3 in 2. An index is 1 plus the weights 1, 2, 4, 8, 16, 32, bottom line first, of the lines with
// an odd code: 2 + 8 + 16 + 32 + 1 = 59 as received, 1 + 2 + 32 + 1 = 36 as resulting. Several
// tests below depend on these exact values and text lengths.
SessionRecord SampleRecord() {
  SessionRecord record;
  for (auto& line : record.Lines) line = std::string(75, ' ');
  record.Lines[0] = "Shall I move?";
  record.Lines[2] = std::string(75, 'x');
  record.Lines[3] = "";
  record.Lines[19] = "last \x81";
  record.ReceivedLines = {0, 1, 2, 3, 3, 1};
  record.ResultingLines = {1, 1, 2, 2, 2, 1};
  record.NextSessionLine = 21;
  record.ReceivedHexagram = 59;
  record.ResultingHexagram = 36;
  return record;
}

// The cast keeps bytes above 127 from coming out negative where char is signed.
std::uint8_t At(const std::string& bytes, std::size_t offset) {
  return static_cast<std::uint8_t>(bytes[offset]);
}

TEST(SessionRecordTest, BytesStandWhereTheLayoutPutsThem) {
  const std::string bytes = EncodeSessionRecord(SampleRecord());
  // An assertion that ends the test, since the checks below read up to offset 1534.
  ASSERT_EQ(bytes.size(), 1535u);
  // Text lines: 76 bytes each, a length byte and 75 characters, zeros behind the text.
  EXPECT_EQ(At(bytes, 0), 13);
  EXPECT_EQ(bytes.substr(1, 13), "Shall I move?");
  // The 13 characters take offsets 1 to 13, which leaves 75 - 13 = 62 bytes of padding from offset
  // 14 on.
  EXPECT_EQ(bytes.substr(14, 62), std::string(62, '\0'));
  EXPECT_EQ(At(bytes, 76), 75);
  EXPECT_EQ(bytes.substr(77, 75), std::string(75, ' '));
  EXPECT_EQ(At(bytes, 2 * 76), 75);
  EXPECT_EQ(bytes.substr(2 * 76 + 1, 75), std::string(75, 'x'));
  EXPECT_EQ(At(bytes, 3 * 76), 0);
  EXPECT_EQ(bytes.substr(3 * 76 + 1, 75), std::string(75, '\0'));
  EXPECT_EQ(At(bytes, 19 * 76), 6);
  EXPECT_EQ(bytes.substr(19 * 76 + 1, 6), "last \x81");
  // The line codes, bottom line first, then the three single bytes.
  EXPECT_EQ(bytes.substr(1520, 6), std::string("\0\1\2\3\3\1", 6));
  // The twenty lines end at 20 * 76 = 1520, so the received codes take 1520 to 1525, these 1526 to
  // 1531, and the single bytes follow at 1532.
  EXPECT_EQ(bytes.substr(1526, 6), std::string("\1\1\2\2\2\1", 6));
  EXPECT_EQ(At(bytes, 1532), 21);
  EXPECT_EQ(At(bytes, 1533), 59);
  EXPECT_EQ(At(bytes, 1534), 36);
}

TEST(SessionRecordTest, DecodingGivesBackTheRecord) {
  const SessionRecord record = SampleRecord();
  const common::Result<SessionRecord, SessionRecordFault> decoded =
      DecodeSessionRecord(EncodeSessionRecord(record));
  ASSERT_TRUE(decoded.ok());
  EXPECT_EQ(*decoded, record);
}

// Encoding shortens the line and does not fail: of 80 characters the first 75 remain, the length
// byte says 75, and the record keeps its size, so nothing after the line shifts.
TEST(SessionRecordTest, ALineLongerThanTheRecordHoldsIsCut) {
  SessionRecord record = SampleRecord();
  record.Lines[5] = std::string(80, 'y');
  const std::string bytes = EncodeSessionRecord(record);
  ASSERT_EQ(bytes.size(), 1535u);
  EXPECT_EQ(At(bytes, 5 * 76), 75);
  EXPECT_EQ(DecodeSessionRecord(bytes)->Lines[5], std::string(75, 'y'));
}

TEST(SessionRecordTest, BytesBehindTheLengthDoNotCount) {
  std::string bytes = EncodeSessionRecord(SampleRecord());
  bytes[14] = 'Z';
  EXPECT_EQ(DecodeSessionRecord(bytes)->Lines[0], "Shall I move?");
}

// Records as consultations leave them, with every value at an edge of its range somewhere.
TEST(SessionRecordTest, ValuesAtTheEdgesOfTheirRangesAreAccepted) {
  struct Case {
    const char* what;
    HexagramLines received, resulting;
    HexagramIndex receivedIndex, resultingIndex;
  };
  // Each row keeps the rule of change and the index sum. A nine at the top alone weighs 32, giving
  // index 33, and turns into an eight, giving 1; a six at the bottom goes from 1 to 2.
  const Case cases[] = {
      {"six sixes", {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1}, 1, 64},
      {"six nines", {3, 3, 3, 3, 3, 3}, {2, 2, 2, 2, 2, 2}, 64, 1},
      {"six sevens", {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 64, 64},
      {"six eights", {2, 2, 2, 2, 2, 2}, {2, 2, 2, 2, 2, 2}, 1, 1},
      {"a nine at the top", {2, 2, 2, 2, 2, 3}, {2, 2, 2, 2, 2, 2}, 33, 1},
      {"a six at the bottom", {0, 2, 2, 2, 2, 2}, {1, 2, 2, 2, 2, 2}, 1, 2},
  };
  for (const Case& c : cases) {
    // The next line runs from 1 to 21, one past the twenty lines of text.
    for (std::uint8_t next : {1, 21}) {
      SessionRecord record = SampleRecord();
      record.ReceivedLines = c.received;
      record.ResultingLines = c.resulting;
      record.ReceivedHexagram = c.receivedIndex;
      record.ResultingHexagram = c.resultingIndex;
      record.NextSessionLine = next;
      record.Lines[0] = std::string(75, '~');  // the longest line, of the last byte below 127
      record.Lines[1] = "";
      record.Lines[4] = " !\x80\xFF";  // the first printable byte and the upper half's edges
      const common::Result<SessionRecord, SessionRecordFault> decoded =
          DecodeSessionRecord(EncodeSessionRecord(record));
      ASSERT_TRUE(decoded.ok()) << c.what << ", next line " << int(next);
      EXPECT_EQ(*decoded, record) << c.what;
    }
  }
}

TEST(SessionRecordTest, BytesThatAreNotOneRecordInRangeAreRefused) {
  const std::string good = EncodeSessionRecord(SampleRecord());
  struct Case {
    const char* what;
    std::string bytes;
    SessionRecordFault fault;
  };
  // Works on a copy, so each damaged case differs from the good record in a single byte.
  auto with = [&good](std::size_t offset, int value) {
    std::string bytes = good;
    bytes[offset] = static_cast<char>(value);
    return bytes;
  };
  // Some rows break more than one rule, and the expected fault then fixes which check comes first.
  // A resulting code of 2 at offset 1527 also makes the resulting lines add up to 34 against the
  // stored 36, yet kChangedLine is expected, not kIndexOfLines. Likewise an index of 0 is reported
  // as out of range before it is compared with the lines.
  const Case cases[] = {
      {"empty", "", SessionRecordFault::kWrongSize},
      {"one byte short", good.substr(0, 1534), SessionRecordFault::kWrongSize},
      {"one byte long", good + '\0', SessionRecordFault::kWrongSize},
      {"two records", good + good, SessionRecordFault::kWrongSize},
      {"first length 76", with(0, 76), SessionRecordFault::kLineLength},
      {"last length 255", with(19 * 76, 255), SessionRecordFault::kLineLength},
      {"received code 4", with(1520, 4), SessionRecordFault::kReceivedLineCode},
      {"top received code 200", with(1525, 200), SessionRecordFault::kReceivedLineCode},
      {"resulting code 0", with(1526, 0), SessionRecordFault::kResultingLineCode},
      {"resulting code 3", with(1531, 3), SessionRecordFault::kResultingLineCode},
      {"next line 0", with(1532, 0), SessionRecordFault::kNextSessionLine},
      {"next line 22", with(1532, 22), SessionRecordFault::kNextSessionLine},
      {"received index 0", with(1533, 0), SessionRecordFault::kHexagramIndex},
      {"received index 65", with(1533, 65), SessionRecordFault::kHexagramIndex},
      {"resulting index 0", with(1534, 0), SessionRecordFault::kHexagramIndex},
      {"resulting index 255", with(1534, 255), SessionRecordFault::kHexagramIndex},
      // In range, but no consultation leaves them so. The sample's lines 6, 7, 8, 9, 9, 7 from
      // the bottom make 59 as received and 36 after the change.
      {"index 1 under lines that make 59", with(1533, 1), SessionRecordFault::kIndexOfLines},
      {"received index one off", with(1533, 60), SessionRecordFault::kIndexOfLines},
      {"resulting index of the received lines", with(1534, 59), SessionRecordFault::kIndexOfLines},
      {"a seven that changed", with(1527, 2), SessionRecordFault::kChangedLine},
      {"a nine that stayed", with(1529, 1), SessionRecordFault::kChangedLine},
      {"a six that stayed", with(1526, 2), SessionRecordFault::kChangedLine},
      {"line feed in a line", with(1 + 3, '\n'), SessionRecordFault::kTextControlByte},
      {"bell at the end of the last line", with(19 * 76 + 6, '\a'),
       SessionRecordFault::kTextControlByte},
      {"byte 127", with(2 * 76 + 75, 127), SessionRecordFault::kTextControlByte},
      {"zero bytes behind a line counted in", with(0, 14), SessionRecordFault::kTextControlByte},
  };
  for (const Case& c : cases) {
    const common::Result<SessionRecord, SessionRecordFault> decoded = DecodeSessionRecord(c.bytes);
    ASSERT_FALSE(decoded.ok()) << c.what;
    EXPECT_EQ(decoded.error(), c.fault) << c.what;
  }
}

}  // namespace
}  // namespace changes

namespace changes {
namespace {

// The file keeps the text in code page 437: a character it has as its byte, '?' for any other
// (one for a wide character), nothing for a mark that joins no letter.
TEST(SessionLineOf, TheCodePageKeepsWhatItHasAndMarksTheRest) {
  // Beta and sharp s share byte E1, so the second row ends in the same byte twice. The row of
  // eight wide characters gives eight question marks, not one for each UTF-8 byte.
  const struct {
    const char* utf8;
    std::string cp437;
  } cases[] = {
      {"Shall I move to the coast?", "Shall I move to the coast?"},
      {"Caf\u00E9 Z\u00FCrich \u2554\u2550\u2557 \u03B1\u03B2\u00DF", "Caf\x82 Z\x81rich \xC9\xCD\xBB \xE0\xE1\xE1"},
      {"S\u00E3o Paulo", "S?o Paulo"},
      {"\u6211\u5E94\u8BE5\u6362\u5DE5\u4F5C\u5417\uFF1F", "????????"},
      {"\u039D\u03B1\u03B9", "?\xE0?"},
      {"q\u0303x a\u200Db", "qx ab"},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(SessionLineOf(c.utf8), c.cp437);
  }
}

TEST(SessionLineOf, TheFileHoldsTheTextWholeOnlyWhenTheCodePageHasEveryCharacter) {
  ReadingRecord reading;
  // SessionText counts its lines from 1 and the record from 0, so SessionText[i] is kept in
  // Lines[i - 1].
  for (int i = 1; i <= 20; ++i) reading.SessionText[i] = BlankLine;
  reading.SessionText[1] = "Caf\u00E9 by the sea, \u2554\u2550\u2557";
  EXPECT_TRUE(SessionTextFitsRecord(reading));
  // The last line of the record counts as the first does.
  reading.SessionText[20] = "\u6587";
  EXPECT_FALSE(SessionTextFitsRecord(reading));
  reading.SessionText[20] = BlankLine;
  // Beta is the code page's sharp s, which comes back as a sharp s: not whole.
  reading.SessionText[2] = "\u03B2";
  EXPECT_FALSE(SessionTextFitsRecord(reading));
  // Line 0, the name, is no part of the record.
  reading.SessionText[2] = BlankLine;
  reading.SessionText[0] = "\u6587";
  EXPECT_TRUE(SessionTextFitsRecord(reading));

  // Into the record in code page 437, back into the consultation in UTF-8.
  reading.SessionText[3] = "S\u00E3o \u00FC";
  // The conversion goes ahead even though the text does not fit: the a with a tilde becomes a
  // question mark for good, while the u-umlaut has a byte and returns unchanged.
  const SessionRecord record = SessionRecordOf(reading);
  EXPECT_EQ(record.Lines[0], "Caf\x82 by the sea, \xC9\xCD\xBB");
  EXPECT_EQ(record.Lines[2], "S?o \x81");
  ReadingRecord back;
  ApplySessionRecord(record, back);
  EXPECT_EQ(back.SessionText[1], reading.SessionText[1]);
  EXPECT_EQ(back.SessionText[3], "S?o \u00FC");
  EXPECT_EQ(back.SessionText[20], BlankLine);
}

}  // namespace
}  // namespace changes
