/*
 * Collects the documented JSON keys from the manual page source and the actual keys from a JSON
 * value, as sets in the same dotted form. TaggedParagraphs parses the page anew for each
 * ManualPageKeys call, and ListedKeysFor then drops what a null object cannot have.
 */
#include "testing/manual_page_keys.h"

#include <fstream>
#include <map>
#include <utility>
#include <vector>

namespace changes::testing {
namespace {

constexpr std::string_view kHexagramObjects = "Hexagram objects";

// The tagged paragraphs of each subsection of the page: the key of each tag with the text of
// its paragraph.
using Paragraphs = std::vector<std::pair<std::string, std::string>>;

// The transparent comparator lets a section be looked up by string_view. A page that cannot be
// opened yields an empty map.
std::map<std::string, Paragraphs, std::less<>> TaggedParagraphs() {
  std::ifstream page(SUITE_SOURCE_DIR "/changes/doc/changes.1");
  std::map<std::string, Paragraphs, std::less<>> sections;
  Paragraphs* section = nullptr;
  bool tag = false, body = false;
  for (std::string line; std::getline(page, line);) {
    if (line.starts_with(".SS ") || line.starts_with(".SH ")) {
      // Map elements stay in place when others are added, so the pointer remains valid; a repeated
      // heading continues its earlier list.
      section = &sections[line.substr(4)];
      body = false;
    } else if (section != nullptr && tag && line.starts_with(".B ")) {
      section->emplace_back(line.substr(3), "");
      body = true;
    } else if (line == ".TP" || line == ".PP") {
      body = false;
    } else if (body) {
      // Joining lines with a blank lets a phrase broken across two source lines, "a hexagram" and
      // "object", still be found.
      section->back().second += line + " ";
    }
    // Set after the line is handled, so a ".B" line counts as a key only directly below ".TP".
    tag = line == ".TP";
  }
  return sections;
}

void AddKeys(const nlohmann::ordered_json& value, const std::string& path,
             std::set<std::string>& keys) {
  if (!value.is_object()) return;
  for (const auto& [key, member] : value.items()) {
    const std::string name = path.empty() ? key : path + "." + key;
    keys.insert(name);
    AddKeys(member, name, keys);
  }
}

}  // namespace

std::set<std::string> ManualPageKeys(std::string_view subsection) {
  const auto sections = TaggedParagraphs();
  std::set<std::string> keys;
  const auto listed = sections.find(subsection);
  if (listed == sections.end()) return keys;
  const auto objects = sections.find(kHexagramObjects);
  for (const auto& [key, text] : listed->second) {
    keys.insert(key);
    if (text.find("a hexagram object") == std::string::npos || objects == sections.end()) {
      continue;
    }
    for (const auto& [member, ignored] : objects->second) keys.insert(key + "." + member);
  }
  return keys;
}

std::set<std::string> JsonKeys(const nlohmann::ordered_json& value) {
  std::set<std::string> keys;
  AddKeys(value, "", keys);
  return keys;
}

std::set<std::string> ListedKeysFor(const std::set<std::string>& listed,
                                    const nlohmann::ordered_json& value) {
  std::set<std::string> keys;
  for (const std::string& key : listed) {
    // "second.number" gives "second"; a key without a dot gives itself and is kept even when its
    // value is null. The contains test must come first, because indexing a const object needs an
    // existing key.
    const std::string object = key.substr(0, key.find('.'));
    if (key == object || !value.contains(object) || !value[object].is_null()) keys.insert(key);
  }
  return keys;
}

}  // namespace changes::testing
