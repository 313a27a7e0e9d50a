// The reading screens: the hexagram with its judgment, the page of line texts, and the options
// bar that switches between them and opens the glossary and the trigram panels.
#pragma once

#include "consult/consultation_journal.h"
#include "model/hexagram_tables.h"
#include "model/reading_record.h"
#include "screen/console.h"
#include "session/printer.h"

namespace changes {

// The options bar on row 24 until option 7; then, when the consultation is being recorded,
// the steps that end it, once (recording ends with them): the reading summary, the comments,
// saving the session and the offer to print it on `printer`.
void RunReadingOptions(Console& con, ReadingRecord& reading, Printer& printer,
                       ConsultationJournal* journal = nullptr);

// A whole hexagram screen: the six lines and the judgment.
void ShowHexagramScreen(Console& con, ReadingRecord& reading, const HexagramLines& lines,
                        HexagramIndex b);
// Rows 2, 16 and 18 to 22 of a hexagram screen: number and names, English title, judgment.
void ShowJudgment(Console& con, ReadingRecord& reading, HexagramIndex b);
// A whole line-text screen; texts of changing lines yellow, of unchanging lines light gray.
void ShowLineTexts(Console& con, ReadingRecord& reading, const HexagramLines& lines,
                   HexagramIndex b);

}  // namespace changes
