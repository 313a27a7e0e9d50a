/*
 * Parses the three kinds of text source into record lines and formats such lines as source text
 * again. The parsers share a first stage, ReadSections, which cuts the text at its '@' lines and
 * converts the body lines from UTF-8 to code page 437; if that stage finds faults, they are
 * returned and no further checks run. After it, each parser checks section names, line counts and
 * widths, gathering faults in a Findings. The formatters do no checking and write text in the
 * shape the parsers accept.
 */
#include "tools/text_sources.h"

#include <cstdio>

#include "common/cp437.h"
#include "model/glossary_tables.h"
#include "model/reading_record.h"
#include "model/record_format.h"

namespace changes::tools {
namespace {

// DumpRecords reads INSTRUCT.DAT with a literal 4, so the two numbers must change together.
constexpr int kInstructionPages = 4;

// The text is already converted, one byte for a character, so its size() is the width in
// characters that the length checks need.
struct SourceLine {
  int number;
  std::string text;  // code page 437
};

struct Section {
  int number;        // line of the "@name" marker
  std::string name;  // after the '@'
  std::vector<SourceLine> body;
};

// Pads to at least four digits: 0x1F becomes U+001F. The largest 32-bit value needs 10 characters
// and the end mark, which fits the buffer.
std::string Hex(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
  return buf;
}

// Decodes one UTF-8 line to code page 437; reports what the code page cannot hold.
Checked<std::string> ToCp437(std::string_view utf8, std::string_view file, int line) {
  Findings found;
  std::string out;
  // Counts decoded characters, not bytes, so the position in a message matches what an editor
  // shows even after an umlaut, which takes two bytes.
  for (int character = 1; !utf8.empty(); ++character) {
    char32_t c = common::kNotUtf8;
    utf8.remove_prefix(common::DecodeUtf8(utf8, c));
    // Decoding stops here because the start of the next character is no longer certain. The other
    // faults below let the loop go on, so one line can report several.
    if (c == common::kNotUtf8) {
      found.Add(file, line, "text is not valid UTF-8 at character " + std::to_string(character));
      return found.Outcome(std::string());
    }
    // Tab and carriage return are tested before the general control range, which includes them, so
    // that they get messages with advice.
    if (c == '\t') {
      found.Add(file, line, "tab character (use blanks)");
    } else if (c == '\r') {
      found.Add(file, line, "carriage return (save the file with plain line feeds)");
    } else if (c < 0x20 || c == 0x7F) {
      found.Add(file, line, "control character " + Hex(c));
    } else if (c < 0x80) {
      // Below 0x80 the UTF-8 value and the code page byte are the same for printable characters.
      out += static_cast<char>(c);
    } else if (c == 0xA0) {
      // Code page 437 has a byte for the no-break space, so it is refused before the lookup. It
      // would look like a blank in the text without comparing equal to one.
      found.Add(file, line, "no-break space (use a plain blank)");
    } else if (auto byte = common::UnicodeToCp437(c)) {
      out += static_cast<char>(*byte);
    } else {
      std::string shown;
      common::AppendUtf8(shown, c);
      found.Add(file, line, "character " + Hex(c) + " '" + shown + "' is not in code page 437");
    }
  }
  return found.Outcome(std::move(out));
}

// Splits a source into sections at its "@name" lines, converting every line.
Checked<std::vector<Section>> ReadSections(std::string_view text, std::string_view file) {
  Findings found;
  std::vector<Section> sections;
  if (text.empty()) {
    found.Add(file, 1, "file is empty");
    return found.Outcome(std::move(sections));
  }
  if (text.back() != '\n') {
    int last = 1;
    for (char c : text) last += c == '\n';
    found.Add(file, last, "last line does not end with a line feed");
  }
  int number = 0;
  std::size_t start = 0;
  // A final line feed leaves start equal to the size and ends the loop, so "a\nb\n" gives two
  // lines and no empty third one.
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++number;
    // An '@' in the first column makes a marker, so a body line cannot begin with one. The name is
    // taken as raw bytes without conversion, and a trailing blank stays part of it.
    if (!raw.empty() && raw[0] == '@') {
      sections.push_back({number, std::string(raw.substr(1)), {}});
      continue;
    }
    Checked<std::string> line = ToCp437(raw, file, number);
    // A line with faults is left out of the body. That cannot cause a false line count, because
    // the parsers return on the failed outcome before they count.
    if (!found.Sound(line)) continue;
    if (sections.empty()) {
      found.Add(file, number, "text before the first '@' line");
      continue;
    }
    sections.back().body.push_back({number, std::move(line).value()});
  }
  return found.Outcome(std::move(sections));
}

CheckedStatus CheckLengths(const Section& s, std::size_t width, std::string_view file) {
  Findings found;
  for (const auto& line : s.body) {
    if (line.text.size() > width) {
      found.Add(file, line.number,
                "line too long: " + std::to_string(line.text.size()) + " characters, at most " +
                    std::to_string(width));
    }
  }
  return found.Outcome();
}

// The fault is placed at the marker, since missing lines have no line number of their own.
CheckedStatus CheckCount(const Section& s, std::size_t want, std::string_view file) {
  Findings found;
  if (s.body.size() != want) {
    found.Add(file, s.number,
              "@" + s.name + " has " + std::to_string(s.body.size()) + " lines, it must have " +
                  std::to_string(want));
  }
  return found.Outcome();
}

// The line-number convention of a line-text page: lines 1 to 6 each begin once, in order, with
// their digit and a blank; no other line starts with a digit; the first line is a heading.
CheckedStatus CheckPageOpeners(const Section& s, std::string_view file) {
  Findings found;
  // The opener due next. It stays put on an opener out of order: after 1, 1, 2 just the second 1
  // is a fault, while after 1, 3, 4 both 3 and 4 are, because 2 is still awaited.
  int expected = 1;
  for (std::size_t p = 0; p < s.body.size(); ++p) {
    const SourceLine& line = s.body[p];
    if (line.text.empty() || line.text[0] < '0' || line.text[0] > '9') continue;
    const int d = line.text[0] - '0';
    if (p == 0) {
      found.Add(file, line.number,
                "the first page line is a heading and may not start with a digit");
    } else if (d < 1 || d > 6) {
      found.Add(file, line.number,
                "line starts with the digit " + std::to_string(d) +
                    "; only the openers of lines 1 to 6 may start with a digit");
    } else if (d != expected) {
      found.Add(file, line.number,
                "line opener " + std::to_string(d) + " out of order: " +
                    (expected > 6 ? std::string("all six lines are already opened")
                                  : "expected the opener of line " + std::to_string(expected)));
    } else if (line.text.size() < 2 || line.text[1] != ' ') {
      found.Add(file, line.number,
                "the opener of line " + std::to_string(d) + " must be its digit and a blank");
      // The digit was the right one, so the count moves on; otherwise the following openers would
      // be reported as out of order as well.
      ++expected;
    } else {
      ++expected;
    }
  }
  if (found.None() && expected <= 6) {
    found.Add(file, s.number, "no opener for line " + std::to_string(expected) + " on the page");
  }
  return found.Outcome();
}

// The result has exactly count lines: a shorter body is filled up with empty lines and a longer
// one is cut. The cut does not lose text unnoticed, as the callers report a body that is too long.
RecordLines Texts(const Section& s, std::size_t count) {
  RecordLines lines(count);
  for (std::size_t i = 0; i < s.body.size() && i < count; ++i) lines[i] = s.body[i].text;
  return lines;
}

// Drops trailing blanks, so table keys padded with them match the names in a source; blanks inside
// a key stay.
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

Checked<HexagramText> ParseHexagramSource(std::string_view text, std::string_view file) {
  Checked<std::vector<Section>> sections = ReadSections(text, file);
  if (!sections) return std::move(sections).error();
  Findings found;
  if (sections->size() != 2 || (*sections)[0].name != "judgment" ||
      (*sections)[1].name != "lines") {
    for (const auto& s : *sections) {
      if (s.name != "judgment" && s.name != "lines") {
        found.Add(file, s.number, "unknown section '@" + s.name + "'");
      }
    }
    // Reached when the names are known but their number or order is wrong, such as '@lines' before
    // '@judgment' or a repeated section.
    if (found.None()) {
      found.Add(file, 1, "a hexagram file is '@judgment' with 5 lines, then '@lines' with 18");
    }
    return found.Outcome(HexagramText{});
  }
  const Section& judgment = (*sections)[0];
  const Section& page = (*sections)[1];
  found.Sound(CheckCount(judgment, kJudgmentLines, file));
  found.Sound(CheckLengths(judgment, kJudgmentRecord.lineWidth, file));
  // The openers are checked only on a page with the right number of lines. A lost or extra line
  // would otherwise bring further faults with the same cause.
  const bool counted = found.Sound(CheckCount(page, kPageLines, file));
  found.Sound(CheckLengths(page, kTextPage.lineWidth, file));
  if (counted) found.Sound(CheckPageOpeners(page, file));
  return found.Outcome(HexagramText{Texts(judgment, kJudgmentLines), Texts(page, kPageLines)});
}

// Records hold no key names, so a definition is tied to its key by position alone. The sections
// must therefore follow GlossaryKeys without gaps, and next tracks how far they have come.
Checked<std::vector<RecordLines>> ParseGlossarySource(std::string_view text,
                                                      std::string_view file) {
  Checked<std::vector<Section>> sections = ReadSections(text, file);
  if (!sections) return std::move(sections).error();
  Findings found;
  std::vector<RecordLines> records;
  std::size_t next = 0;  // the key expected next
  for (const Section& s : *sections) {
    // The table size stands for "not found".
    std::size_t key = GlossaryKeys.size();
    for (std::size_t k = 0; k < GlossaryKeys.size(); ++k) {
      if (Trimmed(GlossaryKeys[k]) == s.name) key = k;
    }
    if (key == GlossaryKeys.size()) {
      found.Add(file, s.number, "'@" + s.name + "' is not a glossary key");
      continue;
    }
    // Catches a key repeated directly after itself. One repeated later, as in A, B, C, A, falls to
    // the next test and is reported as out of order.
    if (next > 0 && key == next - 1) {
      found.Add(file, s.number, "key " + s.name + " appears twice");
      continue;
    }
    if (key < next) {
      found.Add(file, s.number,
                "key " + s.name + " out of table order (it belongs before " +
                    Trimmed(GlossaryKeys[next - 1]) + ")");
      continue;
    }
    // Reports the keys that were skipped. With next = 2 and key = 4, keys 2 and 3 are missing;
    // next then becomes 5, so the sections after the gap are judged normally.
    for (; next < key; ++next) {
      found.Add(
          file, s.number,
          "key " + Trimmed(GlossaryKeys[next]) + " is missing (it comes before " + s.name + ")");
    }
    ++next;
    if (s.body.empty() || s.body.size() > kGlossaryRecord.lineCount) {
      found.Add(file, s.number,
                "@" + s.name + " has " + std::to_string(s.body.size()) +
                    " lines, a definition has 1 to 7");
    }
    found.Sound(CheckLengths(s, kGlossaryRecord.lineWidth, file));
    records.push_back(Texts(s, kGlossaryRecord.lineCount));
  }
  // Keys after the last one found have no later section to reveal the gap, so they are reported at
  // the last marker.
  for (; next < GlossaryKeys.size(); ++next) {
    found.Add(file, sections->empty() ? 1 : sections->back().number,
              "key " + Trimmed(GlossaryKeys[next]) + " is missing");
  }
  return found.Outcome(std::move(records));
}

Checked<std::vector<RecordLines>> ParseInstructionsSource(std::string_view text,
                                                          std::string_view file) {
  Checked<std::vector<Section>> sections = ReadSections(text, file);
  if (!sections) return std::move(sections).error();
  Findings found;
  std::vector<RecordLines> pages;
  for (const Section& s : *sections) {
    if (s.name != "page") {
      found.Add(file, s.number, "unknown section '@" + s.name + "' (pages start with '@page')");
      continue;
    }
    found.Sound(CheckCount(s, kPageLines, file));
    found.Sound(CheckLengths(s, kTextPage.lineWidth, file));
    pages.push_back(Texts(s, kPageLines));
  }
  // The page total is checked only when nothing else is wrong: a mistyped '@page' has already been
  // reported and would make the total wrong too.
  if (found.None() && pages.size() != kInstructionPages) {
    found.Add(file, sections->empty() ? 1 : sections->back().number,
              std::to_string(pages.size()) + " pages, the instructions have " +
                  std::to_string(kInstructionPages));
  }
  return found.Outcome(std::move(pages));
}

std::string FormatHexagramSource(const HexagramText& text) {
  std::string out = "@judgment\n";
  AppendLines(out, text.judgment, kJudgmentLines);
  out += "@lines\n";
  AppendLines(out, text.page, kPageLines);
  return out;
}

std::string FormatGlossarySource(const std::vector<RecordLines>& records) {
  std::string out;
  for (std::size_t k = 0; k < records.size() && k < GlossaryKeys.size(); ++k) {
    out += '@';
    out += Trimmed(GlossaryKeys[k]);
    out += '\n';
    // Drops the empty lines that Texts added as filling: a record of 7 lines with text in the
    // first 2 gives 2. One line is kept even if empty, because the parser refuses a definition
    // without lines.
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
    // Empty lines at the end of a page are written out, unlike in the glossary, since the parser
    // wants exactly kPageLines lines.
    AppendLines(out, page, kPageLines);
  }
  return out;
}

}  // namespace changes::tools
