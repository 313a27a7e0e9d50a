// The input object: line, word, number and date reads over one line buffer, and keys taken
// from the raw stream past it.
#include "platform/input.h"
#include "testing/string_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace horoscope {
namespace {

TEST(InputTest, LinesWordsAndAnswersShareOneLineBuffer) {
  auto input = MakeStringInput("  Ann Lee\n  Female rest\nm 20/7/70\n\t0815 \nnext\n");
  std::string text;
  ASSERT_TRUE(input->ReadLine(text, 82));
  EXPECT_EQ(text, "  Ann Lee");
  ASSERT_TRUE(input->ReadWord(text, 5));
  EXPECT_EQ(text, "Fema");  // cut to the buffer, the rest of the word dropped
  EXPECT_EQ(input->Pending(), " rest\n");
  ASSERT_TRUE(input->ReadWord(text, 5));
  EXPECT_EQ(text, "rest");
  // A command word, then an answer on the rest of its line.
  ASSERT_TRUE(input->ReadWord(text, 80));
  EXPECT_EQ(text, "m");
  int d = 0, m = 0, y = 0, t = 0;
  ASSERT_EQ(input->ReadDate(d, m, y), ReadStatus::kOk);
  EXPECT_EQ(d * 10000 + m * 100 + y, 200770);
  // With only the line end left, the answer is the next line; its blanks do not matter.
  ASSERT_EQ(input->ReadInt(t), ReadStatus::kOk);
  EXPECT_EQ(t, 815);
  // The answer used its line up, line end included: the next line read is the next line.
  EXPECT_EQ(input->Pending(), "");
  ASSERT_TRUE(input->ReadLine(text, 82));
  EXPECT_EQ(text, "next");
  EXPECT_FALSE(input->ReadLine(text, 82));
  EXPECT_TRUE(input->AtEnd());
}

TEST(InputTest, LongLineIsCutToItsBufferAndTheRestDropped) {
  auto input = MakeStringInput(std::string(200, 'x') + "\nsecond\n");
  std::string text;
  ASSERT_TRUE(input->ReadLine(text, 82));
  EXPECT_EQ(text, std::string(81, 'x'));
  ASSERT_TRUE(input->ReadLine(text, 82));
  EXPECT_EQ(text, "second");
}

TEST(InputTest, ANumberAnswerIsTheWholeLine) {
  struct Case {
    const char* text;
    ReadStatus status;
    int value;            // what the read leaves in the variable, 7 before it
    const char* pending;  // what is left after the read
  };
  const Case cases[] = {
      {"0815\nnext\n", ReadStatus::kOk, 815, ""},
      {" \t-150  \r\n", ReadStatus::kOk, -150, ""},
      {"+12\n", ReadStatus::kOk, 12, ""},
      // Anything but white space after the number refuses the whole line.
      {"8:15\n0815\n", ReadStatus::kRefused, 7, ""},
      {"12.5\n", ReadStatus::kRefused, 7, ""},
      {"1215h\n", ReadStatus::kRefused, 7, ""},
      {"12abc\n", ReadStatus::kRefused, 7, ""},
      {"-150 x\n", ReadStatus::kRefused, 7, ""},
      {"12 13\n", ReadStatus::kRefused, 7, ""},
      {"abc 12\nnext\n", ReadStatus::kRefused, 7, ""},
      {"-\n", ReadStatus::kRefused, 7, ""},
      // An empty or blank line is an answer too, and not a number.
      {"\n15\n", ReadStatus::kRefused, 7, ""},
      {"   \n", ReadStatus::kRefused, 7, ""},
      {"1215h", ReadStatus::kRefused, 7, ""},  // a last line without its line feed
      {"", ReadStatus::kEnd, 7, ""},
  };
  for (const Case& c : cases) {
    auto input = MakeStringInput(c.text);
    int value = 7;
    EXPECT_EQ(input->ReadInt(value), c.status) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(input->Pending(), c.pending) << c.text;
  }
  // After a refusal the next line is the next answer.
  auto input = MakeStringInput("8:15\n0815\n");
  int value = 0;
  ASSERT_EQ(input->ReadInt(value), ReadStatus::kRefused);
  ASSERT_EQ(input->ReadInt(value), ReadStatus::kOk);
  EXPECT_EQ(value, 815);

  input = MakeStringInput("99999999999\n-99999999999\n");
  ASSERT_EQ(input->ReadInt(value), ReadStatus::kOk);
  EXPECT_EQ(value, 2147483647);
  ASSERT_EQ(input->ReadInt(value), ReadStatus::kOk);
  EXPECT_EQ(value, -2147483647 - 1);
}

TEST(InputTest, DatesNeedAllThreeFieldsWithSlashesDirectlyAfterTheNumbersAndNothingElse) {
  struct Case {
    const char* text;
    ReadStatus status;
    int day, month, year;
  };
  const Case cases[] = {
      {"20/7/70\n", ReadStatus::kOk, 20, 7, 70},
      {" 5/ 3/ 62 \n", ReadStatus::kOk, 5, 3, 62},
      {"5 /3/62\n", ReadStatus::kRefused, 1, 1, 1},
      {"5-3-62\n", ReadStatus::kRefused, 1, 1, 1},
      {"5/3\n", ReadStatus::kRefused, 1, 1, 1},
      {"x/3/62\n", ReadStatus::kRefused, 1, 1, 1},
      {"20/7/70.\n", ReadStatus::kRefused, 1, 1, 1},
      {"20/7/70 0815\n", ReadStatus::kRefused, 1, 1, 1},
      {"20/7/70/\n", ReadStatus::kRefused, 1, 1, 1},
      {"\n", ReadStatus::kRefused, 1, 1, 1},
      {"5/3/", ReadStatus::kRefused, 1, 1, 1},
      {"", ReadStatus::kEnd, 1, 1, 1},
  };
  for (const Case& c : cases) {
    auto input = MakeStringInput(c.text);
    int d = 1, m = 1, y = 1;
    EXPECT_EQ(input->ReadDate(d, m, y), c.status) << c.text;
    EXPECT_EQ(d, c.day) << c.text;
    EXPECT_EQ(m, c.month) << c.text;
    EXPECT_EQ(y, c.year) << c.text;
    EXPECT_EQ(input->Pending(), "") << c.text;
  }
}

TEST(InputTest, AnswerWordIsTheFirstWordAndTheRestOfItsLineGoes) {
  auto input = MakeStringInput("  Female rest\n\nm 20/7/70\n");
  std::string word;
  ASSERT_TRUE(input->ReadAnswerWord(word, 5));
  EXPECT_EQ(word, "Fema");
  EXPECT_EQ(input->Pending(), "");
  ASSERT_TRUE(input->ReadAnswerWord(word, 5));
  EXPECT_EQ(word, "");  // an empty line
  ASSERT_TRUE(input->ReadAnswerWord(word, 5));
  EXPECT_EQ(word, "m");
  EXPECT_FALSE(input->ReadAnswerWord(word, 5));
  EXPECT_TRUE(input->AtEnd());
}

TEST(InputTest, KeysComeFromTheStreamPastTheLineBuffer) {
  auto input = MakeStringInput("0815\nk\xc3\xa9z");
  std::string word;
  ASSERT_TRUE(input->ReadWord(word, 80));
  EXPECT_EQ(input->ReadKey(), "k");
  EXPECT_EQ(input->ReadKey(), "\x82");  // e acute in the PC character set
  EXPECT_EQ(input->Pending(), "\n");    // the line end stays for the next line read
  EXPECT_EQ(input->ReadKey(), "z");
  EXPECT_EQ(input->ReadKey(), "");
  EXPECT_TRUE(input->AtEnd());
}

TEST(InputTest, TypedUtf8AndDosLineEndsAreTranslated) {
  auto input = MakeStringInput("Zo\xc3\xab\r\nJ\xe2\x82\xacn\n");
  std::string text;
  ASSERT_TRUE(input->ReadLine(text, 82));
  EXPECT_EQ(text, "Zo\x89");
  ASSERT_TRUE(input->ReadLine(text, 82));
  EXPECT_EQ(text, "J?n");
}

TEST(InputTest, AWordComesAlsoAsItWasTyped) {
  // The CP437 form is for the report; the bytes typed are for a name the system opens.
  auto input = MakeStringInput("r\xc3\xa9sum\xc3\xa9.txt \xe7\x8e\x8b.txt \xe9t\xe9\r\nlongword\n");
  std::string word, typed;
  ASSERT_TRUE(input->ReadWord(word, SIZE_MAX, &typed));
  EXPECT_EQ(word, "r\x82sum\x82.txt");
  EXPECT_EQ(typed, "r\xc3\xa9sum\xc3\xa9.txt");
  ASSERT_TRUE(input->ReadWord(word, SIZE_MAX, &typed));
  EXPECT_EQ(word, "?.txt");
  EXPECT_EQ(typed, "\xe7\x8e\x8b.txt");
  ASSERT_TRUE(input->ReadWord(word, SIZE_MAX, &typed));
  EXPECT_EQ(word, "?t?");  // Latin-1 bytes, not UTF-8: kept as they came
  EXPECT_EQ(typed, "\xe9t\xe9");
  ASSERT_TRUE(input->ReadWord(word, 5, &typed));
  EXPECT_EQ(word, "long");
  EXPECT_EQ(typed, "long");
  EXPECT_FALSE(input->ReadWord(word, 5, &typed));
  EXPECT_EQ(typed, "");
}

TEST(InputTest, FdSourceReadsLinesAndKeysInOrder) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // A key is one character, however many bytes it takes; a broken one is a key of its own.
  const std::string text = "Ann\nf\nk\xc3\xa9\xe7\x8e\x8b\xc3x";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  Input input(MakeFdSource(fds[0]));
  std::string word;
  ASSERT_TRUE(input.ReadLine(word, 82));
  EXPECT_EQ(word, "Ann");
  ASSERT_TRUE(input.ReadWord(word, 5));
  EXPECT_EQ(word, "f");
  EXPECT_EQ(input.ReadKey(), "k");
  EXPECT_EQ(input.ReadKey(), "\x82");  // e acute
  EXPECT_EQ(input.ReadKey(), "?");     // a character the code page lacks
  EXPECT_EQ(input.ReadKey(), "?");     // a lead byte without its continuation
  EXPECT_EQ(input.ReadKey(), "x");
  EXPECT_EQ(input.ReadKey(), "");
  ::close(fds[0]);
}

}  // namespace
}  // namespace horoscope
