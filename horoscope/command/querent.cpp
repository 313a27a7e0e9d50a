#include "command/querent.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "common/cp437.h"
#include "common/typed_text.h"
#include "report/querent_name.h"

namespace horoscope {

namespace {

// Room of the sex answer: 4 characters and a terminator; only the first one counts.
constexpr size_t kSexAnswerSize = 5;

InputEnded EndOfInput(Screen& screen) {
  Print(screen, "\n\nInput ended before the querent's details were complete - stopping.\n");
  screen.Flush();
  return InputEnded{};
}

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

common::StatusOf<InputEnded> AskName(Input& input, Screen& screen, ChartRecord& r) {
  std::optional<InputText> line;
  do {
    Print(screen, "\nWhat is the Querent's first name? ");
    // The rest of the line of a menu's N when it holds a name, else the next line; read whole,
    // since the name's room counts the characters of its normal form (SetQuerentName).
    line = input.ReadAnswer();
    if (!line) return EndOfInput(screen);
  } while (line->text.empty());
  SetQuerentName(r, line->typed);
  return common::Ok();
}

common::StatusOf<InputEnded> AskSex(Input& input, Screen& screen, ChartRecord& r) {
  char sex = 0;
  do {
    PrintIn(screen, "\nIs %s male or female? (m/f): ", NameFor(screen, r));
    // The first word of the answer counts; the rest of its line goes with it.
    const std::optional<std::string> SEXSTR = input.ReadAnswerWord(kSexAnswerSize);
    if (!SEXSTR) return EndOfInput(screen);
    sex = SEXSTR->empty() ? '\0' : ToLower(SEXSTR->front());
  } while (sex != 'm' && sex != 'f');
  r.QUERENT_SEX = sex;
  return common::Ok();
}

// The year message, with the last year the almanac serves.
void NoDataForYear(Screen& screen, int lastYear) {
  Print(screen,
        "\n Either the year is incorrect, or I have no data for that\n year. If it is "
        "incorrect, try again, if it is earlier than 1902\n or later than %i, I do "
        "nothave the almanac data to procede, and you\n should pressCTRL-C\n",
        lastYear);
}

common::StatusOf<InputEnded> AskDate(Input& input, Screen& screen, ChartRecord& r,
                                     YearDigits years) {
  const bool four = years == YearDigits::kFour;
  for (;;) {
    Print(screen, four ? "\nDate of birth (in the format dd/mm/yyyy): "
                       : "\nDate of birth (in the format dd/mm/yy): ");
    const common::Result<TypedDate, AnswerFault> date = input.ReadDate();
    if (!date && date.error() == AnswerFault::kEnd) return EndOfInput(screen);
    if (!date) continue;  // not a date alone: asked again
    const auto [day, month, year, yearDigits] = *date;
    // Years after 1900 as the record keeps them: 2 to 90, or 2 to 199.
    const int y = four ? year - 1900 : year;
    if (four && yearDigits < 4) {
      // 05 is not taken for 1905 (nor 2005): the year has to be given whole.
      Print(screen, "\n Please give the year in four digits, as in 20/7/1970 or 20/7/2005.\n");
    } else if (y < 2 || y > (four ? 199 : 90)) {
      NoDataForYear(screen, four ? 2099 : 1990);
      if (years == YearDigits::kTwo && y > 90) {
        Print(screen, " Started with --four-digit-years, the program charts births to 2099.\n");
      }
    } else if (month < 1 || month > 12) {
      Print(screen, "\n%i is not an acceptable value for a month", month);
    } else {
      const int length = MONTH_LENGTH[month - 1] + (month == 2 && IsLeapYear(1900 + y) ? 1 : 0);
      if (day < 1 || day > length) {
        Print(screen, "\nMonth %i does not have a day %i in it, \nPlease try again\n", month, day);
      } else {
        r.DOB_DAY = static_cast<int16_t>(day);
        r.DOB_MONTH = static_cast<int16_t>(month);
        r.DOB_YEAR = static_cast<int16_t>(y);
        return common::Ok();
      }
    }
  }
}

common::StatusOf<InputEnded> AskTime(Input& input, Screen& screen, ChartRecord& r) {
  for (;;) {
    Print(screen, "\nTime of birth (24 hour clock - hhmm): ");
    const common::Result<int, AnswerFault> typed = input.ReadInt();
    if (!typed && typed.error() == AnswerFault::kEnd) return EndOfInput(screen);
    // A time that is not a number, or is negative, is refused like any other wrong time.
    const int time = typed ? *typed : 0;
    const int hour = time / 100;
    if (!typed || time < 0 || hour > 23 || time - 100 * hour >= 60) {
      Print(screen, "\nYou have entered the time wrongly, please try again.");
      continue;
    }
    r.DOB_MIN = static_cast<int16_t>(time);
    r.DOB_HOUR = static_cast<int16_t>(hour);
    return common::Ok();
  }
}

}  // namespace

void SetQuerentName(ChartRecord& chart, std::string_view typedLine) {
  const std::string normal = common::NormaliseTyped(typedLine);
  const std::string_view line = common::FirstCharacters(normal, kLineBufferSize - 1);
  // One CP437 byte per character: the line fits LINE_BUFFER whatever its bytes in UTF-8.
  const std::string cp437 = common::Utf8ToCp437(line);
  std::memset(chart.LINE_BUFFER, 0, sizeof chart.LINE_BUFFER);
  std::memcpy(chart.LINE_BUFFER, cp437.data(), cp437.size());
  // Only blanks are skipped: a tab and everything after the first other character belong
  // to the name.
  const char* name = chart.LINE_BUFFER;
  while (*name == ' ') ++name;
  std::memset(chart.QUERENT_NAME, 0, sizeof chart.QUERENT_NAME);
  std::strcpy(chart.QUERENT_NAME, name);
  const std::string_view typedName =
      line.substr(std::min(line.find_first_not_of(' '), line.size()));
  std::memset(chart.QUERENT_NAME_UTF8, 0, sizeof chart.QUERENT_NAME_UTF8);
  std::memcpy(chart.QUERENT_NAME_UTF8, typedName.data(), typedName.size());
}

common::StatusOf<InputEnded> AskDateOfBirth(Input& input, Screen& screen, ChartRecord& chart,
                                            YearDigits years) {
  return AskDate(input, screen, chart, years);
}

common::StatusOf<InputEnded> AskTimeOfBirth(Input& input, Screen& screen, ChartRecord& chart) {
  return AskTime(input, screen, chart);
}

InputEnded QuerentInputEnded(Screen& screen) { return EndOfInput(screen); }

common::StatusOf<InputEnded> QUERENT(Input& input, Screen& screen, ChartRecord& chart,
                                     YearDigits years) {
  if (!AskName(input, screen, chart) || !AskSex(input, screen, chart)) return InputEnded{};
  PrintIn(screen, "\nPlease give %s's date and time of birth:", NameFor(screen, chart));
  if (!AskDate(input, screen, chart, years)) return InputEnded{};
  return AskTime(input, screen, chart);
}

void GivenQuerent(ChartRecord& chart, const QuerentDetails& details) {
  // The name as the dialogue keeps a typed one (its length is checked with the command line).
  SetQuerentName(chart, details.name);
  chart.QUERENT_SEX = details.sex;
  chart.DOB_DAY = static_cast<int16_t>(details.day);
  chart.DOB_MONTH = static_cast<int16_t>(details.month);
  chart.DOB_YEAR = static_cast<int16_t>(details.year - 1900);
  chart.DOB_MIN = static_cast<int16_t>(100 * details.hour + details.minute);
  chart.DOB_HOUR = static_cast<int16_t>(details.hour);
}

}  // namespace horoscope
