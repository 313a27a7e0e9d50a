#include "model/record_format.h"

#include <algorithm>
#include <fstream>

namespace changes {

std::string EncodeRecord(const std::vector<std::string>& lines, RecordShape shape) {
  std::string out(shape.Size(), '\0');
  for (std::size_t i = 0; i < shape.lineCount && i < lines.size(); ++i) {
    const std::size_t len = std::min(lines[i].size(), shape.lineWidth);
    const std::size_t at = i * shape.LineSize();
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

std::optional<std::string> ReadRecordBytes(const std::filesystem::path& file, RecordShape shape,
                                           std::size_t number) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(static_cast<std::streamoff>(number * shape.Size()));
  if (!in) return std::nullopt;
  std::string bytes(shape.Size(), '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (static_cast<std::size_t>(in.gcount()) != bytes.size()) return std::nullopt;
  return bytes;
}

}  // namespace changes
