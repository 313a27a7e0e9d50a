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

// Forwards to another stream it does not own (the screen named as a destination).
class StreamRef : public OutputStream {
 public:
  explicit StreamRef(OutputStream& target) : target_(target) {}
  void Write(std::string_view text) override { target_.Write(text); }
  void Flush() override { target_.Flush(); }

 private:
  OutputStream& target_;
};

}  // namespace horoscope
