// A reading from the command line alone: the six lines given with --lines, or cast by coins
// or yarrow, written to standard output as text or as one JSON object, without a terminal.
// It reads the same data files and tables as the reading screens. A reading given a question
// is added to the journal.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "common/result.h"
#include "journal/journal_sink.h"
#include "model/hexagram_tables.h"
#include "platform/data_files.h"
#include "platform/random_source.h"

namespace changes {

// The texts as the screens show them (UTF-8, trailing blanks left out): the judgment's lines
// without the empty ones after them; the heading of the line-text page; the lines of each
// changing line's text, in the order of the changing lines; the judgment of the hexagram they
// lead to, as the first (none when no line changes).
struct ReadingTexts {
  std::vector<std::string> judgment;
  std::string lineHeading;
  std::vector<std::vector<std::string>> lineTexts;
  std::vector<std::string> resultingJudgment;
};

struct OneShotReading {
  std::array<int, 6> lines{};    // the values 6 to 9, bottom line first
  const char* method = "lines";  // "lines", "coins" or "yarrow"
  std::optional<std::string> question;
  HexagramIndex received = 0;
  HexagramIndex resulting = 0;  // 0 when no line changes
  std::vector<int> changing;    // the positions of the changing lines, 1 to 6, bottom up
  ReadingTexts texts;
};

// Why a one-shot reading could not be made: a data file not found (`system.subject` its DOS
// name) or not read (its path), or no random bytes for the cast (the source's failure).
struct OneShotError {
  enum class Kind { kNoDataFile, kUnreadableDataFile, kNoRandomBytes };
  Kind kind = Kind::kNoDataFile;
  common::SystemError system;
};

// What standard error gets for it: "cannot find the data file JUDGES.DAT".
std::string OneShotErrorText(const OneShotError& error);

// The hexagrams and the changing lines of six line values 6 to 9, bottom line first, as the
// cast and entry 4 of the menu make them.
OneShotReading ReadingOfLines(const std::array<int, 6>& lines);

// The judgments and the line texts of the reading's hexagrams, from the data files.
common::Result<ReadingTexts, OneShotError> ReadReadingTexts(const OneShotReading& reading,
                                                            DataFiles& files);

// The reading as text: the question, the hexagram's sign, number and names and its figure, the
// judgment, the changing lines' texts, the hexagram they lead to with its figure and judgment,
// and the three hexagrams derived from the one received.
std::string ReadingText(const OneShotReading& reading);

// The reading as one JSON object, keys as changes(1) lists them, ending with a line feed.
std::string ReadingJson(const OneShotReading& reading);

// The journal's entry of a reading given a question: its method, the question as one line,
// the lines and both King Wen numbers (the second equal to the first when no line changes,
// as the consultations at the terminal keep it).
JournalEntry JournalEntryOfReading(const OneShotReading& reading);

struct OneShotAnswer {
  std::string text;                        // the reading in the form asked for
  std::optional<JournalError> unrecorded;  // why a reading to be journaled is not
};

// What standard error gets when the reading is not in the journal.
std::string UnrecordedText(const JournalError& error);

// The whole one-shot run of `options` (options.oneShot set): the lines given or cast with
// `random` (needed for coins and yarrow), the texts read, the form made; a reading given a
// question added to `journal` (none: not journaled). A journal that fails costs only the entry.
common::Result<OneShotAnswer, OneShotError> OneShot(const Options& options, RandomSource* random,
                                                    JournalSink* journal);

}  // namespace changes
