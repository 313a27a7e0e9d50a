// Names in any script through the real program: the screen, the page files, a destination file
// and the printer, with and without --encoding utf-8.
//
// Each name is checked against a run for an ASCII name of the same size: the outputs must be
// the same once that stand-in is replaced by the name. On the screen and in UTF-8 the stand-in
// has the columns the name takes on a terminal; in code page 437 it has the bytes of the name's
// CP437 form, which is what the program wrote before names were kept as typed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "run_program.h"

namespace fs = std::filesystem;

namespace {

using flow_test::RunHoroscope;
using flow_test::Slurp;

const std::string kData = "HOROSCOPE_DATA=" HOROSCOPE_TESTING_DATA;
const std::string kGolden = TEST_SOURCE_DIR "/../output/golden/";
const std::string kBirth = "\nf\n20/7/70\n0815\n";

struct Name {
  const char* typed;         // as typed, UTF-8
  const char* wide;          // ASCII stand-in with the columns the name takes on a terminal
  const char* cp437;         // the name in code page 437, '?' for what it lacks
  const char* narrow;        // ASCII stand-in with the bytes of the CP437 form
  const char* bytesStandIn;  // ASCII stand-in with the bytes of the UTF-8 form
};

const Name kNames[] = {
    {"王小明", "Xqxqxq", "???", "Xqx", "Xqxqxqxqx"},
    {"Ölçek", "Xqxqx", "\x99l\207ek", "Xqxqx", "Xqxqxqx"},
    {"Αλέξανδρος", "Xqxqxqxqxq", "????\xE0?\xEB???", "Xqxqxqxqxq", "Xqxqxqxqxqxqxqxqxqxq"},
    // Long enough that wrapping by bytes and by columns part ways in the paragraphs.
    {"王小明王小明王小明王小明", "XqxqxqXqxqxqXqxqxqXqxqxq", "????????????", "XqxqxqXqxqxq",
     "XqxqxqxqxXqxqxqxqxXqxqxqxqxXqxqxqxqx"},
};

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size()) {
    text.replace(at, from.size(), to);
  }
  return text;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size()) ++n;
  return n;
}

// One run of the menu in its own folder: the querent `name`, F to file the pages, 1 and 2 to
// print them into OUT.TXT, after a margin of 200 (a printer code whose byte is not ASCII).
struct Filed {
  flow_test::Run run;
  std::string pages[4];
  std::string out;
};

Filed FileAndPrint(const std::string& name, const std::vector<std::string>& args) {
  flow_test::TempDir dir("names");
  std::vector<std::string> all = {"--menu"};
  all.insert(all.end(), args.begin(), args.end());
  Filed filed;
  filed.run = RunHoroscope(all, name + kBirth + "OUT.TXT\nm 200\nf 1 2 q\nkk", dir.path(), {kData});
  for (int page = 0; page < 4; ++page) {
    filed.pages[page] = Slurp(dir.path() / ("page" + std::to_string(page + 1) + ".tmp"));
  }
  filed.out = Slurp(dir.path() / "OUT.TXT");
  return filed;
}

// CP437 text of a file in UTF-8, the margin command's three bytes left as they are.
std::string InUtf8(const std::string& cp437, const std::string& margin) {
  if (cp437.rfind(margin, 0) == 0) return margin + common::Cp437ToUtf8(cp437.substr(margin.size()));
  return common::Cp437ToUtf8(cp437);
}

TEST(Names, OnTheScreenAsTypedAndWrappedByTheirWidth) {
  flow_test::TempDir dir("names-screen");
  for (const Name& n : kNames) {
    const auto quick = [&](const std::string& name) {
      return RunHoroscope({}, name + kBirth + "kkkkk", dir.path(), {kData});
    };
    const flow_test::Run run = quick(n.typed);
    const flow_test::Run standIn = quick(n.wide);
    EXPECT_EQ(run.status, 0) << n.typed;
    // The prompts, the date line, the pillars and the animal sentences hold the name.
    EXPECT_GE(Count(standIn.out, n.wide), 6u) << n.typed;
    EXPECT_EQ(run.out, Replace(standIn.out, n.wide, n.typed)) << n.typed;
  }
  // Measured by its bytes, the long name would be laid out otherwise.
  const Name& longName = kNames[3];
  EXPECT_NE(
      RunHoroscope({}, std::string(longName.typed) + kBirth + "kkkkk", dir.path(), {kData}).out,
      Replace(RunHoroscope({}, std::string(longName.bytesStandIn) + kBirth + "kkkkk", dir.path(),
                           {kData})
                  .out,
              longName.bytesStandIn, longName.typed));
}

TEST(Names, PageFilesAndDestinationInCodePage437AsBefore) {
  const std::string margin = "\x1bl\xC8";
  for (const Name& n : kNames) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, std::vector<std::string>{"--encoding", "cp437"}}) {
      const Filed typed = FileAndPrint(n.typed, args);
      const Filed standIn = FileAndPrint(n.narrow, args);
      EXPECT_EQ(typed.run.status, 0) << n.typed;
      for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(typed.pages[page], Replace(standIn.pages[page], n.narrow, n.cp437))
            << n.typed << " page " << page + 1;
      }
      EXPECT_GE(Count(standIn.pages[0], n.narrow), 3u);
      EXPECT_EQ(typed.out.substr(0, 3), margin);
      EXPECT_EQ(typed.out, Replace(standIn.out, n.narrow, n.cp437)) << n.typed;
    }
  }
}

TEST(Names, PageFilesAndDestinationInUtf8WithTheNameAsTyped) {
  const std::string margin = "\x1bl\xC8";
  // An ASCII name: the very bytes of code page 437, translated to UTF-8, printer codes kept.
  const Filed ann = FileAndPrint("Ann", {"--encoding", "utf-8"});
  for (int page = 0; page < 4; ++page) {
    const std::string golden = Slurp(kGolden + "ann-page" + std::to_string(page + 1) + ".txt");
    EXPECT_EQ(ann.pages[page], common::Cp437ToUtf8(golden)) << "page " << page + 1;
  }
  EXPECT_EQ(ann.out, margin + common::Cp437ToUtf8(Slurp(kGolden + "ann-1up.txt") +
                                                  Slurp(kGolden + "ann-2up.txt")));
  EXPECT_NE(ann.pages[1], Slurp(kGolden + "ann-page2.txt"));  // the wheel's box characters

  for (const Name& n : kNames) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--encoding", "utf-8"},
                                                 std::vector<std::string>{"--encoding=UTF8"}}) {
      const Filed typed = FileAndPrint(n.typed, args);
      const Filed standIn = FileAndPrint(n.wide, {});
      EXPECT_EQ(typed.run.status, 0) << n.typed;
      for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(typed.pages[page],
                  Replace(common::Cp437ToUtf8(standIn.pages[page]), n.wide, n.typed))
            << n.typed << " page " << page + 1;
      }
      // The two-up sides are laid out by the columns the name takes.
      EXPECT_EQ(typed.out, Replace(InUtf8(standIn.out, margin), n.wide, n.typed)) << n.typed;
    }
  }
}

TEST(Names, ThePrinterGetsTheNameAsTypedWhateverTheEncoding) {
  flow_test::TempDir dir("names-printer");
  const fs::path script = dir.path() / "fake-lp";
  {
    std::ofstream out(script);
    out << "#!/bin/sh\ncat >> \"$1\"\n";
  }
  fs::permissions(script, fs::perms::owner_all);
  const std::string printer = "HOROSCOPE_PRINTER=" + script.string() + " ";
  for (const Name& n : kNames) {
    const auto job = [&](const std::string& name, const std::string& file) {
      RunHoroscope({"--print", "PRN"}, name + kBirth + "kkkkk", dir.path(),
                   {kData, printer + (dir.path() / file).string()});
      return Slurp(dir.path() / file);
    };
    const std::string typed = job(n.typed, std::string("typed-") + n.wide);
    const std::string standIn = job(n.wide, std::string("stand-in-") + n.wide);
    EXPECT_GE(Count(standIn, n.wide), 5u);
    EXPECT_EQ(typed, Replace(standIn, n.wide, n.typed)) << n.typed;
  }
}

}  // namespace
