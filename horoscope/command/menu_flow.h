// The command menu: one-letter commands that show report sections, file the four-page
// horoscope, print it, set the printer's margin, take a new querent, or quit.
#pragma once

#include <cstddef>

#include "chart/chart_record.h"
#include "command/flow_settings.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace horoscope {

// Room of the command word: 79 characters.
inline constexpr size_t kCommandWordLimit = 79;

// The list of options.
void HELP(OutputStream& screen, bool solarTerms = false);

// Asks for a margin until the answer is a number alone and sends the printer's left-margin
// command for it to `PRNPTR`. The answer is what is left of the command's line when there is
// something (m 12), otherwise the next line. At end of input nothing is sent.
void MARGIN(OutputStream& PRNPTR, OutputStream& screen, Input& input);

// Takes the querent's details (the given ones when `settings` has them), computes the chart,
// opens the destination of `settings` (asked for when empty; a name as typed, UTF-8) and serves
// the menu until Q or the end of input. Returns the exit status: kExitOk; kExitInputEnded when
// the input ended during a querent's details or before the destination was given;
// kExitCannotOpen when the destination, a page file for F or one for 2 cannot be opened, or the
// destination is a page file for F, 1 or 2; kExitCannotWrite when the destination or a page file
// cannot be written. The page files and a destination file are written in the settings'
// encoding, and 1 and 2 read the page files so. With a place of birth, each chart is cast for
// the true solar time there (N asks for the place again when the dialogue asks for it). By the
// solar terms: their section under P, filed as page5.tmp with the four pages and printed with
// them.
int MenuFlow(ChartRecord& chart, Input& input, Screen& screen, const FlowSettings& settings);

}  // namespace horoscope
