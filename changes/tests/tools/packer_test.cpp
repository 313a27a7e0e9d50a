/*
 * Checks the text packer and its reverse: text sources for the hexagrams, glossary and
 * instructions become fixed-width record files, and dumping those files gives the sources back.
 * Fixture text, altered by Replace where a fault is wanted, goes through a parser in memory,
 * through PackSources and DumpRecords on a scratch tree, or through the built command-line tools.
 * Faults are matched by file, line and wording, so the expected line numbers depend on the
 * fixture's layout: adding or removing a fixture line shifts them. The dump tests pack first,
 * because they read the files the packer has just written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>

#include "model/hexagram_tables.h"
#include "source_fixture.h"
#include "tools/text_packer.h"
#include "tools/text_sources.h"

namespace changes {
namespace {

namespace fs = std::filesystem;
using testing::FreshDir;
using ::testing::HasSubstr;
using testing::ReadFile;
using testing::WriteFile;

// Changes the first occurrence only, so a search text that occurs several times must be made
// longer to reach a later one. When the text is not there, the test is marked as failed but goes
// on with the source unchanged. The check is an EXPECT because gtest's ASSERT macros return
// without a value and cannot be used in a function that returns a string.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "fixture lacks: " << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The faults of a failed call as the tools print them; nothing for one that worked.
template <class T>
std::string AllMessages(const tools::Checked<T>& outcome) {
  // The success branch must come first: error() is only asked for when the call has failed, so an
  // outcome of either kind can be passed here.
  return outcome ? std::string() : tools::FaultLines(outcome.error());
}

// The dumped text must equal the source byte for byte, for all 64 hexagrams, the glossary and the
// instructions. A mistake made the same way in packing and in dumping would cancel out here; the
// layout test below catches that by looking at fixed byte positions.
TEST(Packer, SourcesRoundTripThroughPackerAndDump) {
  const testing_files::ScratchDir scratch("changes-packer-roundtrip");
  const fs::path src = FreshDir(scratch, "src");
  const fs::path data = FreshDir(scratch, "data");
  const fs::path back = FreshDir(scratch, "back");
  testing::WriteSourceTree(src);
  const tools::CheckedStatus packed = tools::PackSources(src, data);
  // Fatal, because a dump of records that were never written would only add faults that hide the
  // first one.
  ASSERT_TRUE(packed.ok()) << AllMessages(packed);
  const tools::CheckedStatus dumped = tools::DumpRecords(data, back);
  ASSERT_TRUE(dumped.ok()) << AllMessages(dumped);
  for (int n = 1; n <= 64; ++n) {
    const std::string name = tools::HexagramSourceName(n);
    EXPECT_EQ(ReadFile(back / "hexagrams" / name), ReadFile(src / "hexagrams" / name)) << name;
  }
  EXPECT_EQ(ReadFile(back / "glossary.txt"), ReadFile(src / "glossary.txt"));
  EXPECT_EQ(ReadFile(back / "instructions.txt"), ReadFile(src / "instructions.txt"));
}

// The record bytes as the program reads them: index order, sizes, length bytes, CP437.
TEST(Packer, WritesRecordsInIndexOrderByteForByte) {
  const testing_files::ScratchDir scratch("changes-packer-layout");
  const fs::path src = FreshDir(scratch, "src");
  const fs::path data = FreshDir(scratch, "data");
  testing::WriteSourceTree(src);
  const tools::CheckedStatus packed = tools::PackSources(src, data);
  ASSERT_TRUE(packed.ok()) << AllMessages(packed);

  const std::string judges = ReadFile(data / "JUDGES.DAT");
  const std::string seek1 = ReadFile(data / "SEEK1.DAT");
  const std::string seek2 = ReadFile(data / "SEEK2.DAT");
  // Each text line takes 79 bytes: a length byte and 78 characters. A judgment record is 5 * 79 =
  // 395 bytes, and 64 of them make 25280. A page record is 18 * 79 = 1422 bytes, so SEEK1 holds 30
  // pages (42660) and SEEK2 the other 34 (48348). These checks are fatal because the fixed offsets
  // below would run past the end of a shorter file.
  ASSERT_EQ(judges.size(), 25280u);
  ASSERT_EQ(seek1.size(), 42660u);
  ASSERT_EQ(seek2.size(), 48348u);
  // Glossary lines are narrower: a length byte and 70 characters, seven lines to a definition, so
  // 7 * 71 = 497 bytes for each of the 91 keys. The instructions use the same 1422-byte page as
  // the line texts.
  EXPECT_EQ(ReadFile(data / "GLOSS.DAT").size(), 91u * 497u);
  EXPECT_EQ(ReadFile(data / "INSTRUCT.DAT").size(), 4u * 1422u);

  // Index 1 (King Wen 2) is record 0; index 64 (King Wen 1) is record 63 at byte 24885.
  const std::string first = "Judgment of hexagram 2: the first line.";
  // The text is 39 characters long, so byte 0 holds 39, bytes 1 to 39 hold the text, and bytes 40
  // to 78 must be zero. The padding is checked too, since leftover bytes there would not show in a
  // dump that goes by the length byte.
  EXPECT_EQ(judges[0], static_cast<char>(first.size()));
  EXPECT_EQ(judges.substr(1, first.size()), first);
  EXPECT_EQ(judges.substr(1 + first.size(), 78 - first.size()),
            std::string(78 - first.size(), '\0'));
  // Offset 24885 is 63 * 395, the start of the last judgment record; the 1 added to it steps over
  // the length byte.
  const std::string last = "Judgment of hexagram 1: the first line.";
  EXPECT_EQ(judges.substr(24885 + 1, last.size()), last);
  // Line 2 holds the u-umlaut as the single byte 0x81; line 3 is empty; line 5 is full.
  const std::string second = "Second line of 1, with an umlaut: Ch\x81n-Tzu.";
  EXPECT_EQ(judges[24885 + 79], static_cast<char>(second.size()));
  EXPECT_EQ(judges.substr(24885 + 80, second.size()), second);
  EXPECT_EQ(judges[24885 + 2 * 79], '\0');
  EXPECT_EQ(judges[24885 + 4 * 79], static_cast<char>(78));

  // Reads the first line of a page record, whose length byte sits at record * 1422. The record
  // number counts from 0 within its own file, not across both. The byte goes through unsigned char
  // so that it can never turn into a negative length.
  auto page_heading = [](const std::string& file, int record) {
    const std::size_t at = static_cast<std::size_t>(record) * 1422;
    return file.substr(at + 1, static_cast<unsigned char>(file[at]));
  };
  EXPECT_EQ(page_heading(seek1, 0), "The Lines of 2:");
  // Checks both sides of the split between the files: index 30 is the last record of SEEK1 (number
  // 29) and index 31 the first of SEEK2 (number 0). Index 64 is then record 33, since 64 - 31 =
  // 33.
  EXPECT_EQ(page_heading(seek1, 29), "The Lines of " + std::to_string(KingWenNumberOf(30)) + ":");
  EXPECT_EQ(page_heading(seek2, 0), "The Lines of " + std::to_string(KingWenNumberOf(31)) + ":");
  EXPECT_EQ(page_heading(seek2, 33), "The Lines of 1:");
}

// Chooses both the fixture text that is broken and the parser that must refuse it.
enum class Kind { Hexagram, Glossary, Instructions };

// One row of the table below. The fields are filled by position, so their order must match the
// rows. The two pointers are not copied and must point to text that outlives the tests, as string
// literals do.
struct BadSource {
  // Also becomes the test's name once its other characters are turned into underscores, so it must
  // be unique after that change and not just before it.
  const char* what;
  Kind kind;
  // Takes the sound fixture text and returns it with one rule broken. The parser must accept the
  // unbroken text, or a row could pass because of some other fault.
  std::function<std::string(std::string)> breakIt;
  const char* message;  // expected "file:line: ..." text
};

class PackerRefuses : public ::testing::TestWithParam<BadSource> {};

// Parses from memory; the file name passed in is only the label that the messages carry, and no
// such file is opened. The fatal check in each case comes before AllMessages, so that a source
// wrongly accepted is reported as such and not as a missing message.
TEST_P(PackerRefuses, NamingFileAndLine) {
  const BadSource& bad = GetParam();
  std::string messages;
  switch (bad.kind) {
    case Kind::Hexagram: {
      const std::string text = bad.breakIt(testing::HexagramSourceText(7));
      const auto parsed = tools::ParseHexagramSource(text, "07.txt");
      ASSERT_FALSE(parsed.ok());
      messages = AllMessages(parsed);
      break;
    }
    case Kind::Glossary: {
      const std::string text = bad.breakIt(testing::GlossarySourceText());
      const auto parsed = tools::ParseGlossarySource(text, "glossary.txt");
      ASSERT_FALSE(parsed.ok());
      messages = AllMessages(parsed);
      break;
    }
    case Kind::Instructions: {
      const std::string text = bad.breakIt(testing::InstructionsSourceText());
      const auto parsed = tools::ParseInstructionsSource(text, "instructions.txt");
      ASSERT_FALSE(parsed.ok());
      messages = AllMessages(parsed);
      break;
    }
  }
  // Looks for a part of the text, so a row may leave out the file and line, and further faults
  // caused by the same change do not matter. The exact list of faults and its order are checked by
  // the PackerTool tests.
  EXPECT_THAT(messages, HasSubstr(bad.message));
}

INSTANTIATE_TEST_SUITE_P(Rules, PackerRefuses,
                         ::testing::
                             Values(
                                 BadSource{"judgment line too long", Kind::Hexagram,
                                           [](std::string s) {
                                             // The fixture's fifth judgment line is exactly full
                                             // at 78 characters, 77 of them x, so one more x gives
                                             // the shortest line that must be refused.
                                             return Replace(s, std::string(77, 'x'),
                                                            std::string(78, 'x'));
                                           },
                                           "07.txt:6: line too long: 79 characters, at most 78"},
                                 BadSource{"page line too long", Kind::Hexagram,
                                           [](std::string s) {
                                             // The continuation has 25 characters, and 25 + 54 =
                                             // 79, again one above the limit.
                                             return Replace(s, " continued text of line 4",
                                                            " continued text of line 4" +
                                                                std::string(54, '.'));
                                           },
                                           "07.txt:16: line too long: 79 characters, at most 78"},
                                 BadSource{"four judgment lines", Kind::Hexagram,
                                           [](std::string s) {
                                             // The line feed in front is removed along with the
                                             // text, so the line disappears. Without it an empty
                                             // line would remain, which counts as a line, and the
                                             // section would still have five.
                                             return Replace(s, "\nThe Image of 7.", "");
                                           },
                                           "07.txt:1: @judgment has 4 lines, it must have 5"},
                                 BadSource{"nineteen page lines", Kind::Hexagram,
                                           [](std::string s) { return s + "\n"; },
                                           "07.txt:7: @lines has 19 lines, it must have 18"},
                                 BadSource{"openers out of order", Kind::Hexagram,
                                           [](std::string s) {
                                             s = Replace(s, "2 Nine in the second", "X");
                                             s = Replace(s, "3 Nine in the third",
                                                         "2 Nine in the third");
                                             return Replace(s, "X", "3 Nine in the second");
                                           },
                                           "07.txt:11: line opener 3 out of order: expected the "
                                           "opener of line 2"},
                                 BadSource{"an opener twice", Kind::Hexagram,
                                           [](std::string s) {
                                             return Replace(s, " a last continuation",
                                                            "6 a last continuation");
                                           },
                                           "07.txt:21: line opener 6 out of order: all six lines "
                                           "are already opened"},
                                 BadSource{"an opener missing", Kind::Hexagram,
                                           [](std::string s) {
                                             return Replace(s, "6 Nine at the top",
                                                            " Nine at the top");
                                           },
                                           "07.txt:7: no opener for line 6 on the page"},
                                 BadSource{"a continuation starting with another digit",
                                           Kind::Hexagram,
                                           [](std::string s) {
                                             // No opener has the digit 7, so this must get its own
                                             // message and not the one for openers out of order.
                                             return Replace(s, " continued text of line 3",
                                                            "7 continued text of line 3");
                                           },
                                           "07.txt:14: line starts with the digit 7"},
                                 BadSource{
                                     "an opener without its blank", Kind::Hexagram,
                                     [](std::string s) { return Replace(s, "4 Nine", "4Nine"); },
                                     "07.txt:15: the opener of line 4 must be its digit and a "
                                     "blank"},
                                 BadSource{"a heading starting with a digit", Kind::Hexagram,
                                           [](std::string s) {
                                             return Replace(s, "The Lines of 7:", "1 The Lines");
                                           },
                                           "07.txt:8: the first page line is a heading"},
                                 BadSource{"an em dash", Kind::Hexagram,
                                           [](std::string s) {
                                             return Replace(s, "The Image",
                                                            "The \xE2\x80\x94 Image");
                                           },
                                           "07.txt:5: character U+2014"},
                                 BadSource{"a curly quote", Kind::Hexagram,
                                           [](std::string s) {
                                             return Replace(
                                                 s, "continued text of line 5",
                                                 "continued \xE2\x80\x9Ctext\xE2\x80\x9D");
                                           },
                                           "07.txt:18: character U+201C"},
                                 BadSource{"a tab", Kind::Hexagram,
                                           [](std::string s) {
                                             return Replace(s, "Second line", "Second\tline");
                                           },
                                           "07.txt:3: tab character"},
                                 BadSource{"DOS line ends", Kind::Hexagram,
                                           [](std::string s) {
                                             return Replace(s, "first line.\n", "first line.\r\n");
                                           },
                                           "07.txt:2: carriage return"},
                                 BadSource{"broken UTF-8", Kind::Hexagram,
                                           [](std::string s) {
                                             // The byte C3 announces a second byte, but the n that
                                             // follows cannot be one.
                                             return Replace(s, "Ch\xC3\xBCn", "Ch\xC3n");
                                           },
                                           "07.txt:3: text is not valid UTF-8"},
                                 BadSource{"broken UTF-8 after a tab", Kind::Hexagram,
                                           [](std::string s) {
                                             // The tab comes first on the line and is itself a
                                             // fault, yet the bad byte behind it must still be
                                             // reported. The position counts characters from 1:
                                             // the tab is 1 and the stray C3 is 2.
                                             return Replace(s, "Second line", "\t\xC3");
                                           },
                                           "07.txt:3: text is not valid UTF-8 at character 2"},
                                 BadSource{"an over-long form", Kind::Hexagram,
                                           [](std::string s) {
                                             // C1 AC would decode to 6C, the letter l, which UTF-8
                                             // must write as a single byte. A decoder that merely
                                             // joins the bits would read the word "line" here and
                                             // see nothing wrong. The seven characters of "Second
                                             // " come first, so the fault is at character 8.
                                             return Replace(s, "Second line", "Second \xC1\xACine");
                                           },
                                           "07.txt:3: text is not valid UTF-8 at character 8"},
                                 BadSource{"no line feed at the end", Kind::Hexagram,
                                           [](std::string s) { return s + "z"; },
                                           "07.txt:26: last line does not end"},
                                 BadSource{"a misspelt section", Kind::Hexagram,
                                           [](std::string s) {
                                             return Replace(s, "@judgment", "@judgement");
                                           },
                                           "07.txt:1: unknown section '@judgement'"},
                                 BadSource{"a body line starting with @", Kind::Hexagram,
                                           [](std::string s) {
                                             // An @ at the start of a line always begins a
                                             // section, even inside the judgment, so body text
                                             // cannot start with one.
                                             return Replace(s, "The Image of 7.", "@image");
                                           },
                                           "07.txt:5: unknown section '@image'"},
                                 BadSource{"text before the first section", Kind::Hexagram,
                                           [](std::string s) { return "title\n" + s; },
                                           "07.txt:1: text before the first '@' line"},
                                 BadSource{"a glossary key missing", Kind::Glossary,
                                           [](std::string s) {
                                             return Replace(
                                                 s, "@BEST\nDefinition of BEST, line 1.\n", "");
                                           },
                                           "key BEST is missing (it comes before BETTER)"},
                                 BadSource{"glossary keys out of order", Kind::Glossary,
                                           [](std::string s) {
                                             // Exchanges the first two keys in two steps. After
                                             // the first step both entries are headed @ANYWHER, so
                                             // the second search includes the start of the
                                             // definition: that text fits only the second entry,
                                             // which then becomes @ACTION.
                                             s = Replace(s, "@ACTION\n", "@ANYWHER\n");
                                             return Replace(s, "@ANYWHER\nDefinition of ANYWHER",
                                                            "@ACTION\nDefinition of ANYWHER");
                                           },
                                           "key ACTION out of table order"},
                                 BadSource{
                                     "a key that is not in the table", Kind::Glossary,
                                     [](std::string s) { return Replace(s, "@TAVREL", "@TRAVEL"); },
                                     "'@TRAVEL' is not a glossary key"},
                                 BadSource{
                                     "a key twice", Kind::Glossary,
                                     [](std::string s) { return Replace(s, "@BETTER", "@BEST"); },
                                     "key BEST appears twice"},
                                 BadSource{"a definition of eight lines", Kind::Glossary,
                                           [](std::string s) {
                                             return Replace(s, "@ANYWHER\n",
                                                            "@ANYWHER\n1\n2\n3\n4\n5\n6\n");
                                           },
                                           "glossary.txt:4: @ANYWHER has 9 lines, a definition has "
                                           "1 to 7"},
                                 BadSource{"an empty definition", Kind::Glossary,
                                           [](std::string s) {
                                             return Replace(s, "@YIN\nDefinition of YIN, line 1.\n",
                                                            "@YIN\n");
                                           },
                                           "@YIN has 0 lines"},
                                 BadSource{
                                     "a definition line too long", Kind::Glossary,
                                     [](std::string s) {
                                       // The text has 29 characters, and 29 + 42 = 71, one above
                                       // the glossary's width of 70.
                                       return Replace(
                                           s, "Definition of ACTION, line 1.",
                                           "Definition of ACTION, line 1." + std::string(42, '.'));
                                     },
                                     "glossary.txt:2: line too long: 71 characters, at most 70"},
                                 BadSource{
                                     "three instruction pages", Kind::Instructions,
                                     [](std::string s) { return s.substr(0, s.rfind("@page")); },
                                     "3 pages, the instructions have 4"},
                                 BadSource{
                                     "a page of seventeen lines", Kind::Instructions,
                                     [](std::string s) {
                                       return Replace(s, "Instruction page 2, line 3.\n", "");
                                     },
                                     "instructions.txt:20: @page has 17 lines, it must have 18"},
                                 BadSource{"an instruction line too long", Kind::Instructions,
                                           [](std::string s) {
                                             return Replace(
                                                 s, "page 4, line 18.",
                                                 "page 4, line 18." + std::string(70, '.'));
                                           },
                                           "instructions.txt:76: line too long"}),
                         [](const ::testing::TestParamInfo<BadSource>& info) {
                           // Turns blanks, hyphens and the @ into underscores, since gtest does
                           // not accept blanks or punctuation in the names of parameterised tests.
                           // The cast keeps isalnum within the values it is defined for.
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p) {
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           }
                           return name;
                         });

// Every fault of every source, in the order of the files (the hexagrams by number, the first
// and the last among them, then the glossary and the instructions) and of the lines, each
// naming its file and line; the tool prints them so, one a line, and writes nothing.
TEST(PackerTool, NamesEveryFaultOfEveryFileInOrder) {
  const testing_files::ScratchDir scratch("changes-packer-faults");
  const fs::path& root = scratch.path();
  const fs::path src = root / "src";
  testing::WriteSourceTree(src);
  WriteFile(src / "hexagrams" / "01.txt",
            Replace(testing::HexagramSourceText(1), "The Lines of 1:", "1 The Lines"));
  fs::remove(src / "hexagrams" / "05.txt");
  // Puts two faults on one line, the tab before the dash; both must be reported, in the order in
  // which they stand.
  WriteFile(src / "hexagrams" / "07.txt",
            Replace(testing::HexagramSourceText(7), "Second line", "\t\xE2\x80\x94"));
  WriteFile(src / "hexagrams" / "09.txt", testing::HexagramSourceText(9) + "z");
  WriteFile(src / "hexagrams" / "64.txt", testing::HexagramSourceText(64) + "@bogus\n");
  WriteFile(src / "glossary.txt",
            Replace(testing::GlossarySourceText(), "ACTION, line 1.\n", "ACTION, line 1.\r\n"));
  WriteFile(src / "instructions.txt",
            Replace(testing::InstructionsSourceText(), "Instruction page 2, line 3.\n", ""));
  const tools::Faults expected = {
      {"hexagrams/01.txt", 8, "the first page line is a heading and may not start with a digit"},
      {"hexagrams/05.txt", 0, "missing"},
      {"hexagrams/07.txt", 3, "tab character (use blanks)"},
      {"hexagrams/07.txt", 3, "character U+2014 '\xE2\x80\x94' is not in code page 437"},
      {"hexagrams/09.txt", 26, "last line does not end with a line feed"},
      {"hexagrams/64.txt", 26, "unknown section '@bogus'"},
      {"glossary.txt", 2, "carriage return (save the file with plain line feeds)"},
      {"instructions.txt", 20, "@page has 17 lines, it must have 18"},
  };
  const tools::CheckedStatus packed = tools::PackSources(src, root / "data");
  ASSERT_FALSE(packed.ok());
  EXPECT_EQ(packed.error(), expected);
  // The test never creates this folder, so its absence shows that the packer had not even made it
  // before finding the faults.
  EXPECT_FALSE(fs::exists(root / "data"));

  // Runs the built program on the same tree through the shell, with stderr sent to a file so that
  // its exact text can be compared.
  const std::string pack = std::string(SUITE_BINARY_DIR) + "/bin/changes_pack " + src.string() +
                           " " + (root / "data").string() + " 2>" + (root / "err.txt").string();
  EXPECT_NE(std::system(pack.c_str()), 0);
  EXPECT_EQ(ReadFile(root / "err.txt"),
            "hexagrams/01.txt:8: the first page line is a heading and may not start with a digit\n"
            "hexagrams/05.txt:0: missing\n"
            "hexagrams/07.txt:3: tab character (use blanks)\n"
            "hexagrams/07.txt:3: character U+2014 '\xE2\x80\x94' is not in code page 437\n"
            "hexagrams/09.txt:26: last line does not end with a line feed\n"
            "hexagrams/64.txt:26: unknown section '@bogus'\n"
            "glossary.txt:2: carriage return (save the file with plain line feeds)\n"
            "instructions.txt:20: @page has 17 lines, it must have 18\n");
  EXPECT_FALSE(fs::exists(root / "data"));
}

// Unpacking reads all five record files before it writes anything, and names the fault of
// each that cannot be used: one byte short, missing, a length byte above the width in the last
// line of the last record (a length of exactly the width, a full line, is sound).
TEST(PackerTool, DumpNamesTheFaultOfEachRecordFile) {
  const testing_files::ScratchDir scratch("changes-dump-faults");
  const fs::path& root = scratch.path();
  testing::WriteSourceTree(root / "src");
  const fs::path data = root / "data";
  ASSERT_TRUE(tools::PackSources(root / "src", data).ok());
  fs::resize_file(data / "SEEK2.DAT", 48347);
  fs::remove(data / "GLOSS.DAT");
  std::string instructions = ReadFile(data / "INSTRUCT.DAT");
  ASSERT_EQ(instructions.size(), 4u * 1422u);
  // The length byte of the last line of the last record: 3 * 1422 + 17 * 79 = 5609, followed by 78
  // characters up to the end of the file at 5688. The size check above keeps this index within the
  // string.
  instructions[3 * 1422 + 17 * 79] = static_cast<char>(79);
  WriteFile(data / "INSTRUCT.DAT", instructions);

  const tools::CheckedStatus dumped = tools::DumpRecords(data, root / "back");
  ASSERT_FALSE(dumped.ok());
  EXPECT_EQ(dumped.error(),
            (tools::Faults{{(data / "SEEK2.DAT").string(), 0, "48347 bytes, expected 48348"},
                           {(data / "GLOSS.DAT").string(), 0, "cannot be read"},
                           {(data / "INSTRUCT.DAT").string(), 0,
                            "record 3 line 18 has a length byte above 78"}}));
  EXPECT_FALSE(fs::exists(root / "back"));

  // Tests the highest length allowed. The other two files are replaced by good ones from a second
  // packing, so that this byte alone decides whether the dump works.
  instructions[3 * 1422 + 17 * 79] = static_cast<char>(78);
  WriteFile(data / "INSTRUCT.DAT", instructions);
  ASSERT_TRUE(tools::PackSources(root / "src", root / "again").ok());
  // GLOSS.DAT was removed above, so a plain copy works. The shortened SEEK2.DAT is still there and
  // needs the overwrite option, without which copy_file would throw.
  fs::copy_file(root / "again" / "GLOSS.DAT", data / "GLOSS.DAT");
  fs::copy_file(root / "again" / "SEEK2.DAT", data / "SEEK2.DAT",
                fs::copy_options::overwrite_existing);
  const tools::CheckedStatus again = tools::DumpRecords(data, root / "back");
  EXPECT_TRUE(again.ok()) << AllMessages(again);
}

// The command-line tools as the build runs them: nothing written on error, messages on stderr.
TEST(PackerTool, RefusesABrokenTreeAndPacksASoundOne) {
  const testing_files::ScratchDir scratch("changes-packer-tool");
  const fs::path& root = scratch.path();
  testing::WriteSourceTree(root / "src");
  WriteFile(root / "src" / "hexagrams" / "12.txt",
            Replace(testing::HexagramSourceText(12), "5 Nine", "5Nine"));
  const std::string bin = std::string(SUITE_BINARY_DIR) + "/bin/";
  const std::string pack = bin + "changes_pack " + (root / "src").string() + " " +
                           (root / "data").string() + " 2>" + (root / "err.txt").string();
  EXPECT_NE(std::system(pack.c_str()), 0);
  EXPECT_THAT(ReadFile(root / "err.txt"),
              HasSubstr("hexagrams/12.txt:17: the opener of line 5 must be its digit and a blank"));
  EXPECT_FALSE(fs::exists(root / "data" / "JUDGES.DAT"));

  // Mends only the one file and runs the same command again; the shell empties err.txt first, so
  // any messages shown belong to this second run.
  WriteFile(root / "src" / "hexagrams" / "12.txt", testing::HexagramSourceText(12));
  EXPECT_EQ(std::system(pack.c_str()), 0) << ReadFile(root / "err.txt");
  const std::string dump =
      bin + "changes_dump " + (root / "data").string() + " " + (root / "back").string();
  EXPECT_EQ(std::system(dump.c_str()), 0);
  EXPECT_EQ(ReadFile(root / "back" / "hexagrams" / "12.txt"), testing::HexagramSourceText(12));

  // Passes single source files of two kinds and no data folder; sound files must give exit status
  // 0.
  const std::string check = bin + "changes_pack --check " +
                            (root / "src" / "glossary.txt").string() + " " +
                            (root / "src" / "hexagrams" / "40.txt").string();
  EXPECT_EQ(std::system(check.c_str()), 0);
}

}  // namespace
}  // namespace changes
