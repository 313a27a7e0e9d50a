// The copyright and licence both programs give with --version: the MIT licence, which the
// LICENSE file and the Debian package's copyright file (as Expat) state in full.
#pragma once

namespace common {

inline constexpr char kCopyrightAndLicence[] =
    "Copyright (C) 2026 The Tavrel Programming Group\n"
    "License MIT (Expat): <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

}  // namespace common
