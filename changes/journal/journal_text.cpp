/*
 * Builds a listing, a text and a JSON object from entries it only reads. The two text forms pass
 * the entry's stored strings through Printable, the listing before it measures or pads them; the
 * JSON form takes the strings as stored and leaves escaping to the library. The listing and the
 * JSON ask LinesChange whether there is a second hexagram, while JournalEntryText makes the same
 * test of six or nine itself as it collects the changing lines, so the two tests must stay alike.
 */
#include "journal/journal_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/cp437.h"
#include "journal/hexagram_forms.h"

namespace changes {
namespace {

// An entry has a second hexagram when one of its lines changes (a six or a nine).
bool LinesChange(const JournalEntry& entry) {
  return std::any_of(entry.lines.begin(), entry.lines.end(),
                     [](int value) { return value == 6 || value == 9; });
}

// The text with every control character (C0, DEL, C1) and every byte that is not UTF-8 shown
// as '?'.
std::string Printable(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    char32_t c = 0;
    // The loop ends only if each pass takes at least one byte off the text, so the length must be
    // above zero for a malformed byte too.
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
  // Bytes of the form 10xxxxxx continue a character and are not counted: "ü" is two bytes but adds
  // one.
  for (unsigned char byte : utf8) width += (byte & 0xC0) != 0x80;
  return width;
}

std::string PaddedRight(const std::string& text, std::size_t width) {
  const std::size_t have = Width(text);
  return have >= width ? text : text + std::string(width - have, ' ');
}

// Counts bytes, not characters, which is enough for the entry numbers it is given: they are all
// ASCII.
std::string PaddedLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string MethodPhrase(const std::string& method) {
  if (method == "keys" || method == "coins" || method == "yarrow") return "cast by " + method;
  if (method == "typed") return "lines typed in";
  if (method == "recalled") return "a recalled session";
  if (method == "lines") return "lines given on the command line";
  return Printable(method);
}

// Later lines are indented by the head's size in bytes, so the head must be ASCII to line up. With
// no lines the result is the bare head without a line feed, which is why the callers check for an
// empty list first.
std::string Indented(const std::string& head, const std::vector<std::string>& lines) {
  std::string text = head;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += (i == 0 ? "" : std::string(head.size(), ' ')) + Printable(lines[i]) + "\n";
  }
  return text;
}

std::string WithoutTrailingBlanks(std::string text) {
  // For a text of blanks only, the search gives npos, and adding 1 wraps it to 0, so that
  // everything is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::string JournalListing(const std::vector<JournalEntry>& entries) {
  // The widths need a first pass over the whole list: with the numbers 9 and 120 idWidth becomes
  // 3, and 9 gets two blanks before it.
  std::size_t idWidth = 1;
  std::size_t nameWidth = 0;
  for (const JournalEntry& entry : entries) {
    idWidth = std::max(idWidth, std::to_string(entry.id).size());
    nameWidth = std::max(nameWidth, Width(HexagramNames(entry.received)));
  }
  std::string text;
  for (const JournalEntry& entry : entries) {
    // Sixteen characters of an ISO date and time reach to the minutes. The size check keeps a
    // shorter value from being read past its end.
    std::string when = Printable(entry.at.substr(0, 16));
    if (when.size() > 10 && when[10] == 'T') when[10] = ' ';
    const std::string question = entry.question.empty() ? "" : Printable(entry.question[0]);
    // "→ ䷕ 22", or as many blanks.
    const std::string leadsTo = LinesChange(entry)
                                    ? "\u2192 " + HexagramSignAndNumber(entry.resulting)
                                    : std::string(6, ' ');
    // Without a changing line or a question the row would end in padding, hence the trimming.
    text += WithoutTrailingBlanks(PaddedLeft(std::to_string(entry.id), idWidth) + "  " +
                                  PaddedRight(when, 16) + "  " +
                                  HexagramSignAndNumber(entry.received) + " " +
                                  PaddedRight(HexagramNames(entry.received), nameWidth) + "  " +
                                  leadsTo + "  " + question) +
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
  text += "Received:  " + HexagramSignAndNumber(entry.received) + " " +
          HexagramNamesWithChinese(entry.received) + "\n";
  text += "Lines:     " + lines + " (bottom first); " +
          (changing.empty() ? "no changing line" : "changing " + changing) + "\n";
  if (!changing.empty()) {
    text += "Leads to:  " + HexagramSignAndNumber(entry.resulting) + " " +
            HexagramNamesWithChinese(entry.resulting) + "\n";
  }
  text += DerivedHexagramsText(entry.received);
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
  // The ordered kind of object keeps its keys in the order they are set here, so moving a
  // statement changes the output.
  nlohmann::ordered_json object;
  object["id"] = entry.id;
  object["at"] = entry.at;
  object["method"] = entry.method;
  object["question"] = entry.question;
  object["lines"] = entry.lines;
  const bool change = LinesChange(entry);
  object["received"] = entry.received;
  // The stored number is dropped when no line changes, whatever it holds.
  object["resulting"] = change ? nlohmann::ordered_json(entry.resulting) : nullptr;
  object["received_hexagram"] = HexagramJson(entry.received);
  object["resulting_hexagram"] = change ? HexagramJson(entry.resulting) : nullptr;
  AddDerivedHexagramsJson(object, entry.received);
  object["comments"] = entry.comments;
  object["session"] = entry.session.empty() ? nlohmann::ordered_json(nullptr)
                                            : nlohmann::ordered_json(entry.session);
  // The indent of -1 keeps it all on one line, and false leaves characters beyond ASCII as UTF-8.
  // The replace handler puts U+FFFD for malformed bytes, where the default one would throw.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace changes
