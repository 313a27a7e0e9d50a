// A table of births read row by row, in memory that stays the same however long the table:
// CSV with a header row (read by Debian's libcsv, RFC 4180 quoting) or JSON Lines, told apart
// by the table's first byte that is not blank ('{' for JSON Lines).
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/result.h"

namespace horoscope {

// The most bytes of one CSV field, and of one line of JSON Lines.
inline constexpr size_t kBirthFieldLimit = 4096;

// The cells of one row, as the table gives them; a column the row leaves empty (or a key it
// leaves out or sets to null) has nothing. The values are read as the options of the same
// names read theirs.
struct BirthRow {
  size_t line = 0;  // the line of the input the row begins on, from 1
  std::optional<std::string> name, sex, born, place, longitude, zone;
};

// A row that cannot be read, and why. A fault of the whole table (a header that cannot be
// understood) is one at line 1, and the table ends after it.
struct RowFault {
  size_t line = 0;
  std::string reason;
};

using TableEntry = common::Result<BirthRow, RowFault>;

// Where the table's bytes come from: fills as much of the span as it has, and gives the count
// (0 at the end of the input) or why the input cannot be read.
using ByteSource = std::function<common::Result<size_t>(std::span<char>)>;

// The bytes of a file descriptor, read as they come; `subject` names it in a failure.
ByteSource DescriptorSource(int fd, std::string subject);

class BirthsReader {
 public:
  explicit BirthsReader(ByteSource source);
  ~BirthsReader();
  BirthsReader(const BirthsReader&) = delete;
  BirthsReader& operator=(const BirthsReader&) = delete;

  // The next row or row fault, nothing at the end of the table; or why the input cannot be
  // read, after which the reader gives nothing more.
  common::Result<std::optional<TableEntry>> Next();

  // The bytes the reader holds: its read buffer, the line or field it is putting together and
  // the rows it has read and not yet given (for the test that they stay bounded).
  size_t BytesHeld() const;

 private:
  struct Csv;
  enum class Form { kUnknown, kCsv, kJsonLines };

  common::Status Fill();
  void Take(std::string_view piece, bool lineEnds);
  void TakeJsonLine(std::string_view piece, bool lineEnds);
  void EndOfTable();

  ByteSource source_;
  std::vector<char> buffer_;
  size_t begin_ = 0, end_ = 0;
  bool endOfInput_ = false, finished_ = false, failed_ = false, atStart_ = true;
  Form form_ = Form::kUnknown;
  size_t line_ = 1;  // the line of the next byte taken
  std::deque<TableEntry> ready_;
  // JSON Lines: the line put together so far; whether it has grown past the limit.
  std::string jsonLine_;
  bool jsonTooLong_ = false;
  std::unique_ptr<Csv> csv_;
};

}  // namespace horoscope
