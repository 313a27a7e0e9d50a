/*
 * Packs text lines into fixed-size records, unpacks them, and reads one record from a file by its
 * position. ReadRecord returns exactly shape.Size() raw bytes, which DecodeRecord can split when
 * given the same shape; another shape would look for the length bytes in the wrong places. Nothing
 * is kept between calls.
 */
#include "model/record_format.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace changes {

std::string EncodeRecord(const std::vector<std::string>& lines, RecordShape shape) {
  std::string out(shape.Size(), '\0');
  for (std::size_t i = 0; i < shape.lineCount && i < lines.size(); ++i) {
    const std::size_t len = std::min(lines[i].size(), shape.lineWidth);
    const std::size_t at = i * shape.LineSize();
    // The length has a single byte, so a shape must not be wider than 255.
    out[at] = static_cast<char>(len);
    out.replace(at + 1, len, lines[i], 0, len);
  }
  return out;
}

std::vector<std::string> DecodeRecord(std::string_view record, RecordShape shape) {
  std::vector<std::string> lines(shape.lineCount);
  for (std::size_t i = 0; i < shape.lineCount; ++i) {
    const std::size_t at = i * shape.LineSize();
    if (at >= record.size()) break;
    // Without the unsigned cast a byte of 128 or more could become negative and then a huge size.
    const std::size_t len =
        std::min<std::size_t>(static_cast<unsigned char>(record[at]), shape.lineWidth);
    lines[i] = std::string(record.substr(at + 1, len));
  }
  return lines;
}

std::optional<std::string_view> DataFileNamed(std::string_view fileName) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  for (std::string_view name : kDataFileNames) {
    if (std::equal(name.begin(), name.end(), fileName.begin(), fileName.end(),
                   [&lower](char a, char b) { return lower(a) == lower(b); })) {
      return name;
    }
  }
  return std::nullopt;
}

common::Result<std::string> ReadRecord(const std::filesystem::path& file, RecordShape shape,
                                       std::size_t number) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return common::Failure(errno, file.string());
  std::string bytes(shape.Size(), '\0');
  std::size_t got = 0;
  int error = 0;
  // Record 2 of a 395-byte shape starts at byte 790.
  const auto offset = static_cast<off_t>(number * shape.Size());
  // pread may deliver fewer bytes than asked, so the rest is requested from where it stopped; a
  // result of 0 is the end of the file.
  while (got < bytes.size()) {
    const ssize_t n =
        ::pread(fd, &bytes[got], bytes.size() - got, offset + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    // Saved here because close may change errno.
    if (n < 0) error = errno;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (got == bytes.size()) return bytes;
  if (error != 0) return common::Failure(error, file.string());
  return common::SystemError{EIO, file.string(), "the file ends before the record"};
}

}  // namespace changes
