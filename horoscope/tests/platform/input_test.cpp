// The input object: line, word, number and date reads over one line buffer, and keys taken
// from the raw stream past it.
#include "platform/input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>

#include "testing/string_input.h"

namespace horoscope {
namespace {

TEST(InputTest, LinesWordsAndAnswersShareOneLineBuffer) {
  auto input = MakeStringInput("  Ann Lee\n  Female rest\nm 20/7/70\n\t0815 \nnext\n");
  std::optional<InputText> text = input->ReadLine(82);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "  Ann Lee");
  text = input->ReadWord(5);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "Fema");  // cut to the buffer, the rest of the word dropped
  EXPECT_EQ(input->Pending(), " rest\n");
  text = input->ReadWord(5);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "rest");
  // A command word, then an answer on the rest of its line.
  text = input->ReadWord(80);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "m");
  const common::Result<TypedDate, AnswerFault> date = input->ReadDate();
  ASSERT_TRUE(date);
  EXPECT_EQ(date->day * 10000 + date->month * 100 + date->year, 200770);
  EXPECT_EQ(date->yearDigits, 2);
  // With only the line end left, the answer is the next line; its blanks do not matter.
  const common::Result<int, AnswerFault> time = input->ReadInt();
  ASSERT_TRUE(time);
  EXPECT_EQ(*time, 815);
  // The answer used its line up, line end included: the next line read is the next line.
  EXPECT_EQ(input->Pending(), "");
  text = input->ReadLine(82);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "next");
  EXPECT_FALSE(input->ReadLine(82));
  EXPECT_TRUE(input->AtEnd());
}

TEST(InputTest, LongLineIsCutToItsBufferAndTheRestDropped) {
  auto input = MakeStringInput(std::string(200, 'x') + "\nsecond\n");
  std::optional<InputText> text = input->ReadLine(82);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, std::string(81, 'x'));
  EXPECT_EQ(text->typed, std::string(81, 'x'));
  text = input->ReadLine(82);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "second");
}

// What a number or date read gives: its value, or why there is none.
template <class T>
std::string Outcome(const common::Result<T, AnswerFault>& read, std::string (*shown)(const T&)) {
  if (read) return shown(*read);
  return read.error() == AnswerFault::kEnd ? "end" : "refused";
}

std::string IntShown(const int& value) { return std::to_string(value); }

std::string DateShown(const TypedDate& d) {
  return std::to_string(d.day) + "/" + std::to_string(d.month) + "/" + std::to_string(d.year) +
         " in " + std::to_string(d.yearDigits);
}

TEST(InputTest, ANumberAnswerIsTheWholeLine) {
  struct Case {
    const char* text;
    const char* outcome;  // the value read, "refused" or "end"
  };
  const Case cases[] = {
      {"0815\nnext\n", "815"},
      {" \t-150  \r\n", "-150"},
      {"+12\n", "12"},
      // Anything but white space after the number refuses the whole line.
      {"8:15\n0815\n", "refused"},
      {"12.5\n", "refused"},
      {"1215h\n", "refused"},
      {"12abc\n", "refused"},
      {"-150 x\n", "refused"},
      {"12 13\n", "refused"},
      {"abc 12\nnext\n", "refused"},
      {"-\n", "refused"},
      // An empty or blank line is an answer too, and not a number.
      {"\n15\n", "refused"},
      {"   \n", "refused"},
      {"1215h", "refused"},  // a last line without its line feed
      {"", "end"},
  };
  for (const Case& c : cases) {
    auto input = MakeStringInput(c.text);
    EXPECT_EQ(Outcome(input->ReadInt(), IntShown), c.outcome) << c.text;
    EXPECT_EQ(input->Pending(), "") << c.text;  // the line is used up either way
  }
  // After a refusal the next line is the next answer; after the last, the end of input.
  auto input = MakeStringInput("8:15\n0815\n");
  EXPECT_EQ(Outcome(input->ReadInt(), IntShown), "refused");
  EXPECT_EQ(Outcome(input->ReadInt(), IntShown), "815");
  EXPECT_EQ(Outcome(input->ReadInt(), IntShown), "end");
  EXPECT_TRUE(input->AtEnd());

  input = MakeStringInput("99999999999\n-99999999999\n2147483647\n-2147483648\n");
  EXPECT_EQ(Outcome(input->ReadInt(), IntShown), "2147483647");
  EXPECT_EQ(Outcome(input->ReadInt(), IntShown), "-2147483648");
  EXPECT_EQ(Outcome(input->ReadInt(), IntShown), "2147483647");
  EXPECT_EQ(Outcome(input->ReadInt(), IntShown), "-2147483648");
}

TEST(InputTest, DatesNeedAllThreeFieldsWithSlashesDirectlyAfterTheNumbersAndNothingElse) {
  struct Case {
    const char* text;
    const char* outcome;  // day/month/year in its digits, "refused" or "end"
  };
  const Case cases[] = {
      {"20/7/70\n", "20/7/70 in 2"},
      {" 5/ 3/ 62 \n", "5/3/62 in 2"},
      {"20/7/1970\n", "20/7/1970 in 4"},
      {"1/1/0005\n", "1/1/5 in 4"},  // the digits as typed, leading zeros counted
      {"1/1/+05\n", "1/1/5 in 2"},   // a sign is not a digit
      {"5 /3/62\n", "refused"},
      {"5-3-62\n", "refused"},
      {"5/3\n", "refused"},
      {"x/3/62\n", "refused"},
      {"20/7/70.\n", "refused"},
      {"20/7/70 0815\n", "refused"},
      {"20/7/70/\n", "refused"},
      {"\n", "refused"},
      {"5/3/", "refused"},
      {"", "end"},
  };
  for (const Case& c : cases) {
    auto input = MakeStringInput(c.text);
    EXPECT_EQ(Outcome(input->ReadDate(), DateShown), c.outcome) << c.text;
    EXPECT_EQ(input->Pending(), "") << c.text;
  }
}

TEST(InputTest, AnswerWordIsTheFirstWordAndTheRestOfItsLineGoes) {
  auto input = MakeStringInput("  Female rest\n\nm 20/7/70\n");
  EXPECT_EQ(input->ReadAnswerWord(5), "Fema");
  EXPECT_EQ(input->Pending(), "");
  EXPECT_EQ(input->ReadAnswerWord(5), "");  // an empty line
  EXPECT_EQ(input->ReadAnswerWord(5), "m");
  EXPECT_EQ(input->ReadAnswerWord(5), std::nullopt);
  EXPECT_TRUE(input->AtEnd());
}

TEST(InputTest, KeysComeFromTheStreamPastTheLineBuffer) {
  auto input = MakeStringInput("0815\nk\xc3\xa9z");
  ASSERT_TRUE(input->ReadWord(80));
  EXPECT_EQ(input->ReadKey(), "k");
  EXPECT_EQ(input->ReadKey(), "\x82");  // e acute in the PC character set
  EXPECT_EQ(input->Pending(), "\n");    // the line end stays for the next line read
  EXPECT_EQ(input->ReadKey(), "z");
  EXPECT_EQ(input->ReadKey(), "");
  EXPECT_TRUE(input->AtEnd());
}

TEST(InputTest, TypedUtf8AndDosLineEndsAreTranslated) {
  auto input = MakeStringInput("Zo\xc3\xab\r\nJ\xe2\x82\xacn\n");
  std::optional<InputText> text = input->ReadLine(82);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "Zo\x89");
  EXPECT_EQ(text->typed, "Zo\xc3\xab");  // the line end of either kind is not kept
  text = input->ReadLine(82);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "J?n");
  EXPECT_EQ(text->typed, "J\xe2\x82\xacn");
}

TEST(InputTest, AWordComesAlsoAsItWasTyped) {
  // The CP437 form is for the report; the bytes typed are for a name the system opens.
  auto input = MakeStringInput("r\xc3\xa9sum\xc3\xa9.txt \xe7\x8e\x8b.txt \xe9t\xe9\r\nlongword\n");
  struct Expected {
    size_t bufferSize;
    const char* text;
    const char* typed;
  };
  const Expected words[] = {
      {SIZE_MAX, "r\x82sum\x82.txt", "r\xc3\xa9sum\xc3\xa9.txt"},
      {SIZE_MAX, "?.txt", "\xe7\x8e\x8b.txt"},
      {SIZE_MAX, "?t?", "\xe9t\xe9"},  // Latin-1 bytes, not UTF-8: kept as they came
      {5, "long", "long"},
  };
  for (const Expected& e : words) {
    const std::optional<InputText> word = input->ReadWord(e.bufferSize);
    ASSERT_TRUE(word) << e.typed;
    EXPECT_EQ(word->text, e.text);
    EXPECT_EQ(word->typed, e.typed);
  }
  EXPECT_EQ(input->ReadWord(5).has_value(), false);
}

TEST(InputTest, ANameIsItsLineWithoutTheBlanksAroundIt) {
  // A destination: blanks inside kept, those around dropped, blank lines passed over; the
  // name cut neither in CP437 nor as typed.
  auto input = MakeStringInput("  \t\n  my  r\xc3\xa9sum\xc3\xa9 .txt \t\r\nlast");
  std::optional<InputText> name = input->ReadName();
  ASSERT_TRUE(name);
  EXPECT_EQ(name->text, "my  r\x82sum\x82 .txt");
  EXPECT_EQ(name->typed, "my  r\xc3\xa9sum\xc3\xa9 .txt");
  EXPECT_EQ(input->Pending(), "");
  name = input->ReadName();
  ASSERT_TRUE(name);
  EXPECT_EQ(name->typed, "last");  // a last line without its line feed
  EXPECT_FALSE(input->ReadName());
  EXPECT_TRUE(input->AtEnd());
}

TEST(InputTest, AnAnswerIsTheRestOfACommandsLineOrTheNextLine) {
  auto input = MakeStringInput("n  Ann  \nm   \nBob\n");
  ASSERT_TRUE(input->ReadWord(80));
  std::optional<InputText> answer = input->ReadAnswer();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->typed, "  Ann  ");  // the rest of the line, blanks kept
  ASSERT_TRUE(input->ReadWord(80));
  answer = input->ReadAnswer();  // only blanks after the command: the next line
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->text, "Bob");
  EXPECT_FALSE(input->ReadAnswer());
}

TEST(InputTest, FdSourceReadsLinesAndKeysInOrder) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  // A key is one character, however many bytes it takes; a broken one is a key of its own.
  const std::string text = "Ann\nf\nk\xc3\xa9\xe7\x8e\x8b\xc3x";
  ASSERT_EQ(::write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  ::close(fds[1]);
  Input input(MakeFdSource(fds[0]));
  std::optional<InputText> word = input.ReadLine(82);
  ASSERT_TRUE(word);
  EXPECT_EQ(word->text, "Ann");
  word = input.ReadWord(5);
  ASSERT_TRUE(word);
  EXPECT_EQ(word->text, "f");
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
