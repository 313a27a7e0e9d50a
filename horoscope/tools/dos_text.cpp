/*
 * Splits text into lines and writes lines out as one CR LF file, handing back file errors as a
 * status.
 */
#include "tools/dos_text.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "common/posix_io.h"

namespace horoscope::texts {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    // For a last line without a line feed this is one past the size, which ends the loop. "a\n\nb"
    // gives "a", "" and "b"; empty text gives no lines.
    start = end + 1;
  }
  return lines;
}

common::Status WriteDosText(const std::filesystem::path& path,
                            const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  // A folder that cannot be made shows as the open's failure.
  std::error_code ignored;
  std::filesystem::create_directories(path.parent_path(), ignored);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return common::Failure(errno, path.string());
  const common::Status written = common::WriteAll(fd, bytes);
  // Closed before either result is looked at, so a failed write does not leak the descriptor. The
  // write's error is held in its own status, so close cannot overwrite it through errno.
  const int closed = ::close(fd);
  if (!written) return common::Failure(written.error().code, path.string());
  if (closed != 0) return common::Failure(errno, path.string());
  return common::Ok();
}

}  // namespace horoscope::texts
