// What the tools of the text sources report: every fault they find, not only the first, each
// naming its file and line as "file:line: message", and the value of a call or its faults
// (common/source_faults.h, which the horoscope's text maker shares).
#pragma once

#include "common/source_faults.h"

namespace changes::tools {

using common::Checked;
using common::CheckedStatus;
using common::Fault;
using common::FaultLines;
using common::Faults;
using common::Findings;

}  // namespace changes::tools
