// The whole life of the program: the title screen, the colour question, the main menu and
// its entries, and the farewell.
#pragma once

#include "common/result.h"
#include "consult/cast_method.h"
#include "consult/consultation_journal.h"
#include "model/reading_record.h"
#include "screen/console.h"
#include "session/directory_listing.h"
#include "session/printer.h"

namespace changes {

// The title screen (video mode, colours, the 22 title lines) and the colour question.
void StartUpScreen(Console& con);
// Clears the screen and draws the menu box with its eight entries.
void DrawMainMenu(Console& con);
// Runs the program on `con` with the consultation `reading`, printing sessions on `printer`,
// listing the current directory with `directory`, casting by `cast` and keeping consultations
// in `journal`. Nothing after the
// farewell; when the random source fails a cast, why, and the program goes no further.
//   1 instructions; 2 cast, 3 examine by number, 4 typed lines, each a new reading followed by
//   the options bar; 5 recall a session, its text and the offer to print it, then the options
//   bar when a reading is held; 6 back to the reading's options bar; 7 trigram tables; 8 exit.
common::Status MainProgram(Console& con, ReadingRecord& reading, Printer& printer,
                           DirectoryLister& directory, const CastSettings& cast,
                           ConsultationJournal& journal);

}  // namespace changes
