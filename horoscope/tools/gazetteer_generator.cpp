// Writes the gazetteer's table (place/gazetteer_table.h) from Debian's libgeonames: every city
// with its region, country, coordinates, population and IANA time zone, and the folding of
// every character other than ASCII the names use. Run by the build; the program itself links
// neither libgeonames nor GLib. The library is GPL-3 and serves the build only; its data is
// GeoNames' (CC BY 4.0).
//
//   horoscope_gazetteer_generator OUTPUT.cpp
#include <geonames.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

void AppendUtf8(std::string& out, gunichar c) {
  char bytes[6];
  const int n = g_unichar_to_utf8(c, bytes);
  out.append(bytes, static_cast<size_t>(n));
}

// Letters that have no decomposition but are written without their stroke or ligature by
// those who cannot type them, in their case.
const char* PlainLetter(gunichar c) {
  switch (c) {
    case 0x00D8: return "O";   // Ø
    case 0x00F8: return "o";   // ø
    case 0x0141: return "L";   // Ł
    case 0x0142: return "l";   // ł
    case 0x0110: case 0x00D0: return "D";  // Đ Ð
    case 0x0111: case 0x00F0: return "d";  // đ ð
    case 0x0126: return "H";   // Ħ
    case 0x0127: return "h";   // ħ
    case 0x0131: return "i";   // ı
    case 0x00C6: return "AE";  // Æ
    case 0x00E6: return "ae";  // æ
    case 0x0152: return "OE";  // Œ
    case 0x0153: return "oe";  // œ
    case 0x00DE: return "Th";  // Þ
    case 0x00FE: return "th";  // þ
    case 0x2018: case 0x2019: case 0x02BB: case 0x02BC: return "'";
    default: return nullptr;
  }
}

// One character other than ASCII decomposed, its combining marks left out, in its case.
std::string PlainCharacter(gunichar c) {
  if (const char* plain = PlainLetter(c)) return plain;
  gunichar parts[G_UNICHAR_MAX_DECOMPOSITION_LENGTH];
  const gsize n = g_unichar_fully_decompose(c, FALSE, parts, G_UNICHAR_MAX_DECOMPOSITION_LENGTH);
  std::string stripped;
  for (gsize i = 0; i < n; ++i) {
    if (g_unichar_type(parts[i]) == G_UNICODE_NON_SPACING_MARK) continue;
    AppendUtf8(stripped, parts[i]);
  }
  return stripped;
}

// The folded form of one character other than ASCII: its plain form, case folded.
std::string FoldCharacter(gunichar c) {
  const std::string plain = PlainCharacter(c);
  gchar* folded = g_utf8_casefold(plain.data(), static_cast<gssize>(plain.size()));
  std::string result = folded;
  g_free(folded);
  return result;
}

// The folded form of a text, as the program folds what is typed: ASCII letters in lower case,
// each run of blanks one space, none at the ends; other characters by `folds`.
std::string Fold(const std::string& text, std::map<gunichar, std::string>& folds) {
  std::string out;
  bool blank = false;
  for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p)) {
    const gunichar c = g_utf8_get_char(p);
    if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ' ';
    blank = false;
    if (c < 0x80) {
      out += static_cast<char>(g_ascii_tolower(static_cast<gchar>(c)));
    } else {
      auto [it, added] = folds.try_emplace(c);
      if (added) it->second = FoldCharacter(c);
      out += it->second;
    }
  }
  return out;
}

// The pool of texts, each once.
class Pool {
 public:
  uint32_t Add(const std::string& text) {
    auto [it, added] = offsets_.try_emplace(text, static_cast<uint32_t>(bytes_.size()));
    if (added) {
      bytes_ += text;
      bytes_ += '\0';
    }
    return it->second;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::map<std::string, uint32_t> offsets_;
  std::string bytes_;
};

struct City {
  std::string key, name;
  uint16_t region, country, zone;
  int32_t latitude, longitude;
  uint32_t population;
};

template <class Key>
uint16_t IndexOf(std::map<Key, uint16_t>& index, const Key& key) {
  auto [it, added] = index.try_emplace(key, static_cast<uint16_t>(index.size()));
  if (index.size() > 0xFFFF) {
    std::fprintf(stderr, "gazetteer: more than 65535 regions, countries or zones\n");
    std::exit(1);
  }
  return it->second;
}

// A literal of the pool, in lines of about 100 characters; bytes outside printable ASCII as
// three-digit octal escapes.
void WriteText(std::ostream& out, const std::string& bytes) {
  std::string line;
  for (unsigned char b : bytes) {
    if (b == '"' || b == '\\') {
      line += '\\';
      line += static_cast<char>(b);
    } else if (b >= 0x20 && b < 0x7F) {
      line += static_cast<char>(b);
    } else {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\%03o", b);
      line += escape;
    }
    if (line.size() >= 100) {
      out << "    \"" << line << "\"\n";
      line.clear();
    }
  }
  out << "    \"" << line << "\";\n";
}

int32_t HundredThousandths(double degrees) {
  return static_cast<int32_t>(degrees * 100000.0 + (degrees < 0 ? -0.5 : 0.5));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT.cpp\n", argv[0]);
    return 2;
  }
  std::map<gunichar, std::string> folds;
  // Every letter of Latin-1 and Latin Extended-A folds, whether a name uses it or not, so a
  // name typed with an accent the table lacks still folds to its plain letters; and the
  // combining marks fold to nothing, for text typed decomposed.
  for (gunichar c = 0xC0; c <= 0x17F; ++c) folds.emplace(c, FoldCharacter(c));
  for (gunichar c = 0x300; c <= 0x36F; ++c) folds.emplace(c, "");
  for (gunichar c : {0x2018u, 0x2019u, 0x02BBu, 0x02BCu}) folds.emplace(c, FoldCharacter(c));

  std::map<std::pair<std::string, std::string>, uint16_t> countryIndex;  // name, code
  std::map<std::string, uint16_t> regionIndex, zoneIndex;
  std::vector<City> cities;
  const gint count = geonames_get_n_cities();
  for (gint i = 0; i < count; ++i) {
    GeonamesCity* c = geonames_get_city(i);
    City city;
    city.name = geonames_city_get_name(c);
    city.key = Fold(city.name, folds);
    city.region = IndexOf(regionIndex, std::string(geonames_city_get_state(c)));
    city.country =
        IndexOf(countryIndex, std::pair<std::string, std::string>(
                                  geonames_city_get_country(c), geonames_city_get_country_code(c)));
    city.zone = IndexOf(zoneIndex, std::string(geonames_city_get_timezone(c)));
    city.latitude = HundredThousandths(geonames_city_get_latitude(c));
    city.longitude = HundredThousandths(geonames_city_get_longitude(c));
    city.population = geonames_city_get_population(c);
    geonames_city_free(c);
    cities.push_back(std::move(city));
  }
  if (cities.empty()) {
    std::fprintf(stderr, "gazetteer: libgeonames has no cities\n");
    return 1;
  }

  // In the order the program searches: by folded name, the most populous first.
  std::vector<std::string> regions(regionIndex.size()), zones(zoneIndex.size());
  for (const auto& [name, index] : regionIndex) regions[index] = name;
  for (const auto& [name, index] : zoneIndex) zones[index] = name;
  std::vector<std::pair<std::string, std::string>> countries(countryIndex.size());
  for (const auto& [name, index] : countryIndex) countries[index] = name;
  std::stable_sort(cities.begin(), cities.end(), [&](const City& a, const City& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.population != b.population) return a.population > b.population;
    if (a.name != b.name) return a.name < b.name;
    return regions[a.region] < regions[b.region];
  });

  Pool pool;
  pool.Add("");
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Written by horoscope_gazetteer_generator from libgeonames (data: GeoNames, CC BY "
         "4.0).\n"
         "// Do not edit.\n"
         "#include \"place/gazetteer_table.h\"\n\n"
         "namespace horoscope::gazetteer {\n\n";
  out << "const CityRow kCities[] = {\n";
  for (const City& c : cities) {
    out << "    {" << pool.Add(c.key) << ", " << pool.Add(c.name) << ", " << c.region << ", "
        << c.country << ", " << c.zone << ", " << c.latitude << ", " << c.longitude << ", "
        << c.population << "},\n";
  }
  out << "};\nconst std::size_t kCityCount = " << cities.size() << ";\n\n";
  out << "const RegionRow kRegions[] = {\n";
  for (const std::string& r : regions) {
    out << "    {" << pool.Add(r) << ", " << pool.Add(Fold(r, folds)) << "},\n";
  }
  out << "};\nconst std::size_t kRegionCount = " << regions.size() << ";\n\n";
  out << "const CountryRow kCountries[] = {\n";
  for (const auto& [name, code] : countries) {
    out << "    {" << pool.Add(name) << ", " << pool.Add(Fold(name, folds)) << ", "
        << pool.Add(Fold(code, folds)) << "},\n";
  }
  out << "};\nconst std::size_t kCountryCount = " << countries.size() << ";\n\n";
  out << "const uint32_t kZones[] = {\n";
  for (const std::string& z : zones) out << "    " << pool.Add(z) << ",\n";
  out << "};\nconst std::size_t kZoneCount = " << zones.size() << ";\n\n";
  // Characters that both folding and the plain form leave as they are are left out.
  out << "const FoldRow kFolds[] = {\n";
  size_t foldCount = 0;
  for (const auto& [c, folded] : folds) {
    std::string self;
    AppendUtf8(self, c);
    const std::string plain = PlainCharacter(c);
    if (folded == self && plain == self) continue;
    out << "    {0x" << std::hex << c << std::dec << ", " << pool.Add(folded) << ", "
        << pool.Add(plain) << "},\n";
    ++foldCount;
  }
  out << "};\nconst std::size_t kFoldCount = " << foldCount << ";\n\n";
  out << "const char kGazetteerText[] =\n";
  WriteText(out, pool.Bytes());
  out << "\n}  // namespace horoscope::gazetteer\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "gazetteer: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
