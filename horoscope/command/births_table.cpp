#include "command/births_table.h"

#include <csv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "common/command_line.h"

namespace horoscope {

namespace {

// The columns of a table, as CSV headers and JSON keys name them.
enum Column { kName, kSex, kBorn, kPlace, kLongitude, kZone, kColumns };
constexpr const char* kColumnNames[kColumns] = {"name",  "sex",       "born",
                                                "place", "longitude", "zone"};
constexpr const char* kColumnList = "name, sex, born, place, longitude, zone";

constexpr size_t kReadSize = 64 * 1024;

std::optional<std::string>& Cell(BirthRow& row, Column column) {
  switch (column) {
    case kName:
      return row.name;
    case kSex:
      return row.sex;
    case kBorn:
      return row.born;
    case kPlace:
      return row.place;
    case kLongitude:
      return row.longitude;
    default:
      return row.zone;
  }
}

// The column a header or key names, whatever the case of its letters; nothing for none.
std::optional<Column> ColumnNamed(std::string_view name) {
  for (int c = 0; c < kColumns; ++c) {
    const std::string_view known = kColumnNames[c];
    if (name.size() == known.size() &&
        std::equal(name.begin(), name.end(), known.begin(), [](char a, char b) {
          return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
        })) {
      return static_cast<Column>(c);
    }
  }
  return std::nullopt;
}

size_t LineFeeds(const void* bytes, size_t size) {
  const char* text = static_cast<const char*>(bytes);
  return static_cast<size_t>(std::count(text, text + size, '\n'));
}

// libcsv's buffer for one field grows by reallocation, a block at a time, and is made larger
// before each byte once it is full; past the limit and one block it is refused, and libcsv
// stops with CSV_ENOMEM. A field that still fits but is longer than the limit is refused when
// it ends.
constexpr size_t kCsvBlock = 128;
void* BoundedRealloc(void* old, size_t size) {
  if (size > kBirthFieldLimit + kCsvBlock) return nullptr;
  return std::realloc(old, size);
}

std::string FieldTooLong() {
  return "a field longer than " + std::to_string(kBirthFieldLimit) + " bytes";
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

RowFault Fault(size_t line, std::string reason) { return {line, std::move(reason)}; }

// A line of JSON Lines as a row. The parser keeps the last of a key given twice: the keys of
// the object are counted as it reads them, so that such a row is refused as a CSV header that
// names a column twice is.
TableEntry JsonRow(std::string_view text, size_t line) {
  unsigned given = 0;  // a bit for each column whose key the object has given
  std::optional<Column> twice;  // the column of a key given twice
  const nlohmann::json::parser_callback_t keys =
      [&given, &twice](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (depth == 1 && event == nlohmann::json::parse_event_t::key && parsed.is_string()) {
          const std::optional<Column> column = ColumnNamed(parsed.get_ref<const std::string&>());
          if (column && parsed.get_ref<const std::string&>() == kColumnNames[*column]) {
            if ((given & (1u << *column)) != 0 && !twice) twice = column;
            given |= 1u << *column;
          }
        }
        return true;
      };
  const nlohmann::json j = nlohmann::json::parse(text, keys, false);
  if (j.is_discarded() || !j.is_object()) {
    return Fault(line, "the line is not a JSON object (one a line, in UTF-8)");
  }
  if (twice) {
    return Fault(line, std::string("the key \"") + kColumnNames[*twice] + "\" is given twice");
  }
  BirthRow row;
  row.line = line;
  for (const auto& [key, value] : j.items()) {
    const std::optional<Column> named = ColumnNamed(key);
    if (!named || key != kColumnNames[*named]) {
      return Fault(line, "unknown key \"" + common::QuotedValue(key) + "\" (the keys are " +
                             kColumnList + ")");
    }
    const Column column = *named;
    if (value.is_null()) continue;
    if (value.is_string()) {
      Cell(row, column) = value.get<std::string>();
    } else if (column == kLongitude && value.is_number()) {
      Cell(row, column) = value.dump();
    } else {
      return Fault(line, std::string("\"") + kColumnNames[column] + "\" is not a text" +
                             (column == kLongitude ? " or a number" : ""));
    }
  }
  return row;
}

}  // namespace

ByteSource DescriptorSource(int fd, std::string subject) {
  return [fd, subject = std::move(subject)](std::span<char> into) -> common::Result<size_t> {
    for (;;) {
      const ssize_t n = ::read(fd, into.data(), into.size());
      if (n >= 0) return static_cast<size_t>(n);
      if (errno != EINTR) return common::Failure(errno, subject);
    }
  };
}

// The CSV side: libcsv's parser and the row it is putting together.
struct BirthsReader::Csv {
  csv_parser parser{};
  BirthsReader* reader = nullptr;
  bool headerRead = false;
  bool stopped = false;            // the header was refused: nothing more is read
  bool skipping = false;           // the rest of a line whose row was refused is passed over
  std::vector<Column> columns;     // by field position, the column of the header
  std::vector<std::string> cells;  // this row's fields so far (no more than the header's)
  size_t fields = 0;               // how many fields this row has had
  size_t lineFeeds = 0;            // line feeds inside this row's fields so far
  bool tooLong = false;            // a field of this row is longer than the limit
  bool blank = true;               // every field of this row so far is empty

  Csv() { Start(); }
  ~Csv() { csv_free(&parser); }

  void Start() {
    csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI);
    csv_set_realloc_func(&parser, BoundedRealloc);
    csv_set_blk_size(&parser, kCsvBlock);
  }

  // The line the row being read began on.
  size_t RowLine() const {
    return reader->line_ - lineFeeds - LineFeeds(parser.entry_buf, parser.entry_pos);
  }

  void ForgetRow() {
    cells.clear();
    fields = 0;
    lineFeeds = 0;
    tooLong = false;
    blank = true;
  }

  // Once the header is refused, libcsv may still hand over the rest of the piece it was given:
  // it is not read.
  static void OnField(void* bytes, size_t size, void* data) {
    Csv& csv = *static_cast<Csv*>(data);
    if (csv.stopped) return;
    csv.lineFeeds += LineFeeds(bytes, size);
    csv.tooLong = csv.tooLong || size > kBirthFieldLimit;
    csv.blank = csv.blank && size == 0;
    const size_t room = csv.headerRead ? csv.columns.size() : size_t{kColumns} + 1;
    if (csv.fields++ < room) csv.cells.emplace_back(static_cast<const char*>(bytes), size);
  }

  // A row of empty fields is a spreadsheet's empty row, passed over as a blank line is.
  static void OnRowEnd(int, void* data) {
    Csv& csv = *static_cast<Csv*>(data);
    if (csv.stopped) return;
    if (csv.blank) {
      csv.ForgetRow();
      return;
    }
    const size_t line = csv.reader->line_ - csv.lineFeeds;
    if (csv.tooLong) {
      csv.reader->ready_.emplace_back(Fault(line, FieldTooLong()));
      csv.stopped = !csv.headerRead;
    } else if (!csv.headerRead) {
      csv.ReadHeader(line);
    } else if (csv.fields != csv.columns.size()) {
      csv.reader->ready_.emplace_back(Fault(line, "the row has " + std::to_string(csv.fields) +
                                                      " field" + (csv.fields == 1 ? "" : "s") +
                                                      " where the header names " +
                                                      std::to_string(csv.columns.size())));
    } else {
      BirthRow row;
      row.line = line;
      for (size_t f = 0; f < csv.columns.size(); ++f) {
        if (!csv.cells[f].empty()) Cell(row, csv.columns[f]) = std::move(csv.cells[f]);
      }
      csv.reader->ready_.emplace_back(std::move(row));
    }
    csv.ForgetRow();
  }

  void ReadHeader(size_t line) {
    bool seen[kColumns] = {};
    std::string wrong;
    for (const std::string& cell : cells) {
      const std::optional<Column> named = ColumnNamed(cell);
      if (!named) {
        wrong = "unknown column \"" + common::QuotedValue(cell) + "\" (the columns are " +
                kColumnList + ")";
        break;
      }
      const Column column = *named;
      if (seen[column]) {
        wrong = std::string("the column \"") + kColumnNames[column] + "\" is named twice";
        break;
      }
      seen[column] = true;
      columns.push_back(column);
    }
    for (int c : {kName, kSex, kBorn}) {
      if (wrong.empty() && !seen[c]) {
        wrong = std::string("the header names no column \"") + kColumnNames[c] +
                "\" (the first row names the columns: name, sex and born, and place, "
                "longitude or zone when given)";
      }
    }
    if (!wrong.empty()) {
      reader->ready_.emplace_back(Fault(line, std::move(wrong)));
      stopped = true;
      return;
    }
    headerRead = true;
  }

  // What libcsv stopped at, as a fault of the row, which is dropped with the rest of its line.
  void Refuse(int status) {
    const size_t line = RowLine();
    reader->ready_.emplace_back(Fault(
        line, status == CSV_EPARSE
                  ? std::string("a quote out of place (a field with a quote, a comma or a line "
                                "break in it is quoted whole, its quotes doubled)")
                  : FieldTooLong()));
    csv_free(&parser);
    Start();
    ForgetRow();
    skipping = true;
  }

  void Take(std::string_view piece) {
    if (skipping || stopped) return;
    const size_t taken = csv_parse(&parser, piece.data(), piece.size(), OnField, OnRowEnd, this);
    if (taken < piece.size() && !stopped) Refuse(csv_error(&parser));
  }

  void End() {
    if (skipping || stopped) return;
    if (csv_fini(&parser, OnField, OnRowEnd, this) != 0) {
      reader->ready_.emplace_back(Fault(RowLine(), "a quoted field is not closed"));
    }
  }
};

BirthsReader::BirthsReader(ByteSource source) : source_(std::move(source)), buffer_(kReadSize) {}

BirthsReader::~BirthsReader() = default;

size_t BirthsReader::BytesHeld() const {
  size_t held = buffer_.capacity() + jsonLine_.capacity();
  if (csv_) {
    held += csv_->parser.entry_size;
    for (const std::string& cell : csv_->cells) held += cell.capacity();
  }
  for (const TableEntry& entry : ready_) {
    if (!entry) {
      held += entry.error().reason.capacity();
      continue;
    }
    for (const auto* cell : {&entry->name, &entry->sex, &entry->born, &entry->place,
                             &entry->longitude, &entry->zone}) {
      if (*cell) held += (*cell)->capacity();
    }
  }
  return held;
}

common::Status BirthsReader::Fill() {
  // What is left (a few bytes at the start at most) moves to the front.
  std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
  end_ -= begin_;
  begin_ = 0;
  const common::Result<size_t> read =
      source_(std::span<char>(buffer_.data() + end_, buffer_.size() - end_));
  if (!read) return read.error();
  if (*read == 0) endOfInput_ = true;
  end_ += *read;
  return common::Ok();
}

// The line's end, LF or CR LF, does not count in its length: room is kept for both, and the
// length is known once the line has ended.
void BirthsReader::TakeJsonLine(std::string_view piece, bool lineEnds) {
  if (!jsonTooLong_) {
    if (jsonLine_.size() + piece.size() > kBirthFieldLimit + 2) {
      jsonTooLong_ = true;
      std::string().swap(jsonLine_);
    } else {
      jsonLine_.append(piece);
    }
  }
  if (!lineEnds) return;
  if (!jsonTooLong_) {
    std::string_view text = jsonLine_;
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    jsonTooLong_ = text.size() > kBirthFieldLimit;
  }
  if (jsonTooLong_) {
    ready_.emplace_back(
        Fault(line_, "the line is longer than " + std::to_string(kBirthFieldLimit) + " bytes"));
  } else {
    std::string_view text = jsonLine_;
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    if (!text.empty()) ready_.push_back(JsonRow(text, line_));
  }
  jsonLine_.clear();
  jsonTooLong_ = false;
}

void BirthsReader::Take(std::string_view piece, bool lineEnds) {
  if (form_ == Form::kJsonLines) {
    TakeJsonLine(piece, lineEnds);
  } else {
    csv_->Take(piece);
    if (csv_->stopped) finished_ = true;
    if (lineEnds) csv_->skipping = false;
  }
  if (lineEnds) ++line_;
}

void BirthsReader::EndOfTable() {
  finished_ = true;
  if (form_ == Form::kJsonLines) {
    if (!jsonLine_.empty() || jsonTooLong_) TakeJsonLine("", true);
  } else if (form_ == Form::kCsv) {
    csv_->End();
  }
}

common::Result<std::optional<TableEntry>> BirthsReader::Next() {
  for (;;) {
    if (!ready_.empty()) {
      TableEntry entry = std::move(ready_.front());
      ready_.pop_front();
      return std::optional<TableEntry>(std::move(entry));
    }
    if (finished_ || failed_) return std::optional<TableEntry>();
    // At the start, enough bytes to see a byte order mark whole.
    if (begin_ == end_ || (atStart_ && end_ - begin_ < 3 && !endOfInput_)) {
      if (endOfInput_) {
        EndOfTable();
        continue;
      }
      if (common::Status filled = Fill(); !filled) {
        failed_ = true;
        return filled.error();
      }
      continue;
    }
    std::string_view bytes(buffer_.data() + begin_, end_ - begin_);
    if (atStart_) {
      atStart_ = false;
      if (bytes.starts_with("\xEF\xBB\xBF")) {
        begin_ += 3;
        continue;
      }
    }
    if (form_ == Form::kUnknown) {
      // Blank lines before the table count, and tell nothing of its form.
      size_t blank = 0;
      while (blank < bytes.size() && IsBlank(bytes[blank])) {
        if (bytes[blank] == '\n') ++line_;
        ++blank;
      }
      begin_ += blank;
      if (blank == bytes.size()) continue;
      if (bytes[blank] == '{') {
        form_ = Form::kJsonLines;
      } else {
        form_ = Form::kCsv;
        csv_ = std::make_unique<Csv>();
        csv_->reader = this;
      }
      continue;
    }
    // One line, or what there is of it, at a time: a row's line is known from the line feeds.
    const size_t feed = bytes.find('\n');
    const size_t size = feed == std::string_view::npos ? bytes.size() : feed + 1;
    begin_ += size;
    Take(bytes.substr(0, size), feed != std::string_view::npos);
  }
}

}  // namespace horoscope
