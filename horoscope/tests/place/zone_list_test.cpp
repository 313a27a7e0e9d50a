// The zones of the system's tz database, as its own list names them, are the zones a place of
// birth may be given in: the names of the Zone and Link lines of tzdata.zi, from which zic makes
// the zone files. The shell completion offers exactly that list (tests/completion_test.sh),
// so this is what proves it offers nothing the program refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "place/birth_time.h"
#include "place/tz_database.h"

namespace horoscope {
namespace {

const std::string kFolder = TzFolder(nullptr);
const std::string kList = kFolder + "/tzdata.zi";

bool IsKnownZone(const std::string& name) {
  static TzDatabase tz(kFolder);
  return bool(tz.CheckZone(name));
}

// The zone names of the list, in its order: Zones and Links alike.
std::vector<std::string> ListedZones(std::ifstream& list) {
  std::vector<std::string> names;
  for (std::string line; std::getline(list, line);) {
    std::istringstream words(line);
    std::string kind, first, second;
    words >> kind >> first >> second;
    if (kind == "Z") names.push_back(first);
    if (kind == "L") names.push_back(second);  // L TARGET NAME
  }
  return names;
}

TEST(ZoneList, EveryZoneAndLinkOfTheDatabaseIsTakenButFactory) {
  std::ifstream list(kList);
  if (!list) GTEST_SKIP() << "no " << kList << " (Debian: tzdata)";
  const std::vector<std::string> names = ListedZones(list);
  // Some 450 zones and 150 links.
  ASSERT_GT(names.size(), 500u);
  std::vector<std::string> refused;
  bool factory = false;
  for (const std::string& name : names) {
    // Factory is the zone of a system not yet set up, no place's zone.
    if (name == "Factory") {
      factory = true;
      EXPECT_FALSE(IsKnownZone(name));
    } else if (!IsKnownZone(name)) {
      refused.push_back(name);
    } else {
      // Its file reads: a birth at noon on 1 January 2000 is read in it.
      Place place;
      place.zone = name;
      EXPECT_TRUE(ResolveBirthTime(place, {2000, 1, 1, 12, 0, 0})) << name;
    }
  }
  EXPECT_TRUE(factory);
  EXPECT_EQ(refused, std::vector<std::string>{});
  // The last of the list, a link, and the first.
  EXPECT_TRUE(IsKnownZone(names.back())) << names.back();
  EXPECT_TRUE(IsKnownZone(names.front())) << names.front();
}

TEST(ZoneList, NamesBesideTheListAreRefused) {
  // Other forms of the zone files, the tables beside them, a folder, a name in other case.
  for (const char* name : {"posix/Europe/Berlin", "right/UTC", "zone.tab", "tzdata.zi", "Europe",
                           "Europe/", "europe/berlin", "Europe/Berlin ", ""}) {
    EXPECT_FALSE(IsKnownZone(name)) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace horoscope
