// The largest cities of the world and of each continent as people name them: by the English
// name alone, with the country after a comma, and (where the catalogues have it) in the
// script of their country, each found as the one city the name means, in its country and
// zone, within a quarter of a degree of the place an atlas gives its centre (figures found
// apart from GeoNames'). A name several cities bear alike (Valencia, Colombo, San Juan) is
// tried with its country only. The accents left off (Sao Paulo, Bogota) are tried as typed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "place/gazetteer.h"

namespace horoscope {
namespace {

// Checks that typed city names are resolved by FindPlaces to the intended city, from tables with
// one row for a city and one table for a continent. Each table goes to ExpectEveryCityFound, which
// turns a row into up to three typed strings. ExpectTaken looks up one string at a time and holds
// the first city of the answer against the row's code, zone and coordinates. The tables are
// constant and the lookups pass nothing on to each other here, so rows may stand in any order. A
// row that fails does not stop the ones after it, and the failure carries the string that was
// typed.
struct City {
  // Typed exactly as it stands here, both alone and before the comma, so its spelling is part of
  // the test: Xi'an keeps its apostrophe and Port-au-Prince its hyphens, while Sao Paulo must be
  // understood without its accent.
  const char* name;     // in English
  // Only typed, not compared with the answer, whose country is checked through code. The wording
  // has to be one the lookup accepts as a country, for instance Congo - Kinshasa with its spaced
  // hyphen.
  const char* country;  // as typed after the comma
  // Compared whole with the countryCode of the city found. It need not be the code of the country
  // typed: Hong Kong is asked for as Hong Kong, China and must come back as HK, not CN.
  const char* code;     // ISO 3166
  // Compared as a name, not by the time it gives, so an alias with the same clock would fail the
  // row. The zone need not be named after the city: Calgary expects America/Edmonton, and Osaka
  // expects Asia/Tokyo.
  const char* zone;
  // North and east are positive, south and west negative: Lima stands at -12.05, -77.04 and Sydney
  // at -33.87, 151.21. Latitude comes first; a swapped pair would put Delhi at 77.23 north and
  // fail both distance checks.
  double latitude, longitude;  // an atlas's, to the hundredth of a degree
  // False drops only the lookup by the bare English name. The lookup with the country still runs,
  // and so does the one by own where there is one, so Colombo is still asked for in its own script
  // without a country.
  bool alone;                  // whether the name alone means it
  // Must point at a string, since its first character is read to see whether there is a name; a
  // null pointer would be dereferenced. The bytes are UTF-8. A hex escape takes in all the hex
  // digits that follow it, so where the next letter is one of a to f the literal is cut in two, as
  // in Montréal and København: joined, the a or the b would be read as part of the escape.
  const char* own;             // in the script of its country, or ""
};

// Applied to latitude and longitude each by itself, so the accepted area is a box half a degree on
// a side, reaching about 28 km north and south of the figure. A wider box would blur neighbours
// that share country and zone: Incheon lies 0.11 degrees south and 0.27 degrees west of Seoul, so
// at 0.3 either could pass for the other. A narrower one leaves less room for two sources that
// place a centre differently.
constexpr double kNearDegrees = 0.25;

// Shenzhen and Hong Kong lie 0.22 degrees of latitude and 0.11 of longitude apart, inside the
// tolerance, so only the code and the zone tell one from the other. Rows of one country may differ
// in zone: Urumqi expects Asia/Urumqi where the other rows with code CN expect Asia/Shanghai, and
// Hanoi expects Asia/Bangkok where Ho Chi Minh City has a zone of its own name. Colombo is the one
// row here not tried by its bare English name.
const City
    kAsia[] =
        {
            {"Tokyo", "Japan", "JP", "Asia/Tokyo", 35.69, 139.69, true,
             "\xE6\x9D\xB1\xE4\xBA\xAC"},  // 東京
            {"Delhi", "India", "IN", "Asia/Kolkata", 28.65, 77.23, true,
             "\xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xB2\xE0\xA5\x80"},  // दिल्ली
            {"Shanghai", "China", "CN", "Asia/Shanghai", 31.23, 121.47, true,
             "\xE4\xB8\x8A\xE6\xB5\xB7"},  // 上海
            {"Dhaka", "Bangladesh", "BD", "Asia/Dhaka", 23.81, 90.41, true,
             "\xE0\xA6\xA2\xE0\xA6\xBE\xE0\xA6\x95\xE0\xA6\xBE"},  // ঢাকা
            {"Beijing", "China", "CN", "Asia/Shanghai", 39.90, 116.40, true,
             "\xE5\x8C\x97\xE4\xBA\xAC"},  // 北京
            {"Mumbai", "India", "IN", "Asia/Kolkata", 19.08, 72.88, true,
             "\xE0\xA4\xAC\xE0\xA4\xAE\xE0\xA5\x8D\xE0\xA4\xAC\xE0\xA4\x88"},  // बम्बई
            {"Osaka", "Japan", "JP", "Asia/Tokyo", 34.69, 135.50, true,
             "\xE5\xA4\xA7\xE9\x98\xAA"},  // 大阪
            {"Chongqing", "China", "CN", "Asia/Shanghai", 29.56, 106.55, true,
             "\xE9\x87\x8D\xE5\xBA\x86"},  // 重庆
            {"Karachi", "Pakistan", "PK", "Asia/Karachi", 24.86, 67.01, true,
             "\xDA\xA9\xD8\xB1\xD8\xA7\xDA\x86\xDB\x8C"},  // کراچی
            {"Kolkata", "India", "IN", "Asia/Kolkata", 22.57, 88.36, true,
             "\xE0\xA6\x95\xE0\xA6\xB2\xE0\xA6\x95\xE0\xA6\xBE\xE0\xA6\xA4\xE0\xA6\xBE"},  // কলকাতা
            {"Manila", "Philippines", "PH", "Asia/Manila", 14.60, 120.98, true, "Maynila"},
            {"Guangzhou", "China", "CN", "Asia/Shanghai", 23.13, 113.26, true,
             "\xE5\xB9\xBF\xE5\xB7\x9E"},  // 广州
            {"Tianjin", "China", "CN", "Asia/Shanghai", 39.13, 117.20, true,
             "\xE5\xA4\xA9\xE6\xB4\xA5"},  // 天津
            {"Lahore", "Pakistan", "PK", "Asia/Karachi", 31.55, 74.34, true,
             "\xD9\x84\xD8\xA7\xDB\x81\xD9\x88\xD8\xB1"},  // لاہور
            {"Bangalore", "India", "IN", "Asia/Kolkata", 12.97, 77.59, true,
             "\xE0\xB2\xAC\xE0\xB3\x86\xE0\xB2\x82\xE0\xB2\x97\xE0\xB2\xB3\xE0\xB3\x82\xE0\xB2\xB0"
             "\xE0\xB3\x81"},  // ಬೆಂಗಳೂರು
            {"Shenzhen", "China", "CN", "Asia/Shanghai", 22.54, 114.06, true,
             "\xE6\xB7\xB1\xE5\x9C\xB3"},  // 深圳
            {"Chennai", "India", "IN", "Asia/Kolkata", 13.08, 80.27, true, ""},
            {"Jakarta", "Indonesia", "ID", "Asia/Jakarta", -6.21, 106.85, true, ""},
            {"Bangkok", "Thailand", "TH", "Asia/Bangkok", 13.75, 100.50, true,
             "\xE0\xB8\x81\xE0\xB8\xA3\xE0\xB8\xB8\xE0\xB8\x87\xE0\xB9\x80\xE0\xB8\x97\xE0\xB8\x9E"
             "\xE0\xB8\xA1\xE0\xB8\xAB\xE0\xB8\xB2\xE0\xB8\x99\xE0\xB8\x84\xE0\xB8\xA3"},  // กรุงเทพมหานคร
            {"Seoul", "South Korea", "KR", "Asia/Seoul", 37.57, 126.98, true,
             "\xEC\x84\x9C\xEC\x9A\xB8"},  // 서울
            {"Nanjing", "China", "CN", "Asia/Shanghai", 32.06, 118.78, true,
             "\xE5\x8D\x97\xE4\xBA\xAC"},  // 南京
            {"Chengdu", "China", "CN", "Asia/Shanghai", 30.66, 104.07, true,
             "\xE6\x88\x90\xE9\x83\xBD"},  // 成都
            {"Tehran", "Iran", "IR", "Asia/Tehran", 35.69, 51.39, true,
             "\xD8\xAA\xD9\x87\xD8\xB1\xD8\xA7\xD9\x86"},  // تهران
            {"Ho Chi Minh City", "Vietnam", "VN", "Asia/Ho_Chi_Minh", 10.82, 106.63, true,
             "Th\xC3\xA0nh ph\xE1\xBB\x91 H\xE1\xBB\x93 Ch\xC3\xAD Minh"},  // Thành phố Hồ Chí Minh
            {"Nagoya", "Japan", "JP", "Asia/Tokyo", 35.18, 136.91, true,
             "\xE5\x90\x8D\xE5\x8F\xA4\xE5\xB1\x8B"},  // 名古屋
            {"Xi'an", "China", "CN", "Asia/Shanghai", 34.34, 108.94, true,
             "\xE8\xA5\xBF\xE5\xAE\x89"},  // 西安
            {"Wuhan", "China", "CN", "Asia/Shanghai", 30.59, 114.31, true,
             "\xE6\xAD\xA6\xE6\xB1\x89"},  // 武汉
            {"Ahmedabad", "India", "IN", "Asia/Kolkata", 23.02, 72.57, true,
             "\xE0\xAA\x85\xE0\xAA\xAE\xE0\xAA\xA6\xE0\xAA\xBE\xE0\xAA\xB5\xE0\xAA\xBE\xE0\xAA"
             "\xA6"},  // અમદાવાદ
            {"Kuala Lumpur", "Malaysia", "MY", "Asia/Kuala_Lumpur", 3.14, 101.69, true, ""},
            {"Hangzhou", "China", "CN", "Asia/Shanghai", 30.27, 120.16, true,
             "\xE6\x9D\xAD\xE5\xB7\x9E"},  // 杭州
            {"Surat", "India", "IN", "Asia/Kolkata", 21.17, 72.83, true, ""},
            {"Hong Kong", "China", "HK", "Asia/Hong_Kong", 22.32, 114.17, true,
             "\xE9\xA6\x99\xE6\xB8\xAF"},  // 香港
            {"Baghdad", "Iraq", "IQ", "Asia/Baghdad", 33.31, 44.37, true,
             "\xD8\xA8\xD8\xBA\xD8\xAF\xD8\xA7\xD8\xAF"},  // بغداد
            {"Riyadh", "Saudi Arabia", "SA", "Asia/Riyadh", 24.71, 46.68, true,
             "\xD8\xA7\xD9\x84\xD8\xB1\xD9\x8A\xD8\xA7\xD8\xB6"},  // الرياض
            {"Shenyang", "China", "CN", "Asia/Shanghai", 41.81, 123.43, true,
             "\xE6\xB2\x88\xE9\x98\xB3"},  // 沈阳
            {"Singapore", "Singapore", "SG", "Asia/Singapore", 1.29, 103.85, true,
             "\xE6\x96\xB0\xE5\x8A\xA0\xE5\x9D\xA1"},  // 新加坡
            {"Pune", "India", "IN", "Asia/Kolkata", 18.52, 73.86, true,
             "\xE0\xA4\xAA\xE0\xA5\x81\xE0\xA4\xA3\xE0\xA5\x87"},  // पुणे
            {"Harbin", "China", "CN", "Asia/Shanghai", 45.80, 126.53, true,
             "\xE5\x93\x88\xE5\xB0\x94\xE6\xBB\xA8"},  // 哈尔滨
            {"Yangon", "Myanmar", "MM", "Asia/Yangon", 16.87, 96.20, true,
             "\xE1\x80\x9B\xE1\x80\x94\xE1\x80\xBA\xE1\x80\x80\xE1\x80\xAF\xE1\x80\x94\xE1\x80"
             "\xBA"},  // ရန်ကုန်
            {"Dalian", "China", "CN", "Asia/Shanghai", 38.91, 121.61, true,
             "\xE5\xA4\xA7\xE8\xBF\x9E"},  // 大连
            {"Qingdao", "China", "CN", "Asia/Shanghai", 36.07, 120.38, true,
             "\xE9\x9D\x92\xE5\xB2\x9B"},  // 青岛
            {"Zhengzhou", "China", "CN", "Asia/Shanghai", 34.75, 113.63, true,
             "\xE9\x83\x91\xE5\xB7\x9E"},  // 郑州
            {"Jinan", "China", "CN", "Asia/Shanghai", 36.67, 117.00, true,
             "\xE6\xB5\x8E\xE5\x8D\x97"},  // 济南
            {"Taipei", "Taiwan", "TW", "Asia/Taipei", 25.03, 121.57, true, ""},
            {"Kabul", "Afghanistan", "AF", "Asia/Kabul", 34.53, 69.17, true,
             "\xDA\xA9\xD8\xA7\xD8\xA8\xD9\x84"},  // کابل
            {"Hanoi", "Vietnam", "VN", "Asia/Bangkok", 21.03, 105.85, true,
             "H\xC3\xA0 N\xE1\xBB\x99i"},  // Hà Nội
            {"Busan", "South Korea", "KR", "Asia/Seoul", 35.18, 129.08, true,
             "\xEB\xB6\x80\xEC\x82\xB0"},  // 부산
            {"Pyongyang", "North Korea", "KP", "Asia/Pyongyang", 39.04, 125.76, true,
             "\xED\x8F\x89\xEC\x96\x91"},  // 평양
            {"Jeddah", "Saudi Arabia", "SA", "Asia/Riyadh", 21.49, 39.19, true,
             "\xD8\xAC\xD8\xAF\xD8\xA9"},  // جدة
            {"Tel Aviv", "Israel", "IL", "Asia/Jerusalem", 32.08, 34.78, true,
             "\xD7\xAA\xD7\x9C \xD7\x90\xD7\x91\xD7\x99\xD7\x91"},  // תל אביב
            {"Jerusalem", "Israel", "IL", "Asia/Jerusalem", 31.78, 35.22, true,
             "\xD7\x99\xD7\xA8\xD7\x95\xD7\xA9\xD7\x9C\xD7\x99\xD7\x9D"},  // ירושלים
            {"Dubai", "United Arab Emirates", "AE", "Asia/Dubai", 25.20, 55.27, true,
             "\xD8\xAF\xD8\xA8\xD9\x8A"},  // دبي
            {"Tashkent", "Uzbekistan", "UZ", "Asia/Tashkent", 41.30, 69.24, true, "Toshkent"},
            {"Baku", "Azerbaijan", "AZ", "Asia/Baku", 40.41, 49.87, true, ""},
            {"Almaty", "Kazakhstan", "KZ", "Asia/Almaty", 43.24, 76.89, true,
             "\xD0\x90\xD0\xBB\xD0\xBC\xD0\xB0\xD1\x82\xD1\x8B"},  // Алматы
            {"Kathmandu", "Nepal", "NP", "Asia/Kathmandu", 27.72, 85.32, true,
             "\xE0\xA4\x95\xE0\xA4\xBE\xE0\xA4\xA0\xE0\xA4\xAE\xE0\xA4\xBE\xE0\xA4\xA1\xE0\xA5\x8C"
             "\xE0\xA4\x82"},  // काठमाडौं
            {"Colombo", "Sri Lanka", "LK", "Asia/Colombo", 6.93, 79.86, false,
             "\xE0\xB6\x9A\xE0\xB7\x9C\xE0\xB7\x85\xE0\xB6\xB9"},  // කොළඹ
            {"Phnom Penh", "Cambodia", "KH", "Asia/Phnom_Penh", 11.56, 104.92, true,
             "\xE1\x9E\x97\xE1\x9F\x92\xE1\x9E\x93\xE1\x9F\x86\xE1\x9E\x96\xE1\x9F\x81\xE1\x9E"
             "\x89"},  // ភ្នំពេញ
            {"Ulaanbaatar", "Mongolia", "MN", "Asia/Ulaanbaatar", 47.92, 106.92, true,
             "\xD0\xA3\xD0\xBB\xD0\xB0\xD0\xB0\xD0\xBD\xD0\xB1\xD0\xB0\xD0\xB0\xD1\x82\xD0\xB0\xD1"
             "\x80"},  // Улаанбаатар
            {"Sapporo", "Japan", "JP", "Asia/Tokyo", 43.06, 141.35, true,
             "\xE6\x9C\xAD\xE5\xB9\x8C"},  // 札幌
            {"Yokohama", "Japan", "JP", "Asia/Tokyo", 35.44, 139.64, true,
             "\xE6\xA8\xAA\xE6\xB5\x9C"},  // 横浜
            {"Incheon", "South Korea", "KR", "Asia/Seoul", 37.46, 126.71, true,
             "\xEC\x9D\xB8\xEC\xB2\x9C"},  // 인천
            {"Karaj", "Iran", "IR", "Asia/Tehran", 35.83, 50.99, true, ""},
            {"Mashhad", "Iran", "IR", "Asia/Tehran", 36.30, 59.61, true,
             "\xD9\x85\xD8\xB4\xD9\x87\xD8\xAF"},  // مشهد
            {"Faisalabad", "Pakistan", "PK", "Asia/Karachi", 31.42, 73.08, true, ""},
            {"Surabaya", "Indonesia", "ID", "Asia/Jakarta", -7.25, 112.75, true, ""},
            {"Chittagong", "Bangladesh", "BD", "Asia/Dhaka", 22.34, 91.83, true, ""},
            {"Kunming", "China", "CN", "Asia/Shanghai", 25.04, 102.71, true,
             "\xE6\x98\x86\xE6\x98\x8E"},  // 昆明
            {"Amman", "Jordan", "JO", "Asia/Amman", 31.95, 35.93, true,
             "\xD8\xB9\xD9\x85\xD9\x91\xD8\xA7\xD9\x86"},  // عمّان
            {"Beirut", "Lebanon", "LB", "Asia/Beirut", 33.89, 35.50, true,
             "\xD8\xA8\xD9\x8A\xD8\xB1\xD9\x88\xD8\xAA"},  // بيروت
            {"Damascus", "Syria", "SY", "Asia/Damascus", 33.51, 36.29, true,
             "\xD8\xAF\xD9\x85\xD8\xB4\xD9\x82"},  // دمشق
            {"Ankara", "Turkey", "TR", "Europe/Istanbul", 39.93, 32.86, true, ""},
            {"Urumqi", "China", "CN", "Asia/Urumqi", 43.83, 87.62, true,
             "\xE4\xB9\x8C\xE9\xB2\x81\xE6\x9C\xA8\xE9\xBD\x90"},  // 乌鲁木齐
};

// Neither the grouping by continent nor the first part of the zone is checked: Istanbul is here
// and Ankara among the Asian rows, with the same code and zone, and Reykjavik expects an Atlantic
// zone. Some own names are in plain Latin letters, such as Wien or Lisboa. Where the name is the
// same in both languages, as with Berlin, own is empty, since it would only repeat the first
// lookup. Valencia has neither a bare lookup nor an own name, so it is tried once, with its
// country.
const City kEurope[] = {
    {"Moscow", "Russia", "RU", "Europe/Moscow", 55.76, 37.62, true,
     "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0"},  // Москва
    {"Istanbul", "Turkey", "TR", "Europe/Istanbul", 41.01, 28.98, true,
     "\xC4\xB0stanbul"},  // İstanbul
    {"London", "United Kingdom", "GB", "Europe/London", 51.51, -0.13, true, ""},
    {"Saint Petersburg", "Russia", "RU", "Europe/Moscow", 59.94, 30.31, true,
     "\xD0\xA1\xD0\xB0\xD0\xBD\xD0\xBA\xD1\x82-"
     "\xD0\x9F\xD0\xB5\xD1\x82\xD0\xB5\xD1\x80\xD0\xB1\xD1\x83\xD1\x80\xD0\xB3"},  // Санкт-Петербург
    {"Berlin", "Germany", "DE", "Europe/Berlin", 52.52, 13.40, true, ""},
    {"Madrid", "Spain", "ES", "Europe/Madrid", 40.42, -3.70, true, ""},
    {"Kyiv", "Ukraine", "UA", "Europe/Kyiv", 50.45, 30.52, true,
     "\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2"},  // Київ
    {"Rome", "Italy", "IT", "Europe/Rome", 41.90, 12.50, true, "Roma"},
    {"Paris", "France", "FR", "Europe/Paris", 48.86, 2.35, true, ""},
    {"Bucharest", "Romania", "RO", "Europe/Bucharest", 44.43, 26.10, true,
     "Bucure\xC8\x99ti"},  // București
    {"Minsk", "Belarus", "BY", "Europe/Minsk", 53.90, 27.57, true,
     "\xD0\x9C\xD1\x96\xD0\xBD\xD1\x81\xD0\xBA"},  // Мінск
    {"Vienna", "Austria", "AT", "Europe/Vienna", 48.21, 16.37, true, "Wien"},
    {"Hamburg", "Germany", "DE", "Europe/Berlin", 53.55, 9.99, true, ""},
    {"Warsaw", "Poland", "PL", "Europe/Warsaw", 52.23, 21.01, true, "Warszawa"},
    {"Budapest", "Hungary", "HU", "Europe/Budapest", 47.50, 19.04, true, ""},
    {"Munich", "Germany", "DE", "Europe/Berlin", 48.14, 11.58, true, "M\xC3\xBCnchen"},  // München
    {"Milan", "Italy", "IT", "Europe/Rome", 45.46, 9.19, true, "Milano"},
    {"Prague", "Czechia", "CZ", "Europe/Prague", 50.08, 14.44, true, "Praha"},
    {"Sofia", "Bulgaria", "BG", "Europe/Sofia", 42.70, 23.32, true,
     "\xD0\xA1\xD0\xBE\xD1\x84\xD0\xB8\xD1\x8F"},  // София
    {"Brussels", "Belgium", "BE", "Europe/Brussels", 50.85, 4.35, true, "Bruxelles"},
    {"Belgrade", "Serbia", "RS", "Europe/Belgrade", 44.79, 20.45, true,
     "\xD0\x91\xD0\xB5\xD0\xBE\xD0\xB3\xD1\x80\xD0\xB0\xD0\xB4"},  // Београд
    {"Athens", "Greece", "GR", "Europe/Athens", 37.98, 23.73, true,
     "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},  // Αθήνα
    {"Lisbon", "Portugal", "PT", "Europe/Lisbon", 38.72, -9.14, true, "Lisboa"},
    {"Stockholm", "Sweden", "SE", "Europe/Stockholm", 59.33, 18.07, true, ""},
    {"Amsterdam", "Netherlands", "NL", "Europe/Amsterdam", 52.37, 4.90, true, ""},
    {"Copenhagen", "Denmark", "DK", "Europe/Copenhagen", 55.68, 12.57, true,
     "K\xC3\xB8"
     "benhavn"},  // København
    {"Dublin", "Ireland", "IE", "Europe/Dublin", 53.35, -6.26, true,
     "Baile \xC3\x81tha Cliath"},  // Baile Átha Cliath
    {"Oslo", "Norway", "NO", "Europe/Oslo", 59.91, 10.75, true, ""},
    {"Helsinki", "Finland", "FI", "Europe/Helsinki", 60.17, 24.94, true, ""},
    {"Zurich", "Switzerland", "CH", "Europe/Zurich", 47.37, 8.54, true, "Z\xC3\xBCrich"},  // Zürich
    {"Kazan", "Russia", "RU", "Europe/Moscow", 55.79, 49.12, true,
     "\xD0\x9A\xD0\xB0\xD0\xB7\xD0\xB0\xD0\xBD\xD1\x8C"},  // Казань
    {"Naples", "Italy", "IT", "Europe/Rome", 40.85, 14.27, true, "Napoli"},
    {"Turin", "Italy", "IT", "Europe/Rome", 45.07, 7.69, true, "Torino"},
    {"Cologne", "Germany", "DE", "Europe/Berlin", 50.94, 6.96, true, "K\xC3\xB6ln"},  // Köln
    {"Marseille", "France", "FR", "Europe/Paris", 43.30, 5.37, true, ""},
    {"Lyon", "France", "FR", "Europe/Paris", 45.76, 4.84, true, ""},
    {"Kharkiv", "Ukraine", "UA", "Europe/Kyiv", 49.99, 36.23, true,
     "\xD0\xA5\xD0\xB0\xD1\x80\xD0\xBA\xD1\x96\xD0\xB2"},  // Харків
    {"Nizhny Novgorod", "Russia", "RU", "Europe/Moscow", 56.33, 44.00, true,
     "\xD0\x9D\xD0\xB8\xD0\xB6\xD0\xBD\xD0\xB8\xD0\xB9 "
     "\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xB3\xD0\xBE\xD1\x80\xD0\xBE\xD0\xB4"},  // Нижний Новгород
    {"Samara", "Russia", "RU", "Europe/Samara", 53.20, 50.15, true,
     "\xD0\xA1\xD0\xB0\xD0\xBC\xD0\xB0\xD1\x80\xD0\xB0"},  // Самара
    {"Rotterdam", "Netherlands", "NL", "Europe/Amsterdam", 51.92, 4.48, true, ""},
    {"Krakow", "Poland", "PL", "Europe/Warsaw", 50.06, 19.94, true, "Krak\xC3\xB3w"},  // Kraków
    {"Seville", "Spain", "ES", "Europe/Madrid", 37.39, -5.98, true, ""},
    {"Valencia", "Spain", "ES", "Europe/Madrid", 39.47, -0.38, false, ""},
    {"Frankfurt am Main", "Germany", "DE", "Europe/Berlin", 50.11, 8.68, true, ""},
    {"Riga", "Latvia", "LV", "Europe/Riga", 56.95, 24.11, true, ""},
    {"Vilnius", "Lithuania", "LT", "Europe/Vilnius", 54.69, 25.28, true, ""},
    {"Tallinn", "Estonia", "EE", "Europe/Tallinn", 59.44, 24.75, true, ""},
    {"Reykjavik", "Iceland", "IS", "Atlantic/Reykjavik", 64.15, -21.94, true,
     "Reykjav\xC3\xADk"},  // Reykjavík
};

// Kinshasa and Brazzaville stand 0.05 degrees of latitude and 0.03 of longitude apart, so the
// distance checks would let either pass for the other; the codes CD and CG and the two zones
// decide. Antananarivo expects an Indian zone, not an African one, and some cities take the zone
// named after another: Kano and Ibadan expect Africa/Lagos, Kumasi Africa/Accra, Rabat
// Africa/Casablanca. Each row here is tried by its bare name.
const City kAfrica[] = {
    {"Cairo", "Egypt", "EG", "Africa/Cairo", 30.04, 31.24, true,
     "\xD8\xA7\xD9\x84\xD9\x82\xD8\xA7\xD9\x87\xD8\xB1\xD8\xA9"},  // القاهرة
    {"Lagos", "Nigeria", "NG", "Africa/Lagos", 6.45, 3.40, true, ""},
    {"Kinshasa", "Congo - Kinshasa", "CD", "Africa/Kinshasa", -4.32, 15.31, true, ""},
    {"Luanda", "Angola", "AO", "Africa/Luanda", -8.84, 13.23, true, ""},
    {"Dar es Salaam", "Tanzania", "TZ", "Africa/Dar_es_Salaam", -6.79, 39.21, true, ""},
    {"Khartoum", "Sudan", "SD", "Africa/Khartoum", 15.50, 32.56, true,
     "\xD8\xA7\xD9\x84\xD8\xAE\xD8\xB1\xD8\xB7\xD9\x88\xD9\x85"},  // الخرطوم
    {"Johannesburg", "South Africa", "ZA", "Africa/Johannesburg", -26.20, 28.05, true, ""},
    {"Abidjan", "C\xC3\xB4te d'Ivoire", "CI", "Africa/Abidjan", 5.36, -4.01, true, ""},
    {"Alexandria", "Egypt", "EG", "Africa/Cairo", 31.20, 29.92, true,
     "\xD8\xA7\xD9\x84\xD8\xA5\xD8\xB3\xD9\x83\xD9\x86\xD8\xAF\xD8\xB1\xD9\x8A\xD8\xA9"},  // الإسكندرية
    {"Addis Ababa", "Ethiopia", "ET", "Africa/Addis_Ababa", 9.03, 38.74, true,
     "\xE1\x8A\xA0\xE1\x8B\xB2\xE1\x88\xB5 \xE1\x8A\xA0\xE1\x89\xA0\xE1\x89\xA3"},  // አዲስ አበባ
    {"Nairobi", "Kenya", "KE", "Africa/Nairobi", -1.29, 36.82, true, ""},
    {"Cape Town", "South Africa", "ZA", "Africa/Johannesburg", -33.92, 18.42, true, ""},
    {"Casablanca", "Morocco", "MA", "Africa/Casablanca", 33.57, -7.59, true,
     "\xD8\xA7\xD9\x84\xD8\xAF\xD8\xA7\xD8\xB1 "
     "\xD8\xA7\xD9\x84\xD8\xA8\xD9\x8A\xD8\xB6\xD8\xA7\xD8\xA1"},  // الدار البيضاء
    {"Accra", "Ghana", "GH", "Africa/Accra", 5.60, -0.19, true, ""},
    {"Kano", "Nigeria", "NG", "Africa/Lagos", 12.00, 8.52, true, ""},
    {"Ibadan", "Nigeria", "NG", "Africa/Lagos", 7.38, 3.95, true, ""},
    {"Dakar", "Senegal", "SN", "Africa/Dakar", 14.69, -17.44, true, ""},
    {"Algiers", "Algeria", "DZ", "Africa/Algiers", 36.75, 3.06, true,
     "\xD8\xA7\xD9\x84\xD8\xAC\xD8\xB2\xD8\xA7\xD8\xA6\xD8\xB1"},  // الجزائر
    {"Kampala", "Uganda", "UG", "Africa/Kampala", 0.35, 32.58, true, ""},
    {"Durban", "South Africa", "ZA", "Africa/Johannesburg", -29.86, 31.02, true, ""},
    {"Antananarivo", "Madagascar", "MG", "Indian/Antananarivo", -18.88, 47.51, true, ""},
    {"Lusaka", "Zambia", "ZM", "Africa/Lusaka", -15.39, 28.32, true, ""},
    {"Mogadishu", "Somalia", "SO", "Africa/Mogadishu", 2.05, 45.32, true, ""},
    {"Tunis", "Tunisia", "TN", "Africa/Tunis", 36.81, 10.18, true,
     "\xD8\xAA\xD9\x88\xD9\x86\xD8\xB3"},  // تونس
    {"Bamako", "Mali", "ML", "Africa/Bamako", 12.64, -8.00, true, ""},
    {"Conakry", "Guinea", "GN", "Africa/Conakry", 9.64, -13.58, true, ""},
    {"Harare", "Zimbabwe", "ZW", "Africa/Harare", -17.83, 31.05, true, ""},
    {"Maputo", "Mozambique", "MZ", "Africa/Maputo", -25.97, 32.57, true, ""},
    {"Lome", "Togo", "TG", "Africa/Lome", 6.13, 1.22, true, "Lom\xC3\xA9"},  // Lomé
    {"Ouagadougou", "Burkina Faso", "BF", "Africa/Ouagadougou", 12.37, -1.52, true, ""},
    {"Douala", "Cameroon", "CM", "Africa/Douala", 4.05, 9.70, true, ""},
    {"Kumasi", "Ghana", "GH", "Africa/Accra", 6.69, -1.62, true, ""},
    {"Rabat", "Morocco", "MA", "Africa/Casablanca", 34.02, -6.84, true, ""},
    {"Brazzaville", "Congo - Brazzaville", "CG", "Africa/Brazzaville", -4.27, 15.28, true, ""},
    {"Kigali", "Rwanda", "RW", "Africa/Kigali", -1.95, 30.06, true, ""},
};

// Tijuana and San Diego lie 0.19 degrees of latitude and 0.12 of longitude apart, within the
// tolerance, so the codes MX and US and the zones have to tell them apart. In the larger countries
// the zone changes from row to row: Dallas expects America/Chicago, Honolulu Pacific/Honolulu, and
// in Brazil Salvador, Fortaleza, Recife and Manaus each differ from Sao Paulo. San Juan is typed
// only as San Juan, Puerto Rico, and must carry the code PR, not US.
const City kAmericas[] = {
    {"Mexico City", "Mexico", "MX", "America/Mexico_City", 19.43, -99.13, true,
     "Ciudad de M\xC3\xA9xico"},  // Ciudad de México
    {"New York", "United States", "US", "America/New_York", 40.71, -74.01, true, ""},
    {"Sao Paulo", "Brazil", "BR", "America/Sao_Paulo", -23.55, -46.63, true,
     "S\xC3\xA3o Paulo"},  // São Paulo
    {"Buenos Aires", "Argentina", "AR", "America/Argentina/Buenos_Aires", -34.60, -58.38, true, ""},
    {"Rio de Janeiro", "Brazil", "BR", "America/Sao_Paulo", -22.91, -43.17, true, ""},
    {"Bogota", "Colombia", "CO", "America/Bogota", 4.71, -74.07, true, "Bogot\xC3\xA1"},  // Bogotá
    {"Lima", "Peru", "PE", "America/Lima", -12.05, -77.04, true, ""},
    {"Los Angeles", "United States", "US", "America/Los_Angeles", 34.05, -118.24, true, ""},
    {"Santiago", "Chile", "CL", "America/Santiago", -33.45, -70.67, true, ""},
    {"Chicago", "United States", "US", "America/Chicago", 41.88, -87.63, true, ""},
    {"Toronto", "Canada", "CA", "America/Toronto", 43.65, -79.38, true, ""},
    {"Houston", "United States", "US", "America/Chicago", 29.76, -95.37, true, ""},
    {"Caracas", "Venezuela", "VE", "America/Caracas", 10.49, -66.88, true, ""},
    {"Belo Horizonte", "Brazil", "BR", "America/Sao_Paulo", -19.92, -43.94, true, ""},
    {"Montreal", "Canada", "CA", "America/Toronto", 45.50, -73.57, true,
     "Montr\xC3\xA9"
     "al"},  // Montréal
    {"Phoenix", "United States", "US", "America/Phoenix", 33.45, -112.07, true, ""},
    {"Philadelphia", "United States", "US", "America/New_York", 39.95, -75.17, true, ""},
    {"Guadalajara", "Mexico", "MX", "America/Mexico_City", 20.67, -103.35, true, ""},
    {"Monterrey", "Mexico", "MX", "America/Monterrey", 25.67, -100.31, true, ""},
    {"Brasilia", "Brazil", "BR", "America/Sao_Paulo", -15.79, -47.88, true,
     "Bras\xC3\xADlia"},  // Brasília
    {"Salvador", "Brazil", "BR", "America/Bahia", -12.97, -38.50, true, ""},
    {"Fortaleza", "Brazil", "BR", "America/Fortaleza", -3.73, -38.53, true, ""},
    {"Recife", "Brazil", "BR", "America/Recife", -8.05, -34.88, true, ""},
    {"Porto Alegre", "Brazil", "BR", "America/Sao_Paulo", -30.03, -51.23, true, ""},
    {"Medellin", "Colombia", "CO", "America/Bogota", 6.25, -75.56, true,
     "Medell\xC3\xADn"},  // Medellín
    {"Guayaquil", "Ecuador", "EC", "America/Guayaquil", -2.19, -79.89, true, ""},
    {"Quito", "Ecuador", "EC", "America/Guayaquil", -0.18, -78.47, true, ""},
    {"Havana", "Cuba", "CU", "America/Havana", 23.11, -82.37, true, "La Habana"},
    {"Santo Domingo", "Dominican Republic", "DO", "America/Santo_Domingo", 18.49, -69.93, true, ""},
    {"Guatemala City", "Guatemala", "GT", "America/Guatemala", 14.63, -90.51, true,
     "Ciudad de Guatemala"},
    {"Dallas", "United States", "US", "America/Chicago", 32.78, -96.80, true, ""},
    {"San Antonio", "United States", "US", "America/Chicago", 29.42, -98.49, true, ""},
    {"San Diego", "United States", "US", "America/Los_Angeles", 32.72, -117.16, true, ""},
    {"Port-au-Prince", "Haiti", "HT", "America/Port-au-Prince", 18.54, -72.34, true, ""},
    {"Tijuana", "Mexico", "MX", "America/Tijuana", 32.53, -117.04, true, ""},
    {"Calgary", "Canada", "CA", "America/Edmonton", 51.05, -114.07, true, ""},
    {"Ottawa", "Canada", "CA", "America/Toronto", 45.42, -75.70, true, ""},
    {"Panama City", "Panama", "PA", "America/Panama", 8.98, -79.52, true, ""},
    {"Honolulu", "United States", "US", "Pacific/Honolulu", 21.31, -157.86, true, ""},
    {"Anchorage", "United States", "US", "America/Anchorage", 61.22, -149.90, true, ""},
    {"Manaus", "Brazil", "BR", "America/Manaus", -3.12, -60.02, true, ""},
    {"Curitiba", "Brazil", "BR", "America/Sao_Paulo", -25.43, -49.27, true, ""},
    {"Maracaibo", "Venezuela", "VE", "America/Caracas", 10.65, -71.64, true, ""},
    {"Montevideo", "Uruguay", "UY", "America/Montevideo", -34.90, -56.16, true, ""},
    {"Asuncion", "Paraguay", "PY", "America/Asuncion", -25.26, -57.58, true,
     "Asunci\xC3\xB3n"},  // Asunción
    {"La Paz", "Bolivia", "BO", "America/La_Paz", -16.50, -68.15, true, ""},
    {"Cali", "Colombia", "CO", "America/Bogota", 3.45, -76.53, true, ""},
    {"Edmonton", "Canada", "CA", "America/Edmonton", 53.55, -113.49, true, ""},
    {"Winnipeg", "Canada", "CA", "America/Winnipeg", 49.90, -97.14, true, ""},
    {"San Juan", "Puerto Rico", "PR", "America/Puerto_Rico", 18.47, -66.11, false, ""},
};

// A name that other places bear too, such as Perth, which is also a city in Scotland, is still
// tried bare, so the lookup has to put the city of this table first. Latitudes here are all
// negative and longitudes all positive. Canberra expects Sydney's zone and Gold Coast Brisbane's,
// while Hobart, Adelaide and Darwin have zones of their own.
const City kOceania[] = {
    {"Sydney", "Australia", "AU", "Australia/Sydney", -33.87, 151.21, true, ""},
    {"Melbourne", "Australia", "AU", "Australia/Melbourne", -37.81, 144.96, true, ""},
    {"Brisbane", "Australia", "AU", "Australia/Brisbane", -27.47, 153.03, true, ""},
    {"Perth", "Australia", "AU", "Australia/Perth", -31.95, 115.86, true, ""},
    {"Auckland", "New Zealand", "NZ", "Pacific/Auckland", -36.85, 174.76, true,
     "T\xC4\x81maki Makaurau"},  // Tāmaki Makaurau
    {"Adelaide", "Australia", "AU", "Australia/Adelaide", -34.93, 138.60, true, ""},
    {"Gold Coast", "Australia", "AU", "Australia/Brisbane", -28.02, 153.40, true, ""},
    {"Canberra", "Australia", "AU", "Australia/Sydney", -35.28, 149.13, true, ""},
    {"Wellington", "New Zealand", "NZ", "Pacific/Auckland", -41.29, 174.78, true, ""},
    {"Christchurch", "New Zealand", "NZ", "Pacific/Auckland", -43.53, 172.64, true, ""},
    {"Port Moresby", "Papua New Guinea", "PG", "Pacific/Port_Moresby", -9.44, 147.18, true, ""},
    {"Hobart", "Australia", "AU", "Australia/Hobart", -42.88, 147.33, true, ""},
    {"Darwin", "Australia", "AU", "Australia/Darwin", -12.46, 130.84, true, ""},
    {"Suva", "Fiji", "FJ", "Pacific/Fiji", -18.14, 178.44, true, ""},
    {"Noumea", "New Caledonia", "NC", "Pacific/Noumea", -22.27, 166.45, true,
     "Noum\xC3\xA9"
     "a"},  // Nouméa
    {"Honiara", "Solomon Islands", "SB", "Pacific/Guadalcanal", -9.43, 159.95, true, ""},
};

// The city a typed name is taken as, checked against the table's figures.
void ExpectTaken(const City& c, const std::string& typed) {
  // The whole answer is kept in a local for the length of the checks, because p below refers into
  // its list of cities.
  const PlaceSearch search = FindPlaces(typed);
  // An empty list ends this one lookup, as calling front() on it would be undefined. The ASSERT
  // form returns from this function only, which is also why the function has to return void; the
  // caller goes on with the next string.
  ASSERT_FALSE(search.cities.empty()) << typed;
  // A list with cities in it does not yet show that the search settled on one, so the flag is
  // asked for too. A failure here does not stop the checks below, and the report still tells how
  // the first city compares with the row.
  EXPECT_TRUE(search.taken) << typed;
  // Only the first city is held against the row; what follows it in the list is neither counted
  // nor looked at. The right city in second place is therefore no help.
  const Place& p = search.cities.front();
  // Exact, with no tolerance. The typed string goes into the message because one row can reach
  // this line three times, and the code alone would not tell which form of the name failed.
  EXPECT_EQ(p.countryCode, c.code) << typed;
  // A right place with another zone still counts as a failure: Samara must give Europe/Samara,
  // though Kazan in the same country gives Europe/Moscow.
  EXPECT_EQ(p.zone, c.zone) << typed;
  // The difference is taken without its sign, so a miss to the north weighs the same as one to the
  // south. For Cairo, at 30.04, latitudes from about 29.79 to 30.29 are accepted. The latitude
  // found is printed, so the size of a miss can be judged from the report.
  EXPECT_LE(std::fabs(p.latitude - c.latitude), kNearDegrees) << typed << " " << p.latitude;
  // A plain difference works across Greenwich: London at -0.13 accepts from about -0.38 to 0.12.
  // It does not wrap round at 180 degrees, which no row needs, since the range of Suva, the
  // nearest to that line, ends at 178.69. A new row within a quarter of a degree of the line would
  // need it.
  EXPECT_LE(std::fabs(p.longitude - c.longitude), kNearDegrees) << typed << " " << p.longitude;
}

// The table comes in as a reference to the array, so N is deduced from it and a new row needs no
// count kept by hand. A plain pointer would lose the length, and the loop over the rows would not
// compile.
template <size_t N>
void ExpectEveryCityFound(const City (&cities)[N]) {
  // The rows are all tried even after failures, because a fatal one only leaves ExpectTaken. One
  // run thus lists each name that went wrong, not just the first.
  for (const City& c : cities) {
    // The hardest form, since nothing but the name guides the search: Santiago must come out as
    // Chile's and London as the United Kingdom's. The pointer becomes a std::string on the call.
    if (c.alone) ExpectTaken(c, c.name);
    // Run for each row without a condition, so this is the form that no city goes without.
    // Valencia's row makes "Valencia, Spain" and Singapore's makes "Singapore, Singapore". The
    // name is made a std::string first because two character pointers cannot be added.
    ExpectTaken(c, std::string(c.name) + ", " + c.country);
    // Tests the first character, so an empty string means no lookup. The own name goes in without
    // the country, whatever alone says, and must meet the same figures: Munich and München both
    // have to land within a quarter of a degree of 48.14, 11.58.
    if (*c.own) ExpectTaken(c, c.own);
  }
}

// With one test for each table, a continent can be run by itself, for example with the gtest
// filter LargestCities.OfAsia. A new table needs a line like these, as nothing gathers the tables
// by itself.
TEST(LargestCities, OfAsia) { ExpectEveryCityFound(kAsia); }
// This run types Cyrillic, Greek and accented Latin names beside plain ones, so a change in how
// UTF-8 input is matched can show here while the English names still pass.
TEST(LargestCities, OfEurope) { ExpectEveryCityFound(kEurope); }
// Besides Arabic and Ethiopic names this run types a country with an accent, Côte d'Ivoire, so the
// part after the comma is tried beyond plain ASCII as well.
TEST(LargestCities, OfAfrica) { ExpectEveryCityFound(kAfrica); }
// Names typed without accents, such as Medellin and Asuncion, are followed by their accented forms
// from own, and both spellings must reach the same city.
TEST(LargestCities, OfTheAmericas) { ExpectEveryCityFound(kAmericas); }
TEST(LargestCities, OfOceania) { ExpectEveryCityFound(kOceania); }

}  // namespace
}  // namespace horoscope
