// Saving a session to the file the user names, recalling one, and the directory listing
// offered when the named file is not found.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/result.h"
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
// A name that ends in '/' (only a folder) is refused the same way. True when the session was
// saved, and then the bottom row says so (ShowSavedNotice, kWhole or kMarked); false after Q,
// here or in the dialogue.
bool SaveSession(Console& con, ReadingRecord& reading);

// How the text of a saved session stands in its file.
enum class SavedText {
  kWhole,            // the file holds it whole
  kMarked,           // the file has '?' for what code page 437 lacks
  kMarkedJournaled,  // the same, and the journal keeps the text whole
};
// The notice of a saved session on the bottom row in the prompt's colour, until the next key:
// under which name (folder and file part as written; a name too long for the row loses its
// start, shown as "...") and, where the file lacks some of the text, what stands for it.
void ShowSavedNotice(Console& con, std::string_view name, SavedText text);

// Asks for a file name on row 24 and reads the session in it into the consultation state.
// Q gives up (no session text to show); a name that cannot be opened offers the directory; a
// file that is not exactly one record with every value in range is refused with a message on
// row 23 and changes nothing. Either way the name is asked for again. The directory is listed
// by `directory`.
void RecallSession(Console& con, ReadingRecord& reading, DirectoryLister& directory);

// Clears the screen and lists the current directory's entries three to a row, each written
// on the bottom row (which then scrolls up), ending four rows above the bottom.
void ShowDirectory(Console& con, DirectoryLister& directory);

// A typed session name in the form it is saved under: the blanks around it dropped, the file
// part (after the last '/') in upper case, the folder part as typed, since it names a folder
// that exists as it is spelt.
std::string SessionName(std::string_view typed);

// The bytes of the session file a name stands for, at most `limit` of them, whatever the case
// of the file's name: the name as typed, its file part in upper case, in lower case, and only
// then the first entry of its folder that matches it without regard to case or to how its
// accents are composed (common::CaseFolded). When none can be read, why the name as typed
// cannot be.
common::Result<std::string> ReadSessionFileAnyCase(std::string_view name, std::size_t limit);

// A directory entry's name (UTF-8) as listed: the whole name when it takes at most 20 columns
// and the screen shows each of its characters as itself (not a control, not of no width);
// otherwise its first such characters, in at most 19 columns, followed by the mark of a cut,
// kListingCut.
inline constexpr std::string_view kListingCut = "\u00BB";  // >>
std::string ListedName(std::string_view name);

// The message that refuses a session name of a data file (`dataFile` as the program names it).
std::string DataFileNameMessage(std::string_view dataFile);
// The message that refuses a session name without a file part (one that ends in '/').
std::string NoFileNameMessage(std::string_view name);

// The message a refused session file gives.
std::string_view RefusalMessage(SessionRecordFault fault);

}  // namespace changes
