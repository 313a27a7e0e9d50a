/*
 * Settles where a birth took place and turns the clock time typed there into true solar time for
 * the chart. SettlePlace comes first and works from the command line's options alone, giving
 * either a setting or a refusal as text. BirthAtPlace then takes that setting, asks for the city
 * if the setting says so, and resolves the time held in the chart, asking again until the result
 * can be used. Both paths look cities up with FindPlaces; the dialogue numbers namesakes for a
 * choice, while the command line lists them in its refusal. ChartTimeOf finally picks the date and
 * hour the chart is computed for.
 */
#include "command/birth_place.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "chart/compute.h"
#include "common/command_line.h"

namespace horoscope {

namespace {

// How many others of a name a note names before "and N more".
constexpr size_t kOthersNamed = 3;
// How many cities of a name the dialogue numbers for a choice.
constexpr size_t kChoicesListed = 12;

// "8,961,989".
std::string Thousands(unsigned n) {
  std::string digits = std::to_string(n);
  // Works from the right, so a comma already put in never shifts the places still to come: 8961989
  // takes one at 4, then one at 1. The index is signed because a number of one or two digits
  // starts below zero, where an unsigned one would wrap; three digits start at 0 and get no comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<size_t>(at), ",");
  }
  return digits;
}

// Takes off one line feed at most; an empty text comes back as it is. SettlePlace needs this
// because CandidateList ends every line with one.
std::string WithoutFinalLineFeed(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

// "London, Ontario, Canada (346,765)"; a zone's city, whose population is not known, without
// the figure.
std::string Described(const Place& p) {
  return p.name + (p.region.empty() ? "" : ", " + p.region) + ", " + p.country +
         (p.populationKnown ? " (" + Thousands(p.population) + ")" : "");
}

// "A", "A and B", "A, B and C".
std::string Joined(const std::vector<std::string>& items) {
  std::string text;
  for (size_t i = 0; i < items.size(); ++i) {
    // The last item is joined by "and", the earlier ones by a comma; a single item gets neither.
    if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
    text += items[i];
  }
  return text;
}

// What tells a city apart from its namesakes when typed after a comma: its region, or its
// country when it has none.
std::string Narrowing(const Place& p) {
  return p.name + ", " + (p.region.empty() ? p.country : p.region);
}

// The others of a taken name: "London, Ontario, Canada (346,765)", at most kOthersNamed of
// them and how many more.
std::string OthersNamed(const PlaceSearch& search) {
  std::vector<std::string> others;
  for (size_t i = 1; i < search.cities.size() && i <= kOthersNamed; ++i) {
    others.push_back(Described(search.cities[i]));
  }
  // The search must hold at least one city, or this subtraction wraps; SettlePlace calls only with
  // two or more. With six cities, three others are named and 6 - 1 - 3 = 2 remain, which Joined
  // turns into "A, B, C and 2 more".
  const size_t more = search.cities.size() - 1 - others.size();
  if (more > 0) others.push_back(std::to_string(more) + " more");
  return Joined(others);
}

// The numbered list of the cities of a name several bear alike, for the dialogue's choice.
void ShowChoices(Screen& screen, const std::string& shown, const PlaceSearch& search) {
  Print(screen, "\n\"%s\" is the name of %zu places:\n", shown.c_str(), search.cities.size());
  // AskPlace takes the same minimum as the highest number it accepts, so the two must change
  // together, or a number could be shown that is then refused.
  const size_t listed = std::min(search.cities.size(), kChoicesListed);
  for (size_t i = 0; i < listed; ++i) {
    Print(screen, "%4zu  %s\n", i + 1, PlaceNameCp437(Described(search.cities[i])).c_str());
  }
  if (listed < search.cities.size()) {
    Print(screen, "      and %zu more\n", search.cities.size() - listed);
  }
}

// The number of a choice, 1 to `count`; 0 for anything else.
size_t ChoiceNumber(std::string_view answer, size_t count) {
  // The limit of four digits keeps std::stoul from overflowing and throwing, and the digit test
  // keeps it from meeting anything it cannot read.
  if (answer.empty() || answer.size() > 4 ||
      !std::all_of(answer.begin(), answer.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return 0;
  }
  const size_t n = std::stoul(std::string(answer));
  // A typed 0 also comes back as 0, so it counts as no choice, just as 13 does when 12 are listed.
  return n <= count ? n : 0;
}

// The input ended during the dialogue: says so, and there is no place.
std::optional<Place> Ended(Screen& screen) {
  QuerentInputEnded(screen);
  return std::nullopt;
}

// Returns a view into the caller's text, which must outlive it. Blanks and tabs go from both ends,
// and a text of nothing else becomes empty.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Asks for the place until the answer names one city whose zone the tz database has: a name
// one city bears, or one far more than the others (which are shown), or one chosen by its
// number from the cities that bear a name alike. Enter takes the first; an answer that is not
// a number is a place's name, asked about as the first. Nothing when the input ended first,
// after the message.
std::optional<Place> AskPlace(Input& input, Screen& screen, TzDatabase& tz) {
  bool prompt = true;
  // The same answer in two forms: shown is only echoed in messages, typed is what the searches
  // read.
  std::string shown, typed;
  for (;;) {
    if (prompt) {
      Print(screen, "\nPlace of birth (city, country): ");
      std::optional<InputText> answer = input.ReadAnswer();
      if (!answer) return Ended(screen);
      shown = std::move(answer->text);
      typed = std::move(answer->typed);
    }
    // Set again on every round, so that each later continue asks afresh; only a name given in
    // place of a number clears it.
    prompt = true;
    // An answer with nothing left to search for is asked again without a message.
    if (FoldPlaceName(typed).empty()) continue;
    const PlaceSearch search = FindPlaces(typed);
    if (search.cities.empty()) {
      if (search.elsewhere.empty()) {
        Print(screen, "\nNo place called \"%s\" is known; please try again.\n", shown.c_str());
      } else {
        Print(screen, "\nNo place called \"%s\" is known: %s.\nPlease try again.\n", shown.c_str(),
              PlaceNameCp437(WhereKnown(typed, search.elsewhere)).c_str());
      }
      continue;
    }
    const Place* city = &search.cities.front();
    if (search.taken && search.cities.size() > 1) {
      // The first city is left out of this copy so that CandidateList counts only the others in
      // its "and N more" line.
      PlaceSearch others;
      others.cities.assign(search.cities.begin() + 1, search.cities.end());
      Print(screen, "\nThat is %s.\nAlso of that name:\n%s",
            PlaceNameCp437(Described(*city)).c_str(),
            PlaceNameCp437(CandidateList(others, kOthersNamed)).c_str());
    } else if (!search.taken) {
      ShowChoices(screen, shown, search);
      const size_t listed = std::min(search.cities.size(), kChoicesListed);
      size_t chosen = 0;
      std::optional<InputText> answer;
      // Ends with a number from 1 to listed, or with 0 when a name was typed. A number out of
      // range leaves chosen at 0 and the question is put again.
      while (chosen == 0) {
        Print(screen, "Which one? Its number (Enter for 1), or the name with its region: ");
        answer = input.ReadAnswer();
        if (!answer) return Ended(screen);
        const std::string_view trimmed = Trimmed(answer->typed);
        if (trimmed.empty()) {
          chosen = 1;
        } else if (std::all_of(trimmed.begin(), trimmed.end(),
                               [](char c) { return c >= '0' && c <= '9'; })) {
          chosen = ChoiceNumber(trimmed, listed);
        } else {
          break;  // a name
        }
      }
      // The name becomes the next round's answer: with prompt false the loop skips the question
      // and searches for it at once.
      if (chosen == 0) {
        shown = std::move(answer->text);
        typed = std::move(answer->typed);
        prompt = false;
        continue;
      }
      city = &search.cities[chosen - 1];
    }
    // The zone is checked before the city is accepted, and either fault leads back to the first
    // question. The city points into search, so it is copied out by the return while search still
    // lives.
    const common::StatusOf<ZoneError> zone = tz.CheckZone(city->zone);
    if (!zone) {
      if (zone.error().fault == ZoneError::Fault::kNoList) {
        Print(screen, "\nThe tz database's list of zones cannot be read: %s.\n",
              zone.error().system.Reason().c_str());
      } else {
        Print(screen, "\nThe time zone of %s, %s, is not in this system's tz database.\n",
              PlaceNameCp437(city->name).c_str(), city->zone.c_str());
      }
      continue;
    }
    return *city;
  }
}

// Why --zone or a city's zone is not taken.
std::string ZoneRefusal(const std::string& what, const ZoneError& error) {
  if (error.fault == ZoneError::Fault::kNoList) {
    return what + ": the tz database's list of zones, " + error.system.subject +
           ", cannot be read: " + error.system.Reason();
  }
  // For any other fault the caller's own wording already gives the reason, so nothing is added.
  return what;
}

}  // namespace

// One indented line for each city up to the limit, in the order of the search, then a line
// counting the rest. Every line ends with a line feed, and an empty search gives an empty text.
std::string CandidateList(const PlaceSearch& search, size_t limit) {
  std::string list;
  size_t shown = 0;
  for (const Place& p : search.cities) {
    if (shown == limit) break;
    list += "  " + Described(p) + "\n";
    ++shown;
  }
  if (shown < search.cities.size()) {
    list += "  and " + std::to_string(search.cities.size() - shown) + " more\n";
  }
  return list;
}

// Builds a sentence such as "X is in A, B and C" from the places of that name elsewhere; an empty
// list gives an empty text.
std::string WhereKnown(std::string_view typed, const std::vector<Place>& elsewhere) {
  if (elsewhere.empty()) return "";
  // When all the places share one spelling, the sentence uses it; otherwise it uses what was typed
  // before the comma.
  const bool alike = std::all_of(elsewhere.begin(), elsewhere.end(),
                                 [&](const Place& p) { return p.name == elsewhere.front().name; });
  // The countries, the likeliest first; for a name known in one country only, its regions.
  constexpr size_t kNamed = 4;
  std::vector<std::string> countries, regions;
  for (const Place& p : elsewhere) {
    if (std::find(countries.begin(), countries.end(), p.country) == countries.end()) {
      countries.push_back(p.country);
    }
    if (!p.region.empty() && std::find(regions.begin(), regions.end(), p.region) == regions.end()) {
      regions.push_back(p.region);
    }
  }
  // Regions are named only if there is one country and at least two regions in it; a single region
  // would leave the country as the answer. The reference lets the later steps tell the two cases
  // apart by address.
  std::vector<std::string>& named =
      countries.size() == 1 && regions.size() > 1 ? regions : countries;
  const size_t count = named.size();
  // With six countries the first four stay and the fifth item reads "2 other countries". The count
  // is taken before the resize, which would lose it.
  if (count > kNamed) {
    named.resize(kNamed);
    named.push_back(std::to_string(count - kNamed) +
                    (&named == &regions ? " other regions" : " other countries"));
  }
  std::string where = Joined(named);
  if (&named == &regions) where += ", " + countries.front();
  // Without a comma find gives npos, and substr then takes the whole text.
  const std::string_view name = typed.substr(0, typed.find(','));
  return (alike ? elsewhere.front().name : std::string(Trimmed(name))) + " is in " + where;
}

// The lower bound is 31 December 1901, not the day after: a birth just past midnight on 1 January
// 1902 may fall on the evening before by the sun. There is no such allowance after the last year.
bool InAlmanac(const CivilTime& t, int lastYear) {
  return (t.year > 1901 || (t.year == 1901 && t.month == 12 && t.day == 31)) && t.year <= lastYear;
}

// The first option that applies decides the source: asking, then a longitude, then a named place.
// An error is the finished text of the refusal. The setting keeps a pointer to tz, which must
// therefore outlive it.
common::Result<SettledPlace, std::string> SettlePlace(const Options& options, TzDatabase& tz) {
  SettledPlace result;
  PlaceSetting& setting = result.setting;
  setting.tz = &tz;
  // Checked before the source is chosen, so a bad --zone is refused whichever way the place is
  // given.
  if (options.zone) {
    const common::StatusOf<ZoneError> zone = tz.CheckZone(*options.zone);
    if (!zone) {
      return ZoneRefusal("--zone " + common::QuotedValue(*options.zone) +
                             ": not a time zone of the system's tz database (names such as "
                             "Asia/Shanghai or America/New_York)",
                         zone.error());
    }
    setting.zone = *options.zone;
  }
  if (options.askPlace) {
    setting.source = PlaceSetting::Source::kAsked;
  } else if (options.longitude) {
    setting.source = PlaceSetting::Source::kLongitude;
    setting.place.longitude = *options.longitude;
    // A bare longitude has no zone of its own, so this stays empty when --zone was not given.
    setting.place.zone = setting.zone;
  } else if (options.place) {
    const PlaceSearch search = FindPlaces(*options.place);
    if (search.cities.empty() && !search.elsewhere.empty()) {
      return "--place " + common::QuotedValue(*options.place) +
             ": no place of that name is known there; " +
             WhereKnown(*options.place, search.elsewhere);
    }
    if (search.cities.empty()) {
      return "--place " + common::QuotedValue(*options.place) +
             ": no place of that name is known; give a city, with its region or country after "
             "a comma, or give --longitude and --zone";
    }
    // The command line cannot ask which city is meant, so a name without a clear first is refused
    // with the list.
    if (!search.taken) {
      return "--place " + common::QuotedValue(*options.place) + ": " +
             std::to_string(search.cities.size()) +
             " places have that name; add the region or the country after a comma:\n" +
             WithoutFinalLineFeed(CandidateList(search, 12));
    }
    setting.source = PlaceSetting::Source::kNamed;
    setting.place = search.cities.front();
    // Not a refusal: the first city is taken, and the note names its likeliest rivals, with the
    // second city as the example of how to ask for another.
    if (search.cities.size() > 1) {
      result.others = "--place " + common::QuotedValue(*options.place) + " is " +
                      Described(setting.place) + "; also of that name: " + OthersNamed(search) +
                      "; for another, add its region or country after a comma, as --place \"" +
                      Narrowing(search.cities[1]) + "\"";
    }
    // A --zone has already passed its check and replaces the city's own, which is then not looked
    // up.
    if (!setting.zone.empty()) {
      setting.place.zone = setting.zone;
    } else if (const common::StatusOf<ZoneError> zone = tz.CheckZone(setting.place.zone); !zone) {
      return ZoneRefusal("--place " + common::QuotedValue(*options.place) + ": its time zone " +
                             setting.place.zone +
                             " is not in the system's tz database; give --zone",
                         zone.error());
    }
  }
  return result;
}

// An empty optional means that no place was set and the typed time stands. InputEnded means the
// caller must stop, after the input ended or the zone could not be read; in the latter case the
// message is already shown.
common::Result<std::optional<BirthTime>, InputEnded> BirthAtPlace(Input& input, Screen& screen,
                                                                  ChartRecord& chart,
                                                                  const PlaceSetting& setting,
                                                                  YearDigits years) {
  if (setting.source == PlaceSetting::Source::kNone) return std::optional<BirthTime>();
  Place place = setting.place;
  if (setting.source == PlaceSetting::Source::kAsked) {
    std::optional<Place> asked = AskPlace(input, screen, *setting.tz);
    if (!asked) return InputEnded{};
    place = std::move(*asked);
    if (!setting.zone.empty()) place.zone = setting.zone;
  }
  for (;;) {
    // The clock time is read from the chart anew each round, because the questions below write
    // their answers there.
    const common::Result<BirthTime, BirthTimeError> r = ResolveBirthTime(place, ClockTimeOf(chart));
    if (!r && r.error().fault == BirthTimeError::Fault::kSkipped) {
      Print(screen,
            "\nThat night the clocks of %s\nwent forward from %s to %s: %04i never showed "
            "there.\nPlease give the time again.\n",
            place.zone.c_str(), r.error().skippedFrom.c_str(), r.error().skippedTo.c_str(),
            chart.DOB_MIN);
      // Only the time is at fault here, so the date is kept.
      if (!AskTimeOfBirth(input, screen, chart)) return InputEnded{};
      continue;
    }
    if (!r) {
      // The zone was found when the place was settled; its file cannot be read now.
      Print(screen, "\nThe time zone %s cannot be read - stopping.\n", place.zone.c_str());
      screen.Flush();
      return InputEnded{};
    }
    // The test is on the solar date, not the typed one, since the sun's time can cross midnight
    // and so leave the range.
    if (!InAlmanac(r->trueSolar, years == YearDigits::kFour ? 2099 : 1990)) {
      Print(screen,
            "\nBy the sun of that place the birth falls on %i/%i/%i, a day the almanac\n"
            "does not reach. Please give the date again.\n",
            r->trueSolar.day, r->trueSolar.month, r->trueSolar.year);
      if (!AskDateOfBirth(input, screen, chart, years) || !AskTimeOfBirth(input, screen, chart)) {
        return InputEnded{};
      }
      continue;
    }
    return std::optional<BirthTime>(*r);
  }
}

// DOB_MIN holds the whole time as hours times 100 plus minutes, so 14:35 is 1435 and 1435 - 100 *
// 14 leaves 35. DOB_YEAR counts from 1900, and the seconds are taken as 0.
CivilTime ClockTimeOf(const ChartRecord& chart) {
  return {1900 + chart.DOB_YEAR,
          chart.DOB_MONTH,
          chart.DOB_DAY,
          chart.DOB_HOUR,
          chart.DOB_MIN - 100 * chart.DOB_HOUR,
          0};
}

// A null birth means no place was settled, and the typed time is used. Otherwise the solar date
// and hour are used, with the year counted from 1900 again: 31 December 1901 gives year 1.
ChartTime ChartTimeOf(const ChartRecord& chart, const BirthTime* birth) {
  if (!birth) return TypedTime(chart);
  const CivilTime& t = birth->trueSolar;
  return {static_cast<int16_t>(t.day), static_cast<int16_t>(t.month),
          static_cast<int16_t>(t.year - 1900), static_cast<int16_t>(t.hour)};
}

}  // namespace horoscope
