// Turning the UTF-8 sources of the data texts into the DOS text files the program reads:
// code page 437 bytes, every line ended by carriage return and line feed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace horoscope::texts {

// Splits a source into its lines; a final line feed ends the last line rather than starting an
// empty one, and a carriage return before a line feed is dropped.
std::vector<std::string> SplitLines(std::string_view text);

// Writes CP437 lines as a DOS text file, each line ended by CR LF, creating folders as needed;
// fails with the system's reason and the path.
common::Status WriteDosText(const std::filesystem::path& path,
                            const std::vector<std::string>& lines);

}  // namespace horoscope::texts
