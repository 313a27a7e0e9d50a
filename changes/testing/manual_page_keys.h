// The JSON keys the manual page documents, and the keys a JSON object has, for the tests that
// hold the one to the other.
#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace changes::testing {

// The keys listed in a subsection of changes(1) (".SS JSON output"): each a tagged paragraph
// whose tag is ".B key", "a.b" for key b of object a. A key whose paragraph calls it "a
// hexagram object" also stands for its keys as the subsection "Hexagram objects" lists them.
std::set<std::string> ManualPageKeys(std::string_view subsection);

// Every key of `value`, nested ones as "a.b"; the members of arrays are not looked into.
std::set<std::string> JsonKeys(const nlohmann::ordered_json& value);

// The keys of `listed` that `value` should have: all but those of an object that is null in
// it ("second.number" when "second" is null).
std::set<std::string> ListedKeysFor(const std::set<std::string>& listed,
                                    const nlohmann::ordered_json& value);

}  // namespace changes::testing
