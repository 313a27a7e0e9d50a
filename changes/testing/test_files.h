// Whole-file reads and writes for tests.
#pragma once

#include <filesystem>
#include <string>

namespace changes::testing {

// The bytes of a file; empty when there is none.
std::string FileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace changes::testing
