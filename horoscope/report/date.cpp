/*
 * Writes the birth date and time, an optional paragraph on the place of birth, and the sentence
 * naming the year, day and month animals. DATEPR asks the stream for its encoding once and uses it
 * for the name, the place paragraph and the wrapping, so that widths are measured on the text as
 * it is delivered. DAYNUMBERPR stands apart and builds its line in a fixed buffer.
 */
#include "report/date.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "report/querent_name.h"
#include "text/format.h"
#include "text/text.h"

namespace horoscope {

namespace {

// "39.91 N, 116.40 E" or, for a place given by its longitude alone, "116.40 E".
std::string Coordinates(const Place& place) {
  std::string text;
  if (place.hasLatitude) {
    // The sign becomes the letter, so the number is printed without it: -33.87 gives "33.87 S".
    // Zero counts as N or E.
    text = Format("%.2f %c, ", std::fabs(place.latitude), place.latitude < 0 ? 'S' : 'N');
  }
  return text + Format("%.2f %c", std::fabs(place.longitude), place.longitude < 0 ? 'W' : 'E');
}

std::string SummerTimeName(const BirthTime& b) {
  if (!b.summerTime) return "standard time";
  // The offset is in seconds, so 7200 is two hours. Another value, such as 3600, reads as plain
  // summer time.
  return b.summerOffset == 7200 ? "double summer time" : "summer time";
}

}  // namespace

std::string PlaceParagraph(const BirthTime& b, int16_t typedTime, Encoding encoding) {
  const Place& place = b.place;
  // The names as GeoNames spells them (UTF-8), or as code page 437 can show them.
  auto shown = [encoding](const std::string& name) {
    return encoding == Encoding::kUtf8 ? name : PlaceNameCp437(name);
  };
  std::string text = "in ";
  if (!place.name.empty()) {
    text += shown(place.name) + ", " + shown(place.country) + " (" + Coordinates(place) + ")";
  } else {
    text += "a place at " + Coordinates(place);
  }
  // Abbreviations such as "+06" only repeat the offset.
  const bool named =
      !b.abbreviation.empty() && b.abbreviation[0] != '+' && b.abbreviation[0] != '-';
  text += ", by clocks at UTC" + UtcOffsetText(b.utcOffset) + " (" + SummerTimeName(b) +
          (named ? ", " + b.abbreviation : std::string()) + ", in the zone " + place.zone + ").";
  if (b.repeated) {
    text += Format(" The clocks showed %04i twice that night; the first of the two is taken.",
                   typedTime);
  }
  // The solar time carries its own date, because the shift from clock time can cross midnight.
  const CivilTime& t = b.trueSolar;
  text += Format(" The true solar time there was %s on %i/%i/%i, and the chart is cast for it.",
                 ClockText(t).c_str(), t.day, t.month, t.year);
  return text;
}

void DATEPR(OutputStream& OUTPTR, const ChartRecord& chart) { DATEPR(OUTPTR, chart, nullptr); }

void DATEPR(OutputStream& OUTPTR, const ChartRecord& chart, const BirthTime* birth) {
  const Encoding encoding = OUTPTR.TextEncoding();
  const char* name = NameIn(encoding, chart);
  // DOB_YEAR counts from 1900, so 84 prints as 1984. DOB_MIN holds hours and minutes as one
  // number, and %04i shows 930 as 0930.
  PrintIn(OUTPTR, "\n\n\n%s was born %i/%i/%i at %04i Hours\n", name, chart.DOB_DAY,
          chart.DOB_MONTH, 1900 + chart.DOB_YEAR, chart.DOB_MIN);
  if (birth) {
    PrintIn(OUTPTR, "%s\n",
            WRAP(PlaceParagraph(*birth, chart.DOB_MIN, encoding), 66, encoding).c_str());
  }
  std::string BUFFER = name;
  BUFFER += " was born in the year of the ";
  BUFFER += ANIMAL_NAME[chart.YEAR_ANIMAL];
  BUFFER += " on the day of the ";
  BUFFER += ANIMAL_NAME[chart.DAY_ANIMAL];
  BUFFER += " in the month of the ";
  BUFFER += ANIMAL_NAME[chart.MONTH_ANIMAL];
  BUFFER += ".";
  PrintIn(OUTPTR, "\n%s\n", WRAP(BUFFER, 52, encoding).c_str());
}

// Put together without printf: it is written for every chart, and formatting would cost more
// than the calculation.
void DAYNUMBERPR(OutputStream& screen, const ChartRecord& chart) {
  static constexpr std::string_view kText = "\nDate of birth in days past 1 Jan 1900 is ";
  char line[kText.size() + 16];
  std::memcpy(line, kText.data(), kText.size());
  // The limit is one byte short of the buffer, which keeps room for the line feed. to_chars writes
  // no terminating null, so the length is taken from the end pointer.
  char* end = std::to_chars(line + kText.size(), line + sizeof line - 1, chart.DAYS_DATE).ptr;
  *end++ = '\n';
  screen.Write(std::string_view(line, static_cast<size_t>(end - line)));
}

}  // namespace horoscope
