// Fixed-size record files of length-prefixed lines: the hexagram texts, the instruction pages
// and the glossary. A line is one length byte and a fixed number of character bytes; a record
// is a fixed number of lines; a file is records in a row with no header.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.h"

namespace changes {

struct RecordShape {
  std::size_t lineWidth;  // characters after the length byte
  std::size_t lineCount;  // lines in one record
  constexpr std::size_t LineSize() const { return lineWidth + 1; }
  constexpr std::size_t Size() const { return LineSize() * lineCount; }
};

inline constexpr RecordShape kJudgmentRecord{78, 5};  // 395 bytes, JUDGES.DAT
inline constexpr RecordShape kTextPage{78, 18};       // 1422 bytes, SEEK1/SEEK2/INSTRUCT.DAT
inline constexpr RecordShape kGlossaryRecord{70, 7};  // 497 bytes, GLOSS.DAT

inline constexpr int kSeek1Pages = 30;  // SEEK1.DAT holds indexes 1 to 30, SEEK2.DAT the rest

// The data files by their DOS names, and the list of them all.
inline constexpr std::string_view kJudgmentFile = "JUDGES.DAT";
inline constexpr std::string_view kLineTextFile1 = "SEEK1.DAT";
inline constexpr std::string_view kLineTextFile2 = "SEEK2.DAT";
inline constexpr std::string_view kGlossaryFile = "GLOSS.DAT";
inline constexpr std::string_view kInstructionFile = "INSTRUCT.DAT";
inline constexpr std::array<std::string_view, 5> kDataFileNames = {
    kJudgmentFile, kLineTextFile1, kLineTextFile2, kGlossaryFile, kInstructionFile};

// The data file a file name (without folder) names, its case disregarded as the look-up of
// data files disregards it; nothing when it names none.
std::optional<std::string_view> DataFileNamed(std::string_view fileName);

// Packs lines into one record: each line's length byte, its characters, zero bytes after them;
// missing lines are empty. Lines must fit the shape (the caller checks).
std::string EncodeRecord(const std::vector<std::string>& lines, RecordShape shape);

// Unpacks one record of shape.Size() bytes. A length byte larger than the line width is taken
// as the full width, so a damaged file can never yield more than the line holds.
std::vector<std::string> DecodeRecord(std::string_view record, RecordShape shape);

// Record `number` (counted from 0) of a record file, or why it cannot be had, about the file:
// the errno of a failed open or read, or (code EIO, in `detail`) that the file ends before it.
common::Result<std::string> ReadRecord(const std::filesystem::path& file, RecordShape shape,
                                       std::size_t number);

}  // namespace changes
