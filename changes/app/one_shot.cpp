// The JSON form is written with nlohmann/json (Debian's nlohmann-json3-dev), which escapes
// every string as JSON needs.
#include "app/one_shot.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "common/cp437.h"
#include "consult/cast_method.h"
#include "model/record_format.h"
#include "platform/data_files.h"

namespace changes {

namespace {

using Json = nlohmann::ordered_json;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A data text line as the screen shows it, in UTF-8, without its trailing blanks.
std::string Shown(std::string_view cp437) {
  while (!cp437.empty() && cp437.back() == ' ') cp437.remove_suffix(1);
  return common::Cp437ToScreenUtf8(cp437);
}

// Record `number` of a data file, as its lines; nothing, with the reason, when it cannot be
// read.
std::optional<std::vector<std::string>> ReadLines(DataFiles& files, std::string_view dosName,
                                                  RecordShape shape, std::size_t number,
                                                  std::string& error) {
  const auto path = files.Find(dosName);
  if (!path) {
    error = "cannot find the data file " + std::string(dosName);
    return std::nullopt;
  }
  const auto record = ReadRecordBytes(*path, shape, number);
  if (!record) {
    error = "cannot read the data file " + path->string();
    return std::nullopt;
  }
  return DecodeRecord(*record, shape);
}

// "19. LIN  Approach": the number and the two names as a line-text screen heads them, without
// the blanks that place them on the screen.
std::string Title(HexagramIndex b) {
  return std::to_string(KingWenNumberOf(b)) + ". " + std::string(Trimmed(HexagramChineseName(b))) +
         "  " + std::string(Trimmed(HexagramEnglishName(b)));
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

Json Hexagram(HexagramIndex b) {
  return {{"number", KingWenNumberOf(b)},
          {"name", Trimmed(HexagramChineseName(b))},
          {"title", Trimmed(HexagramEnglishName(b))}};
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

}  // namespace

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

bool ReadReadingTexts(OneShotReading& reading, DataFiles& files, std::string& error) {
  const HexagramIndex b = reading.received;
  const auto judgment = ReadLines(files, kJudgmentFile, kJudgmentRecord, b - 1u, error);
  if (!judgment) return false;
  reading.judgment.clear();
  for (const std::string& line : *judgment) reading.judgment.push_back(Shown(line));
  while (!reading.judgment.empty() && reading.judgment.back().empty()) reading.judgment.pop_back();

  const bool first = b <= kSeek1Pages;
  const auto page = ReadLines(files, first ? kLineTextFile1 : kLineTextFile2, kTextPage,
                              first ? b - 1u : b - 1u - kSeek1Pages, error);
  if (!page) return false;
  reading.lineHeading = page->empty() ? "" : Shown((*page)[0]);
  // A line's text starts with its digit and goes on over the lines that start with a blank.
  reading.lineTexts.clear();
  for (int position : reading.changing) {
    std::vector<std::string> text;
    for (std::size_t i = 0; i < page->size(); ++i) {
      const std::string& line = (*page)[i];
      if (text.empty() && !line.empty() && line[0] == static_cast<char>('0' + position)) {
        text.push_back(Shown(line));
      } else if (!text.empty()) {
        if (line.empty() || line[0] != ' ') break;
        text.push_back(Shown(line));
      }
    }
    reading.lineTexts.push_back(text);
  }
  return true;
}

std::string ReadingText(const OneShotReading& reading) {
  std::string text;
  if (reading.question) text += "Question: " + *reading.question + "\n\n";
  text += Title(reading.received) + "\n\n" + Figure(reading.lines, true) + "\n";
  text += Joined(reading.judgment) + "\n";
  if (reading.changing.empty()) {
    text += "\nNo line changes.\n";
    return text;
  }
  text += "\n" + reading.lineHeading + "\n";
  for (const auto& lines : reading.lineTexts) text += Joined(lines) + "\n";
  std::array<int, 6> resulting{};
  for (int i = 0; i < 6; ++i) {
    const int value = reading.lines[i];
    resulting[i] = value == 6 ? 7 : value == 9 ? 8 : value;
  }
  text += "\nThe changing lines lead to " + Title(reading.resulting) + "\n\n" +
          Figure(resulting, false);
  return text;
}

std::string ReadingJson(const OneShotReading& reading) {
  Json j;
  j["lines"] = reading.lines;
  j["hexagram"] = Hexagram(reading.received);
  j["changing"] = reading.changing;
  j["judgment"] = Joined(reading.judgment);
  j["line_texts"] = Json::array();
  for (const auto& lines : reading.lineTexts) j["line_texts"].push_back(Joined(lines));
  j["second"] = reading.resulting != 0 ? Hexagram(reading.resulting) : Json(nullptr);
  j["question"] = reading.question ? Json(*reading.question) : Json(nullptr);
  j["method"] = reading.method;
  return j.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

int OneShot(const Options& options, RandomSource* random, std::string& out, std::string& error) {
  std::array<int, 6> lines{};
  const char* method = "lines";
  if (options.lines) {
    lines = *options.lines;
  } else {
    // Six lines drawn as the cast draws them at each key press, bottom line first.
    for (int& value : lines) {
      const common::Result<LineCode> code = DrawLineCode(options.cast, *random);
      if (!code) {
        error = NoRandomBytesText(code.error());
        return kExitSoftware;
      }
      value = 6 + code.value();
    }
    method = options.cast == CastMethod::kCoins ? "coins" : "yarrow";
  }
  OneShotReading reading = ReadingOfLines(lines);
  reading.method = method;
  reading.question = options.question;
  DataFiles files;  // the data files of the one-shot run
  if (!ReadReadingTexts(reading, files, error)) return kExitFailure;
  out = options.format == ReadingForm::kJson ? ReadingJson(reading) : ReadingText(reading);
  return kExitOk;
}

}  // namespace changes
