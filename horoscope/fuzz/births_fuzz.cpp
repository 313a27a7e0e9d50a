// A table of births fed arbitrary bytes: its first byte chooses how the table comes in (pieces
// of 1 to 64 bytes, or whole), the output form and the rule; the rest is the table. The rows
// come in the order of their lines, the reader holds no more than its bound, pieces read as the
// whole does, and every line of the output is a JSON record (or a CSV row) of a chart or of a
// row's fault, one for each.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "command/births_run.h"
#include "command/births_table.h"
#include "command/options.h"
#include "place/tz_database.h"
#include "fuzz_support.h"

using namespace horoscope;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

namespace {

ByteSource Pieces(std::string_view text, size_t piece) {
  return [text, piece, at = size_t{0}](std::span<char> into) mutable -> common::Result<size_t> {
    const size_t n = std::min({piece, into.size(), text.size() - at});
    std::copy_n(text.data() + at, n, into.data());
    at += n;
    return n;
  };
}

// Every entry of the table as text, its line first.
std::vector<std::string> Entries(std::string_view table, size_t piece) {
  constexpr size_t kBound = 64 * 1024 + 3 * kBirthFieldLimit;
  BirthsReader reader(Pieces(table, piece));
  std::vector<std::string> entries;
  size_t lastLine = 0;
  for (;;) {
    const common::Result<std::optional<TableEntry>> next = reader.Next();
    fuzz::Require(reader.BytesHeld() <= kBound, "the reader holds no more than its bound");
    fuzz::Require(static_cast<bool>(next), "a table in memory is always read");
    if (!*next) break;
    const TableEntry& entry = **next;
    const size_t line = entry ? entry->line : entry.error().line;
    fuzz::Require(line >= 1 && line >= lastLine, "the rows come in the order of their lines");
    lastLine = line;
    std::string shown = std::to_string(line);
    if (!entry) {
      fuzz::Require(!entry.error().reason.empty(), "a row's fault says why");
      shown += "!" + entry.error().reason;
    } else {
      for (const auto* cell : {&entry->name, &entry->sex, &entry->born, &entry->place,
                               &entry->longitude, &entry->zone}) {
        shown += "|" + (*cell ? "=" + **cell : std::string());
      }
    }
    entries.push_back(std::move(shown));
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  const std::string_view table(reinterpret_cast<const char*>(data) + 1, size - 1);
  const size_t piece = (choice & 63) + 1;
  const std::vector<std::string> whole = Entries(table, 1 << 16);
  fuzz::Require(Entries(table, piece) == whole, "a table read in pieces reads as the whole");

  Options options;
  options.format = choice & 64 ? ReportForm::kCsv : ReportForm::kJson;
  options.solarTerms = (choice & 128) != 0;
  const int out = ::memfd_create("births", 0);
  if (out < 0) return 0;
  BirthsReader reader(Pieces(table, piece));
  TzDatabase tz(TzFolder(nullptr));
  const auto run = ChartBirths(options, reader, out, tz);
  fuzz::Require(static_cast<bool>(run), "the charts of a table in memory are written");
  fuzz::Require(run->charted + run->refused == whole.size(), "one chart or fault for each row");
  std::string written(static_cast<size_t>(::lseek(out, 0, SEEK_END)), '\0');
  ::pread(out, written.data(), written.size(), 0);
  ::close(out);
  size_t lines = 0;
  for (size_t start = 0; start < written.size(); ++lines) {
    const size_t end = written.find('\n', start);
    fuzz::Require(end != std::string::npos, "every record ends with a line feed");
    if (options.format == ReportForm::kJson) {
      fuzz::Require(nlohmann::json::accept(written.substr(start, end - start)),
                    "every record is JSON");
    }
    start = end + 1;
  }
  const size_t header = options.format == ReportForm::kCsv ? 1 : 0;
  if (options.format == ReportForm::kJson) {
    fuzz::Require(lines == whole.size() + header, "one record a row");
  } else {
    // A quoted field of a CSV row may hold a line feed: at least one line a row.
    fuzz::Require(lines >= whole.size() + header, "one row a row");
  }
  return 0;
}
