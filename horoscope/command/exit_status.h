// The exit statuses of horoscope. Only the command layer decides how the program ends.
#pragma once

namespace horoscope {

inline constexpr int kExitOk = 0;
// Input ended before the querent's details were complete, or before a destination was given.
inline constexpr int kExitInputEnded = 1;
// An output file, device or page file could not be opened.
inline constexpr int kExitCannotOpen = 2;
// An output file, device, page file or the screen could not be written: as for an open.
inline constexpr int kExitCannotWrite = 2;
// A command line that cannot be understood.
inline constexpr int kExitUsage = 64;
// A table of births (--births) with a row that could not be charted; the others were.
inline constexpr int kExitDataError = 65;
// A table of births that cannot be opened or read.
inline constexpr int kExitNoInput = 66;
// A system call the program cannot do without failed: the set-up of the terminal.
inline constexpr int kExitSystemFailed = 71;

}  // namespace horoscope
