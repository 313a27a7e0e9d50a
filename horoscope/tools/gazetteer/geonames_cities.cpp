/*
 * Copies the library's cities into plain records and gathers their names in other languages from
 * child runs of the tool. For each catalogue the parent sets LANGUAGE and starts a child, which
 * prints the names that differ from the English ones; the parent parses that output into the
 * records. The two sides share only a city's index in the library's order, so the vector must keep
 * the order ReadGeonamesCities gave it until the names are added.
 */
#include "tools/gazetteer/geonames_cities.h"

#include <geonames.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace gazetteer_tool {

namespace {

// A field of the library's record of a city, which is a GVariant tuple whose first member is
// GeoNames' id and third the division's code.
std::string Field(::GeonamesCity* city, gsize index) {
  GVariant* value = g_variant_get_child_value(city, index);
  // The characters belong to the child value, so they are copied before its reference is dropped.
  std::string text = g_variant_get_string(value, nullptr);
  g_variant_unref(value);
  return text;
}

}  // namespace

std::vector<LibraryCity> ReadGeonamesCities() {
  std::vector<LibraryCity> cities;
  const gint count = geonames_get_n_cities();
  for (gint i = 0; i < count; ++i) {
    ::GeonamesCity* c = geonames_get_city(i);
    LibraryCity city;
    city.name = Field(c, 1);
    city.region = geonames_city_get_state(c);
    city.regionCode = Field(c, 2);
    city.countryCode = geonames_city_get_country_code(c);
    city.country = geonames_city_get_country(c);
    city.zone = geonames_city_get_timezone(c);
    city.latitude = geonames_city_get_latitude(c);
    city.longitude = geonames_city_get_longitude(c);
    city.population = geonames_city_get_population(c);
    geonames_city_free(c);
    cities.push_back(std::move(city));
  }
  return cities;
}

int WriteTranslations() {
  // The library translates through gettext, which reads LANGUAGE only in a locale other than
  // "C"; C.UTF-8 is one every system has.
  if (!std::setlocale(LC_ALL, "C.UTF-8")) {
    std::fprintf(stderr, "gazetteer: no C.UTF-8 locale\n");
    return 1;
  }
  const gint count = geonames_get_n_cities();
  for (gint i = 0; i < count; ++i) {
    ::GeonamesCity* c = geonames_get_city(i);
    const std::string english = Field(c, 1);
    const std::string name = geonames_city_get_name(c);
    // Tab and newline separate the fields and rows of the output, so a name holding either is left
    // out rather than break the parent's parsing.
    if (name != english && name.find_first_of("\t\n") == std::string::npos) {
      std::printf("%d\t%s\n", i, name.c_str());
    }
    geonames_city_free(c);
  }
  // A failed flush becomes a nonzero exit status, which makes the parent stop instead of taking a
  // truncated list.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int AddTranslations(std::vector<LibraryCity>& cities, const std::string& tool,
                    const std::string& localeFolder) {
  std::vector<std::string> languages;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(localeFolder, error)) {
    if (std::filesystem::exists(entry.path() / "LC_MESSAGES" / "geonames.mo")) {
      languages.push_back(entry.path().filename().string());
    }
  }
  std::sort(languages.begin(), languages.end());
  gchar** environment = g_get_environ();
  environment = g_environ_setenv(environment, "LC_ALL", "C.UTF-8", TRUE);
  for (const std::string& language : languages) {
    environment = g_environ_setenv(environment, "LANGUAGE", language.c_str(), TRUE);
    gchar* argv[] = {const_cast<gchar*>(tool.c_str()), const_cast<gchar*>("--translations"),
                     nullptr};
    gchar* out = nullptr;
    gint status = 0;
    GError* failure = nullptr;
    // Covers both a child that cannot start and one that exits with an error; either call fills in
    // `failure` when it fails.
    if (!g_spawn_sync(nullptr, argv, environment, G_SPAWN_DEFAULT, nullptr, nullptr, &out, nullptr,
                      &status, &failure) ||
        !g_spawn_check_wait_status(status, &failure)) {
      std::fprintf(stderr, "gazetteer: the names in %s: %s\n", language.c_str(), failure->message);
      std::exit(1);
    }
    std::istringstream lines(out);
    g_free(out);
    for (std::string line; std::getline(lines, line);) {
      const size_t tab = line.find('\t');
      // "12\tRoma" has its tab at 2, giving index 12 and the name "Roma"; a line without an index
      // or a tab is skipped.
      if (tab == 0 || tab == std::string::npos) continue;
      const size_t index = std::stoul(line.substr(0, tab));
      if (index >= cities.size()) continue;
      // Repeats are kept: the generator counts how many languages give a name.
      cities[index].otherNames.push_back(line.substr(tab + 1));
    }
  }
  g_strfreev(environment);
  return static_cast<int>(languages.size());
}

}  // namespace gazetteer_tool
