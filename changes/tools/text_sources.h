// Readers of the text sources of the data files (UTF-8, one line a record line) and the
// rules they must keep. A reader reports every breach it finds (tools/faults.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/faults.h"

namespace changes::tools {

// One record's lines, in code page 437.
using RecordLines = std::vector<std::string>;

struct HexagramText {
  RecordLines judgment;  // 5 lines
  RecordLines page;      // 18 lines
};

// NN.txt: "@judgment", 5 lines, "@lines", 18 lines of a line-text page.
Checked<HexagramText> ParseHexagramSource(std::string_view text, std::string_view file);

// glossary.txt: "@KEY" and 1 to 7 definition lines for each glossary key, in table order.
// The result holds 91 records of 7 lines (unused lines empty).
Checked<std::vector<RecordLines>> ParseGlossarySource(std::string_view text, std::string_view file);

// instructions.txt: four times "@page" and 18 lines.
Checked<std::vector<RecordLines>> ParseInstructionsSource(std::string_view text,
                                                          std::string_view file);

// Source text of each kind, as the parsers above read it (UTF-8, from code page 437 lines).
std::string FormatHexagramSource(const HexagramText& text);
std::string FormatGlossarySource(const std::vector<RecordLines>& records);
std::string FormatInstructionsSource(const std::vector<RecordLines>& pages);

}  // namespace changes::tools
