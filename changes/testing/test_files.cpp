/*
 * Moves whole files in and out of strings, in binary mode so that no byte is translated; writing
 * replaces what was there.
 */
#include "testing/test_files.h"

#include <fstream>
#include <sstream>

namespace changes::testing {

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace changes::testing
