#include "command/querent.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/cp437.h"

namespace horoscope {

namespace {

// Room of the sex answer: 4 characters and a terminator; only the first one counts.
constexpr size_t kSexAnswerSize = 5;

bool EndOfInput(Screen& screen) {
  Print(screen, "\n\nInput ended before the querent's details were complete - stopping.\n");
  screen.Flush();
  return false;
}

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool AskName(Input& input, Screen& screen, ChartRecord& r) {
  std::string line;
  do {
    Print(screen, "\nWhat is the Querent's first name? ");
    if (!input.ReadLine(line, kLineBufferSize)) return EndOfInput(screen);
  } while (line.empty());
  std::memset(r.LINE_BUFFER, 0, sizeof r.LINE_BUFFER);
  std::memcpy(r.LINE_BUFFER, line.data(), line.size());
  // Only blanks are skipped: a tab and everything after the first other character belong
  // to the name.
  const char* name = r.LINE_BUFFER;
  while (*name == ' ') ++name;
  std::memset(r.QUERENT_NAME, 0, sizeof r.QUERENT_NAME);
  std::strcpy(r.QUERENT_NAME, name);
  return true;
}

bool AskSex(Input& input, Screen& screen, ChartRecord& r) {
  std::string SEXSTR;
  char sex = 0;
  do {
    Print(screen, "\nIs %s male or female? (m/f): ", r.QUERENT_NAME);
    // The first word of the answer counts; the rest of its line goes with it.
    if (!input.ReadAnswerWord(SEXSTR, kSexAnswerSize)) return EndOfInput(screen);
    sex = SEXSTR.empty() ? '\0' : ToLower(SEXSTR[0]);
  } while (sex != 'm' && sex != 'f');
  r.QUERENT_SEX = sex;
  return true;
}

// The year message, with the last year the almanac serves.
void NoDataForYear(Screen& screen, int lastYear) {
  Print(screen,
        "\n Either the year is incorrect, or I have no data for that\n year. If it is "
        "incorrect, try again, if it is earlier than 1902\n or later than %i, I do "
        "nothave the almanac data to procede, and you\n should pressCTRL-C\n",
        lastYear);
}

bool AskDate(Input& input, Screen& screen, ChartRecord& r, YearDigits years) {
  const bool four = years == YearDigits::kFour;
  for (;;) {
    Print(screen, four ? "\nDate of birth (in the format dd/mm/yyyy): "
                       : "\nDate of birth (in the format dd/mm/yy): ");
    int day = 0, month = 0, year = 0, yearDigits = 0;
    const ReadStatus status = input.ReadDate(day, month, year, &yearDigits);
    if (status == ReadStatus::kEnd) return EndOfInput(screen);
    if (status == ReadStatus::kRefused) continue;  // not a date alone: asked again
    // Years after 1900 as the record keeps them: 2 to 90, or 2 to 199.
    const int y = four ? year - 1900 : year;
    if (four && yearDigits < 4) {
      // 05 is not taken for 1905 (nor 2005): the year has to be given whole.
      Print(screen, "\n Please give the year in four digits, as in 20/7/1970 or 20/7/2005.\n");
    } else if (y < 2 || y > (four ? 199 : 90)) {
      NoDataForYear(screen, four ? 2099 : 1990);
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
        return true;
      }
    }
  }
}

bool AskTime(Input& input, Screen& screen, ChartRecord& r) {
  for (;;) {
    Print(screen, "\nTime of birth (24 hour clock - hhmm): ");
    int time = 0;
    const ReadStatus status = input.ReadInt(time);
    if (status == ReadStatus::kEnd) return EndOfInput(screen);
    // A time that is not a number, or is negative, is refused like any other wrong time.
    const int hour = time / 100;
    if (status == ReadStatus::kRefused || time < 0 || hour > 23 || time - 100 * hour >= 60) {
      Print(screen, "\nYou have entered the time wrongly, please try again.");
      continue;
    }
    r.DOB_MIN = static_cast<int16_t>(time);
    r.DOB_HOUR = static_cast<int16_t>(hour);
    return true;
  }
}

}  // namespace

bool QUERENT(Input& input, Screen& screen, ChartRecord& chart, YearDigits years) {
  if (!AskName(input, screen, chart) || !AskSex(input, screen, chart)) return false;
  Print(screen, "\nPlease give %s's date and time of birth:", chart.QUERENT_NAME);
  return AskDate(input, screen, chart, years) && AskTime(input, screen, chart);
}

void GivenQuerent(ChartRecord& chart, const QuerentDetails& details) {
  // The name as the dialogue would hold it had it been typed (its length is checked with
  // the command line).
  const std::string name = common::Utf8ToCp437(details.name);
  std::memset(chart.LINE_BUFFER, 0, sizeof chart.LINE_BUFFER);
  std::memcpy(chart.LINE_BUFFER, name.data(), std::min(name.size(), sizeof chart.LINE_BUFFER - 1));
  std::memcpy(chart.QUERENT_NAME, chart.LINE_BUFFER, sizeof chart.QUERENT_NAME);
  chart.QUERENT_SEX = details.sex;
  chart.DOB_DAY = static_cast<int16_t>(details.day);
  chart.DOB_MONTH = static_cast<int16_t>(details.month);
  chart.DOB_YEAR = static_cast<int16_t>(details.year - 1900);
  chart.DOB_MIN = static_cast<int16_t>(100 * details.hour + details.minute);
  chart.DOB_HOUR = static_cast<int16_t>(details.hour);
}

}  // namespace horoscope
