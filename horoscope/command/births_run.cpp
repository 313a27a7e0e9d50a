#include "command/births_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "command/exit_status.h"
#include "command/flow_settings.h"
#include "command/one_shot.h"
#include "common/command_line.h"
#include "common/posix_io.h"
#include "common/typed_text.h"
#include "output/chart_forms.h"
#include "output/json_writer.h"

namespace horoscope {

namespace {

using Refusal = common::Unexpected<std::string>;

// Output is written whenever this much has gathered, and at the end.
constexpr size_t kOutputBlock = 64 * 1024;

// One row charted: its querent and place, and the chart.
struct RowChart {
  RowBirth birth;
  CastChart cast;
};

}  // namespace

common::Result<RowBirth, std::string> ReadRowBirth(const BirthRow& row, const Options& run,
                                                   TzDatabase& tz) {
  // The faults in the order the command line finds them, so that a row of two faults names
  // the one the same values would be refused for there: each value given as it is read, then
  // the sources of the place, then a detail missing, then the end of the original almanac.
  RowBirth birth;
  QuerentDetails& q = birth.querent;
  if (row.name) {
    common::Result<std::string, std::string> name = ReadName(*row.name);
    if (!name) return Refusal{name.error()};
    q.name = std::move(*name);
  }
  if (row.sex) {
    const common::Result<char, std::string> sex = ReadSex(*row.sex);
    if (!sex) return Refusal{sex.error()};
    q.sex = *sex;
  }
  if (row.born) {
    const common::Result<BornAt, std::string> born = ReadBorn(*row.born);
    if (!born) return Refusal{born.error()};
    SetBorn(q, *born, *row.born);
  }
  // The place as --place, --longitude and --zone give it; the run's --zone for a row that
  // gives a place and no zone.
  const bool placed = row.place || row.longitude || row.zone;
  Options where;
  if (placed) {
    where.place = row.place;
    if (row.longitude) {
      const common::Result<double, std::string> degrees = ReadLongitude(*row.longitude);
      if (!degrees) return Refusal{degrees.error()};
      where.longitude = *degrees;
    }
    where.zone = row.zone ? row.zone : run.zone;
    if (common::StatusOf<std::string> sources = CheckPlaceSources(where); !sources) {
      return Refusal{sources.error()};
    }
  }
  // A cell the row leaves empty is refused as a command line that leaves the option out.
  if (common::StatusOf<std::string> details = CheckQuerentDetails(
          row.name.has_value(), row.sex.has_value(), row.born.has_value(), q.year,
          run.legacyAlmanac);
      !details) {
    return Refusal{details.error()};
  }
  if (!placed) return birth;
  // A name others bear too is the far most populous city of it, as on the command line; the
  // row's chart names that city, and the others are not told row by row.
  common::Result<SettledPlace, std::string> place = SettlePlace(where, tz);
  if (!place) return Refusal{place.error()};
  birth.place = std::move(place->setting);
  return birth;
}

namespace {

// A row charted by the almanac and rule of the run's `settings`, at the row's own place.
common::Result<RowChart, std::string> ChartOfEntry(const TableEntry& entry, const Options& options,
                                                   const FlowSettings& settings, TzDatabase& tz) {
  if (!entry) return Refusal{entry.error().reason};
  common::Result<RowBirth, std::string> birth = ReadRowBirth(*entry, options, tz);
  if (!birth) return Refusal{birth.error()};
  common::Result<CastChart, std::string> cast =
      CastBirth(birth->querent, birth->place, settings.almanac, settings.rule);
  if (!cast) return Refusal{cast.error()};
  return RowChart{std::move(*birth), std::move(*cast)};
}

}  // namespace

common::Result<BirthsSummary, BirthsFailure> ChartBirths(const Options& options,
                                                         BirthsReader& table, int outputFd,
                                                         TzDatabase& tz) {
  const bool csv = options.format == ReportForm::kCsv;
  // The run's almanac and rule, as a flow of the same options has them; each row its place.
  const FlowSettings settings = SettingsOf(options, PlaceSetting{});
  BirthsSummary summary;
  std::string out;
  out.reserve(kOutputBlock + 16 * 1024);
  const auto flush = [&]() -> common::Status {
    common::Status written = common::WriteAll(outputFd, out);
    out.clear();
    return written;
  };
  if (csv) out += ChartCsvHeader(options.solarTerms);
  for (;;) {
    common::Result<std::optional<TableEntry>> next = table.Next();
    if (!next) return BirthsFailure{false, next.error()};
    if (!*next) break;
    const TableEntry& entry = **next;
    const size_t line = entry ? entry->line : entry.error().line;
    const common::Result<RowChart, std::string> row = ChartOfEntry(entry, options, settings, tz);
    if (row) {
      const ChartIdentity identity = IdentityOf(row->cast, row->birth.querent, settings.almanac);
      if (csv) {
        AppendChartCsvRow(out, line, row->cast.chart, identity);
      } else {
        AppendChartJsonLine(out, row->cast.chart, identity);
      }
      ++summary.charted;
    } else {
      ++summary.refused;
      // As the one-shot message shows it: a value quoted in it can hold controls and bytes
      // that are not UTF-8, which must not reach a terminal the table is read on.
      const std::string reason = common::Utf8ToScreenUtf8(row.error());
      if (csv) {
        AppendCsvFaultRow(out, line, reason, options.solarTerms);
      } else {
        {
          JsonWriter json(out, JsonWriter::Layout::kOneLine);
          json.BeginObject();
          json.Member("line", static_cast<long long>(line));
          json.Member("error", reason);
          json.EndObject();
        }
        out += '\n';
      }
    }
    if (out.size() >= kOutputBlock) {
      if (const common::Status written = flush(); !written) {
        return BirthsFailure{true, common::Failure(written.error().code, "standard output")};
      }
    }
  }
  if (const common::Status written = flush(); !written) {
    return BirthsFailure{true, common::Failure(written.error().code, "standard output")};
  }
  return summary;
}

namespace {

// The descriptor the table is read from: standard input for "-" (a bad descriptor when it was
// closed before the program started), else the file opened.
common::Result<int> OpenTable(const std::string& path, bool standardInput, bool inputClosed) {
  if (standardInput) {
    if (inputClosed) return common::Failure(EBADF, "standard input");
    return STDIN_FILENO;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return common::Failure(errno, path);
  return fd;
}

}  // namespace

int RunBirthsTable(const Options& options, TzDatabase& tz, bool inputClosed) {
  const std::string& path = *options.births;
  const bool standardInput = path == "-";
  // The name as the messages quote it, with nothing in it that acts on a terminal.
  const std::string shown =
      standardInput ? "standard input" : common::Utf8ToScreenUtf8(common::QuotedValue(path));
  const common::Result<int> opened = OpenTable(path, standardInput, inputClosed);
  if (!opened) {
    std::fprintf(stderr, "horoscope: Unable to read %s: %s\n", shown.c_str(),
                 opened.error().Reason().c_str());
    return kExitNoInput;
  }
  const int fd = *opened;
  BirthsReader table(DescriptorSource(fd, shown));
  const common::Result<BirthsSummary, BirthsFailure> run =
      ChartBirths(options, table, STDOUT_FILENO, tz);
  if (!standardInput) ::close(fd);
  if (!run) {
    const BirthsFailure& failure = run.error();
    std::fprintf(stderr, "horoscope: Unable to %s %s: %s\n", failure.output ? "write to" : "read",
                 failure.output ? "standard output" : shown.c_str(),
                 failure.error.Reason().c_str());
    return failure.output ? kExitCannotWrite : kExitNoInput;
  }
  if (run->refused != 0) {
    std::fprintf(stderr,
                 "horoscope: %zu of the %zu births could not be charted; the output says why in "
                 "their place\n",
                 run->refused, run->refused + run->charted);
    return kExitDataError;
  }
  return kExitOk;
}

}  // namespace horoscope
