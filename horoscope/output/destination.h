// The output file or device named by the user: a file, or one of the DOS device names PRN,
// LPT1 to LPT3 (the printer), CON (the screen) and NUL (nothing), in any case and with or
// without a colon.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "common/result.h"
#include "platform/stream.h"

namespace horoscope {

// Room of the destination name: 39 characters.
inline constexpr size_t kDestinationNameLimit = 39;

// The characters of a name as typed (UTF-8; a byte that is not UTF-8 counts as one).
size_t NameLength(std::string_view name);

enum class Device { kFile, kPrinter, kScreen, kNul };

Device DeviceOf(std::string_view name);

// Opens the destination for writing as text, replacing a file's earlier content; a file is
// opened by the name exactly as typed (UTF-8). `screen` is the stream CON names and where
// printing failures are reported. Fails, with the reason, when the name is longer than its
// room (it is refused rather than cut to the name of another file), when it names one of the
// page files (under any name, a link included: checked before anything is opened, so the page
// is not emptied), or when the file cannot be created. A file is written in `encoding`; the
// printer always takes UTF-8, CON shows what the screen shows.
common::Result<std::unique_ptr<OutputStream>> OpenDestination(
    std::string_view name, OutputStream& screen, Encoding encoding = Encoding::kCp437);

}  // namespace horoscope
