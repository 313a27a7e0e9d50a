#include "output/destination.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "common/testing/scratch_dir.h"
#include "output/file_stream.h"
#include "output/printer_stream.h"

namespace fs = std::filesystem;
using horoscope::Device;

namespace {

// The destination, or nothing when it cannot be opened.
std::unique_ptr<horoscope::OutputStream> OpenOrNull(
    std::string_view name, horoscope::OutputStream& screen,
    horoscope::Encoding encoding = horoscope::Encoding::kCp437) {
  auto opened = horoscope::OpenDestination(name, screen, encoding);
  if (!opened.ok()) return nullptr;
  return std::move(opened).value();
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DestinationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = testing_files::MakeScratchDir("hdest");
    old = fs::current_path();
    fs::current_path(root);
  }
  void TearDown() override {
    fs::current_path(old);
    unsetenv("HOROSCOPE_PRINTER");
    fs::remove_all(root);
  }
  // A stand-in print command that keeps its standard input and its arguments.
  void FakePrinter() {
    std::ofstream script(root / "fakelp");
    script << "#!/bin/sh\nprintf '%s|' \"$@\" > \"" << (root / "args").string() << "\"\ncat >> \""
           << (root / "printed").string() << "\"\n";
    script.close();
    fs::permissions(root / "fakelp", fs::perms::owner_all);
    setenv("HOROSCOPE_PRINTER", ((root / "fakelp").string() + "  -d\tdesk").c_str(), 1);
  }
  fs::path root, old;
  horoscope::MemoryStream screen;
};

TEST_F(DestinationTest, DeviceNamesInAnyCaseWithOrWithoutColon) {
  struct Case {
    const char* name;
    Device device;
  } cases[] = {
      {"PRN", Device::kPrinter},   {"prn:", Device::kPrinter}, {"LPT1", Device::kPrinter},
      {"lpt2:", Device::kPrinter}, {"Lpt3", Device::kPrinter}, {"LPT4", Device::kFile},
      {"con", Device::kScreen},    {"CON:", Device::kScreen},  {"Nul", Device::kNul},
      {"nul:", Device::kNul},      {"NUL.TXT", Device::kFile}, {"out.txt", Device::kFile},
      {"PRN::", Device::kFile},    {"", Device::kFile},
  };
  for (const auto& c : cases) EXPECT_EQ(horoscope::DeviceOf(c.name), c.device) << c.name;
}

TEST_F(DestinationTest, FileReceivesDosTextAndReplacesEarlierContent) {
  std::ofstream("out.txt") << "old content that is longer";
  {
    auto out = OpenOrNull("out.txt", screen);
    ASSERT_TRUE(out);
    out->Write("a\nb\xC9\f\n\n");
    horoscope::Print(*out, "%c%c%c", 27, 'l', 10);
  }
  EXPECT_EQ(Slurp("out.txt"), "a\r\nb\xC9\f\r\n\r\n\x1bl\r\n");
}

// The same writes to a file in code page 437 and in UTF-8: the report's text translated, typed
// text as typed or with '?', line ends and the printer's sequences (a parameter byte of 200
// included) the same in both; split between writes, a sequence is still kept whole.
TEST_F(DestinationTest, FileInEitherEncoding) {
  for (const horoscope::Encoding encoding :
       {horoscope::Encoding::kCp437, horoscope::Encoding::kUtf8}) {
    {
      auto out = OpenOrNull("out.txt", screen, encoding);
      ASSERT_TRUE(out);
      EXPECT_EQ(out->TextEncoding(), encoding);
      out->Write("\xC9\xCD\xBB for \x1bl\xC8\034E\x01");
      out->WriteUtf8("王小明, Ölçek\n");
      out->Write("\x1c");
      out->Write("V\xB0\xDB\n");
    }
    EXPECT_EQ(Slurp("out.txt"),
              encoding == horoscope::Encoding::kUtf8
                  ? "╔═╗ for \x1bl\xC8\034E\001王小明, Ölçek\r\n\x1cV\260█\r\n"
                  : "\xC9\xCD\xBB for \x1bl\xC8\034E\001???, \x99l\207ek\r\n\x1cV\xB0\xDB\r\n")
        << static_cast<int>(encoding);
  }
  // CON shows typed text as the screen does.
  horoscope::MemoryStream utf8Screen(horoscope::Encoding::kUtf8);
  auto con = OpenOrNull("CON", utf8Screen, horoscope::Encoding::kCp437);
  ASSERT_TRUE(con);
  EXPECT_EQ(con->TextEncoding(), horoscope::Encoding::kUtf8);
  con->WriteUtf8("王\r\n");
  EXPECT_EQ(utf8Screen.Text(), "王\n");
}

TEST_F(DestinationTest, BinaryFileKeepsLineFeeds) {
  {
    auto out = horoscope::FileStream::Create("page1.tmp", horoscope::FileStream::Mode::kBinary);
    ASSERT_TRUE(out);
    (*out)->Write("a\nb\n");
  }
  EXPECT_EQ(Slurp("page1.tmp"), "a\nb\n");
}

TEST_F(DestinationTest, EveryFailedWriteIsKept) {
  // A device that is full: the failure shows at the flush, or at the close when nothing
  // flushed before; later writes are dropped and the first reason stays.
  for (const bool flushFirst : {true, false}) {
    auto out = OpenOrNull("/dev/full", screen);
    ASSERT_TRUE(out);
    out->Write("text\n");
    EXPECT_EQ(out->Error(), 0);
    if (flushFirst) {
      out->Flush();
      EXPECT_EQ(out->Error(), ENOSPC);
      out->Write("more");
    }
    out->Close();
    EXPECT_EQ(out->Error(), ENOSPC) << flushFirst;
  }
  // A stream that has written everything has no error after its close.
  auto out = OpenOrNull("out.txt", screen);
  out->Write(std::string(200000, 'x'));
  out->Close();
  EXPECT_EQ(out->Error(), 0);
  EXPECT_EQ(Slurp("out.txt"), std::string(200000, 'x'));
}

// Each refusal gives the reason the message shows.
TEST_F(DestinationTest, RefusedNames) {
  const std::string longest(39, 'x');
  EXPECT_TRUE(OpenOrNull(longest, screen));
  for (const auto& [name, reason] :
       {std::pair{std::string(""), std::string("No such file or directory")},
        std::pair{std::string("no/such/folder/out.txt"), std::string("No such file or directory")},
        std::pair{std::string("."), std::string("Is a directory")},
        std::pair{longest + "y", std::string("name longer than 39 characters")}}) {
    const auto opened = horoscope::OpenDestination(name, screen);
    ASSERT_FALSE(opened.ok()) << name;
    EXPECT_EQ(opened.error().Reason(), reason) << name;
    EXPECT_EQ(opened.error().subject, name);  // the name as typed, for the message
  }
  EXPECT_FALSE(fs::exists(longest + "y"));
}

TEST_F(DestinationTest, ScreenAndNul) {
  auto con = OpenOrNull("CON", screen);
  auto nul = OpenOrNull("nul:", screen);
  ASSERT_TRUE(con && nul);
  con->Write("to the screen\n");
  nul->Write("to nowhere\n");
  // The screen gets no printer codes: the Epson sequences (one split between writes) and the
  // carriage returns are dropped, a form feed and other bytes go on for the screen to show.
  con->Write("\n\x1cV\x01\x1c" "E\x01\tCorvalen \n\r\x1bl");
  con->Write("\x1b" "after\f\x1bx\x1c\n");
  EXPECT_EQ(screen.Text(), "to the screen\n\n\tCorvalen \nafter\f\x1bx\x1c\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 0);
}

TEST_F(DestinationTest, PrinterCommandComesFromTheEnvironment) {
  EXPECT_EQ(horoscope::PrinterCommand(), std::vector<std::string>{"lp"});
  setenv("HOROSCOPE_PRINTER", "  ", 1);
  EXPECT_EQ(horoscope::PrinterCommand(), std::vector<std::string>{"lp"});
  setenv("HOROSCOPE_PRINTER", " lpr\t-P  desk ", 1);
  EXPECT_EQ(horoscope::PrinterCommand(), (std::vector<std::string>{"lpr", "-P", "desk"}));
}

TEST_F(DestinationTest, PrinterGetsUtf8WithoutEpsonSequencesOneJobPerFlush) {
  FakePrinter();
  {
    auto prn = OpenOrNull("LPT1:", screen);
    ASSERT_TRUE(prn);
    prn->Write(
        "\n\x1cV\x01\x1c"
        "E\x01\t        Corvalen \n\n\x1cV");
    prn->Write(
        std::string("\0\x1c"
                    "E\0",
                    4));
    prn->Write(
        "\xDA\xC4\xBF \x1bl\x05"
        "after");
    // The program's own form feed and carriage return keep their meaning.
    prn->WriteCommand("\f");
    prn->Write("\n");
    prn->WriteCommand("\r");
    // Any other control byte (of a name, of a data file: an Esc or an FS that starts no
    // sequence of ours, a form feed, a bell) goes as the picture the screen shows for it.
    prn->Write(
        "\x1b"
        "x\x1b\x1bl\x05y\x1c\f\a\r");
    prn->Flush();
    prn->Flush();  // nothing new: no second job
    prn->Write("second job\n");
  }
  EXPECT_EQ(Slurp(root / "printed"),
            "\n\t        Corvalen \n\n┌─┐ after\f\n\r←x←y∟♀•♪second job\n");
  EXPECT_EQ(Slurp(root / "args"), "-d|desk|");
  EXPECT_EQ(screen.Text(), "");
}

TEST_F(DestinationTest, PrinterGetsTypedTextAsTyped) {
  FakePrinter();
  {
    auto prn = OpenOrNull("PRN", screen, horoscope::Encoding::kCp437);
    ASSERT_TRUE(prn);
    EXPECT_EQ(prn->TextEncoding(), horoscope::Encoding::kUtf8);
    horoscope::PrintIn(*prn, "\nfor %s.\x1bl\x05", "王小明");
    prn->Write("\xC9\n");
  }
  EXPECT_EQ(Slurp(root / "printed"), "\nfor 王小明.╔\n");
}

TEST_F(DestinationTest, PrintingFailureIsReportedAndTheProgramGoesOn) {
  setenv("HOROSCOPE_PRINTER", (root / "missing-command").c_str(), 1);
  auto prn = OpenOrNull("PRN", screen);
  ASSERT_TRUE(prn);
  prn->Write("text\n");
  prn->Flush();
  EXPECT_EQ(screen.Text(), "\nUnable to print: " + (root / "missing-command").string() +
                               " could not be started: No such file or directory\n");
  screen.Reset();
  setenv("HOROSCOPE_PRINTER", "false", 1);
  prn->Write("text\n");
  prn->Flush();
  EXPECT_EQ(screen.Text(), "\nUnable to print: false ended with status 1\n");
}

}  // namespace
