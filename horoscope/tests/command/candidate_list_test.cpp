// The list of the cities a name several bear, cut at its limit: all of them up to the limit,
// then the limit and a line for the rest, "and N more"; each city's population with a comma
// between each three digits, at the counts where one more comes.
#include <gtest/gtest.h>

#include <string>

#include "command/birth_place.h"

namespace horoscope {
namespace {

Place City(const std::string& name, const std::string& region, unsigned population) {
  Place p;
  p.name = name;
  p.region = region;
  p.country = "Utopia";
  p.population = population;
  return p;
}

TEST(CandidateList, AllUpToTheLimitThenTheLimitAndHowManyMore) {
  for (size_t count : {11u, 12u, 13u, 14u}) {
    SCOPED_TRACE(count);
    PlaceSearch search;
    std::string lines;
    for (size_t i = 0; i < count; ++i) {
      search.cities.push_back(City("Springfield", "Region " + std::to_string(i + 1), 100));
      if (i < 12) {
        lines += "  Springfield, Region " + std::to_string(i + 1) + ", Utopia (100)\n";
      }
    }
    if (count > 12) lines += "  and " + std::to_string(count - 12) + " more\n";
    EXPECT_EQ(CandidateList(search, 12), lines);
  }
  EXPECT_EQ(CandidateList(PlaceSearch{}, 12), "");
}

TEST(CandidateList, PopulationsHaveACommaBetweenEachThreeDigits) {
  const struct {
    unsigned population;
    const char* shown;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1,000"},
               {999999, "999,999"},
               {1000000, "1,000,000"},
               {4294967295u, "4,294,967,295"}};
  for (const auto& c : cases) {
    PlaceSearch search;
    search.cities.push_back(City("Lhasa", "", c.population));
    EXPECT_EQ(CandidateList(search, 12), std::string("  Lhasa, Utopia (") + c.shown + ")\n");
  }
}

}  // namespace
}  // namespace horoscope
