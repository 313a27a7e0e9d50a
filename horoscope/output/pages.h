// The filed horoscope: four page files laid out for a pre-printed four-page form, printed one
// page per sheet or two side by side; and the shorter two-page printed horoscope.
#pragma once

#include "chart/chart_record.h"
#include "place/birth_time.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// The page files, in the current directory.
inline constexpr const char* kPageFiles[4] = {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"};
// The lock file beside them, held while they are replaced, so that two programs filing in the
// same folder take turns. It stays.
inline constexpr const char* kPageLock = ".page-files.lock";

// Whether `PRNPTR` writes one of the page files, under whatever name (the same device and
// inode): printing the pages into it would read a file while it grows, and filing would put
// another file in its place. Options F, 1 and 2 refuse such a destination.
bool WritesAPageFile(const OutputStream& PRNPTR);

// Writes page1.tmp to page4.tmp in the current directory (line feeds only) as one set, through
// common::ReplaceFileSet: afterwards the folder holds all four earlier pages or all four new
// ones, whatever fails, whatever signal comes, whoever else files there meanwhile. Returns
// false, after its message naming the file and the system's reason on `screen`, when the
// pages cannot be filed: the program then ends with exit status 2. The pages are written in
// `encoding`. With `birth`, the birth data on page 1 say where and when by the sun.
bool FILE4PAGE(const ChartRecord& chart, OutputStream& screen, Encoding encoding = Encoding::kCp437,
               const BirthTime* birth = nullptr);

// Prints the four page files one after another, each followed by a form feed. `pages` is the
// encoding they were filed in, here and for OUT2UP.
void OUT1UP(OutputStream& PRNPTR, OutputStream& screen, Encoding pages = Encoding::kCp437);

// Prints pages 4 and 1 side by side, then pages 2 and 3, asking for the form before each side.
// Returns false, after its message, when a page file cannot be opened: the program then ends
// with exit status 2. Stops after a side that `PRNPTR` failed to take (its Error, which the
// caller reports).
bool OUT2UP(OutputStream& PRNPTR, OutputStream& screen, Input& input,
            Encoding pages = Encoding::kCp437);

// The two-page printed horoscope; with `birth`, its birth data say where and when by the sun.
void PRINT2PAGE(OutputStream& PRNPTR, const ChartRecord& chart, OutputStream& screen,
                const BirthTime* birth = nullptr);

}  // namespace horoscope
