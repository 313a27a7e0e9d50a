// The JSON form is written with nlohmann/json (Debian's nlohmann-json3-dev), which escapes
// every string as JSON needs.
#include "app/one_shot.h"

#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "common/cp437.h"
#include "common/typed_text.h"
#include "consult/cast_method.h"
#include "journal/hexagram_forms.h"
#include "model/hexagram_characters.h"
#include "model/record_format.h"
#include "platform/data_files.h"

namespace changes {

namespace {

using Json = nlohmann::ordered_json;

// The label that opens the image in a judgment record; the lines above it are the judgment.
constexpr std::string_view kImageLabel = "The Image:";

// A data text line as the screen shows it, in UTF-8, without its trailing blanks.
std::string Shown(std::string_view cp437) {
  while (!cp437.empty() && cp437.back() == ' ') cp437.remove_suffix(1);
  return common::Cp437ToScreenUtf8(cp437);
}

// Record `number` of a data file, as its lines.
common::Result<std::vector<std::string>, OneShotError> ReadLines(DataFiles& files,
                                                                 std::string_view dosName,
                                                                 RecordShape shape,
                                                                 std::size_t number) {
  const auto path = files.Find(dosName);
  if (!path) {
    return OneShotError{OneShotError::Kind::kNoDataFile,
                        common::Failure(ENOENT, std::string(dosName))};
  }
  common::Result<std::string> record = ReadRecord(*path, shape, number);
  if (!record) return OneShotError{OneShotError::Kind::kUnreadableDataFile, record.error()};
  return DecodeRecord(*record, shape);
}

// The judgment of hexagram b as the screen shows it, without the empty lines after it.
common::Result<std::vector<std::string>, OneShotError> ReadJudgment(DataFiles& files,
                                                                    HexagramIndex b) {
  auto record = ReadLines(files, kJudgmentFile, kJudgmentRecord, b - 1u);
  if (!record) return std::move(record).error();
  std::vector<std::string> judgment;
  for (const std::string& line : *record) judgment.push_back(Shown(line));
  while (!judgment.empty() && judgment.back().empty()) judgment.pop_back();
  return judgment;
}

// "䷒ 19. LIN  Approach (臨 lín)": the sign, the number and the two names as a line-text
// screen heads them, without the blanks that place them on the screen, and the Chinese name
// with its pinyin.
std::string Title(HexagramIndex b) {
  const KingWenNumber n = KingWenNumberOf(b);
  const HexagramCharacters characters = HexagramCharactersOf(n);
  return std::string(characters.sign) + " " + std::to_string(n) + ". " +
         std::string(common::WithoutBlanksAround(HexagramChineseName(b))) + "  " +
         std::string(common::WithoutBlanksAround(HexagramEnglishName(b))) + " (" + std::string(characters.name) +
         " " + std::string(characters.pinyin) + ")";
}

// The figure, top line first, as the screen draws it; each line with its value, and the
// changing ones marked.
std::string Figure(const std::array<int, 6>& lines, bool values) {
  const std::string block = "\u2588";
  std::string figure;
  for (int i = 5; i >= 0; --i) {
    std::string line = "    ";
    const bool broken = lines[i] % 2 == 0;
    for (int c = 0; c < 27; ++c) line += (broken && c >= 12 && c < 15) ? " " : block;
    if (values) {
      line += "   " + std::to_string(lines[i]);
      if (lines[i] == 6 || lines[i] == 9) line += "  changing";
    }
    figure += line + "\n";
  }
  return figure;
}

// The lines as the screen breaks them, joined by line feeds.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

// The lines as one paragraph: each without the blanks around it, the empty ones left out,
// joined by a blank.
std::string Paragraph(std::vector<std::string>::const_iterator first,
                      std::vector<std::string>::const_iterator last) {
  std::string text;
  for (; first != last; ++first) {
    const std::string_view line = common::WithoutBlanksAround(*first);
    if (line.empty()) continue;
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

Json HexagramObject(HexagramIndex b) { return HexagramJson(KingWenNumberOf(b)); }

// The judgment and the image as paragraphs of their own, and each changing line's text.
Json TextsObject(const ReadingTexts& texts) {
  const std::vector<std::string>& judgment = texts.judgment;
  auto image = judgment.begin();
  while (image != judgment.end() && !image->starts_with(kImageLabel)) ++image;
  Json object;
  object["judgment"] = Paragraph(judgment.begin(), image);
  object["image"] = Paragraph(image, judgment.end());
  object["lines"] = Json::array();
  for (const auto& lines : texts.lineTexts) {
    object["lines"].push_back(Paragraph(lines.begin(), lines.end()));
  }
  return object;
}

}  // namespace

std::string OneShotErrorText(const OneShotError& error) {
  switch (error.kind) {
    case OneShotError::Kind::kNoDataFile:
      return "cannot find the data file " + error.system.subject;
    case OneShotError::Kind::kUnreadableDataFile:
      return "cannot read the data file " + error.system.subject;
    case OneShotError::Kind::kNoRandomBytes:
      break;
  }
  return NoRandomBytesText(error.system);
}

OneShotReading ReadingOfLines(const std::array<int, 6>& lines) {
  OneShotReading reading;
  reading.lines = lines;
  // Index 1 plus the weight 2^(line - 1) of each yang line, before and after the change:
  // 7 and 9 are yang; 6 turns yang and 9 yin.
  int received = 1, resulting = 1;
  for (int i = 0; i < 6; ++i) {
    const int value = lines[i];
    if (value == 7 || value == 9) received += 1 << i;
    if (value == 6 || value == 7) resulting += 1 << i;
    if (value == 6 || value == 9) reading.changing.push_back(i + 1);
  }
  reading.received = static_cast<HexagramIndex>(received);
  if (!reading.changing.empty()) reading.resulting = static_cast<HexagramIndex>(resulting);
  return reading;
}

common::Result<ReadingTexts, OneShotError> ReadReadingTexts(const OneShotReading& reading,
                                                            DataFiles& files) {
  ReadingTexts texts;
  const HexagramIndex b = reading.received;
  auto judgment = ReadJudgment(files, b);
  if (!judgment) return std::move(judgment).error();
  texts.judgment = std::move(judgment).value();

  const bool first = b <= kSeek1Pages;
  const auto page = ReadLines(files, first ? kLineTextFile1 : kLineTextFile2, kTextPage,
                              first ? b - 1u : b - 1u - kSeek1Pages);
  if (!page) return page.error();
  texts.lineHeading = page->empty() ? "" : Shown((*page)[0]);
  // A line's text starts with its digit and goes on over the lines that start with a blank.
  for (int position : reading.changing) {
    std::vector<std::string> text;
    for (const std::string& line : *page) {
      if (text.empty() && !line.empty() && line[0] == static_cast<char>('0' + position)) {
        text.push_back(Shown(line));
      } else if (!text.empty()) {
        if (line.empty() || line[0] != ' ') break;
        text.push_back(Shown(line));
      }
    }
    texts.lineTexts.push_back(text);
  }

  if (reading.resulting != 0) {
    auto second = ReadJudgment(files, reading.resulting);
    if (!second) return std::move(second).error();
    texts.resultingJudgment = std::move(second).value();
  }
  return texts;
}

std::string ReadingText(const OneShotReading& reading) {
  const ReadingTexts& texts = reading.texts;
  std::string text;
  if (reading.question) text += "Question: " + *reading.question + "\n\n";
  text += Title(reading.received) + "\n\n" + Figure(reading.lines, true) + "\n";
  text += Joined(texts.judgment) + "\n";
  if (reading.changing.empty()) {
    text += "\nNo line changes.\n";
  } else {
    text += "\n" + texts.lineHeading + "\n";
    for (const auto& lines : texts.lineTexts) text += Joined(lines) + "\n";
    std::array<int, 6> resulting{};
    for (int i = 0; i < 6; ++i) {
      const int value = reading.lines[i];
      resulting[i] = value == 6 ? 7 : value == 9 ? 8 : value;
    }
    text += "\nThe changing lines lead to " + Title(reading.resulting) + "\n\n" +
            Figure(resulting, false) + "\n" + Joined(texts.resultingJudgment) + "\n";
  }
  text += "\n" + DerivedHexagramsText(KingWenNumberOf(reading.received));
  return text;
}

std::string ReadingJson(const OneShotReading& reading) {
  const ReadingTexts& texts = reading.texts;
  Json j;
  j["lines"] = reading.lines;
  j["hexagram"] = HexagramObject(reading.received);
  j["changing"] = reading.changing;
  j["judgment"] = Joined(texts.judgment);
  j["line_texts"] = Json::array();
  for (const auto& lines : texts.lineTexts) j["line_texts"].push_back(Joined(lines));
  j["texts"] = TextsObject(texts);
  j["second"] = nullptr;
  if (reading.resulting != 0) {
    j["second"] = HexagramObject(reading.resulting);
    j["second"]["judgment"] = Joined(texts.resultingJudgment);
  }
  AddDerivedHexagramsJson(j, KingWenNumberOf(reading.received));
  j["question"] = reading.question ? Json(*reading.question) : Json(nullptr);
  j["method"] = reading.method;
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

JournalEntry JournalEntryOfReading(const OneShotReading& reading) {
  JournalEntry entry;
  entry.method = reading.method;
  entry.recorded = reading.question.has_value();
  if (reading.question) entry.question = {*reading.question};
  entry.lines = reading.lines;
  entry.received = KingWenNumberOf(reading.received);
  entry.resulting =
      KingWenNumberOf(reading.resulting != 0 ? reading.resulting : reading.received);
  return entry;
}

std::string UnrecordedText(const JournalError& error) {
  return "not recorded in the journal: " + JournalErrorText(error);
}

common::Result<OneShotAnswer, OneShotError> OneShot(const Options& options, RandomSource* random,
                                                    JournalSink* journal) {
  std::array<int, 6> lines{};
  const char* method = "lines";
  if (options.lines) {
    lines = *options.lines;
  } else {
    // Six lines drawn as the cast draws them at each key press, bottom line first.
    for (int& value : lines) {
      const common::Result<LineCode> code = DrawLineCode(options.cast, *random);
      if (!code) return OneShotError{OneShotError::Kind::kNoRandomBytes, code.error()};
      value = 6 + code.value();
    }
    method = options.cast == CastMethod::kCoins ? "coins" : "yarrow";
  }
  OneShotReading reading = ReadingOfLines(lines);
  reading.method = method;
  reading.question = options.question;
  DataFiles files;  // the data files of the one-shot run
  auto texts = ReadReadingTexts(reading, files);
  if (!texts) return std::move(texts).error();
  reading.texts = std::move(texts).value();

  OneShotAnswer answer;
  if (journal != nullptr && reading.question) {
    const JournalResult<JournalEntryId> added = journal->Add(JournalEntryOfReading(reading));
    if (!added) answer.unrecorded = added.error();
  }
  answer.text = options.format == ReadingForm::kJson ? ReadingJson(reading) : ReadingText(reading);
  return answer;
}

}  // namespace changes
