// A table of births charted in one run (--births): each row read as the command line reads
// --name, --sex, --born and the place, charted with the run's options (--solar-terms,
// --day-starts-at-23, --legacy-almanac, and --zone for a row with a place but no zone), and
// written as it comes: a JSON Lines record or a CSV row for each, in the order of the table.
#pragma once

#include <cstddef>
#include <string>

#include "command/birth_place.h"
#include "command/births_table.h"
#include "command/options.h"
#include "command/querent.h"
#include "common/result.h"

namespace horoscope {

// The querent and the place of one row, or why the row cannot be charted, worded as the
// command line words a refusal of the same value.
struct RowBirth {
  QuerentDetails querent;
  PlaceSetting place;
};
common::Result<RowBirth, std::string> ReadRowBirth(const BirthRow& row, const Options& run,
                                                   TzDatabase& tz);

// How many rows were charted and how many refused (each refusal is in the output, in its
// row's place).
struct BirthsSummary {
  size_t charted = 0;
  size_t refused = 0;
};

// Why the run stopped before the end of the table.
struct BirthsFailure {
  bool output = false;  // standard output could not be written; else the table not read
  common::SystemError error;
};

// Charts every row of `table` in the form options.format names (kJson: JSON Lines, kCsv: CSV
// with a header) and writes it to `outputFd` in blocks as it goes; the zones of the places are
// those of the run's tz database `tz`, whose list is read once for the whole table.
common::Result<BirthsSummary, BirthsFailure> ChartBirths(const Options& options,
                                                         BirthsReader& table, int outputFd,
                                                         TzDatabase& tz);

// The run of --births: the table options.births names ("-" standard input, which cannot be
// read when `inputClosed`: the program started without one) charted to standard output. The
// exit status: kExitOk, kExitDataError when a row was refused (said on the error output, with
// how many), kExitNoInput when the table cannot be opened or read, kExitCannotWrite when
// standard output cannot be written (the reason on the error output).
int RunBirthsTable(const Options& options, TzDatabase& tz, bool inputClosed);

}  // namespace horoscope
