/*
 * Gathers output in a buffer and writes it to a descriptor once 64 KiB have collected, or at Flush
 * or Close. Text goes through Append, which sets the line ends; command bytes join the same buffer
 * directly, so the two keep their order. After the first error further output is dropped, but
 * Close still releases the descriptor.
 */
#include "output/file_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "common/posix_io.h"

namespace horoscope {

namespace {

// What is gathered before it is written out.
constexpr size_t kBufferSize = 1 << 16;

}  // namespace

common::Result<std::unique_ptr<FileStream>> FileStream::Create(const std::filesystem::path& path,
                                                               Mode mode, Encoding encoding) {
  // O_TRUNC empties an existing file right here, before any new byte is written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return common::Failure(errno, path.string());
  return std::make_unique<FileStream>(fd, mode, encoding);
}

FileStream::FileStream(int fd, Mode mode, Encoding encoding)
    : fd_(fd), mode_(mode), encoding_(encoding) {
  struct stat info;
  // Taken while the descriptor is open and kept, so File() still answers after Close; it stays
  // empty if fstat fails.
  if (::fstat(fd_, &info) == 0) file_ = FileId{info.st_dev, info.st_ino};
}

FileStream::~FileStream() {
  if (fd_ >= 0) Close();
}

void FileStream::Write(std::string_view text) {
  if (error_ != 0 || fd_ < 0) return;
  if (encoding_ == Encoding::kUtf8) {
    std::string utf8;
    epson_.ToUtf8(text, utf8);
    Append(utf8);
  } else {
    Append(text);
  }
}

void FileStream::WriteUtf8(std::string_view text) {
  if (encoding_ == Encoding::kCp437) return OutputStream::WriteUtf8(text);
  if (error_ != 0 || fd_ < 0) return;
  Append(text);
}

void FileStream::Append(std::string_view bytes) {
  if (mode_ == Mode::kBinary) {
    buffer_.append(bytes);
  } else {
    // In DOS text "a\nb" grows from three bytes to four.
    for (char c : bytes) {
      if (c == '\n') buffer_ += '\r';
      buffer_ += c;
    }
  }
  if (buffer_.size() >= kBufferSize) Flush();
}

// Bypasses Append and the encoding, so a 0x0A byte here gains no carriage return.
void FileStream::WriteCommand(std::string_view bytes) {
  if (error_ != 0 || fd_ < 0) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kBufferSize) Flush();
}

void FileStream::Flush() {
  if (error_ == 0 && fd_ >= 0) {
    if (const common::Status written = common::WriteAll(fd_, buffer_); !written) {
      error_ = written.error().code;
    }
  }
  // Cleared after a failure too, so unwritten bytes are neither kept nor tried again.
  buffer_.clear();
}

void FileStream::Close() {
  if (fd_ < 0) return;
  Flush();
  // The descriptor is gone after close whatever it returns; an interrupted close lost nothing.
  if (::close(fd_) != 0 && errno != EINTR && error_ == 0) error_ = errno;
  // Makes a second Close, or the destructor after it, do nothing.
  fd_ = -1;
}

}  // namespace horoscope
