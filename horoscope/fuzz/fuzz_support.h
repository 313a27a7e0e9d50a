// What the fuzz targets of horoscope share: a headless screen that turns the program's stop at
// the end of input into an exception, a scratch directory, and the data directory of the build.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/stream.h"

namespace horoscope::fuzz {

// Thrown by FuzzScreen where the program would end because its input ran out.
struct InputEnded : std::runtime_error {
  InputEnded() : std::runtime_error("input ended") {}
};

// Keeps the text written to it, each clear as a form feed. The querent dialogue ends the
// program at the end of input right after flushing its message; this screen throws instead,
// so one run can go on with the next input.
class FuzzScreen : public Screen {
 public:
  void Write(std::string_view text) override { text_.append(text); }
  void Clear() override { text_ += '\f'; }
  void Flush() override;
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Once per process: the data directory of the build unless $HOROSCOPE_DATA names one, and a
// fresh scratch directory made the current directory (page files and copied files go there).
void SetUpProcess();

// Writes bytes to a file in the scratch directory and returns its path.
std::filesystem::path WriteScratchFile(std::string_view name, std::string_view bytes);

// Aborts with a message when a property that must hold does not.
void Require(bool holds, const char* what);

}  // namespace horoscope::fuzz
