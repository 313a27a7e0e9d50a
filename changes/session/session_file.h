// Reading and writing a session file by the name the user typed (UTF-8, relative to the
// current directory).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_replacer.h"
#include "common/result.h"

namespace changes {

// The file system path of a typed name: the name as typed.
std::string SessionFilePath(std::string_view name);

// The bytes of a regular file, at most `limit` of them (read one more than a record to tell a
// longer file); nothing when it cannot be opened or is not a regular file.
std::optional<std::string> ReadSessionFile(std::string_view name, std::size_t limit);
// The same for a file system path.
std::optional<std::string> ReadSessionFileAt(const std::filesystem::path& path, std::size_t limit);

// Replaces the file of a typed name with `bytes` through common::ReplaceFile (see there): an
// existing file must be a regular file the user could write. The error names the file.
common::Status ReplaceSessionFile(std::string_view name, std::string_view bytes,
                                  common::FileOps& ops);

// The same on the real file system, for the session store: false with errno set on failure.
// Writes the bytes to a new file beside the target and renames it over the target once it is
// completely written and flushed, so that an existing file of that name is only ever replaced
// by a whole new one, with the same permissions. False (and nothing changed) when any step
// fails, or when the target is not a regular file that could be written. The signals that end
// the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT) are held back while the new file exists under
// its temporary name, so none leaves it behind; they take effect once it is renamed or
// removed. `whileTemporary`, when set, is called at that time, after the bytes are written
// (for tests).
bool ReplaceSessionFile(std::string_view cp437Name, std::string_view bytes,
                        const std::function<void()>& whileTemporary = {});

}  // namespace changes
