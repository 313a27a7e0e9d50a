// The filed horoscope: four page files laid out for a pre-printed four-page form, printed one
// page per sheet or two side by side; and the shorter two-page printed horoscope.
#pragma once

#include <string>

#include "chart/chart_record.h"
#include "place/birth_time.h"
#include "common/file_replacer.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// The page files, in the current directory.
inline constexpr const char* kPageFiles[4] = {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"};
// The fifth page, the section of a chart by the solar terms, filed with the four.
inline constexpr const char* kSolarPageFile = "page5.tmp";
// The lock file beside them, held while they are replaced, so that two programs filing in the
// same folder take turns. It stays.
inline constexpr const char* kPageLock = ".page-files.lock";

// Whether `PRNPTR` writes one of the page files, under whatever name (the same device and
// inode): printing the pages into it would read a file while it grows, and filing would put
// another file in its place. Options F, 1 and 2 refuse such a destination. The fifth page
// counts too (here and in NamesAPageFile), since F writes or removes it.
bool WritesAPageFile(const OutputStream& PRNPTR);

// Whether the file `path` would be one of the page files: the same device and inode as one
// that is there (a link included), or a page file's name in the current directory in any case
// (one up and two up find their pages without regard to case).
bool NamesAPageFile(const std::string& path, DataFiles& files);

// Writes page1.tmp to page4.tmp in the current directory (line feeds only) as one set, through
// common::ReplaceFileSet: afterwards the folder holds all four earlier pages or all four new
// ones, whatever fails, whatever signal comes, whoever else files there meanwhile. Fails, with
// the file it concerns and the system's reason, when the pages cannot be filed: the menu then
// says so and ends with exit status 2. The pages are written in `encoding`. With `birth`, the
// birth data on page 1 say where and when by the sun. A chart by the solar terms has page5.tmp
// in the set; for any other chart a page5.tmp of an earlier chart goes with the set's
// replacement, so that no fifth page of another chart is printed with the four.
common::Status FILE4PAGE(const ChartRecord& chart, OutputStream& screen,
                         Encoding encoding = Encoding::kCp437, const BirthTime* birth = nullptr);
// The same through `ops` (for tests that see or fail each step).
common::Status FILE4PAGE(const ChartRecord& chart, OutputStream& screen, common::FileOps& ops,
                         Encoding encoding = Encoding::kCp437,
                         const BirthTime* birth = nullptr);

// Prints the four page files one after another, each followed by a form feed; with
// `solarPage` page5.tmp after them. `pages` is the encoding they were filed in, here and for
// OUT2UP.
void OUT1UP(OutputStream& PRNPTR, OutputStream& screen, Encoding pages = Encoding::kCp437,
            bool solarPage = false);

// Prints pages 4 and 1 side by side, then pages 2 and 3, asking for the form before each side.
// Returns false, after its message, when a page file cannot be opened: the program then ends
// with exit status 2. Stops after a side that `PRNPTR` failed to take (its Error, which the
// caller reports).
bool OUT2UP(OutputStream& PRNPTR, OutputStream& screen, Input& input,
            Encoding pages = Encoding::kCp437);

// The two-page printed horoscope; with `birth`, its birth data say where and when by the sun.
// For a chart by the solar terms its section follows on a page of its own.
void PRINT2PAGE(OutputStream& PRNPTR, const ChartRecord& chart, OutputStream& screen,
                const BirthTime* birth = nullptr);

}  // namespace horoscope
