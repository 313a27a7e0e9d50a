/*
 * Fills a Cldr by running XML files through GLib's markup parser and picking out the wanted
 * elements. Start, Text and End keep a stack of the open elements; End calls the visitor given to
 * ReadXml while the finished element and its parents are still on that stack. ReadCldr makes its
 * passes in a needed order: the alias map comes before the city names filed through it, and the
 * territories before the three-letter codes added to them. A file that cannot be read or parsed
 * ends the process through Fail.
 */
#include "tools/gazetteer/cldr.h"

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>

namespace gazetteer_tool {

namespace {

// An element being read: its name, its attributes and its text.
struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;

  // A missing attribute reads the same as an empty one, so callers test only for empty.
  std::string Attribute(const char* key) const {
    const auto it = attributes.find(key);
    return it == attributes.end() ? std::string() : it->second;
  }
};

// Called at the end of each element with the elements open around it, the element itself
// last.
using ElementVisitor = std::function<void(const std::vector<Element>& open)>;

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "gazetteer: %s\n", what.c_str());
  std::exit(1);
}

void Start(GMarkupParseContext*, const gchar* name, const gchar** keys, const gchar** values,
           gpointer data, GError**) {
  // The user data is the pair made in ReadXml: the stack of open elements and a pointer to the
  // visitor. End and Text cast it to the same type, so the three must change together.
  auto* open = static_cast<std::pair<std::vector<Element>, const ElementVisitor*>*>(data);
  Element element;
  element.name = name;
  for (int i = 0; keys[i]; ++i) element.attributes[keys[i]] = values[i];
  open->first.push_back(std::move(element));
}

void End(GMarkupParseContext*, const gchar*, gpointer data, GError**) {
  auto* open = static_cast<std::pair<std::vector<Element>, const ElementVisitor*>*>(data);
  (*open->second)(open->first);
  // Popped only after the visitor has run, since visitors find the finished element at the back
  // and its parent just before it.
  open->first.pop_back();
}

void Text(GMarkupParseContext*, const gchar* text, gsize length, gpointer data, GError**) {
  auto* open = static_cast<std::pair<std::vector<Element>, const ElementVisitor*>*>(data);
  // Appended, not assigned, because an element's text may come in several pieces, for instance
  // around a child element. Text outside the root element is dropped.
  if (!open->first.empty()) open->first.back().text.append(text, length);
}

// Reads one XML file of CLDR through GLib's markup parser, which takes the subset of XML that
// CLDR's files are written in (the document type declaration is passed over).
void ReadXml(const std::filesystem::path& path, const ElementVisitor& visit) {
  gchar* contents = nullptr;
  gsize length = 0;
  GError* error = nullptr;
  if (!g_file_get_contents(path.c_str(), &contents, &length, &error)) {
    const std::string reason = error->message;
    g_error_free(error);
    Fail("cannot read " + path.string() + ": " + reason);
  }
  GMarkupParser parser = {Start, End, Text, nullptr, nullptr};
  std::pair<std::vector<Element>, const ElementVisitor*> open{{}, &visit};
  GMarkupParseContext* context =
      g_markup_parse_context_new(&parser, G_MARKUP_DEFAULT_FLAGS, &open, nullptr);
  // The end_parse call is what reports a document that stops with elements still open. It runs
  // only if the parse succeeded, so error is set at most once.
  const bool read =
      g_markup_parse_context_parse(context, contents, static_cast<gssize>(length), &error) &&
      g_markup_parse_context_end_parse(context, &error);
  g_markup_parse_context_free(context);
  g_free(contents);
  if (!read) {
    const std::string reason = error->message;
    g_error_free(error);
    Fail("cannot read " + path.string() + ": " + reason);
  }
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(g_ascii_toupper(c));
  return text;
}

}  // namespace

Cldr ReadCldr(const std::string& folder, const std::set<std::string>& zones) {
  const std::filesystem::path root(folder);
  Cldr cldr;

  // The zone names CLDR may use for each zone of the tz database: its list of aliases
  // ("Asia/Saigon Asia/Ho_Chi_Minh"), the tz database's own name among them.
  std::map<std::string, std::string> zoneOfCldrName;
  // Each zone maps to itself first. The emplace below never replaces an entry, so a zone that is
  // also listed as another's alias keeps its own name.
  for (const std::string& zone : zones) zoneOfCldrName[zone] = zone;
  ReadXml(root / "bcp47" / "timezone.xml", [&](const std::vector<Element>& open) {
    const Element& e = open.back();
    if (e.name != "type") return;
    const std::vector<std::string> aliases = Words(e.Attribute("alias"));
    for (const std::string& zone : aliases) {
      if (!zones.count(zone)) continue;
      for (const std::string& alias : aliases) zoneOfCldrName.emplace(alias, zone);
    }
  });

  // The exemplar cities of every language. English takes en.xml's, then root.xml's.
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(root / "main")) {
    if (entry.path().extension() == ".xml") files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting makes the reading order the same on each run.
  std::sort(files.begin(), files.end());
  if (files.empty()) Fail("no CLDR locale files in " + (root / "main").string());
  std::map<std::string, std::string> rootCity;
  for (const std::filesystem::path& file : files) {
    const std::string locale = file.stem().string();
    ReadXml(file, [&](const std::vector<Element>& open) {
      const Element& e = open.back();
      if (e.name == "exemplarCity" && open.size() >= 2 && open[open.size() - 2].name == "zone") {
        const auto zone = zoneOfCldrName.find(open[open.size() - 2].Attribute("type"));
        if (zone == zoneOfCldrName.end() || e.text.empty()) return;
        // Counted before the alt check, so variant forms enter cityNames but never become the
        // English name.
        ++cldr.cityNames[zone->second][e.text];
        if (!e.Attribute("alt").empty()) return;
        if (locale == "en") cldr.englishCity[zone->second] = e.text;
        if (locale == "root") rootCity[zone->second] = e.text;
      } else if (locale == "en" && e.name == "territory" && open.size() >= 2 &&
                 open[open.size() - 2].name == "territories") {
        const std::string code = e.Attribute("type");
        // Keeps two-letter countries and passes over numeric regions such as 001, the world.
        if (code.size() != 2 || e.text.empty()) return;
        Territory& t = cldr.territories[code];
        if (e.Attribute("alt").empty()) {
          t.name = e.text;
        } else {
          t.others.push_back(e.text);
        }
      }
    });
  }
  // Done after the loop, and with emplace, so root's city fills in only where English gave none,
  // whatever order the files were read in.
  for (const auto& [zone, city] : rootCity) cldr.englishCity.emplace(zone, city);

  ReadXml(root / "supplemental" / "supplementalData.xml", [&](const std::vector<Element>& open) {
    const Element& e = open.back();
    if (e.name != "territoryCodes") return;
    const auto t = cldr.territories.find(e.Attribute("type"));
    // Codes are added only to territories that already have an English entry; others are not
    // created here.
    if (t != cldr.territories.end()) t->second.alpha3 = e.Attribute("alpha3");
  });

  ReadXml(root / "subdivisions" / "en.xml", [&](const std::vector<Element>& open) {
    const Element& e = open.back();
    const std::string type = e.Attribute("type");
    // The type joins country and subdivision codes, so anything under three characters has no
    // subdivision part.
    if (e.name != "subdivision" || type.size() < 3 || !e.Attribute("alt").empty()) return;
    // "usor" splits into "us" and "or", filed as "OR" under "US" by the element's English name. A
    // name repeated within a country keeps the last code read.
    cldr.subdivisions[Upper(type.substr(0, 2))][e.text] = Upper(type.substr(2));
  });
  return cldr;
}

}  // namespace gazetteer_tool
