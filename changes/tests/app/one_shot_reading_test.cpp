// The one-shot reading made in the test's own process: its texts against the text sources
// they are packed from, the hexagram the lines lead to against that hexagram's own reading,
// the whole text form, and the journal entry of a reading given a question.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/one_shot.h"
#include "consult/cast_method.h"
#include "testing/recording_journal_sink.h"
#include "testing/scripted_random_source.h"

namespace changes {
namespace {

using Json = nlohmann::json;

// A text source as the screens show it: its judgment's lines and its page's lines, without
// trailing blanks.
struct Source {
  std::vector<std::string> judgment, page;
};

Source SourceOf(int kingWen) {
  const std::string name = (kingWen < 10 ? "0" : "") + std::to_string(kingWen) + ".txt";
  std::ifstream in(SUITE_SOURCE_DIR "/changes/data/hexagrams/" + name);
  Source source;
  std::vector<std::string>* part = nullptr;
  for (std::string line; std::getline(in, line);) {
    if (line == "@judgment") {
      part = &source.judgment;
    } else if (line == "@lines") {
      part = &source.page;
    } else if (part != nullptr) {
      line.erase(line.find_last_not_of(' ') + 1);
      part->push_back(line);
    }
  }
  while (!source.judgment.empty() && source.judgment.back().empty()) source.judgment.pop_back();
  return source;
}

std::string JoinedBy(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : separator) + line;
  return text;
}

// The lines of the page that belong to line `position`: its own and those that go on from it.
std::vector<std::string> LineText(const Source& source, int position) {
  std::vector<std::string> text;
  for (const std::string& line : source.page) {
    if (text.empty() && line.starts_with(std::to_string(position) + " ")) {
      text.push_back(line);
    } else if (!text.empty()) {
      if (!line.starts_with(" ")) break;
      text.push_back(line);
    }
  }
  return text;
}

// The same lines as one paragraph: the blanks that open a continuation line dropped.
std::string AsParagraph(std::vector<std::string> lines) {
  for (std::string& line : lines) line.erase(0, line.find_first_not_of(' '));
  return JoinedBy(lines, " ");
}

OneShotAnswer Answer(const std::string& lines, ReadingForm form,
                     std::optional<std::string> question = std::nullopt,
                     JournalSink* journal = nullptr) {
  Options options;
  options.lines = std::array<int, 6>{};
  for (int i = 0; i < 6; ++i) (*options.lines)[i] = lines[i] - '0';
  options.format = form;
  options.question = std::move(question);
  options.oneShot = true;
  auto answer = OneShot(options, nullptr, journal);
  EXPECT_TRUE(answer.ok()) << lines << ": " << OneShotErrorText(answer.error());
  return answer.ok() ? std::move(answer).value() : OneShotAnswer{};
}

Json JsonOf(const std::string& lines) {
  return Json::parse(Answer(lines, ReadingForm::kJson).text);
}

// For each hexagram, the lines that change every line of it: a nine for each yang line, a six
// for each yin one; they lead to its opposite.
std::string AllChanging(int kingWen) {
  const HexagramLines figure = KingWenLines(static_cast<KingWenNumber>(kingWen));
  std::string lines;
  for (LineCode code : figure) lines += code == 1 ? '9' : '6';
  return lines;
}

// The lines of the same figure, none changing.
std::string Unchanging(int kingWen) {
  const HexagramLines figure = KingWenLines(static_cast<KingWenNumber>(kingWen));
  std::string lines;
  for (LineCode code : figure) lines += code == 1 ? '7' : '8';
  return lines;
}

// Every hexagram's judgment, image and six line texts are the paragraphs of its source, and
// the judgment of the hexagram the lines lead to is the one that hexagram's own reading gives.
TEST(OneShotTexts, ParagraphsOfTheSourcesAndTheSecondJudgment) {
  for (int n = 1; n <= kHexagramCount; ++n) {
    SCOPED_TRACE("King Wen " + std::to_string(n));
    const Source source = SourceOf(n);
    ASSERT_FALSE(source.judgment.empty());
    std::size_t image = 0;
    while (image < source.judgment.size() && !source.judgment[image].starts_with("The Image: ")) {
      ++image;
    }
    ASSERT_LT(image, source.judgment.size());
    const std::vector<std::string> judgment(source.judgment.begin(),
                                            source.judgment.begin() + image);
    const std::vector<std::string> imageLines(source.judgment.begin() + image,
                                              source.judgment.end());

    const Json j = JsonOf(AllChanging(n));
    EXPECT_EQ(j["hexagram"]["number"], n);
    EXPECT_EQ(j["judgment"], JoinedBy(source.judgment, "\n"));
    EXPECT_EQ(j["texts"]["judgment"], AsParagraph(judgment));
    EXPECT_EQ(j["texts"]["image"], AsParagraph(imageLines));
    ASSERT_EQ(j["texts"]["lines"].size(), 6u);
    ASSERT_EQ(j["line_texts"].size(), 6u);
    for (int position = 1; position <= 6; ++position) {
      EXPECT_EQ(j["texts"]["lines"][position - 1], AsParagraph(LineText(source, position)));
      EXPECT_EQ(j["line_texts"][position - 1], JoinedBy(LineText(source, position), "\n"));
    }

    const int second = j["second"]["number"];
    EXPECT_EQ(second, j["opposite"]["number"]);
    const Json own = JsonOf(Unchanging(second));
    EXPECT_EQ(own["hexagram"]["number"], second);
    EXPECT_EQ(j["second"]["judgment"], own["judgment"]);
    EXPECT_EQ(j["second"]["judgment"], JoinedBy(SourceOf(second).judgment, "\n"));
    // The second hexagram is the same object as the hexagram of its own reading, with its
    // judgment.
    Json object = own["hexagram"];
    object["judgment"] = own["judgment"];
    EXPECT_EQ(j["second"], object);
    // A paragraph has no line feed and no doubled or outer blank.
    for (const Json& text : {j["texts"]["judgment"], j["texts"]["image"]}) {
      const std::string s = text;
      EXPECT_EQ(s.find('\n'), std::string::npos) << s;
      EXPECT_EQ(s.find("  "), std::string::npos) << s;
      EXPECT_FALSE(s.empty() || s.front() == ' ' || s.back() == ' ') << s;
    }
  }
}

TEST(OneShotTexts, NoLineChangesNoSecondHexagramAndNoLineTexts) {
  for (const char* lines : {"777777", "888888", "787878"}) {
    const Json j = JsonOf(lines);
    EXPECT_TRUE(j["second"].is_null()) << lines;
    EXPECT_EQ(j["changing"], Json::array());
    EXPECT_EQ(j["line_texts"], Json::array());
    EXPECT_EQ(j["texts"]["lines"], Json::array());
    EXPECT_FALSE(j["texts"]["judgment"].get<std::string>().empty());
  }
}

std::string Figure(const std::string& linesBottomFirst, bool values) {
  std::string block, figure;
  for (int i = 0; i < 12; ++i) block += "\u2588";
  for (int i = 5; i >= 0; --i) {
    const char value = linesBottomFirst[i];
    const bool broken = value == '6' || value == '8';
    figure += "    " + block + (broken ? "   " : "\u2588\u2588\u2588") + block;
    if (values) {
      figure += std::string("   ") + value + (value == '6' || value == '9' ? "  changing" : "");
    }
    figure += "\n";
  }
  return figure;
}

TEST(OneShotText, TheWholeReadingWithTheHexagramItLeadsToAndTheDerivedOnes) {
  const Source received = SourceOf(19), second = SourceOf(22);
  std::string texts;
  for (int position : {2, 3, 6}) texts += JoinedBy(LineText(received, position), "\n") + "\n";
  EXPECT_EQ(Answer("796886", ReadingForm::kText, "Shall I move?").text,
            "Question: Shall I move?\n"
            "\n"
            "\u4DD2 19. LIN  Approach (\u81E8 l\u00EDn)\n"
            "\n" +
                Figure("796886", true) + "\n" + JoinedBy(received.judgment, "\n") + "\n\n" +
                received.page[0] + "\n" + texts +
                "\n"
                "The changing lines lead to \u4DD5 22. P'I  Grace (\u8CC1 b\u00EC)\n"
                "\n" +
                Figure("787887", false) + "\n" + JoinedBy(second.judgment, "\n") +
                "\n"
                "\n"
                "Nuclear:   \u4DD7 24 FU Return (\u5FA9 f\u00F9)\n"
                "Opposite:  \u4DE0 33 TUN Retreat (\u906F d\u00F9n)\n"
                "Inverse:   \u4DD3 20 KUAN Contemplation (\u89C0 gu\u0101n)\n");
  // No line changes: no hexagram it leads to; the nuclear hexagram of 1 is 1 itself, as is
  // its inverse.
  EXPECT_EQ(Answer("777777", ReadingForm::kText).text,
            "\u4DC0 1. CH'IEN  Heavenly Power (\u4E7E qi\u00E1n)\n"
            "\n" +
                Figure("777777", true) + "\n" + JoinedBy(SourceOf(1).judgment, "\n") +
                "\n"
                "\n"
                "No line changes.\n"
                "\n"
                "Nuclear:   \u4DC0  1 CH'IEN Heavenly Power (\u4E7E qi\u00E1n), the hexagram "
                "itself\n"
                "Opposite:  \u4DC1  2 K'UN Earthly Power (\u5764 k\u016Bn)\n"
                "Inverse:   \u4DC0  1 CH'IEN Heavenly Power (\u4E7E qi\u00E1n), the hexagram "
                "itself\n");
}

TEST(OneShotJournal, AReadingGivenAQuestionIsAddedAsItWasMade) {
  testing::RecordingJournalSink journal;
  Answer("796886", ReadingForm::kJson, std::nullopt, &journal);
  EXPECT_TRUE(journal.added.empty()) << "no question, no entry";

  const OneShotAnswer answer = Answer("796886", ReadingForm::kText, "Shall I move?", &journal);
  EXPECT_FALSE(answer.unrecorded.has_value());
  JournalEntry expected;
  expected.method = "lines";
  expected.recorded = true;
  expected.question = {"Shall I move?"};
  expected.lines = {7, 9, 6, 8, 8, 6};
  expected.received = 19;
  expected.resulting = 22;
  ASSERT_EQ(journal.added.size(), 1u);
  EXPECT_EQ(journal.added[0], expected);

  // Unchanged, the second number is the first, as at the terminal.
  Answer("888888", ReadingForm::kJson, "Stay?", &journal);
  ASSERT_EQ(journal.added.size(), 2u);
  EXPECT_EQ(journal.added[1].received, 2);
  EXPECT_EQ(journal.added[1].resulting, 2);

  // A cast is added with its method and the lines it drew.
  const std::initializer_list<std::uint8_t> bytes = {0x00, 0x07, 0x03, 0x0c, 0x05, 0x0f};
  ScriptedRandomSource random(bytes);
  Options options;
  options.cast = CastMethod::kCoins;
  options.format = ReadingForm::kJson;
  options.question = "Which way?";
  options.oneShot = true;
  const auto cast = OneShot(options, &random, &journal);
  ASSERT_TRUE(cast.ok());
  ASSERT_EQ(journal.added.size(), 3u);
  const Json j = Json::parse(cast->text);
  EXPECT_EQ(journal.added[2].method, "coins");
  EXPECT_EQ(Json(journal.added[2].lines), j["lines"]);
  EXPECT_EQ(journal.added[2].received, j["hexagram"]["number"]);
  EXPECT_EQ(journal.added[2].question, std::vector<std::string>{"Which way?"});

  // A journal that fails costs only the entry: the reading is made whole and the fault told.
  journal.fault = {JournalFault::kDiskFull, "database or disk is full"};
  const OneShotAnswer full = Answer("796886", ReadingForm::kText, "Shall I move?", &journal);
  EXPECT_EQ(full.text, answer.text);
  ASSERT_TRUE(full.unrecorded.has_value());
  EXPECT_EQ(UnrecordedText(*full.unrecorded),
            "not recorded in the journal: the disk is full (database or disk is full)");
  EXPECT_EQ(journal.added.size(), 3u);
}

}  // namespace
}  // namespace changes
