#include "output/file_stream.h"

namespace horoscope {

std::unique_ptr<FileStream> FileStream::Create(const std::filesystem::path& path, Mode mode) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return nullptr;
  return std::unique_ptr<FileStream>(new FileStream(file, mode));
}

FileStream::~FileStream() { std::fclose(file_); }

void FileStream::Write(std::string_view text) {
  if (mode_ == Mode::kBinary) {
    std::fwrite(text.data(), 1, text.size(), file_);
    return;
  }
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n') continue;
    std::fwrite(text.data() + start, 1, i - start, file_);
    std::fwrite("\r\n", 1, 2, file_);
    start = i + 1;
  }
  std::fwrite(text.data() + start, 1, text.size() - start, file_);
}

void FileStream::Flush() { std::fflush(file_); }

}  // namespace horoscope
