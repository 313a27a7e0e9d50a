/*
 * Reads the current directory afresh on each call and returns its names sorted, with the two dot
 * entries kept apart until the end.
 */
#include "session/directory_listing.h"

#include <dirent.h>

#include <algorithm>

namespace changes {

std::vector<std::string> SystemDirectoryLister::Entries() {
  std::vector<std::string> names;
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return names;
  bool dot = false, dotDot = false;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == ".") {
      dot = true;
    } else if (name == "..") {
      dotDot = true;
    } else {
      names.push_back(name);
    }
  }
  ::closedir(dir);
  std::sort(names.begin(), names.end());
  // Each goes to the front, so ".." must be inserted before ".".
  if (dotDot) names.insert(names.begin(), "..");
  if (dot) names.insert(names.begin(), ".");
  return names;
}

}  // namespace changes
