// The journal's entries as people and programs read them: the listing (one line an entry, the
// hexagrams with their Unicode signs), the whole entry as text, and the JSON form. All UTF-8;
// control characters held in a journal are shown as '?', so that none acts on a terminal.
// An entry none of whose lines changes has no second hexagram in any of them.
#pragma once

#include <string>
#include <vector>

#include "journal/journal_entry.h"

namespace changes {

// One line an entry, in the order given: its number, the date and time to the minute, the
// sign, number and names of the hexagram received, the sign and number of the one it leads
// to (blanks when no line changes), and the question's first line. Columns line up over the
// whole list.
std::string JournalListing(const std::vector<JournalEntry>& entries);

// The whole entry, a few lines of text, the last one ended by a line feed: the hexagrams with
// their signs, names, Chinese names and pinyin, and the three derived from the one received.
std::string JournalEntryText(const JournalEntry& entry);

// The entry as one JSON object on one line (no line feed): id, at, method, question (a list of
// lines), lines (the six values, bottom line first), received and resulting (King Wen numbers;
// resulting null when no line changes), received_hexagram and resulting_hexagram (the
// hexagrams as HexagramJson gives them; null likewise), nuclear, opposite, inverse, comments,
// session (null when not saved).
std::string JournalEntryJson(const JournalEntry& entry);

}  // namespace changes
