// The filed horoscope: four page files laid out for a pre-printed four-page form, printed one
// page per sheet or two side by side; and the shorter two-page printed horoscope.
#pragma once

#include "chart/chart_record.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// The page files, in the current directory.
inline constexpr const char* kPageFiles[4] = {"page1.tmp", "page2.tmp", "page3.tmp", "page4.tmp"};
// The fifth page, the section of a chart by the solar terms, filed with the four.
inline constexpr const char* kSolarPageFile = "page5.tmp";

// Whether `PRNPTR` writes one of the page files, under whatever name (the same device and
// inode): printing the pages into it would read a file while it grows, and filing would put
// another file in its place. Options F, 1 and 2 refuse such a destination. The fifth page
// counts too, since F writes or removes it.
bool WritesAPageFile(const OutputStream& PRNPTR);

// Writes page1.tmp to page4.tmp in the current directory (line feeds only), and page5.tmp for a
// chart by the solar terms; for any other chart a page5.tmp of an earlier chart is removed once
// the four are in place. Each page is written under a temporary name first and all take their
// names once all are complete, so a failure leaves the page files as they were. Returns false, after its message on `screen`,
// when a page file cannot be created or written: the program then ends with exit status 2.
bool FILE4PAGE(const ChartRecord& chart, OutputStream& screen);

// Prints the four page files one after another, each followed by a form feed; with
// `solarPage` page5.tmp after them.
void OUT1UP(OutputStream& PRNPTR, OutputStream& screen, bool solarPage = false);

// Prints pages 4 and 1 side by side, then pages 2 and 3, asking for the form before each side.
// Returns false, after its message, when a page file cannot be opened: the program then ends
// with exit status 2. Stops after a side that `PRNPTR` failed to take (its Error, which the
// caller reports).
bool OUT2UP(OutputStream& PRNPTR, OutputStream& screen, Input& input);

// The two-page printed horoscope; for a chart by the solar terms its section follows on a
// page of its own.
void PRINT2PAGE(OutputStream& PRNPTR, const ChartRecord& chart, OutputStream& screen);

}  // namespace horoscope
