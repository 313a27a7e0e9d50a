// Saving a session to the file the user names, recalling one, and the directory listing
// offered when the named file is not found.
#pragma once

#include <string>
#include <string_view>

#include "model/reading_record.h"
#include "model/session_record.h"
#include "screen/console.h"
#include "session/directory_listing.h"

namespace changes {

// Asks for a file name on rows 22 and 23 and writes the session record to it, replacing a
// file of that name only once the new one is completely written. Q saves nothing; trouble
// creating or writing the file goes through the disk-trouble dialogue (G asks for a name again).
// A name whose file name part is one of the program's data files (JUDGES.DAT, ..., in any case)
// is refused with a red message on row 23 and a pause, and the name is asked for again.
// True when the session was saved; false after Q, here or in the dialogue.
bool SaveSession(Console& con, ReadingRecord& reading);

// Asks for a file name on row 24 and reads the session in it into the consultation state.
// Q gives up (no session text to show); a name that cannot be opened offers the directory; a
// file that is not exactly one record with every value in range is refused with a message on
// row 23 and changes nothing. Either way the name is asked for again. The directory is listed
// by `directory`.
void RecallSession(Console& con, ReadingRecord& reading, DirectoryLister& directory);

// Clears the screen and lists the current directory's entries three to a row, each written
// on the bottom row (which then scrolls up), ending four rows above the bottom.
void ShowDirectory(Console& con, DirectoryLister& directory);

// The name in the form it is kept and checked in: a to z in upper case, nothing else changed.
std::string UpperCaseName(std::string_view name);

// A directory entry's name as listed: up to its first character outside 32 to 126, at most
// 20 characters.
std::string ListedName(std::string_view name);

// The message that refuses a session name of a data file (`dataFile` as the program names it).
std::string DataFileNameMessage(std::string_view dataFile);

// The message a refused session file gives.
std::string_view RefusalMessage(SessionRecordFault fault);

}  // namespace changes
