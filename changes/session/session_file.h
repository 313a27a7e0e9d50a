// Reading and writing a session file by the name the user typed (UTF-8, relative to the
// current directory).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/file_replacer.h"
#include "common/result.h"

namespace changes {

// The bytes of a regular file, at most `limit` of them (read one more than a record to tell a
// longer file); or why they cannot be had, about the name: the errno of a failed open or read,
// EISDIR for a folder, EINVAL for anything else that is not a regular file (a device, a pipe:
// never waited on).
common::Result<std::string> ReadSessionFile(std::string_view name, std::size_t limit);
// The same for a file system path.
common::Result<std::string> ReadSessionFileAt(const std::filesystem::path& path, std::size_t limit);

// Replaces the file of a typed name with `bytes` through common::ReplaceFile (see there): an
// existing file must be a regular file the user could write. The error names the file.
common::Status ReplaceSessionFile(std::string_view name, std::string_view bytes,
                                  common::FileOps& ops);

}  // namespace changes
