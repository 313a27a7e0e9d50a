// A reading from the command line alone: the six lines given with --lines, or cast by coins
// or yarrow, written to standard output as text or as one JSON object, without a terminal.
// It reads the same data files and tables as the reading screens.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "model/hexagram_tables.h"
#include "platform/data_files.h"
#include "platform/random_source.h"

namespace changes {

struct OneShotReading {
  std::array<int, 6> lines{};    // the values 6 to 9, bottom line first
  const char* method = "lines";  // "lines", "coins" or "yarrow"
  std::optional<std::string> question;
  HexagramIndex received = 0;
  HexagramIndex resulting = 0;  // 0 when no line changes
  std::vector<int> changing;    // the positions of the changing lines, 1 to 6, bottom up
  // The texts as the screens show them (UTF-8, trailing blanks left out): the judgment's
  // lines without the empty ones after them; the heading of the line-text page; the lines of
  // each changing line's text, in the order of `changing`.
  std::vector<std::string> judgment;
  std::string lineHeading;
  std::vector<std::vector<std::string>> lineTexts;
};

// The hexagrams and the changing lines of six line values 6 to 9, bottom line first, as the
// cast and entry 4 of the menu make them.
OneShotReading ReadingOfLines(const std::array<int, 6>& lines);

// Reads the judgment and the line texts of the received hexagram from the data files. False,
// with the reason, when a file cannot be found or does not hold the hexagram's record.
bool ReadReadingTexts(OneShotReading& reading, DataFiles& files, std::string& error);

// The reading as text: the question, the hexagram's number and names and its figure, the
// judgment, the changing lines' texts, and the hexagram they lead to.
std::string ReadingText(const OneShotReading& reading);

// The reading as one JSON object, keys as changes(1) lists them, ending with a line feed.
std::string ReadingJson(const OneShotReading& reading);

// The whole one-shot run of `options` (options.oneShot set): the lines given or cast with
// `random` (needed for coins and yarrow), the texts read, the form made into `out`. Returns
// the exit status: kExitOk; kExitFailure when the texts cannot be read, kExitSoftware when the
// random source gives no bytes (as a cast at the terminal ends), with the reason in `error`.
int OneShot(const Options& options, RandomSource* random, std::string& out, std::string& error);

}  // namespace changes
