#include "common/data_path.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace common {
namespace fs = std::filesystem;

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Splits a DOS name on backslashes and slashes into its components.
std::vector<std::string> Components(std::string_view dosName) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : dosName) {
    if (c == '\\' || c == '/') {
      if (!current.empty()) parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) parts.push_back(current);
  return parts;
}

std::optional<fs::path> ExecutableDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::nullopt;
  return exe.parent_path();
}

}  // namespace

std::vector<fs::path> DataDirectories(const char* envVariable, std::string_view shareFolder,
                                      std::string_view installDirectory) {
  std::vector<fs::path> dirs;
  if (const char* env = std::getenv(envVariable); env != nullptr && *env != '\0') {
    dirs.emplace_back(env);
    return dirs;
  }
  if (auto exeDir = ExecutableDirectory()) dirs.push_back(*exeDir / ".." / "share" / shareFolder);
  dirs.emplace_back(installDirectory);
  return dirs;
}

std::optional<fs::path> FindInDirectory(const fs::path& dir, std::string_view dosName) {
  const std::vector<std::string> parts = Components(dosName);
  if (parts.empty()) return std::nullopt;
  fs::path at = dir;
  std::error_code ec;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const bool last = i + 1 == parts.size();
    const fs::path exact = at / parts[i];
    if (last ? fs::is_regular_file(exact, ec) : fs::is_directory(exact, ec)) {
      at = exact;
      continue;
    }
    bool found = false;
    for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
      if (!SameIgnoringCase(it->path().filename().string(), parts[i])) continue;
      if (last ? it->is_regular_file(ec) : it->is_directory(ec)) {
        at = it->path();
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return at;
}

std::optional<fs::path> FindDataFile(std::string_view dosName,
                                     const std::vector<fs::path>& directories) {
  if (auto here = FindInDirectory(".", dosName)) return here;
  for (const fs::path& dir : directories) {
    if (auto there = FindInDirectory(dir, dosName)) return there;
  }
  return std::nullopt;
}

}  // namespace common
