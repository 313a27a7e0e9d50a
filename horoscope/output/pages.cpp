#include "output/pages.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "platform/data_files.h"
#include "platform/press_a_key.h"
#include "output/file_stream.h"
#include "text/text.h"
#include "output/two_up.h"
#include "report/compat.h"
#include "report/date.h"
#include "report/interp.h"
#include "report/pillar.h"
#include "report/sign.h"
#include "report/solar.h"
#include "report/stem.h"
#include "report/wheel.h"

namespace horoscope {

namespace {

// A page file being written: a new file of an unused name in the current directory, which
// takes the page file's name only when all four pages have been written.
struct PageBeingWritten {
  const char* name = nullptr;  // the page file
  std::string temporary;       // where it is written first
  std::unique_ptr<FileStream> OUTPTR;
};

bool CreateTemporary(PageBeingWritten& page) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    page.temporary = std::string(".") + page.name + "-" + std::to_string(::getpid()) + "-" +
                     std::to_string(attempt);
    const int fd = ::open(page.temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // The page file keeps the permissions it had.
      struct stat old;
      if (::stat(page.name, &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 0777);
      page.OUTPTR = std::make_unique<FileStream>(fd, FileStream::Mode::kBinary);
      return true;
    }
    if (errno != EEXIST) break;
  }
  page.temporary.clear();
  return false;
}

void WritePage(int page, OutputStream& OUTPTR, const ChartRecord& chart, OutputStream& screen) {
  switch (page) {
    case 1:
      Print(OUTPTR, "\n\n\n\n\n\n");
      Print(OUTPTR,
            "\nThis horoscope has been computed according to the\ntraditional Chinese "
            "astrological system of Corvalen\nfor %s.",
            chart.QUERENT_NAME);
      DATEPR(OUTPTR, chart);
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

bool WritesAPageFile(const OutputStream& PRNPTR) {
  const std::optional<FileId> destination = PRNPTR.File();
  if (!destination) return false;
  const char* const pageFiles[5] = {kPageFiles[0], kPageFiles[1], kPageFiles[2], kPageFiles[3],
                                    kSolarPageFile};
  for (const char* page : pageFiles) {
    struct stat info;
    if (::stat(page, &info) == 0 && FileId{info.st_dev, info.st_ino} == *destination) return true;
    // One up finds its pages as PRFILE finds a file, without regard to case.
    const std::optional<std::filesystem::path> found = FindDataFile(page);
    if (found && ::stat(found->c_str(), &info) == 0 &&
        FileId{info.st_dev, info.st_ino} == *destination) {
      return true;
    }
  }
  return false;
}

bool FILE4PAGE(const ChartRecord& chart, OutputStream& screen) {
  Print(screen, "\nData is being written to temporary files. ");
  const int count = chart.SOLAR_TERMS ? 5 : 4;
  PageBeingWritten pages[5];
  // The temporary files go; a page file already renamed stays (only a rename can fail then).
  auto abandon = [&pages] {
    for (PageBeingWritten& page : pages) {
      page.OUTPTR.reset();
      if (!page.temporary.empty()) ::unlink(page.temporary.c_str());
    }
    return false;
  };
  for (int i = 0; i < count; ++i) {
    PageBeingWritten& page = pages[i];
    page.name = i < 4 ? kPageFiles[i] : kSolarPageFile;
    if (!CreateTemporary(page)) {
      Print(screen, "Unable to open temporary file - Aborting\n");
      return abandon();
    }
    WritePage(i + 1, *page.OUTPTR, chart, screen);
    page.OUTPTR->Close();
    if (const int error = page.OUTPTR->Error()) {
      Print(screen, "Unable to write \"%s\": %s - Aborting\n", page.name, std::strerror(error));
      return abandon();
    }
  }
  for (int i = 0; i < count; ++i) {
    PageBeingWritten& page = pages[i];
    // Fails only when something that is not a file stands in the way (a directory).
    if (std::rename(page.temporary.c_str(), page.name) != 0) {
      Print(screen, "Unable to open temporary file - Aborting\n");
      return abandon();
    }
    page.temporary.clear();
  }
  // A fifth page of an earlier chart by the solar terms would be printed with these four.
  if (!chart.SOLAR_TERMS && ::unlink(kSolarPageFile) != 0 && errno != ENOENT) {
    Print(screen, "Unable to remove \"%s\": %s - Aborting\n", kSolarPageFile, std::strerror(errno));
    return false;
  }
  return true;
}

void OUT1UP(OutputStream& PRNPTR, OutputStream& screen, bool solarPage) {
  for (const char* page : kPageFiles) {
    PRFILE(PRNPTR, page, screen);
    Print(PRNPTR, "\f");
  }
  if (solarPage) {
    PRFILE(PRNPTR, kSolarPageFile, screen);
    Print(PRNPTR, "\f");
  }
}

bool OUT2UP(OutputStream& PRNPTR, OutputStream& screen, Input& input) {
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
    std::ifstream RIGHT(side[2], std::ios::binary);
    if (!RIGHT.is_open()) {
      Print(screen, "Unable to open file \"%s\" - Aborting\n", side[2]);
      return false;
    }
    PRINT2UP(PRNPTR, LEFT, RIGHT);
    Print(PRNPTR, "\f\n");
    // One side of the form is one print job, printed before the form is turned over.
    PRNPTR.Flush();
    if (PRNPTR.Error() != 0) break;  // the destination failed: the caller says so
  }
  return true;
}

void PRINT2PAGE(OutputStream& PRNPTR, const ChartRecord& chart, OutputStream& screen) {
  Print(PRNPTR, "\n%c%c%c%c%c%c\t        Corvalen \n", 28, 86, 1, 28, 69, 1);
  Print(PRNPTR, "\n%c%c%c%c%c%c", 28, 86, 0, 28, 69, 0);
  Print(PRNPTR,
        "\nThis horoscope has been computed according to the traditional Chinese \nastrology "
        "system of Corvalen for %s.",
        chart.QUERENT_NAME);
  DATEPR(PRNPTR, chart);
  PILLARPR(PRNPTR, chart);
  INTERPILLARS(PRNPTR, chart);
  SIGNPR(PRNPTR, chart, screen);
  Print(PRNPTR, "\f");
  ANIMAL_CASES(PRNPTR, chart, screen);
  Print(PRNPTR, "\n\n\n\n");
  COMPAT(PRNPTR, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen);
  Print(PRNPTR, "\n\n\n\n");
  PRFILE(PRNPTR, "SIGNS\\KEY.CHT", screen);
  Print(PRNPTR, "\n\f");
  if (chart.SOLAR_TERMS) {
    SOLARPR(PRNPTR, chart);
    Print(PRNPTR, "\f");
  }
}

}  // namespace horoscope
