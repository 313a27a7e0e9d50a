// Saving a session to the file the user names, recalling one, and the directory listing
// offered when the named file is not found.
#pragma once

#include <cstddef>
#include <optional>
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
// True when the session was saved, and then the bottom row says so and under which name (folder
// and file part as written) until the next key; false after Q, here or in the dialogue.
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

// a to z in upper case, nothing else changed.
std::string UpperCaseName(std::string_view name);
// The same in lower case.
std::string LowerCaseName(std::string_view name);

// A typed session name in the form it is saved under: the blanks around it dropped, the file
// part (after the last '/') in upper case, the folder part as typed, since it names a folder
// that exists as it is spelt.
std::string SessionName(std::string_view typed);

// The bytes of the session file a name stands for, at most `limit` of them, whatever the case
// of the file's name: the name as typed, its file part in upper case, in lower case, and only
// then the first entry of its folder that matches it without regard to case (a to z). Nothing
// when none can be read.
std::optional<std::string> ReadSessionFileAnyCase(std::string_view name, std::size_t limit);

// A directory entry's name (UTF-8) as listed, in CP437: the whole name when it has at most 20
// characters and each of them is printable in the code page; otherwise its first such
// characters, at most 19, followed by the mark of a cut, kListingCut.
inline constexpr char kListingCut = '\xAF';  // >>
std::string ListedName(std::string_view name);

// The message that refuses a session name of a data file (`dataFile` as the program names it).
std::string DataFileNameMessage(std::string_view dataFile);

// The message a refused session file gives.
std::string_view RefusalMessage(SessionRecordFault fault);

}  // namespace changes
