// Querent entry: name, sex, date and time of birth, each asked again until it is acceptable.
#pragma once

#include <string>
#include <string_view>

#include "chart/chart_record.h"
#include "common/result.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// How the year of birth is typed: in two digits for 1902 to 1990, as the program has always
// taken it, or in four for 1902 to 2099. A year after 1990 in two digits is told that
// --four-digit-years charts it, except with the original almanac (kTwoOriginal), which ends in
// 1990.
enum class YearDigits { kTwo, kFour, kTwoOriginal };

// Sets the querent's name from a line as typed (UTF-8): the line is put in normal form and cut to
// the room of LINE_BUFFER in characters; the name is the line from its first non-blank
// character, kept as typed in QUERENT_NAME_UTF8 and in code page 437 in QUERENT_NAME ('?' for
// what the code page lacks). The name of a querent given by other means is set with it too.
void SetQuerentName(ChartRecord& chart, std::string_view typedLine);

// The dialogue stopped before the querent's details were complete (the input ended, or the
// zone of the place could no longer be read) and has said so.
struct InputEnded {};

// Asks for the querent's details on `screen`, reads the answers from `input` and stores them
// in the querent fields of `chart`. A field is written only when its answer has been read in
// full and accepted. InputEnded when the input ended first, after a message saying so: the
// details are then incomplete.
common::StatusOf<InputEnded> QUERENT(Input& input, Screen& screen, ChartRecord& chart,
                                     YearDigits years = YearDigits::kTwo);

// The date and the time of birth alone, asked as QUERENT asks them, for a place of birth
// that refuses them. InputEnded when the input ended first, after the message.
common::StatusOf<InputEnded> AskDateOfBirth(Input& input, Screen& screen, ChartRecord& chart,
                                            YearDigits years);
common::StatusOf<InputEnded> AskTimeOfBirth(Input& input, Screen& screen, ChartRecord& chart);

// Says that the input ended before the querent's details were complete.
InputEnded QuerentInputEnded(Screen& screen);

// The querent's details given on the command line, already checked as the dialogue checks
// its answers.
struct QuerentDetails {
  std::string name;  // as given (UTF-8), leading blanks dropped
  char sex = 'm';    // 'm' or 'f'
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  int second = 0;    // given with --born only: read with a place's clock, not by the chart
  std::string born;  // the date and time as given ("1970-07-20T08:15", "1970-7-20 8:15:30")
};

// Stores `details` in the querent fields of `chart`, as QUERENT stores accepted answers.
void GivenQuerent(ChartRecord& chart, const QuerentDetails& details);

}  // namespace horoscope
