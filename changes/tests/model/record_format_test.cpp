// The fixed records of the text files: their bytes, reading them back, and what a damaged or
// short file gives.
#include "model/record_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

constexpr RecordShape kSmall{4, 3};  // 15 bytes a record

TEST(RecordFormat, LinesAreLengthByteAndCharactersPaddedWithZeros) {
  const std::string zeros(10, '\0');
  EXPECT_EQ(EncodeRecord({"ab", "", "wxyz"}, kSmall),
            "\x02" + std::string("ab") + zeros.substr(0, 2 + 5) + "\x04" + "wxyz");
  EXPECT_EQ(EncodeRecord({"a"}, kSmall), "\x01" + std::string("a") + zeros.substr(0, 3) + zeros);
  EXPECT_EQ(DecodeRecord(EncodeRecord({"ab", "", "wxyz"}, kSmall), kSmall),
            (std::vector<std::string>{"ab", "", "wxyz"}));
  EXPECT_EQ(kJudgmentRecord.Size(), 395u);
  EXPECT_EQ(kTextPage.Size(), 1422u);
  EXPECT_EQ(kGlossaryRecord.Size(), 497u);
}

TEST(RecordFormat, ADamagedLengthByteNeverYieldsMoreThanTheLine) {
  const std::string damaged = "\xFF" + std::string("wxyz") + "\x03" + "abc" + "\x7F" + "\x01";
  EXPECT_EQ(DecodeRecord(damaged, kSmall), (std::vector<std::string>{"wxyz", "abc", ""}));
}

TEST(RecordFormat, ARecordTheFileDoesNotHoldWhollyIsNone) {
  const testing_files::ScratchDir scratch("changes-records");
  const fs::path file = scratch.path() / "RECORDS.DAT";
  const std::string first = EncodeRecord({"one"}, kSmall);
  const std::string second = EncodeRecord({"two", "2"}, kSmall);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << first << second << "cut";
  EXPECT_EQ(ReadRecordBytes(file, kSmall, 0), first);
  EXPECT_EQ(ReadRecordBytes(file, kSmall, 1), second);
  EXPECT_EQ(ReadRecordBytes(file, kSmall, 2), std::nullopt);  // three bytes of it
  EXPECT_EQ(ReadRecordBytes(file, kSmall, 7), std::nullopt);
  EXPECT_EQ(ReadRecordBytes(file.parent_path() / "NONE.DAT", kSmall, 0), std::nullopt);
}

}  // namespace
}  // namespace changes
