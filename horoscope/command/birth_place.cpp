#include "command/birth_place.h"

#include <string_view>

#include "chart/compute.h"
#include "common/command_line.h"
#include "text/format.h"

namespace horoscope {

namespace {

// "8,961,989".
std::string Thousands(unsigned n) {
  std::string digits = std::to_string(n);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return digits;
}

std::string WithoutFinalLineFeed(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// Whether the almanac serves the date the chart would be cast for: the day before 1 January
// 1902 (as a birth in its hour 0 already is) to the last day of the years the dialogue takes.
bool InAlmanac(const CivilTime& t, YearDigits years) {
  const int last = years == YearDigits::kFour ? 2099 : 1990;
  return (t.year > 1901 || (t.year == 1901 && t.month == 12 && t.day == 31)) && t.year <= last;
}

// Asks for the place until the answer names one city whose zone the tz database has.
bool AskPlace(Input& input, Screen& screen, Place& place) {
  for (;;) {
    Print(screen, "\nPlace of birth (city, country): ");
    std::string shown, typed;
    if (!input.ReadAnswer(shown, SIZE_MAX, &typed)) return QuerentInputEnded(screen);
    if (FoldPlaceName(typed).empty()) continue;
    const PlaceSearch search = FindPlaces(typed);
    if (search.cities.empty()) {
      Print(screen, "\nNo place called \"%s\" is known; please try again.\n", shown.c_str());
      continue;
    }
    if (search.cities.size() > 1) {
      Print(screen,
            "\n\"%s\" is the name of %zu places; please add the region or the country\n"
            "after a comma:\n%s",
            shown.c_str(), search.cities.size(), PlaceNameCp437(CandidateList(search, 12)).c_str());
      continue;
    }
    const Place& city = search.cities.front();
    if (!IsKnownZone(city.zone)) {
      Print(screen, "\nThe time zone of %s, %s, is not in this system's tz database.\n",
            PlaceNameCp437(city.name).c_str(), city.zone.c_str());
      continue;
    }
    place = city;
    return true;
  }
}

}  // namespace

std::string CandidateList(const PlaceSearch& search, size_t limit) {
  std::string list;
  size_t shown = 0;
  for (const Place& p : search.cities) {
    if (shown == limit) break;
    list += "  " + p.name + (p.region.empty() ? "" : ", " + p.region) + ", " + p.country + " (" +
            Thousands(p.population) + ")\n";
    ++shown;
  }
  if (shown < search.cities.size()) {
    list += "  and " + std::to_string(search.cities.size() - shown) + " more\n";
  }
  return list;
}

SettledPlace SettlePlace(const Options& options) {
  SettledPlace result;
  PlaceSetting& setting = result.setting;
  if (options.zone) {
    std::string reason;
    if (!IsKnownZone(*options.zone, &reason)) {
      result.error = "--zone " + common::QuotedValue(*options.zone) +
                     ": not a time zone of the system's tz database (names such as "
                     "Asia/Shanghai or America/New_York)";
      return result;
    }
    setting.zone = *options.zone;
  }
  if (options.askPlace) {
    setting.source = PlaceSetting::Source::kAsked;
  } else if (options.longitude) {
    setting.source = PlaceSetting::Source::kLongitude;
    setting.place.longitude = *options.longitude;
    setting.place.zone = setting.zone;
  } else if (options.place) {
    const PlaceSearch search = FindPlaces(*options.place);
    if (search.cities.empty()) {
      result.error = "--place " + common::QuotedValue(*options.place) +
                     ": no place of that name is known; give a city, with its region or "
                     "country after a comma, or give --longitude and --zone";
      return result;
    }
    if (search.cities.size() > 1) {
      result.error = "--place " + common::QuotedValue(*options.place) + ": " +
                     std::to_string(search.cities.size()) +
                     " places have that name; add the region or the country after a comma:\n" +
                     WithoutFinalLineFeed(CandidateList(search, 12));
      return result;
    }
    setting.source = PlaceSetting::Source::kNamed;
    setting.place = search.cities.front();
    if (!setting.zone.empty()) {
      setting.place.zone = setting.zone;
    } else if (!IsKnownZone(setting.place.zone)) {
      result.error = "--place " + common::QuotedValue(*options.place) + ": its time zone " +
                     setting.place.zone + " is not in the system's tz database; give --zone";
      return result;
    }
  }
  result.ok = true;
  return result;
}

bool BirthAtPlace(Input& input, Screen& screen, ChartRecord& chart, const PlaceSetting& setting,
                  YearDigits years, std::optional<BirthTime>& birth) {
  birth.reset();
  if (setting.source == PlaceSetting::Source::kNone) return true;
  Place place = setting.place;
  if (setting.source == PlaceSetting::Source::kAsked) {
    if (!AskPlace(input, screen, place)) return false;
    if (!setting.zone.empty()) place.zone = setting.zone;
  }
  for (;;) {
    const BirthTimeResult r = ResolveBirthTime(place, ClockTimeOf(chart));
    if (r.fault == BirthTimeFault::kSkipped) {
      Print(screen,
            "\nThat night the clocks of %s\nwent forward from %s to %s: %04i never showed "
            "there.\nPlease give the time again.\n",
            place.zone.c_str(), r.skippedFrom.c_str(), r.skippedTo.c_str(), chart.DOB_MIN);
      if (!AskTimeOfBirth(input, screen, chart)) return false;
      continue;
    }
    if (r.fault == BirthTimeFault::kUnknownZone) {
      // The zone was found when the place was settled; its file has gone since.
      Print(screen, "\nThe time zone %s cannot be read: %s - stopping.\n", place.zone.c_str(),
            r.reason.c_str());
      screen.Flush();
      return false;
    }
    if (!InAlmanac(r.birth.trueSolar, years)) {
      Print(screen,
            "\nBy the sun of that place the birth falls on %i/%i/%i, a day the almanac\n"
            "does not reach. Please give the date again.\n",
            r.birth.trueSolar.day, r.birth.trueSolar.month, r.birth.trueSolar.year);
      if (!AskDateOfBirth(input, screen, chart, years) || !AskTimeOfBirth(input, screen, chart)) {
        return false;
      }
      continue;
    }
    birth = r.birth;
    return true;
  }
}

CivilTime ClockTimeOf(const ChartRecord& chart) {
  return {1900 + chart.DOB_YEAR,
          chart.DOB_MONTH,
          chart.DOB_DAY,
          chart.DOB_HOUR,
          chart.DOB_MIN - 100 * chart.DOB_HOUR,
          0};
}

ChartTime ChartTimeOf(const ChartRecord& chart, const BirthTime* birth) {
  if (!birth) return TypedTime(chart);
  const CivilTime& t = birth->trueSolar;
  return {static_cast<int16_t>(t.day), static_cast<int16_t>(t.month),
          static_cast<int16_t>(t.year - 1900), static_cast<int16_t>(t.hour)};
}

}  // namespace horoscope
