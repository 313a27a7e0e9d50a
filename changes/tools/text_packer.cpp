/*
 * Moves the texts between a tree of source files and five binary record files, in both directions.
 * PackSources parses the sources, collects faults in one Findings and encodes records once nothing
 * is wrong; DumpRecords reads the record files, checks them and formats sources from the decoded
 * lines. CheckSourceFile runs the same parsers on one file and writes nothing. Hexagram sources
 * are named by King Wen number while records lie in index order, so both directions translate
 * between the two numberings.
 */
#include "tools/text_packer.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "model/glossary_tables.h"
#include "model/hexagram_tables.h"
#include "model/reading_record.h"
#include "model/record_format.h"

namespace changes::tools {
namespace {

namespace fs = std::filesystem;

// A fault of a whole file.
Fault FileFault(const fs::path& file, std::string message) {
  return {file.string(), 0, std::move(message)};
}

Checked<std::string> ReadWhole(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Faults{FileFault(file, "cannot be read")};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

CheckedStatus WriteWhole(const fs::path& file, const std::string& bytes) {
  fs::path temp = file;
  // Appends to the full name, so JUDGES.DAT is first written as JUDGES.DAT.tmp in the same
  // directory. Readers of the target see the old file until the rename below.
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails this late, as on a full disk, still shows
    // in the stream state tested next.
    out.close();
    if (!out) return Faults{FileFault(temp, "cannot be written")};
  }
  std::error_code ec;
  fs::rename(temp, file, ec);
  if (ec) return Faults{FileFault(file, "cannot be replaced: " + ec.message())};
  return common::Ok();
}

// Records follow one another without header or separator, so record r starts at r times
// shape.Size(). ReadRecords relies on this.
std::string Records(const std::vector<RecordLines>& records, RecordShape shape) {
  std::string bytes;
  for (const auto& r : records) bytes += EncodeRecord(r, shape);
  return bytes;
}

// All records of a record file, which must hold exactly `count` of them.
Checked<std::vector<RecordLines>> ReadRecords(const fs::path& file, RecordShape shape,
                                              std::size_t count) {
  Checked<std::string> bytes = ReadWhole(file);
  if (!bytes) return std::move(bytes).error();
  // The exact size keeps the record slices below inside the data and rejects both a cut-off file
  // and one with extra bytes.
  if (bytes->size() != shape.Size() * count) {
    return Faults{FileFault(file, std::to_string(bytes->size()) + " bytes, expected " +
                                      std::to_string(shape.Size() * count))};
  }
  std::vector<RecordLines> records;
  for (std::size_t r = 0; r < count; ++r) {
    const std::string_view record = std::string_view(*bytes).substr(r * shape.Size(), shape.Size());
    for (std::size_t i = 0; i < shape.lineCount; ++i) {
      // A line begins with its length byte, which must not exceed the line width; this is checked
      // before DecodeRecord sees the record. The cast matters where char is signed: a byte of 200
      // would read as -56 and pass the test.
      if (static_cast<unsigned char>(record[i * shape.LineSize()]) > shape.lineWidth) {
        return Faults{FileFault(file, "record " + std::to_string(r) + " line " +
                                          std::to_string(i + 1) + " has a length byte above " +
                                          std::to_string(shape.lineWidth))};
      }
    }
    records.push_back(DecodeRecord(record, shape));
  }
  return records;
}

}  // namespace

std::string HexagramSourceName(int kingWen) {
  std::string name = std::to_string(kingWen);
  if (name.size() < 2) name.insert(0, "0");
  return name + ".txt";
}

CheckedStatus PackSources(const fs::path& sourceDir, const fs::path& outDir) {
  Findings found;
  // By hexagram index, as the record files are ordered.
  std::vector<RecordLines> judgments(kHexagramCount), pages(kHexagramCount);
  for (int n = 1; n <= kHexagramCount; ++n) {
    const fs::path file = sourceDir / "hexagrams" / HexagramSourceName(n);
    const std::string shown = "hexagrams/" + HexagramSourceName(n);
    if (!fs::is_regular_file(file)) {
      found.Add(shown, 0, "missing");
      continue;
    }
    const Checked<std::string> text = ReadWhole(file);
    if (!found.Sound(text)) continue;
    const Checked<HexagramText> parsed = ParseHexagramSource(*text, shown);
    if (!found.Sound(parsed)) continue;
    // The file name gives the King Wen number, but the record's place is the hexagram index. That
    // index counts from 1, hence the - 1 for the vectors.
    const int b = HexagramIndexOf(static_cast<KingWenNumber>(n));
    judgments[b - 1] = parsed->judgment;
    pages[b - 1] = parsed->page;
  }
  std::vector<RecordLines> glossary, instructions;
  if (const Checked<std::string> text = ReadWhole(sourceDir / "glossary.txt"); found.Sound(text)) {
    const Checked<std::vector<RecordLines>> parsed = ParseGlossarySource(*text, "glossary.txt");
    if (found.Sound(parsed)) glossary = *parsed;
  }
  if (const Checked<std::string> text = ReadWhole(sourceDir / "instructions.txt");
      found.Sound(text)) {
    const Checked<std::vector<RecordLines>> parsed =
        ParseInstructionsSource(*text, "instructions.txt");
    if (found.Sound(parsed)) instructions = *parsed;
  }
  // Nothing has been written up to here. Past this point the vectors are completely filled; with a
  // fault, some records could still be empty.
  if (!found.None()) return found.Outcome();

  // The error code is not read: if the directory cannot be made, the writes below fail and report
  // it.
  std::error_code ec;
  fs::create_directories(outDir, ec);
  // The pages are split by index: the first kSeek1Pages go to SEEK1.DAT and the rest to SEEK2.DAT.
  // DumpRecords joins them at the same point.
  const std::vector<RecordLines> seek1(pages.begin(), pages.begin() + kSeek1Pages);
  const std::vector<RecordLines> seek2(pages.begin() + kSeek1Pages, pages.end());
  found.Sound(WriteWhole(outDir / "JUDGES.DAT", Records(judgments, kJudgmentRecord)));
  found.Sound(WriteWhole(outDir / "SEEK1.DAT", Records(seek1, kTextPage)));
  found.Sound(WriteWhole(outDir / "SEEK2.DAT", Records(seek2, kTextPage)));
  found.Sound(WriteWhole(outDir / "GLOSS.DAT", Records(glossary, kGlossaryRecord)));
  found.Sound(WriteWhole(outDir / "INSTRUCT.DAT", Records(instructions, kTextPage)));
  return found.Outcome();
}

CheckedStatus CheckSourceFile(const fs::path& file) {
  Checked<std::string> text = ReadWhole(file);
  if (!text) return std::move(text).error();
  const std::string name = file.filename().string();
  const std::string shown = file.string();
  Findings found;
  if (name == "glossary.txt") {
    found.Sound(ParseGlossarySource(*text, shown));
  } else if (name == "instructions.txt") {
    found.Sound(ParseInstructionsSource(*text, shown));
  } else {
    // Compares with the generated names, so 07.txt is accepted but 7.txt and 65.txt are not.
    // Without a match n ends at kHexagramCount + 1.
    int n = 1;
    while (n <= kHexagramCount && name != HexagramSourceName(n)) ++n;
    if (n <= kHexagramCount) {
      found.Sound(ParseHexagramSource(*text, shown));
    } else {
      found.Add(shown, 0, "not a source name (NN.txt, glossary.txt or instructions.txt)");
    }
  }
  return found.Outcome();
}

CheckedStatus DumpRecords(const fs::path& dataDir, const fs::path& outDir) {
  Findings found;
  const auto judgments = ReadRecords(dataDir / "JUDGES.DAT", kJudgmentRecord, kHexagramCount);
  const auto seek1 = ReadRecords(dataDir / "SEEK1.DAT", kTextPage, kSeek1Pages);
  const auto seek2 = ReadRecords(dataDir / "SEEK2.DAT", kTextPage, kHexagramCount - kSeek1Pages);
  const auto glossary = ReadRecords(dataDir / "GLOSS.DAT", kGlossaryRecord, kGlossaryKeyCount);
  const auto instructions = ReadRecords(dataDir / "INSTRUCT.DAT", kTextPage, 4);
  // The five files have been read before this loop, so a fault in one does not hide faults in the
  // others. The values may be dereferenced only after the test that follows.
  for (const Checked<std::vector<RecordLines>>* read :
       {&judgments, &seek1, &seek2, &glossary, &instructions}) {
    found.Sound(*read);
  }
  if (!found.None()) return found.Outcome();
  std::error_code ec;
  fs::create_directories(outDir / "hexagrams", ec);
  for (int b = 1; b <= kHexagramCount; ++b) {
    // The index b counts from 1. For the first page of SEEK2.DAT, b is kSeek1Pages + 1, and b - 1
    // - kSeek1Pages gives 0.
    HexagramText text{(*judgments)[b - 1],
                      b <= kSeek1Pages ? (*seek1)[b - 1] : (*seek2)[b - 1 - kSeek1Pages]};
    found.Sound(WriteWhole(outDir / "hexagrams" / HexagramSourceName(KingWenNumberOf(b)),
                           FormatHexagramSource(text)));
  }
  found.Sound(WriteWhole(outDir / "glossary.txt", FormatGlossarySource(*glossary)));
  found.Sound(WriteWhole(outDir / "instructions.txt", FormatInstructionsSource(*instructions)));
  return found.Outcome();
}

}  // namespace changes::tools
