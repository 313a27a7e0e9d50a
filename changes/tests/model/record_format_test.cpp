// The fixed records of the text files: their bytes, reading them back, and what a damaged or
// short file gives.
#include "model/record_format.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/testing/scratch_dir.h"

namespace changes {
namespace {

namespace fs = std::filesystem;

// Three lines of four characters, each with a length byte in front: 3 * (4 + 1).
constexpr RecordShape kSmall{4, 3};  // 15 bytes a record

TEST(RecordFormat, LinesAreLengthByteAndCharactersPaddedWithZeros) {
  const std::string zeros(10, '\0');
  // "ab" is a separate string because a and b are hexadecimal digits and would be read into the
  // escape. The seven zeros are two that pad "ab" and five for the empty line.
  EXPECT_EQ(EncodeRecord({"ab", "", "wxyz"}, kSmall),
            "\x02" + std::string("ab") + zeros.substr(0, 2 + 5) + "\x04" + "wxyz");
  // Lines that are not given are written as empty ones, so the record keeps its full 15 bytes.
  EXPECT_EQ(EncodeRecord({"a"}, kSmall), "\x01" + std::string("a") + zeros.substr(0, 3) + zeros);
  EXPECT_EQ(DecodeRecord(EncodeRecord({"ab", "", "wxyz"}, kSmall), kSmall),
            (std::vector<std::string>{"ab", "", "wxyz"}));
  EXPECT_EQ(kJudgmentRecord.Size(), 395u);
  EXPECT_EQ(kTextPage.Size(), 1422u);
  EXPECT_EQ(kGlossaryRecord.Size(), 497u);
}

TEST(RecordFormat, ADamagedLengthByteNeverYieldsMoreThanTheLine) {
  // Length 255 is cut to the line's four characters. The 7F only pads "abc", and the last line
  // claims a character the bytes no longer hold, so it is empty.
  const std::string damaged = "\xFF" + std::string("wxyz") + "\x03" + "abc" + "\x7F" + "\x01";
  EXPECT_EQ(DecodeRecord(damaged, kSmall), (std::vector<std::string>{"wxyz", "abc", ""}));
}

// A record is read whole or not at all: one the file holds only in part (the last, cut short)
// or not at all is a failure that says the file ends before it; a file that is not there, or
// a folder, fails with the system's reason. The error names the file.
TEST(RecordFormat, ARecordTheFileDoesNotHoldWhollyIsAFailure) {
  const testing_files::ScratchDir scratch("changes-records");
  const fs::path file = scratch.path() / "RECORDS.DAT";
  const std::string first = EncodeRecord({"one"}, kSmall);
  const std::string second = EncodeRecord({"two", "2"}, kSmall);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << first << second << "cut";
  EXPECT_EQ(ReadRecord(file, kSmall, 0).value(), first);
  EXPECT_EQ(ReadRecord(file, kSmall, 1).value(), second);
  struct Case {
    fs::path file;
    std::size_t number;
    int code;
    std::string detail;
  };
  const std::string ends = "the file ends before the record";
  for (const Case& c :
       {Case{file, 2, EIO, ends},  // three bytes of it
        Case{file, 7, EIO, ends}, Case{file.parent_path() / "NONE.DAT", 0, ENOENT, ""},
        Case{file.parent_path(), 0, EISDIR, ""}}) {
    SCOPED_TRACE(c.file.string() + " record " + std::to_string(c.number));
    const common::Result<std::string> read = ReadRecord(c.file, kSmall, c.number);
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error().code, c.code);
    EXPECT_EQ(read.error().subject, c.file.string());
    EXPECT_EQ(read.error().detail, c.detail);
  }
}

}  // namespace
}  // namespace changes
