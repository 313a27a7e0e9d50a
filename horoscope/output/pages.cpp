/*
 * Lays out the chart as pages and prints them one up, two up or straight to the destination.
 * FILE4PAGE renders the pages in memory and hands them to ReplaceFileSet as one set. OUT1UP and
 * OUT2UP read those files back, so FILE4PAGE must have succeeded first and `pages` must be the
 * encoding it wrote them in. PRINT2PAGE needs no page files, as it formats the chart anew.
 * WritesAPageFile and NamesAPageFile tell whether a destination is itself one of the files to be
 * read.
 */
#include "output/pages.h"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "common/file_replacer.h"
#include "output/epson_filter.h"
#include "output/two_up.h"
#include "platform/data_files.h"
#include "platform/press_a_key.h"
#include "report/compat.h"
#include "report/date.h"
#include "report/interp.h"
#include "report/pillar.h"
#include "report/querent_name.h"
#include "report/sign.h"
#include "report/solar.h"
#include "report/stem.h"
#include "report/wheel.h"
#include "text/text.h"

namespace horoscope {

namespace {

// A page's bytes as its file gets them: in code page 437 as the report writes them, or in UTF-8
// with the printer's sequences kept as they are, as a FileStream in UTF-8 writes a file.
class PageText : public OutputStream {
 public:
  // One object holds one page: bytes_ is never cleared, so FILE4PAGE makes a new object for each.
  explicit PageText(Encoding encoding) : encoding_(encoding) {}
  void Write(std::string_view text) override {
    if (encoding_ == Encoding::kUtf8) {
      epson_.ToUtf8(text, bytes_);
    } else {
      bytes_.append(text);
    }
  }
  void WriteUtf8(std::string_view text) override {
    if (encoding_ == Encoding::kUtf8) {
      bytes_.append(text);
    } else {
      OutputStream::WriteUtf8(text);
    }
  }
  Encoding TextEncoding() const override { return encoding_; }
  const std::string& Bytes() const { return bytes_; }

 private:
  Encoding encoding_;
  EpsonFilter epson_;
  std::string bytes_;
};

// Pages are numbered from 1, and a number outside 1 to 5 writes nothing. The runs of line feeds
// are the page's vertical spacing, so a part that grows by a line pushes down all that follows it
// on the page.
void WritePage(int page, OutputStream& OUTPTR, const ChartRecord& chart, OutputStream& screen,
               const BirthTime* birth) {
  switch (page) {
    case 1:
      Print(OUTPTR, "\n\n\n\n\n\n");
      PrintIn(OUTPTR,
              "\nThis horoscope has been computed according to the\ntraditional Chinese "
              "astrological system of Corvalen\nfor %s.",
              NameFor(OUTPTR, chart));
      DATEPR(OUTPTR, chart, birth);
      Print(OUTPTR, "\n\n\n");
      SIGNPR(OUTPTR, chart, screen);
      ANIMAL_CASES(OUTPTR, chart, screen);
      Print(OUTPTR, "\n\n");
      break;
    case 2:
      Print(OUTPTR, "\n\n\n\n\n\n\n\n\n");
      CYCLE(OUTPTR, chart, chart.AGES);
      Print(OUTPTR, "\n\n\n\n\n\n\n\n");
      PILLARPR(OUTPTR, chart);
      ELEMPILLARS(OUTPTR, chart);
      break;
    case 3:
      Print(OUTPTR, "\n\n\n\n");
      INTERPILLARS(OUTPTR, chart);
      Print(OUTPTR, "\n\n\n\n\n\n");
      ELEMENTPR(OUTPTR, chart);
      break;
    case 4:
      Print(OUTPTR, "\n\n\n\n\n\n");
      COMPAT(OUTPTR, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen);
      Print(OUTPTR, "\n\n\n\n");
      PRFILE(OUTPTR, "SIGNS\\KEY.CHT", screen);
      Print(OUTPTR, "\n");
      break;
    case 5:
      Print(OUTPTR, "\n\n\n\n");
      SOLARPR(OUTPTR, chart);
      break;
  }
}

}  // namespace

namespace {

// The solar page is listed whether or not the chart has one, because FILE4PAGE removes that file
// when it does not write it.
constexpr const char* kAllPageFiles[5] = {kPageFiles[0], kPageFiles[1], kPageFiles[2],
                                          kPageFiles[3], kSolarPageFile};

bool IsAPageFile(const FileId& file, DataFiles& files) {
  for (const char* page : kAllPageFiles) {
    struct stat info;
    // Comparing device and inode instead of names makes a hard or symbolic link to a page match
    // too. A page that does not exist yet fails stat and so cannot match.
    if (::stat(page, &info) == 0 && FileId{info.st_dev, info.st_ino} == file) return true;
    // One up finds its pages as PRFILE finds a file, without regard to case.
    const std::optional<std::filesystem::path> found = files.Find(page);
    if (found && ::stat(found->c_str(), &info) == 0 &&
        FileId{info.st_dev, info.st_ino} == file) {
      return true;
    }
  }
  return false;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The casts matter: tolower is undefined for a negative char other than EOF, which a byte of a
    // UTF-8 name can be.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

// Asks about an open stream, where NamesAPageFile asks about a path. Data() is needed only once
// the stream has a file, which is why OpenDestination calls UseDataFiles on the file it opens.
bool WritesAPageFile(const OutputStream& PRNPTR) {
  const std::optional<FileId> destination = PRNPTR.File();
  return destination && IsAPageFile(*destination, PRNPTR.Data());
}

bool NamesAPageFile(const std::string& path, DataFiles& files) {
  struct stat info;
  // Catches a file that exists, under any name. The comparison of names below is for a page not
  // written yet, which has no inode to compare.
  if (::stat(path.c_str(), &info) == 0 && IsAPageFile(FileId{info.st_dev, info.st_ino}, files)) {
    return true;
  }
  // Works on the text alone, so the file need not exist: "./sub/../x" becomes "x". A name that
  // still has a directory part after this, such as "out/page1.tmp", does not count as a page.
  const std::filesystem::path normal = std::filesystem::path(path).lexically_normal();
  if (!normal.parent_path().empty()) return false;
  for (const char* page : kAllPageFiles) {
    if (SameIgnoringCase(normal.string(), page)) return true;
  }
  return false;
}

common::Status FILE4PAGE(const ChartRecord& chart, OutputStream& screen, Encoding encoding,
                         const BirthTime* birth) {
  common::PosixFileOps ops;
  return FILE4PAGE(chart, screen, ops, encoding, birth);
}

common::Status FILE4PAGE(const ChartRecord& chart, OutputStream& screen, common::FileOps& ops,
                         Encoding encoding, const BirthTime* birth) {
  Print(screen, "\nData is being written to temporary files. ");
  common::FileSet pages;
  pages.lock = kPageLock;
  // Every page is rendered before ReplaceFileSet is called, so the earlier set stays in place
  // while the report routines run. WritePage counts from 1 and kPageFiles from 0: page 1 goes to
  // kPageFiles[0].
  for (int i = 0; i < 4; ++i) {
    PageText page(encoding);
    WritePage(i + 1, page, chart, screen, birth);
    pages.members.push_back({kPageFiles[i], page.Bytes()});
  }
  if (chart.SOLAR_TERMS) {
    PageText page(encoding);
    WritePage(5, page, chart, screen, birth);
    pages.members.push_back({kSolarPageFile, page.Bytes()});
  } else {
    // Without this, the solar page of an earlier chart would remain beside the four pages of the
    // new one.
    pages.removed.push_back(kSolarPageFile);
  }
  return common::ReplaceFileSet(pages, ops);
}

// `solarPage` must agree with the chart FILE4PAGE last wrote, since the solar page's file exists
// only for a chart by the solar terms. Each page ends with a form feed sent as a command, outside
// the text.
void OUT1UP(OutputStream& PRNPTR, OutputStream& screen, Encoding pages, bool solarPage) {
  for (const char* page : kPageFiles) {
    PRFILE(PRNPTR, page, screen, pages);
    PRNPTR.WriteCommand("\f");
  }
  if (solarPage) {
    PRFILE(PRNPTR, kSolarPageFile, screen, pages);
    PRNPTR.WriteCommand("\f");
  }
}

// Prints two pages side by side on each side of the form: 4 and 1, then 2 and 3, the order for a
// sheet folded once. The solar page is not part of it. False means that a page file could not be
// opened; a failed destination still gives true, so the caller must also look at PRNPTR.Error().
bool OUT2UP(OutputStream& PRNPTR, OutputStream& screen, Input& input, Encoding pages) {
  const char* const sides[2][3] = {
      {"\nInsert pre-printed form ready to print page 1 and 4 ", "page4.tmp", "page1.tmp"},
      {"\nInsert pre-printed form ready to print page 2 and 3", "page2.tmp", "page3.tmp"}};
  for (const auto& side : sides) {
    Print(screen, "%s", side[0]);
    PRESSAKEY(screen, input);
    std::ifstream LEFT(side[1], std::ios::binary);
    if (!LEFT.is_open()) {
      Print(screen, "Unable to open file \"%s\" - Aborting\n", side[1]);
      return false;
    }
    // Both files are opened before PRINT2UP starts, so a missing page leaves no half-printed side;
    // a first side already flushed stays printed.
    std::ifstream RIGHT(side[2], std::ios::binary);
    if (!RIGHT.is_open()) {
      Print(screen, "Unable to open file \"%s\" - Aborting\n", side[2]);
      return false;
    }
    PRINT2UP(PRNPTR, LEFT, RIGHT, pages);
    PRNPTR.WriteCommand("\f");
    Print(PRNPTR, "\n");
    // One side of the form is one print job, printed before the form is turned over.
    PRNPTR.Flush();
    if (PRNPTR.Error() != 0) break;  // the destination failed: the caller says so
  }
  return true;
}

void PRINT2PAGE(OutputStream& PRNPTR, const ChartRecord& chart, OutputStream& screen,
                const BirthTime* birth) {
  // The numbers are the bytes of two printer sequences, FS 'V' n and FS 'E' n (86 is 'V', 69 is
  // 'E'). Here n is 1, ahead of the title; the next call sends both again with 0. EpsonFilter
  // knows exactly these forms, so a new sequence here needs a matching case in its Scan.
  Print(PRNPTR, "\n%c%c%c%c%c%c\t        Corvalen \n", 28, 86, 1, 28, 69, 1);
  // The two zeros are NUL bytes within the text, so whatever carries it must go by length and not
  // stop at the first zero.
  Print(PRNPTR, "\n%c%c%c%c%c%c", 28, 86, 0, 28, 69, 0);
  PrintIn(PRNPTR,
          "\nThis horoscope has been computed according to the traditional Chinese \nastrology "
          "system of Corvalen for %s.",
          NameFor(PRNPTR, chart));
  DATEPR(PRNPTR, chart, birth);
  PILLARPR(PRNPTR, chart);
  INTERPILLARS(PRNPTR, chart);
  SIGNPR(PRNPTR, chart, screen);
  // Ends the first page. The second runs from the animal's text to the key, and the solar terms,
  // if the chart has them, take a third.
  PRNPTR.WriteCommand("\f");
  ANIMAL_CASES(PRNPTR, chart, screen);
  Print(PRNPTR, "\n\n\n\n");
  COMPAT(PRNPTR, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen);
  Print(PRNPTR, "\n\n\n\n");
  PRFILE(PRNPTR, "SIGNS\\KEY.CHT", screen);
  Print(PRNPTR, "\n");
  PRNPTR.WriteCommand("\f");
  if (chart.SOLAR_TERMS) {
    SOLARPR(PRNPTR, chart);
    PRNPTR.WriteCommand("\f");
  }
}

}  // namespace horoscope
