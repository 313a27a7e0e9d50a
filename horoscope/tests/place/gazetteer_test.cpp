// The gazetteer: names folded for comparison, found exactly in English or another language,
// with or without an administrative suffix, narrowed by region or country and their short
// forms, the candidates of a shared name the likeliest first, and the one a name means taken.
#include "place/gazetteer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "place/gazetteer_table.h"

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
      {"\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90",
       "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},  // МОСКВА
      {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1",
       "\xCE\xB1\xCE\xB8\xCE\xB7\xCE\xBD\xCE\xB1"},  // Αθήνα: αθηνα
      // Kana keep their voicing marks, Hangul syllables stay whole, Chinese characters are
      // themselves: ガ is not カ.
      {"\xE3\x82\xAC", "\xE3\x82\xAC"},
      {"\xEC\x84\x9C\xEC\x9A\xB8", "\xEC\x84\x9C\xEC\x9A\xB8"},  // 서울
      {"\xE5\x8C\x97\xE4\xBA\xAC", "\xE5\x8C\x97\xE4\xBA\xAC"},  // 北京
      {"", ""},
      // A hyphen or a dash is a blank, so a name is found with either.
      {"Winston-Salem", "winston salem"},
      {"Aix - en-Provence", "aix en provence"},
      {"Bangka\xE2\x80\x93"
       "Belitung",
       "bangka belitung"},  // an en dash
      {"-Lhasa-", "lhasa"},
      {"-", ""},
      // Apostrophes and full stops are left out: Ji'nan is Jinan, D.C. is DC.
      {"Ji'nan", "jinan"},
      {"L\xE2\x80\x99"
       "Aquila",
       "laquila"},                   // a right single quotation mark
      {"Hawai\xCA\xBBi", "hawaii"},  // the okina
      {"Washington D.C.", "washington dc"},
      {"Washington D. C.", "washington d c"},
      {"' ' x", "x"},
      {"x ' y", "x y"},
      {"x \xE2\x80\x99 y", "x y"},
      {"e \xCC\x81 x", "e x"},  // a combining mark alone leaves one blank
      {"'.", ""},
      // Letters of the Arabic script that are written one for another: alef with or
      // without hamza, the forms of heh and teh marbuta, of yeh and of kaf.
      {"\xD8\xA5\xD8\xA3\xD8\xA2\xD8\xA7", "\xD8\xA7\xD8\xA7\xD8\xA7\xD8\xA7"},  // إأآا
      {"\xD8\xA9\xDB\x81\xDA\xBE\xD9\x87", "\xD9\x87\xD9\x87\xD9\x87\xD9\x87"},  // ةہھه
      {"\xDB\x8C\xD9\x89\xDA\xA9", "\xD9\x8A\xD9\x8A\xD9\x83"},                  // یىک
      // Brackets, too, part words.
      {"Frankfurt (Oder)", "frankfurt oder"},
      {"Myanmar (Burma)", "myanmar burma"},
      {"()", ""},
      // The short forms of Saint, Sainte, Fort and Mount before another word are the words in
      // full; a short form alone or last (a code: MT is Montana and Malta) is itself.
      {"St. Louis", "saint louis"},
      {"Sault Ste. Marie", "sault sainte marie"},
      {"Sankt Gallen", "saint gallen"},
      {"Ft. Worth", "fort worth"},
      {"MT VERNON", "mount vernon"},
      {"St-Denis", "saint denis"},
      {"St", "st"},
      {"Helena MT", "helena mt"},
      {"Stanley", "stanley"},
  };
  for (const auto& c : cases) EXPECT_EQ(FoldPlaceName(c.typed), c.folded) << c.typed;
}

TEST(PlaceNameCp437, KeepsWhatTheCodePageHasAndPlainLettersForTheRest) {
  EXPECT_EQ(PlaceNameCp437("\xC3\x9Cr\xC3\xBCmqi"), "\x9Ar\x81mqi");  // Ü and ü are in it
  EXPECT_EQ(PlaceNameCp437("Naw\xC4\x81"
                           "bganj"),
            "Nawabganj");  // ā is not
  EXPECT_EQ(PlaceNameCp437("\xC5\x81\xC3\xB3"
                           "d\xC5\xBA"),
            "L\xA2"
            "dz");                                              // Łódź: ó is
  EXPECT_EQ(PlaceNameCp437("\xE5\x8C\x97\xE4\xBA\xAC"), "??");  // no plain form
  EXPECT_EQ(PlaceNameCp437("New York"), "New York");
  EXPECT_EQ(PlaceNameCp437("Bangka\xE2\x80\x93"
                           "Belitung"),
            "Bangka-Belitung");  // the en dash as a hyphen
}

std::vector<std::string> Described(const std::vector<Place>& places) {
  std::vector<std::string> out;
  for (const Place& p : places) {
    out.push_back(p.name + (p.region.empty() ? "" : ", " + p.region) + ", " + p.country);
  }
  return out;
}
std::vector<std::string> Described(const PlaceSearch& search) { return Described(search.cities); }

// Names typed as people write them, with the punctuation the gazetteer's own names may lack
// or have: each with the city it finds first (name, region, country) and how many it finds.
TEST(FindPlaces, PunctuationAsPeopleTypeIt) {
  const struct {
    const char* typed;
    const char* first;  // "" when nothing is found
    size_t count;
  } cases[] = {
      // A blank where the name has a hyphen, and a hyphen where it has a blank.
      {"Winston Salem", "Winston-Salem, North Carolina, United States", 1},
      {"Winston Salem, NC", "Winston-Salem, North Carolina, United States", 1},
      {"Aix en Provence", "Aix-en-Provence, Provence-Alpes-C\xC3\xB4te d'Azur Region, France", 1},
      {"Clermont Ferrand", "Clermont-Ferrand, Auvergne-Rh\xC3\xB4ne-Alpes, France", 1},
      {"Nur Sultan", "Nur-Sultan, Nur-Sultan, Kazakhstan", 1},
      {"Baden Baden", "Baden-Baden, Baden-W\xC3\xBCrttemberg, Germany", 1},
      {"Saint Denis", "Saint-Denis, R\xC3\xA9union, R\xC3\xA9union", 2},
      {"New-York", "New York, New York, United States", 1},
      {"Port-au-Prince", "Port-au-Prince, Ouest, Haiti", 1},
      // Apostrophes and full stops typed or left out.
      {"Ji'nan", "Jinan, Shandong, China", 1},
      {"Huaian", "Huai'an, Jiangsu, China", 1},
      {"Nukualofa", "Nuku'alofa, Tongatapu, Tonga", 1},
      {"LAquila",
       "L\xE2\x80\x99"
       "Aquila, Abruzzo, Italy",
       1},
      {"s-Hertogenbosch", "'s-Hertogenbosch, North Brabant, Netherlands", 1},
      {"Washington DC", "Washington D.C., District of Columbia, United States", 1},
      {"Washington D.C", "Washington D.C., District of Columbia, United States", 1},
      {"St. Johns", "St. John's, Newfoundland and Labrador, Canada", 2},  // and Antigua's
      // The tz database's Ndjamena is GeoNames' N'Djamena: one city, with its population.
      {"Ndjamena",
       "N'Djamena, N\xE2\x80\x99"
       "Djam\xC3\xA9na Region, Chad",
       1},
      {"N'Djamena",
       "N'Djamena, N\xE2\x80\x99"
       "Djam\xC3\xA9na Region, Chad",
       1},
      // St., St and Saint; Ste. and Sainte; Sankt; Ft. and Fort; Mt. and Mount.
      {"St. Petersburg", "Saint Petersburg, Saint Petersburg, Russia", 2},
      {"St Petersburg, Florida", "St. Petersburg, Florida, United States", 1},
      {"Saint Louis", "St Louis, Missouri, United States", 4},
      {"St Paul, MN", "Saint Paul, Minnesota, United States", 1},
      {"St Etienne", "Saint-Etienne, Auvergne-Rh\xC3\xB4ne-Alpes, France", 1},
      {"Saint Gallen", "St. Gallen, Canton of St. Gallen, Switzerland", 1},
      {"St. Polten", "Sankt P\xC3\xB6lten, Lower Austria, Austria", 1},
      {"Bury Saint Edmunds", "Bury St Edmunds, England, United Kingdom", 1},
      {"Sault Sainte Marie", "Sault Ste. Marie, Ontario, Canada", 1},
      {"Fort Pierce", "Ft. Pierce, Florida, United States", 1},
      {"Ft. Worth", "Fort Worth, Texas, United States", 1},
      {"Ft Lauderdale", "Fort Lauderdale, Florida, United States", 1},
      {"Mt. Vernon", "Mount Vernon, New York, United States", 4},
      {"Saint Lucia", "St. Lucia, St. Lucia", 1},
      {"Castries, Saint Lucia", "Castries, Castries, St. Lucia", 1},
      // The codes stay codes.
      {"Helena, MT", "Helena, Montana, United States", 1},
      {"Valletta, MT", "Valletta, Valletta, Malta", 1},
      {"Sao Tome, ST",
       "S\xC3\xA3o Tom\xC3\xA9, S\xC3\xA3o Tom\xC3\xA9 Island, S\xC3\xA3o "
       "Tom\xC3\xA9 & Pr\xC3\xADncipe",
       1},
      // Arabic and Urdu as people type them: Alexandria without the hamza, Cairo with heh for
      // teh marbuta, Lahore with Urdu's heh.
      {"\xD8\xA7\xD9\x84\xD8\xA7\xD8\xB3\xD9\x83\xD9\x86\xD8\xAF\xD8\xB1\xD9\x8A\xD8\xA9",
       "Alexandria, Alexandria Governorate, Egypt", 3},  // الاسكندرية
      {"\xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD9\x87",
       "Cairo, Cairo Governorate, Egypt", 1},  // القاهره
      {"\xD9\x84\xD8\xA7\xDB\x81\xD9\x88\xD8\xB1", "Lahore, Punjab, Pakistan", 1},  // لاہور
      // Words in brackets, in a name or a narrowing, without them.
      {"Frankfurt Oder", "Frankfurt (Oder), Brandenburg, Germany", 1},
      {"Yangon, Burma", "Yangon, Rangoon, Myanmar (Burma)", 1},
      {"Kinshasa, DRC", "Kinshasa, Kinshasa City, Congo - Kinshasa", 1},
      // A country after "the", as people write some.
      {"Manila, the Philippines", "Manila, National Capital Region, Philippines", 1},
      {"Nassau, The Bahamas", "Nassau, New Providence, Bahamas", 1},
      {"Amsterdam, The Netherlands", "Amsterdam, North Holland, Netherlands", 1},
      {"London, the UK", "London, England, United Kingdom", 1},
      {"Banjul, The Gambia", "Banjul, City of Banjul, Gambia", 1},  // GeoNames' own name
      {"The Valley, The Valley", "The Valley, The Valley, Anguilla", 1},
      {"Manila, the", "", 0},
      // A region whose name has an en dash, typed with a hyphen.
      {"Pangkalpinang, Bangka-Belitung",
       "Pangkalpinang, Bangka\xE2\x80\x93"
       "Belitung Islands, Indonesia",
       1},
  };
  for (const auto& c : cases) {
    const PlaceSearch search = FindPlaces(c.typed);
    EXPECT_EQ(search.cities.empty() ? "" : Described(search.cities).front(), c.first) << c.typed;
    EXPECT_EQ(search.cities.size(), c.count) << c.typed;
  }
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
      {"new york", {"New York, New York, United States"}},  // not West New York
      {"  HARBIN  ", {"Harbin, Heilongjiang, China"}},
      {"London", {"London, England, United Kingdom", "London, Ontario, Canada"}},
      {"London, Canada", {"London, Ontario, Canada"}},
      {"London, GB", {"London, England, United Kingdom"}},
      {"london , england", {"London, England, United Kingdom"}},
      {"London, United", {"London, England, United Kingdom"}},  // the first words of a name
      {"Springfield, Massachusetts", {"Springfield, Massachusetts, United States"}},
      {"Springfield, Massachusetts, US", {"Springfield, Massachusetts, United States"}},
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
            "Springfield, Missouri, United States");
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

// Names as people write them, each with the city it is taken as (its name, region and
// country) or, for a name that is not taken, the likeliest: a name far the most populous city
// bears, names several bear alike, cities the tz database names a zone for that GeoNames
// lacks, names in other scripts, with and without the suffix of a city or prefecture, the
// short forms of regions and countries.
TEST(FindPlaces, NamesAsPeopleWriteThem) {
  const struct {
    const char* typed;
    const char* first;  // "" when nothing is found
    bool taken;
    size_t count;  // cities found
  } cases[] = {
      // One city has at least five times the people of the next of its name.
      {"London", "London, England, United Kingdom", true, 2},
      {"Paris", "Paris, \xC3\x8Ele-de-France Region, France", true, 2},
      {"Sydney", "Sydney, New South Wales, Australia", true, 2},
      {"Los Angeles", "Los Angeles, California, United States", true, 2},
      {"Moscow", "Moscow, Moscow, Russia", true, 2},
      {"Rome", "Rome, Lazio, Italy", true, 3},
      {"Madrid", "Madrid, Madrid, Spain", true, 2},
      {"Dublin", "Dublin, Leinster, Ireland", true, 4},
      {"Lima", "Lima, Lima, Peru", true, 2},
      // Several alike: Springfield, Missouri has less than five times the people of the next.
      {"Springfield", "Springfield, Missouri, United States", false, 8},
      {"Kansas City", "Kansas City, Missouri, United States", false, 2},
      {"Vancouver", "Vancouver, British Columbia, Canada", false, 2},
      // A zone's city, of unknown population, before a namesake of its own country, but not
      // taken over it; it has the region of the city GeoNames has there under another name,
      // so that it can be named.
      {"Hovd", "Hovd, Hovd Province, Mongolia", false, 2},
      {"Hovd, Hovd Province", "Hovd, Hovd Province, Mongolia", true, 1},
      {"Hovd, Ovorhangay", "Hovd, \xC3\x96v\xC3\xB6rhangay, Mongolia", true, 1},
      // A zone's city that GeoNames has by a longer name ending with the zone's is one city
      // with it: Heroica Matamoros, San Miguel de Tucuman.
      {"Matamoros", "Heroica Matamoros, Tamaulipas, Mexico", true, 2},
      {"Matamoros, Tamaulipas", "Heroica Matamoros, Tamaulipas, Mexico", true, 1},
      {"Matamoros, Coahuila", "Matamoros, Coahuila, Mexico", true, 1},
      {"Tucuman", "San Miguel de Tucum\xC3\xA1n, Tucum\xC3\xA1n Province, Argentina", true, 1},
      {"Jujuy", "San Salvador de Jujuy, Jujuy Province, Argentina", true, 1},
      // The stations of Antarctica, where no one lives for good, below their namesakes.
      {"Davis", "Davis, California, United States", true, 2},
      {"Palmer", "Palmer, Massachusetts, United States", true, 2},
      {"Casey", "Casey, Antarctica", true, 1},
      {"Davis, Antarctica", "Davis, Antarctica", true, 1},
      // Missing before: cities only the tz database has, or only with a suffix.
      {"Singapore", "Singapore, Singapore", true, 1},
      {"Macao", "Macao, Macao SAR China", true, 1},
      {"Macau", "Macao, Macao SAR China", true, 2},  // before Macau, Brazil: it names a zone
      {"Gibraltar", "Gibraltar, Gibraltar", true, 1},
      {"Vatican City", "Vatican, Vatican City", true, 1},
      {"Kaohsiung", "Kaohsiung City, Takao, Taiwan", true, 1},
      {"Ho Chi Minh", "Ho Chi Minh City, Ho Chi Minh City, Vietnam", true, 1},
      {"Saigon", "Ho Chi Minh City, Ho Chi Minh City, Vietnam", true, 1},
      {"Tell", "Tell City, Indiana, United States", true, 1},
      {"Lhasa City", "Lhasa, Tibet Autonomous Region, China", true, 1},
      // Other scripts, and their suffixes on either side.
      {"\xE5\x8C\x97\xE4\xBA\xAC", "Beijing, Beijing Municipality, China", true, 1},  // 北京
      {"\xE5\x8C\x97\xE4\xBA\xAC\xE5\xB8\x82", "Beijing, Beijing Municipality, China", true,
       1},                                                                              // 北京市
      {"\xE4\xB8\x8A\xE6\xB5\xB7", "Shanghai, Shanghai Municipality, China", true, 1},  // 上海
      {"\xE9\xA6\x99\xE6\xB8\xAF", "Hong Kong, Central and Western, Hong Kong SAR China", true,
       1},                                                                     // 香港
      {"\xE5\x8F\xB0\xE5\x8C\x97", "Taipei, Taiwan, Taiwan", true, 1},         // 台北
      {"\xE9\xAB\x98\xE9\x9B\x84", "Kaohsiung City, Takao, Taiwan", true, 1},  // 高雄
      {"\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0", "Moscow, Moscow, Russia", true,
       2},                                                                 // Москва
      {"\xEC\x84\x9C\xEC\x9A\xB8", "Seoul, Seoul, South Korea", true, 1},  // 서울
      {"\xEC\x84\x9C\xEC\x9A\xB8\xED\x8A\xB9\xEB\xB3\x84\xEC\x8B\x9C", "Seoul, Seoul, South Korea",
       true, 1},                                                                 // 서울특별시
      {"\xE6\x9D\xB1\xE4\xBA\xAC", "Tokyo, Tokyo, Japan", true, 1},              // 東京
      {"\xE6\x9D\xB1\xE4\xBA\xAC\xE9\x83\xBD", "Tokyo, Tokyo, Japan", true, 1},  // 東京都
      {"\xE4\xBA\xAC\xE9\x83\xBD", "Kyoto, Kyoto, Japan", true, 1},              // 京都
      {"M\xC3\xBCnchen", "Munich, Bavaria, Germany", true, 1},                   // München
      // The short forms after the comma.
      {"Portland, OR", "Portland, Oregon, United States", true, 1},
      {"Portland, Maine", "Portland, State of Maine, United States", true, 1},
      {"Springfield, IL", "Springfield, Illinois, United States", true, 1},
      {"Sydney, NSW", "Sydney, New South Wales, Australia", true, 1},
      {"Perth, WA", "Perth, Western Australia, Australia", true, 1},
      {"Toronto, ON", "Toronto, Ontario, Canada", true, 1},
      {"Whitehorse, YT", "Whitehorse, Yukon Territory, Canada", true, 1},
      {"Knox, IN", "Knox, Indiana, United States", true, 1},
      {"Nagoya, Aichi", "Nagoya, Aichi Prefecture, Japan", true, 1},
      {"London, UK", "London, England, United Kingdom", true, 1},
      {"London, GBR", "London, England, United Kingdom", true, 1},
      {"Paris, FRA", "Paris, \xC3\x8Ele-de-France Region, France", true, 1},
      {"Springfield, USA", "Springfield, Missouri, United States", false, 8},
      {"Hong Kong, China", "Hong Kong, Central and Western, Hong Kong SAR China", true, 1},
      {"Macau, China", "Macao, Macao SAR China", true, 1},
      {"Macau, Brazil", "Macau, Rio Grande do Norte, Brazil", true, 1},
      // A name in other languages that is another city's own: Padua, as ten of the catalogues
      // name Padova, which has ten times the people of Padua, Colombia.
      {"Padua", "Padova, Veneto, Italy", true, 2},
      {"Padua, Colombia", "Padua, Tolima, Colombia", true, 1},
      {"Padua, Italy", "Padova, Veneto, Italy", true, 1},
      // One that few languages give, or whose city is not five times as populous, leaves the
      // name to its own cities, and is found when the words after the comma leave none of
      // them: Lome is Rome in one language, Hong Kong Victoria in two, Londonderry Derry.
      {"Rome, Togo", "Lom\xC3\xA9, Maritime Region, Togo", true, 1},
      {"Victoria, Hong Kong", "Hong Kong, Central and Western, Hong Kong SAR China", true, 1},
      {"Derry", "Derry, New Hampshire, United States", true, 1},
      {"Derry, Northern Ireland", "Londonderry, Northern Ireland, United Kingdom", true, 1},
      {"Naka", "Naka, Ibaraki, Japan", true, 1},
      {"Monterey", "Monterey, California, United States", true, 1},
      {"Florencia", "Florencia, Caquet\xC3\xA1, Colombia", true, 2},
      {"Viborg", "Viborg, Central Jutland, Denmark", true, 1},
      // GeoNames' Washington D.C. by the name and the narrowings people give it.
      {"Washington", "Washington D.C., District of Columbia, United States", true, 4},
      {"Washington, DC", "Washington D.C., District of Columbia, United States", true, 1},
      {"Washington, D.C.", "Washington D.C., District of Columbia, United States", true, 1},
      {"Washington, District of Columbia", "Washington D.C., District of Columbia, United States",
       true, 1},
      {"Washington DC", "Washington D.C., District of Columbia, United States", true, 1},
      {"Washington, Utah", "Washington, Utah, United States", true, 1},
      // A narrowing that fits none: where the name is known instead.
      {"Beijing, Japan", "", false, 0},
      {"Portland, Ohio", "", false, 0},
  };
  for (const auto& c : cases) {
    const PlaceSearch search = FindPlaces(c.typed);
    const std::vector<std::string> found = Described(search);
    EXPECT_EQ(found.empty() ? "" : found.front(), c.first) << c.typed;
    EXPECT_EQ(search.taken, c.taken) << c.typed;
    EXPECT_EQ(search.cities.size(), c.count) << c.typed;
  }
}

TEST(FindPlaces, ANarrowingThatFitsNoneKeepsTheCitiesOfTheName) {
  const PlaceSearch beijing = FindPlaces("Beijing, Japan");
  EXPECT_TRUE(beijing.cities.empty());
  EXPECT_EQ(Described({beijing.elsewhere}),
            (std::vector<std::string>{"Beijing, Beijing Municipality, China"}));
  const PlaceSearch portland = FindPlaces("Portland, Ohio");
  EXPECT_EQ(Described({portland.elsewhere}),
            (std::vector<std::string>{"Portland, Oregon, United States",
                                      "Portland, State of Maine, United States",
                                      "Portland, Texas, United States"}));
  // A name nobody bears has nowhere else either.
  EXPECT_TRUE(FindPlaces("Narnia, Japan").elsewhere.empty());
  EXPECT_TRUE(FindPlaces("London, Canada").elsewhere.empty());
}

// A zone's city, which GeoNames lacks, with its country's CLDR name and the zone tables'
// coordinates (Gibraltar: 36 08 N, 5 21 W), and no population.
TEST(FindPlaces, AZonesCityHasTheZoneTablesPlace) {
  const PlaceSearch gibraltar = FindPlaces("Gibraltar");
  ASSERT_EQ(gibraltar.cities.size(), 1u);
  const Place& p = gibraltar.cities[0];
  EXPECT_EQ(p.country, "Gibraltar");
  EXPECT_EQ(p.countryCode, "GI");
  EXPECT_EQ(p.zone, "Europe/Gibraltar");
  EXPECT_NEAR(p.latitude, 36 + 8 / 60.0, 1e-5);
  EXPECT_NEAR(p.longitude, -(5 + 21 / 60.0), 1e-5);
  EXPECT_FALSE(p.populationKnown);
  // A city GeoNames has takes the zone named for it, where GeoNames gives another: Ciudad
  // Juarez has had a zone of its own since 2022.
  EXPECT_EQ(FindPlaces("Ciudad Juarez").cities.at(0).zone, "America/Ciudad_Juarez");
  // So does the city whose longer name ends with the zone's, with its population and GeoNames'
  // coordinates (zone1970.tab: 25 50 N, 97 30 W).
  const Place matamoros = FindPlaces("Matamoros").cities.at(0);
  EXPECT_EQ(matamoros.zone, "America/Matamoros");
  EXPECT_TRUE(matamoros.populationKnown);
  EXPECT_NEAR(matamoros.latitude, 25 + 50 / 60.0, 0.1);
  EXPECT_NEAR(matamoros.longitude, -97.5, 0.1);
  EXPECT_EQ(FindPlaces("Tucuman").cities.at(0).zone, "America/Argentina/Tucuman");
}

Place Town(const char* country, unsigned population, bool known = true) {
  Place p;
  p.countryCode = country;
  p.population = population;
  p.populationKnown = known;
  return p;
}

// The edges of the rule that takes the first of a name's cities.
TEST(NameMeansFirst, FiveTimesThePeopleOfTheNextOrAZonesCityAlone) {
  EXPECT_TRUE(NameMeansFirst({Town("GB", 5000), Town("CA", 1000)}));
  EXPECT_FALSE(NameMeansFirst({Town("GB", 4999), Town("CA", 1000)}));
  EXPECT_TRUE(NameMeansFirst({Town("GB", 5000), Town("CA", 1000), Town("US", 999)}));
  EXPECT_TRUE(NameMeansFirst({Town("GB", 0)}));  // alone
  EXPECT_FALSE(NameMeansFirst({}));
  EXPECT_FALSE(NameMeansFirst({Town("GB", 0), Town("CA", 0)}));
  EXPECT_TRUE(NameMeansFirst({Town("GB", 1), Town("CA", 0)}));
  // A zone's city: taken over namesakes of other countries only.
  EXPECT_TRUE(NameMeansFirst({Town("AQ", 0, false), Town("US", 67666), Town("CA", 1)}));
  EXPECT_FALSE(NameMeansFirst({Town("MX", 0, false), Town("US", 1000), Town("MX", 10)}));
  EXPECT_FALSE(NameMeansFirst({Town("AQ", 0, false), Town("FK", 0, false)}));
}

// Every name of the index finds its city (or one of the same region and country, which
// stands for it), however the generator and the program each fold and sort: the first row and
// the last among them.
TEST(FindPlaces, EveryNameOfTheIndexFindsItsCity) {
  using namespace gazetteer;
  ASSERT_GT(kNameCount, 100000u);
  for (std::size_t i = 0; i < kNameCount; ++i) {
    const std::string_view key = kKeyText + kNames[i].key;
    ASSERT_EQ(FoldPlaceName(key), key) << i;
    if (i > 0) {
      ASSERT_LE(std::string_view(kKeyText + kNames[i - 1].key), key) << i;
    }
    if (key.find(',') != std::string_view::npos) continue;
    const CityRow& city = kCities[kNames[i].city];
    const std::string region = kGazetteerText + kRegions[city.region].name;
    const std::string country = kGazetteerText + kCountries[city.country].name;
    const PlaceSearch search = FindPlaces(key);
    const bool found = std::any_of(search.cities.begin(), search.cities.end(), [&](const Place& p) {
      return p.region == region && p.country == country;
    });
    ASSERT_TRUE(found) << i << " " << key;
  }
}

// Every name in another language that is another city's own finds its city when the
// narrowing is its city's country: the first row and the last among them.
TEST(FindPlaces, EveryNameFoundOnlyByANarrowingFindsItsCityThere) {
  using namespace gazetteer;
  ASSERT_GT(kNarrowedNameCount, 100u);
  for (std::size_t i = 0; i < kNarrowedNameCount; ++i) {
    const std::string_view key = kKeyText + kNarrowedNames[i].key;
    ASSERT_EQ(FoldPlaceName(key), key) << i;
    if (i > 0) {
      ASSERT_LE(std::string_view(kKeyText + kNarrowedNames[i - 1].key), key) << i;
    }
    const CityRow& city = kCities[kNarrowedNames[i].city];
    const std::string region = kGazetteerText + kRegions[city.region].name;
    const std::string country = kGazetteerText + kCountries[city.country].name;
    const PlaceSearch search = FindPlaces(std::string(key) + ", " + country);
    const bool found = std::any_of(search.cities.begin(), search.cities.end(), [&](const Place& p) {
      return p.region == region && p.country == country;
    });
    // Unless a city whose own name it is lies in that country too, and is found instead.
    const bool ownThere =
        !search.cities.empty() && std::all_of(search.cities.begin(), search.cities.end(),
                                              [&](const Place& p) { return p.country == country; });
    ASSERT_TRUE(found || ownThere) << i << " " << key << ", " << country;
  }
}

}  // namespace
}  // namespace horoscope
