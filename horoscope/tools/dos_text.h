// Turning the UTF-8 sources of the data texts into the DOS text files the program reads:
// code page 437 bytes, every line ended by carriage return and line feed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace horoscope::texts {

// UTF-8 to CP437, refusing a character the code page lacks (instead of turning it into '?').
std::optional<std::string> ToCp437Strict(std::string_view utf8);

// Splits a source into its lines; a final line feed ends the last line rather than starting an
// empty one, and a carriage return before a line feed is dropped.
std::vector<std::string> SplitLines(std::string_view text);

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes CP437 lines as a DOS text file, each line ended by CR LF, creating folders as needed.
bool WriteDosText(const std::filesystem::path& path, const std::vector<std::string>& lines);

}  // namespace horoscope::texts
