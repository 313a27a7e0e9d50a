// The copier of prepared text files fed an arbitrary file: the copy is the file's bytes up to
// the first Ctrl-Z with every carriage return dropped, and nothing else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/stream.h"
#include "text/text.h"

using namespace horoscope;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SetUpProcess();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  fuzz::WriteScratchFile("FUZZ.TXT", bytes);

  std::string expected;
  for (char c : bytes.substr(0, bytes.find('\x1a'))) {
    if (c != '\r') expected += c;
  }
  MemoryStream printer;
  MemoryStream screen;
  PRFILE(printer, "fuzz.txt", screen);  // found without regard to case
  fuzz::Require(screen.Text().empty(), "no message for a readable file");
  fuzz::Require(printer.Text() == expected, "copy is the text up to Ctrl-Z without CR");
  return 0;
}
