// Output streams on files: a DOS text file (each line feed written as carriage return and line
// feed, as a file opened "wt" on DOS receives it), a binary file (bytes unchanged), and the
// NUL device that discards everything.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/stream.h"

namespace horoscope {

class FileStream : public OutputStream {
 public:
  enum class Mode { kDosText, kBinary };

  // Creates or replaces the file; nothing when it cannot be opened for writing.
  static std::unique_ptr<FileStream> Create(const std::filesystem::path& path, Mode mode);
  ~FileStream() override;

  void Write(std::string_view text) override;
  void Flush() override;

 private:
  FileStream(std::FILE* file, Mode mode) : file_(file), mode_(mode) {}
  std::FILE* file_;
  Mode mode_;
};

class NullStream : public OutputStream {
 public:
  void Write(std::string_view) override {}
};

}  // namespace horoscope
