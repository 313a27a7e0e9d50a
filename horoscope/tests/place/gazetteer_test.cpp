// The gazetteer: names folded for comparison, found exactly, narrowed by region or country,
// the candidates of a shared name most populous first.
#include "place/gazetteer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace horoscope {
namespace {

TEST(FoldPlaceName, FoldsCaseDiacriticsAndBlanks) {
  const struct {
    const char* typed;
    const char* folded;
  } cases[] = {
      {"\xC3\x9Cr\xC3\xBCmqi", "urumqi"},    // Ürümqi, precomposed
      {"U\xCC\x88ru\xCC\x88mqi", "urumqi"},  // the same with combining marks
      {"  New   York ", "new york"},
      {"S\xC3\xA3o Paulo", "sao paulo"},  // São Paulo
      {"\xC5\x81\xC3\xB3"
       "d\xC5\xBA",
       "lodz"},                     // Łódź: the stroke goes too
      {"Troms\xC3\xB8", "tromso"},  // Tromsø
      {"K\xC3\xB6ln", "koln"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldPlaceName(c.typed), c.folded) << c.typed;
}

TEST(PlaceNameCp437, KeepsWhatTheCodePageHasAndPlainLettersForTheRest) {
  EXPECT_EQ(PlaceNameCp437("\xC3\x9Cr\xC3\xBCmqi"), "\x9Ar\x81mqi");  // Ü and ü are in it
  EXPECT_EQ(PlaceNameCp437("Naw\xC4\x81" "bganj"), "Nawabganj");     // ā is not
  EXPECT_EQ(PlaceNameCp437("\xC5\x81\xC3\xB3" "d\xC5\xBA"), "L\xA2" "dz");  // Łódź: ó is
  EXPECT_EQ(PlaceNameCp437("\xE5\x8C\x97\xE4\xBA\xAC"), "??");  // no plain form
  EXPECT_EQ(PlaceNameCp437("New York"), "New York");
}

std::vector<std::string> Described(const PlaceSearch& search) {
  std::vector<std::string> out;
  for (const Place& p : search.cities) out.push_back(p.name + ", " + p.region + ", " + p.country);
  return out;
}

TEST(FindPlaces, AUniqueNameIsOneCityWithItsZoneAndCoordinates) {
  const PlaceSearch lhasa = FindPlaces("Lhasa");
  ASSERT_EQ(lhasa.cities.size(), 1u);
  const Place& p = lhasa.cities[0];
  EXPECT_EQ(p.name, "Lhasa");
  EXPECT_EQ(p.country, "China");
  EXPECT_EQ(p.countryCode, "CN");
  EXPECT_EQ(p.zone, "Asia/Shanghai");
  EXPECT_TRUE(p.hasLatitude);
  EXPECT_NEAR(p.latitude, 29.65, 1e-6);
  EXPECT_NEAR(p.longitude, 91.1, 1e-6);
  EXPECT_GT(GazetteerSize(), 20000u);
}

TEST(FindPlaces, NamesMatchWholeAfterFolding) {
  const struct {
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {"Urumqi", {"\xC3\x9Cr\xC3\xBCmqi, Xinjiang Uyghur Autonomous Region, China"}},
      {"new york", {"New York, New York, United States of America"}},  // not West New York
      {"  HARBIN  ", {"Harbin, Heilongjiang, China"}},
      {"London", {"London, England, United Kingdom", "London, Ontario, Canada"}},
      {"London, Canada", {"London, Ontario, Canada"}},
      {"London, GB", {"London, England, United Kingdom"}},
      {"london , england", {"London, England, United Kingdom"}},
      {"London, United", {"London, England, United Kingdom"}},  // the first words of a name
      {"Springfield, Massachusetts", {"Springfield, Massachusetts, United States of America"}},
      {"Springfield, Massachusetts, US", {"Springfield, Massachusetts, United States of America"}},
      {"London, Canad", {}},  // not a word of it
      {"Narnia", {}},
      {"York, Narnia", {}},
      {"", {}},
      {", China", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Described(FindPlaces(c.typed)), c.found) << c.typed;
}

TEST(FindPlaces, ASharedNameListsEveryCityMostPopulousFirst) {
  const PlaceSearch search = FindPlaces("springfield");
  ASSERT_GE(search.cities.size(), 8u);
  for (size_t i = 1; i < search.cities.size(); ++i) {
    EXPECT_GE(search.cities[i - 1].population, search.cities[i].population) << i;
    EXPECT_EQ(search.cities[i].name, "Springfield");
  }
  EXPECT_EQ(Described(FindPlaces("Springfield, Missouri")).front(),
            "Springfield, Missouri, United States of America");
  EXPECT_EQ(search.cities.front().region, "Missouri");
}

// Cities that share their name, region and country cannot be told apart by anything one can
// type: the most populous of them is taken, so that Udaipur, Rajasthan can be named at all.
TEST(FindPlaces, CitiesNothingTypedTellsApartAreTheMostPopulous) {
  for (const char* typed :
       {"Udaipur, Rajasthan", "Udaipur, Rajasthan, India", "Changzhi", "Ashford, England"}) {
    const PlaceSearch search = FindPlaces(typed);
    ASSERT_EQ(search.cities.size(), 1u) << typed;
  }
  EXPECT_EQ(FindPlaces("Udaipur, Rajasthan").cities[0].population, 422784u);
  EXPECT_EQ(FindPlaces("Changzhi").cities[0].population, 1214940u);
  // Where a region still tells them apart, every city is listed.
  EXPECT_EQ(
      Described(FindPlaces("Udaipur")),
      (std::vector<std::string>{"Udaipur, Rajasthan, India", "Udaipur, State of Tripura, India"}));
}

}  // namespace
}  // namespace horoscope
