// Output streams on files: a DOS text file (each line feed written as carriage return and line
// feed, as a file opened "wt" on DOS receives it), a binary file (bytes unchanged), and the
// NUL device that discards everything.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/stream.h"

namespace horoscope {

// Every write, flush and close is checked: the first failure is kept as Error() and the
// stream writes nothing after it.
class FileStream : public OutputStream {
 public:
  enum class Mode { kDosText, kBinary };

  // Creates or replaces the file; nothing when it cannot be opened for writing (errno says
  // why).
  static std::unique_ptr<FileStream> Create(const std::filesystem::path& path, Mode mode);
  // A stream on a descriptor open for writing, which it then owns.
  FileStream(int fd, Mode mode);
  // Closes the file if Close was not called; a failure then goes unseen.
  ~FileStream() override;

  void Write(std::string_view text) override;
  void WriteCommand(std::string_view bytes) override;
  void Flush() override;
  void Close() override;
  int Error() const override { return error_; }
  std::optional<FileId> File() const override { return file_; }

 private:
  int fd_;
  Mode mode_;
  std::optional<FileId> file_;
  std::string buffer_;
  int error_ = 0;
};

class NullStream : public OutputStream {
 public:
  void Write(std::string_view) override {}
};

}  // namespace horoscope
