// The journal's entries as people and programs read them: the listing (one line an entry, the
// hexagrams with their Unicode signs), the whole entry as text, and the JSON form. All UTF-8;
// control characters held in a journal are shown as '?', so that none acts on a terminal.
#pragma once

#include <string>
#include <vector>

#include "journal/journal_entry.h"

namespace changes {

// The Unicode sign of King Wen number n (U+4DC0 for 1 to U+4DFF for 64) in UTF-8; "?" outside
// 1 to 64.
std::string HexagramSign(int kingWen);

// "TUN Retreat": the hexagram's romanised and English names, without their screen blanks.
std::string HexagramNames(int kingWen);

// One line an entry, in the order given: its number, the date and time to the minute, the
// sign, number and names of the hexagram received, the sign and number of the one it leads
// to, and the question's first line. Columns line up over the whole list.
std::string JournalListing(const std::vector<JournalEntry>& entries);

// The whole entry, a few lines of text, the last one ended by a line feed.
std::string JournalEntryText(const JournalEntry& entry);

// The entry as one JSON object on one line (no line feed): id, at, method, question (a list of
// lines), lines (the six values, bottom line first), received, resulting, comments, session
// (null when not saved).
std::string JournalEntryJson(const JournalEntry& entry);

}  // namespace changes
