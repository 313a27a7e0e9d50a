// The tz database's zone tables as the gazetteer's tool reads them: each zone's country and
// the coordinates of its city, zone.tab's one country over zone1970.tab's first, and the
// messages that stop the tool.
#include "tools/gazetteer/zone_tab.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/testing/scratch_dir.h"

namespace gazetteer_tool {
namespace {

namespace fs = std::filesystem;

void Put(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(ZoneTablesTest, CountriesAndCoordinatesOfBothTables) {
  testing_files::ScratchDir tz("hzones");
  Put(tz.path() / "zone1970.tab",
      "# comment\n"
      "CH,DE,LI\t+4723+00832\tEurope/Zurich\tSwiss time\n"
      "US\t+404251-0740023\tAmerica/New_York\n"
      "AU\t-3352+15113\tAustralia/Sydney\n");
  Put(tz.path() / "zone.tab",
      "DE\t+5230+01322\tEurope/Berlin\n"
      "LI\t+4709+00931\tEurope/Zurich\n");
  const auto zones = ReadZoneTables(tz.path().string());
  ASSERT_TRUE(zones) << zones.error();
  ASSERT_EQ(zones->size(), 4u);
  struct Expected {
    const char* zone;
    const char* country;
    double latitude, longitude;
  };
  for (const Expected& e : {
           // zone.tab's one country and place over zone1970.tab's first
           Expected{"Europe/Zurich", "LI", 47 + 9 / 60.0, 9 + 31 / 60.0},
           Expected{"Europe/Berlin", "DE", 52.5, 13 + 22 / 60.0},
           // seconds, and a west longitude
           Expected{"America/New_York", "US", 40 + 42 / 60.0 + 51 / 3600.0,
                    -(74 + 0 / 60.0 + 23 / 3600.0)},
           Expected{"Australia/Sydney", "AU", -(33 + 52 / 60.0), 151 + 13 / 60.0},
       }) {
    const auto it = zones->find(e.zone);
    ASSERT_NE(it, zones->end()) << e.zone;
    EXPECT_EQ(it->second.countryCode, e.country) << e.zone;
    EXPECT_DOUBLE_EQ(it->second.latitude, e.latitude) << e.zone;
    EXPECT_DOUBLE_EQ(it->second.longitude, e.longitude) << e.zone;
  }
}

TEST(ZoneTablesTest, OneTableIsEnoughAndABadLineOrNoneStopsTheTool) {
  testing_files::ScratchDir tz("hzones");
  const std::string folder = tz.path().string();
  const auto none = ReadZoneTables(folder);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "neither zone1970.tab nor zone.tab in " + folder);

  Put(tz.path() / "zone.tab", "DE\t+5230+01322\tEurope/Berlin\n");
  const auto one = ReadZoneTables(folder);
  ASSERT_TRUE(one) << one.error();
  EXPECT_EQ(one->size(), 1u);

  // Positions one digit short or long, without a sign, a line without its zone: each refused
  // with its line, the last line of the file included.
  for (const char* bad :
       {"DE\t+5230+0132\tEurope/Berlin", "DE\t+523+01322\tEurope/Berlin",
        "DE\t+5230+013220\tEurope/Berlin", "DE\t5230+01322\tEurope/Berlin",
        "DE\t+52x0+01322\tEurope/Berlin", "DE\t+5230+01322", "D\t+5230+01322\tX"}) {
    Put(tz.path() / "zone1970.tab", std::string("US\t+404251-0740023\tAmerica/New_York\n") + bad);
    const auto read = ReadZoneTables(folder);
    ASSERT_FALSE(read) << bad;
    EXPECT_EQ(read.error(), folder + "/zone1970.tab:2: not a line of a zone table") << bad;
  }
}

TEST(ZoneTablesTest, LinksOfTheZoneList) {
  testing_files::ScratchDir tz("hzones");
  const std::string folder = tz.path().string();
  const auto none = ReadZoneLinks(folder);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error(), "cannot read " + folder + "/tzdata.zi");
  Put(tz.path() / "tzdata.zi",
      "# version\nZ Europe/Kyiv 2:2:4 - LMT 1880\nL Europe/Kyiv Europe/Kiev\nR x 1 2 - 3\n"
      "L Asia/Kolkata Asia/Calcutta");
  const auto links = ReadZoneLinks(folder);
  ASSERT_TRUE(links) << links.error();
  EXPECT_EQ(*links, (std::map<std::string, std::string>{{"Europe/Kiev", "Europe/Kyiv"},
                                                        {"Asia/Calcutta", "Asia/Kolkata"}}));
}

}  // namespace
}  // namespace gazetteer_tool
