/*
 * Parses the three kinds of text source into record lines and formats such lines as text again. A
 * parser first has ReadSections cut the text at its '@' lines and convert each body line to code
 * page 437; then it checks names, counts, widths and order, and finally Texts brings each section
 * to the fixed number of lines of a record. Breaches go to Diagnostics with their line numbers,
 * and checking goes on after most of them, but a result is returned only if there were none. The
 * formatters write what the parsers expect, so their line counts must change together.
 */
#include "tools/text_sources.h"

#include <cstdio>

#include "common/cp437.h"
#include "model/glossary_tables.h"
#include "model/reading_record.h"
#include "model/record_format.h"

namespace changes::tools {
namespace {

constexpr int kInstructionPages = 4;

// A body line with its place in the file, counted from 1, which later checks need for their
// messages. The text is already converted, so its size in bytes is its length in characters.
struct SourceLine {
  int number;
  std::string text;  // code page 437
};

struct Section {
  int number;        // line of the "@name" marker
  std::string name;  // after the '@'
  std::vector<SourceLine> body;
};

// At least four digits, as in U+00A0; longer code points keep all of theirs.
std::string Hex(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// Decodes one UTF-8 line to code page 437; reports what the code page cannot hold.
std::optional<std::string> ToCp437(std::string_view utf8, std::string_view file, int line,
                                   Diagnostics& diag) {
  std::string out;
  bool ok = true;
  // Counts characters, not bytes, so that the message matches what an editor shows.
  for (int character = 1; !utf8.empty(); ++character) {
    char32_t c = common::kNotUtf8;
    utf8.remove_prefix(common::DecodeUtf8(utf8, c));
    if (c == common::kNotUtf8) {
      diag.Add(file, line, "text is not valid UTF-8 at character " + std::to_string(character));
      // Invalid UTF-8 ends the line at once, while the breaches below only clear ok and let the
      // rest of the line be checked.
      return std::nullopt;
    }
    if (c == '\t') {
      diag.Add(file, line, "tab character (use blanks)");
      ok = false;
    } else if (c == '\r') {
      // Tested before the general control characters so that a file with CR LF line ends gets a
      // message that says what to do.
      diag.Add(file, line, "carriage return (save the file with plain line feeds)");
      ok = false;
    } else if (c < 0x20 || c == 0x7F) {
      diag.Add(file, line, "control character " + Hex(c));
      ok = false;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c == 0xA0) {
      // Code page 437 has a no-break space of its own, so this test must come before the table
      // lookup to refuse it.
      diag.Add(file, line, "no-break space (use a plain blank)");
      ok = false;
    } else if (auto byte = common::UnicodeToCp437(c)) {
      out += static_cast<char>(*byte);
    } else {
      std::string shown;
      common::AppendUtf8(shown, c);
      diag.Add(file, line, "character " + Hex(c) + " '" + shown + "' is not in code page 437");
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  return out;
}

// Splits a source into sections at its "@name" lines, converting every line.
std::optional<std::vector<Section>> ReadSections(std::string_view text, std::string_view file,
                                                 Diagnostics& diag) {
  std::vector<Section> sections;
  if (text.empty()) {
    diag.Add(file, 1, "file is empty");
    return std::nullopt;
  }
  bool ok = true;
  if (text.back() != '\n') {
    int last = 1;
    // Adds one for each line feed: "a\nb" has one, so its last line is 2.
    for (char c : text) last += c == '\n';
    diag.Add(file, last, "last line does not end with a line feed");
    ok = false;
  }
  int number = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    // After a final line feed start equals the text size and the loop ends, so no empty extra line
    // is counted.
    start = end + 1;
    ++number;
    if (!raw.empty() && raw[0] == '@') {
      // The name is everything after the '@', taken as it stands: "@page" followed by a blank
      // names a different section and is rejected by the parser.
      sections.push_back({number, std::string(raw.substr(1)), {}});
      continue;
    }
    auto line = ToCp437(raw, file, number, diag);
    if (!line) {
      ok = false;
      continue;
    }
    // This holds for empty lines too: the first line of a source has to be a marker.
    if (sections.empty()) {
      diag.Add(file, number, "text before the first '@' line");
      ok = false;
      continue;
    }
    sections.back().body.push_back({number, std::move(*line)});
  }
  if (!ok) return std::nullopt;
  return sections;
}

// Sizes are code page 437 bytes, so an umlaut counts as one character although it takes two bytes
// in the source.
bool CheckLengths(const Section& s, std::size_t width, std::string_view file, Diagnostics& diag) {
  bool ok = true;
  for (const auto& line : s.body) {
    if (line.text.size() > width) {
      diag.Add(file, line.number,
               "line too long: " + std::to_string(line.text.size()) + " characters, at most " +
                   std::to_string(width));
      ok = false;
    }
  }
  return ok;
}

// Reported at the marker, since a missing line has no number of its own.
bool CheckCount(const Section& s, std::size_t want, std::string_view file, Diagnostics& diag) {
  if (s.body.size() == want) return true;
  diag.Add(file, s.number,
           "@" + s.name + " has " + std::to_string(s.body.size()) + " lines, it must have " +
               std::to_string(want));
  return false;
}

// The line-number convention of a line-text page: lines 1 to 6 each begin once, in order, with
// their digit and a blank; no other line starts with a digit; the first line is a heading.
bool CheckPageOpeners(const Section& s, std::string_view file, Diagnostics& diag) {
  bool ok = true;
  // The opener due next; 7 means that all six have been seen.
  int expected = 1;
  for (std::size_t p = 0; p < s.body.size(); ++p) {
    const SourceLine& line = s.body[p];
    // Lines that do not start with a digit are headings, continuations or empty and need no check.
    if (line.text.empty() || line.text[0] < '0' || line.text[0] > '9') continue;
    const int d = line.text[0] - '0';
    if (p == 0) {
      diag.Add(file, line.number,
               "the first page line is a heading and may not start with a digit");
      ok = false;
    } else if (d < 1 || d > 6) {
      diag.Add(file, line.number,
               "line starts with the digit " + std::to_string(d) +
                   "; only the openers of lines 1 to 6 may start with a digit");
      ok = false;
    } else if (d != expected) {
      // expected stays as it is after an opener out of order. With openers 1, 2, 4, 5, 3 both 4
      // and 5 are reported against 3, and then 3 is accepted.
      diag.Add(file, line.number,
               "line opener " + std::to_string(d) + " out of order: " +
                   (expected > 6 ? std::string("all six lines are already opened")
                                 : "expected the opener of line " + std::to_string(expected)));
      ok = false;
    } else if (line.text.size() < 2 || line.text[1] != ' ') {
      diag.Add(file, line.number,
               "the opener of line " + std::to_string(d) + " must be its digit and a blank");
      ok = false;
      // The digit was the right one, so it counts as seen; otherwise each later opener would be
      // reported as out of order as well.
      ++expected;
    } else {
      ++expected;
    }
  }
  if (ok && expected <= 6) {
    diag.Add(file, s.number, "no opener for line " + std::to_string(expected) + " on the page");
    ok = false;
  }
  return ok;
}

// Returns exactly count lines: a definition of 3 lines becomes 7 with the last four empty. Surplus
// lines are dropped, which happens only for sections whose count has already been reported.
RecordLines Texts(const Section& s, std::size_t count) {
  RecordLines lines(count);
  for (std::size_t i = 0; i < s.body.size() && i < count; ++i) lines[i] = s.body[i].text;
  return lines;
}

// Table keys may end in blanks; sources and messages use them without.
std::string Trimmed(std::string_view key) {
  while (!key.empty() && key.back() == ' ') key.remove_suffix(1);
  return std::string(key);
}

void AppendLines(std::string& out, const RecordLines& lines, std::size_t count) {
  for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
    out += common::Cp437ToUtf8(lines[i]);
    out += '\n';
  }
}

}  // namespace

void Diagnostics::Add(std::string_view file, int line, std::string_view message) {
  std::string m(file);
  m += ':';
  m += std::to_string(line);
  m += ": ";
  m += message;
  messages_.push_back(std::move(m));
}

std::optional<HexagramText> ParseHexagramSource(std::string_view text, std::string_view file,
                                                Diagnostics& diag) {
  auto sections = ReadSections(text, file, diag);
  if (!sections) return std::nullopt;
  if (sections->size() != 2 || (*sections)[0].name != "judgment" ||
      (*sections)[1].name != "lines") {
    // Unknown names are reported one by one. If all names are known, their number or order is
    // wrong, and the general message describes the layout instead.
    bool named = false;
    for (const auto& s : *sections) {
      if (s.name != "judgment" && s.name != "lines") {
        diag.Add(file, s.number, "unknown section '@" + s.name + "'");
        named = true;
      }
    }
    if (!named)
      diag.Add(file, 1, "a hexagram file is '@judgment' with 5 lines, then '@lines' with 18");
    return std::nullopt;
  }
  const Section& judgment = (*sections)[0];
  const Section& page = (*sections)[1];
  bool ok = CheckCount(judgment, kJudgmentLines, file, diag);
  ok = CheckLengths(judgment, kJudgmentRecord.lineWidth, file, diag) && ok;
  // Kept apart from ok because the openers are only judged on a page of the right length; with
  // lines missing or added, their messages would mostly repeat the same mistake.
  const bool counted = CheckCount(page, kPageLines, file, diag);
  ok = counted && ok;
  ok = CheckLengths(page, kTextPage.lineWidth, file, diag) && ok;
  if (counted) ok = CheckPageOpeners(page, file, diag) && ok;
  if (!ok) return std::nullopt;
  return HexagramText{Texts(judgment, kJudgmentLines), Texts(page, kPageLines)};
}

std::optional<std::vector<RecordLines>> ParseGlossarySource(std::string_view text,
                                                            std::string_view file,
                                                            Diagnostics& diag) {
  auto sections = ReadSections(text, file, diag);
  if (!sections) return std::nullopt;
  bool ok = true;
  std::vector<RecordLines> records;
  // Every key before this one has been found or reported as missing.
  std::size_t next = 0;  // the key expected next
  for (const Section& s : *sections) {
    // The table size stands for "no such key".
    std::size_t found = GlossaryKeys.size();
    for (std::size_t k = 0; k < GlossaryKeys.size(); ++k) {
      if (Trimmed(GlossaryKeys[k]) == s.name) found = k;
    }
    if (found == GlossaryKeys.size()) {
      diag.Add(file, s.number, "'@" + s.name + "' is not a glossary key");
      ok = false;
      continue;
    }
    // next - 1 is the key accepted last, so this catches a key repeated straight after itself. An
    // earlier key that turns up again falls to the order check below.
    if (next > 0 && found == next - 1) {
      diag.Add(file, s.number, "key " + s.name + " appears twice");
      ok = false;
      continue;
    }
    if (found < next) {
      diag.Add(file, s.number,
               "key " + s.name + " out of table order (it belongs before " +
                   Trimmed(GlossaryKeys[next - 1]) + ")");
      ok = false;
      continue;
    }
    // Reports the keys that were skipped. If the table runs A, B, C and the source A, C, B, then B
    // is missing at C, next moves past C, and the later B is reported as out of order, belonging
    // before C.
    for (; next < found; ++next) {
      diag.Add(
          file, s.number,
          "key " + Trimmed(GlossaryKeys[next]) + " is missing (it comes before " + s.name + ")");
      ok = false;
    }
    // Moves on even if the definition below is faulty, so that the keys after it are still judged
    // by their own place.
    ++next;
    if (s.body.empty() || s.body.size() > kGlossaryRecord.lineCount) {
      diag.Add(file, s.number,
               "@" + s.name + " has " + std::to_string(s.body.size()) +
                   " lines, a definition has 1 to 7");
      ok = false;
    }
    ok = CheckLengths(s, kGlossaryRecord.lineWidth, file, diag) && ok;
    // Each accepted key adds one record, so when no breach was found, record k belongs to key k of
    // the table.
    records.push_back(Texts(s, kGlossaryRecord.lineCount));
  }
  // The keys after the last one found; there is no marker behind them, so the last marker's line
  // is shown.
  for (; next < GlossaryKeys.size(); ++next) {
    diag.Add(file, sections->empty() ? 1 : sections->back().number,
             "key " + Trimmed(GlossaryKeys[next]) + " is missing");
    ok = false;
  }
  if (!ok) return std::nullopt;
  return records;
}

std::optional<std::vector<RecordLines>> ParseInstructionsSource(std::string_view text,
                                                                std::string_view file,
                                                                Diagnostics& diag) {
  auto sections = ReadSections(text, file, diag);
  if (!sections) return std::nullopt;
  bool ok = true;
  std::vector<RecordLines> pages;
  for (const Section& s : *sections) {
    if (s.name != "page") {
      diag.Add(file, s.number, "unknown section '@" + s.name + "' (pages start with '@page')");
      ok = false;
      continue;
    }
    ok = CheckCount(s, kPageLines, file, diag) && ok;
    ok = CheckLengths(s, kTextPage.lineWidth, file, diag) && ok;
    pages.push_back(Texts(s, kPageLines));
  }
  // The page count is judged only if all else was right. A misspelled "@page" is left out of
  // pages, and reporting a wrong count as well would name the same mistake twice.
  if (ok && pages.size() != kInstructionPages) {
    diag.Add(file, sections->empty() ? 1 : sections->back().number,
             std::to_string(pages.size()) + " pages, the instructions have " +
                 std::to_string(kInstructionPages));
    ok = false;
  }
  if (!ok) return std::nullopt;
  return pages;
}

std::string FormatHexagramSource(const HexagramText& text) {
  std::string out = "@judgment\n";
  AppendLines(out, text.judgment, kJudgmentLines);
  out += "@lines\n";
  AppendLines(out, text.page, kPageLines);
  return out;
}

// Takes record k as the definition of key k, so records must be in table order.
std::string FormatGlossarySource(const std::vector<RecordLines>& records) {
  std::string out;
  for (std::size_t k = 0; k < records.size() && k < GlossaryKeys.size(); ++k) {
    out += '@';
    out += Trimmed(GlossaryKeys[k]);
    out += '\n';
    // Trailing empty lines are padding and are left out, while empty lines inside a definition
    // stay: "a", "", "b" and four empty lines give three. At least one line is kept, since the
    // parser rejects a key without any.
    std::size_t used = records[k].size();
    while (used > 1 && records[k][used - 1].empty()) --used;
    AppendLines(out, records[k], used);
  }
  return out;
}

std::string FormatInstructionsSource(const std::vector<RecordLines>& pages) {
  std::string out;
  for (const auto& page : pages) {
    out += "@page\n";
    // Empty lines at the end of a page are written too, because the parser wants exactly 18 lines.
    AppendLines(out, page, kPageLines);
  }
  return out;
}

}  // namespace changes::tools
