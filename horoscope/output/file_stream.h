// Output streams on files: a DOS text file (each line feed written as carriage return and line
// feed, as a file opened "wt" on DOS receives it), a binary file (bytes unchanged), and the
// NUL device that discards everything. A file is written in code page 437 (the report's bytes,
// '?' in typed text for what the code page lacks) or in UTF-8 (the report translated, typed
// text as typed, the printer's control sequences unchanged).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/result.h"
#include "output/epson_filter.h"
#include "platform/stream.h"

namespace horoscope {

// Every write, flush and close is checked: the first failure is kept as Error() and the
// stream writes nothing after it.
class FileStream : public OutputStream {
 public:
  enum class Mode { kDosText, kBinary };

  // Creates or replaces the file; fails with the system's reason, and the path as given, when
  // it cannot be opened for writing.
  static common::Result<std::unique_ptr<FileStream>> Create(const std::filesystem::path& path,
                                                            Mode mode,
                                                            Encoding encoding = Encoding::kCp437);
  // A stream on a descriptor open for writing, which it then owns.
  FileStream(int fd, Mode mode, Encoding encoding = Encoding::kCp437);
  // Closes the file if Close was not called; a failure then goes unseen.
  ~FileStream() override;

  void Write(std::string_view text) override;
  void WriteCommand(std::string_view bytes) override;
  void WriteUtf8(std::string_view text) override;
  Encoding TextEncoding() const override { return encoding_; }
  void Flush() override;
  void Close() override;
  int Error() const override { return error_; }
  std::optional<FileId> File() const override { return file_; }

 private:
  // Adds bytes ready for the file, line ends as the mode has them.
  void Append(std::string_view bytes);

  int fd_;
  Mode mode_;
  Encoding encoding_;
  EpsonFilter epson_;
  std::optional<FileId> file_;
  std::string buffer_;
  int error_ = 0;
};

class NullStream : public OutputStream {
 public:
  void Write(std::string_view) override {}
};

}  // namespace horoscope
