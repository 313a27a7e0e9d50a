// Readers of the text sources of the data files (UTF-8, one line a record line) and the
// rules they must keep. Every breach is reported as "file:line: message".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace changes::tools {

class Diagnostics {
 public:
  void Add(std::string_view file, int line, std::string_view message);
  bool Empty() const { return messages_.empty(); }
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
};

// One record's lines, in code page 437.
using RecordLines = std::vector<std::string>;

struct HexagramText {
  RecordLines judgment;  // 5 lines
  RecordLines page;      // 18 lines
};

// NN.txt: "@judgment", 5 lines, "@lines", 18 lines of a line-text page.
std::optional<HexagramText> ParseHexagramSource(std::string_view text, std::string_view file,
                                                Diagnostics& diag);

// glossary.txt: "@KEY" and 1 to 7 definition lines for each glossary key, in table order.
// The result holds 91 records of 7 lines (unused lines empty).
std::optional<std::vector<RecordLines>> ParseGlossarySource(std::string_view text,
                                                            std::string_view file,
                                                            Diagnostics& diag);

// instructions.txt: four times "@page" and 18 lines.
std::optional<std::vector<RecordLines>> ParseInstructionsSource(std::string_view text,
                                                                std::string_view file,
                                                                Diagnostics& diag);

// Source text of each kind, as the parsers above read it (UTF-8, from code page 437 lines).
std::string FormatHexagramSource(const HexagramText& text);
std::string FormatGlossarySource(const std::vector<RecordLines>& records);
std::string FormatInstructionsSource(const std::vector<RecordLines>& pages);

}  // namespace changes::tools
