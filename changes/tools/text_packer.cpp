/*
 * Converts between a tree of text sources and five files of fixed-size records. Packing reads and
 * parses every source into memory, orders the hexagrams by index and starts writing only once all
 * of them have parsed. Dumping goes the other way: it reads all five record files, checks their
 * sizes and length bytes, then formats them as text. Both directions collect their complaints in
 * the caller's Diagnostics and go on where they can, so one run shows as many problems as
 * possible.
 */
#include "tools/text_packer.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "model/glossary_tables.h"
#include "model/hexagram_tables.h"
#include "model/reading_record.h"
#include "model/record_format.h"

namespace changes::tools {
namespace {

namespace fs = std::filesystem;

// An empty file gives an empty string, not nullopt; the parsers are the ones that reject it.
std::optional<std::string> ReadWhole(const fs::path& file, Diagnostics& diag) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    diag.Add(file.string(), 0, "cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WriteWhole(const fs::path& file, const std::string& bytes, Diagnostics& diag) {
  // The temporary file lies beside the target (JUDGES.DAT.tmp), so the rename stays within one
  // directory and the target keeps its old content until the new bytes are complete.
  fs::path temp = file;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a write that fails only at that point is
    // noticed too.
    out.close();
    if (!out) {
      diag.Add(temp.string(), 0, "cannot be written");
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) {
    diag.Add(file.string(), 0, "cannot be replaced: " + ec.message());
    return false;
  }
  return true;
}

// Records follow each other without a separator, so record r starts at byte r * shape.Size(),
// which is where ReadRecords looks for it.
std::string Records(const std::vector<RecordLines>& records, RecordShape shape) {
  std::string bytes;
  for (const auto& r : records) bytes += EncodeRecord(r, shape);
  return bytes;
}

// All records of a record file, which must hold exactly `count` of them.
std::optional<std::vector<RecordLines>> ReadRecords(const fs::path& file, RecordShape shape,
                                                    std::size_t count, Diagnostics& diag) {
  auto bytes = ReadWhole(file, diag);
  if (!bytes) return std::nullopt;
  // With the exact size settled here, the substr and the index of each length byte below stay
  // within the data.
  if (bytes->size() != shape.Size() * count) {
    diag.Add(
        file.string(), 0,
        std::to_string(bytes->size()) + " bytes, expected " + std::to_string(shape.Size() * count));
    return std::nullopt;
  }
  std::vector<RecordLines> records;
  for (std::size_t r = 0; r < count; ++r) {
    const std::string_view record = std::string_view(*bytes).substr(r * shape.Size(), shape.Size());
    for (std::size_t i = 0; i < shape.lineCount; ++i) {
      // Each line slot starts with its length byte. It is checked before DecodeRecord runs, so
      // that no line claims more text than its slot holds. The message counts records from 0 and
      // lines from 1.
      if (static_cast<unsigned char>(record[i * shape.LineSize()]) > shape.lineWidth) {
        diag.Add(file.string(), 0,
                 "record " + std::to_string(r) + " line " + std::to_string(i + 1) +
                     " has a length byte above " + std::to_string(shape.lineWidth));
        return std::nullopt;
      }
    }
    records.push_back(DecodeRecord(record, shape));
  }
  return records;
}

}  // namespace

// Pads to two digits: 7 gives "07.txt" and 12 gives "12.txt". Packing, checking and dumping all
// take the name from here.
std::string HexagramSourceName(int kingWen) {
  std::string name = std::to_string(kingWen);
  if (name.size() < 2) name.insert(0, "0");
  return name + ".txt";
}

bool PackSources(const fs::path& sourceDir, const fs::path& outDir, Diagnostics& diag) {
  // By hexagram index, as the record files are ordered.
  std::vector<RecordLines> judgments(kHexagramCount), pages(kHexagramCount);
  bool ok = true;
  for (int n = 1; n <= kHexagramCount; ++n) {
    const fs::path file = sourceDir / "hexagrams" / HexagramSourceName(n);
    const std::string shown = "hexagrams/" + HexagramSourceName(n);
    if (!fs::is_regular_file(file)) {
      diag.Add(shown, 0, "missing");
      ok = false;
      // Going on to the next number lets one run report every missing or faulty hexagram.
      continue;
    }
    auto text = ReadWhole(file, diag);
    auto parsed = text ? ParseHexagramSource(*text, shown, diag) : std::nullopt;
    if (!parsed) {
      ok = false;
      continue;
    }
    // Sources are numbered by King Wen number but records are stored by hexagram index, which
    // counts from 1; hence the slot b - 1. The vectors are sized beforehand because the slots are
    // not filled in sequence.
    const int b = HexagramIndexOf(static_cast<KingWenNumber>(n));
    judgments[b - 1] = parsed->judgment;
    pages[b - 1] = parsed->page;
  }
  std::optional<std::vector<RecordLines>> glossary, instructions;
  if (auto text = ReadWhole(sourceDir / "glossary.txt", diag)) {
    glossary = ParseGlossarySource(*text, "glossary.txt", diag);
  }
  if (auto text = ReadWhole(sourceDir / "instructions.txt", diag)) {
    instructions = ParseInstructionsSource(*text, "instructions.txt", diag);
  }
  // Nothing has touched outDir up to here, so a faulty source leaves existing record files as they
  // were.
  if (!ok || !glossary || !instructions) return false;

  std::error_code ec;
  // The error code is not looked at: if the directory cannot be made, WriteWhole fails to open its
  // file and reports that.
  fs::create_directories(outDir, ec);
  const std::vector<RecordLines> seek1(pages.begin(), pages.begin() + kSeek1Pages);
  const std::vector<RecordLines> seek2(pages.begin() + kSeek1Pages, pages.end());
  ok = WriteWhole(outDir / "JUDGES.DAT", Records(judgments, kJudgmentRecord), diag);
  // The call stands before "&& ok" so that a failed write does not keep the later files from being
  // tried.
  ok = WriteWhole(outDir / "SEEK1.DAT", Records(seek1, kTextPage), diag) && ok;
  ok = WriteWhole(outDir / "SEEK2.DAT", Records(seek2, kTextPage), diag) && ok;
  ok = WriteWhole(outDir / "GLOSS.DAT", Records(*glossary, kGlossaryRecord), diag) && ok;
  ok = WriteWhole(outDir / "INSTRUCT.DAT", Records(*instructions, kTextPage), diag) && ok;
  return ok;
}

// Only the file name picks the parser; the directory does not matter. A name must match exactly,
// so "7.txt" is refused where "07.txt" is accepted.
bool CheckSourceFile(const fs::path& file, Diagnostics& diag) {
  auto text = ReadWhole(file, diag);
  if (!text) return false;
  const std::string name = file.filename().string();
  const std::string shown = file.string();
  if (name == "glossary.txt") return ParseGlossarySource(*text, shown, diag).has_value();
  if (name == "instructions.txt") return ParseInstructionsSource(*text, shown, diag).has_value();
  for (int n = 1; n <= kHexagramCount; ++n) {
    if (name == HexagramSourceName(n)) return ParseHexagramSource(*text, shown, diag).has_value();
  }
  diag.Add(shown, 0, "not a source name (NN.txt, glossary.txt or instructions.txt)");
  return false;
}

bool DumpRecords(const fs::path& dataDir, const fs::path& outDir, Diagnostics& diag) {
  auto judgments = ReadRecords(dataDir / "JUDGES.DAT", kJudgmentRecord, kHexagramCount, diag);
  auto seek1 = ReadRecords(dataDir / "SEEK1.DAT", kTextPage, kSeek1Pages, diag);
  auto seek2 = ReadRecords(dataDir / "SEEK2.DAT", kTextPage, kHexagramCount - kSeek1Pages, diag);
  auto glossary = ReadRecords(dataDir / "GLOSS.DAT", kGlossaryRecord, kGlossaryKeyCount, diag);
  // The 4 must agree with kInstructionPages in text_sources.cpp, which the parser enforces when
  // packing.
  auto instructions = ReadRecords(dataDir / "INSTRUCT.DAT", kTextPage, 4, diag);
  // All five files are read before this test, so each faulty one is reported and no source is
  // written.
  if (!judgments || !seek1 || !seek2 || !glossary || !instructions) return false;
  std::error_code ec;
  fs::create_directories(outDir / "hexagrams", ec);
  bool ok = true;
  for (int b = 1; b <= kHexagramCount; ++b) {
    // Undoes the split made in PackSources: indexes up to kSeek1Pages come from SEEK1.DAT, and
    // index kSeek1Pages + 1 is the first page of SEEK2.DAT.
    HexagramText text{(*judgments)[b - 1],
                      b <= kSeek1Pages ? (*seek1)[b - 1] : (*seek2)[b - 1 - kSeek1Pages]};
    ok = WriteWhole(outDir / "hexagrams" / HexagramSourceName(KingWenNumberOf(b)),
                    FormatHexagramSource(text), diag) &&
         ok;
  }
  ok = WriteWhole(outDir / "glossary.txt", FormatGlossarySource(*glossary), diag) && ok;
  ok = WriteWhole(outDir / "instructions.txt", FormatInstructionsSource(*instructions), diag) && ok;
  return ok;
}

}  // namespace changes::tools
