// The copyright and licence both programs give with --version (and the Debian package's
// copyright file states in full).
#pragma once

namespace common {

inline constexpr char kCopyrightAndLicence[] =
    "Copyright (C) 2026 The Tavrel Programming Group\n"
    "This program and its texts may be copied and passed on freely for private use,\n"
    "as long as nothing is changed and no fee is charged.\n";

}  // namespace common
