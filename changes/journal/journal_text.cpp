#include "journal/journal_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/cp437.h"
#include "model/hexagram_tables.h"

namespace changes {
namespace {

bool ValidKingWen(int n) { return n >= 1 && n <= kHexagramCount; }

std::string Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

// The text with every control character (C0, DEL, C1) and every byte that is not UTF-8 shown
// as '?'.
std::string Printable(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    char32_t c = 0;
    const std::size_t length = common::DecodeUtf8(text, c);
    if (c == common::kNotUtf8 || c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      out += '?';
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

// Characters, not bytes, for lining up columns (the signs and names take one column each).
std::size_t Width(std::string_view utf8) {
  std::size_t width = 0;
  for (unsigned char byte : utf8) width += (byte & 0xC0) != 0x80;
  return width;
}

std::string PaddedRight(const std::string& text, std::size_t width) {
  const std::size_t have = Width(text);
  return have >= width ? text : text + std::string(width - have, ' ');
}

std::string PaddedLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string Hexagram(int kingWen) {
  return HexagramSign(kingWen) + PaddedLeft(std::to_string(kingWen), 3);
}

std::string MethodPhrase(const std::string& method) {
  if (method == "keys" || method == "coins" || method == "yarrow") return "cast by " + method;
  if (method == "typed") return "lines typed in";
  if (method == "recalled") return "a recalled session";
  return Printable(method);
}

std::string Indented(const std::string& head, const std::vector<std::string>& lines) {
  std::string text = head;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i == 0 ? "" : std::string(head.size(), ' ')) + Printable(lines[i]) + "\n";
  }
  return text;
}

std::string WithoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string HexagramSign(int kingWen) {
  if (!ValidKingWen(kingWen)) return "?";
  std::string sign;
  common::AppendUtf8(sign, static_cast<char32_t>(0x4DC0 + kingWen - 1));
  return sign;
}

std::string HexagramNames(int kingWen) {
  if (!ValidKingWen(kingWen)) return "?";
  const HexagramIndex b = HexagramIndexOf(static_cast<KingWenNumber>(kingWen));
  return common::Cp437ToUtf8(Trimmed(HexagramChineseName(b)) + " " +
                             Trimmed(HexagramEnglishName(b)));
}

std::string JournalListing(const std::vector<JournalEntry>& entries) {
  std::size_t idWidth = 1;
  std::size_t nameWidth = 0;
  for (const JournalEntry& entry : entries) {
    idWidth = std::max(idWidth, std::to_string(entry.id).size());
    nameWidth = std::max(nameWidth, Width(HexagramNames(entry.received)));
  }
  std::string text;
  for (const JournalEntry& entry : entries) {
    std::string when = Printable(entry.at.substr(0, 16));
    if (when.size() > 10 && when[10] == 'T') when[10] = ' ';
    const std::string question = entry.question.empty() ? "" : Printable(entry.question[0]);
    text += WithoutTrailingBlanks(PaddedLeft(std::to_string(entry.id), idWidth) + "  " +
                                  PaddedRight(when, 16) + "  " + Hexagram(entry.received) + " " +
                                  PaddedRight(HexagramNames(entry.received), nameWidth) +
                                  "  \u2192 " + Hexagram(entry.resulting) + "  " + question) +
            "\n";
  }
  return text;
}

std::string JournalEntryText(const JournalEntry& entry) {
  std::string lines;
  std::string changing;
  for (std::size_t i = 0; i < entry.lines.size(); ++i) {
    lines += (i == 0 ? "" : " ") + std::to_string(entry.lines[i]);
    if (entry.lines[i] == 6 || entry.lines[i] == 9) {
      changing += (changing.empty() ? "" : ", ") + std::to_string(i + 1);
    }
  }
  std::string text = "Entry " + std::to_string(entry.id) + ", " + Printable(entry.at) + ", " +
                     MethodPhrase(entry.method) + "\n";
  text += "Received:  " + Hexagram(entry.received) + " " + HexagramNames(entry.received) + "\n";
  text += "Lines:     " + lines + " (bottom first); " +
          (changing.empty() ? "no changing line" : "changing " + changing) + "\n";
  if (!changing.empty()) {
    text += "Leads to:  " + Hexagram(entry.resulting) + " " + HexagramNames(entry.resulting) + "\n";
  }
  if (!entry.question.empty()) {
    text += Indented("Question:  ", entry.question);
  } else {
    text += entry.recorded ? "Question:\n" : "Question:  not recorded\n";  // asked, left empty
  }
  if (!entry.comments.empty()) text += Indented("Comments:  ", entry.comments);
  text += "Session:   " + (entry.session.empty() ? "not saved" : Printable(entry.session)) + "\n";
  return text;
}

std::string JournalEntryJson(const JournalEntry& entry) {
  nlohmann::ordered_json object;
  object["id"] = entry.id;
  object["at"] = entry.at;
  object["method"] = entry.method;
  object["question"] = entry.question;
  object["lines"] = entry.lines;
  object["received"] = entry.received;
  object["resulting"] = entry.resulting;
  object["comments"] = entry.comments;
  object["session"] = entry.session.empty() ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(entry.session);
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace changes
