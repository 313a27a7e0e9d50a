// Entry point of horoscope: reads the command line, sets up the screen and the keyboard, and
// hands over to MAIN.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "command/birth_place.h"
#include "command/births_run.h"
#include "command/exit_status.h"
#include "command/flow_settings.h"
#include "command/one_shot.h"
#include "command/options.h"
#include "command/start.h"
#include "common/posix_io.h"
#include "common/typed_text.h"
#include "platform/data_files.h"
#include "platform/input.h"
#include "platform/stream.h"

namespace {

// Standard output could not be written: said on the error output, since the screen is gone.
int StandardOutputFailed(int error) {
  std::fprintf(stderr, "horoscope: Unable to write to standard output: %s\n", std::strerror(error));
  return horoscope::kExitCannotWrite;
}

// Writes a whole text to standard output and returns the exit status.
int Show(std::string_view text) {
  const common::Status written = common::WriteAll(1, text);
  if (written) return horoscope::kExitOk;
  return StandardOutputFailed(written.error().code);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace horoscope;
  // A closed standard output gets /dev/null as the others do, so no file the program opens
  // takes its place; but the program writes it, and says it cannot. A closed standard input
  // read as a table of births is likewise no table rather than an empty one.
  const bool inputClosed = ::fcntl(STDIN_FILENO, F_GETFD) < 0 && errno == EBADF;
  const bool outputClosed = ::fcntl(STDOUT_FILENO, F_GETFD) < 0 && errno == EBADF;
  // Without /dev/null there is nothing to put there; the program goes on as it can.
  static_cast<void>(common::OpenClosedStandardDescriptors());
  const common::Result<Options, std::string> parsed = ParseOptions(argc, argv);
  // The messages quote words of the command line: their control characters go out as the
  // screen shows them, as pictures, so that none acts on the terminal.
  if (!parsed) {
    std::fprintf(stderr, "horoscope: %s\n%sTry 'horoscope --help' for more information.\n",
                 common::Utf8ToScreenUtf8(parsed.error()).c_str(), Synopsis("horoscope").c_str());
    return kExitUsage;
  }
  const Options& options = *parsed;
  // What goes to standard output in one piece, or a table's charts, goes nowhere.
  if ((options.help || options.version || options.format) && outputClosed) {
    return StandardOutputFailed(EBADF);
  }
  if (options.help) return Show(UsageText("horoscope"));
  if (options.version) return Show(VersionText());
  // The run's tz database: its list of zones is read once, when a zone is first checked.
  TzDatabase tz(TzFolder(std::getenv("TZDIR")));
  if (options.births) return RunBirthsTable(options, tz, inputClosed);
  // The place of birth is looked up before the screen is taken, so a command line naming
  // none or several is refused as any other.
  const common::Result<SettledPlace, std::string> place = SettlePlace(options, tz);
  if (!place) {
    std::fprintf(stderr, "horoscope: %s\n", common::Utf8ToScreenUtf8(place.error()).c_str());
    return kExitUsage;
  }
  // A name others bear too was taken as the one far the most populous: the others are named.
  if (!place->others.empty()) {
    std::fprintf(stderr, "horoscope: %s\n", common::Utf8ToScreenUtf8(place->others).c_str());
  }
  if (options.format) {
    // The chart on standard output; what the sections would say on the screen goes to the
    // error output.
    TerminalScreen messages(2);
    const common::Result<std::string, std::string> form =
        ChartForm(options, place->setting, messages);
    messages.Flush();
    if (!form) {
      std::fprintf(stderr, "horoscope: %s\n", common::Utf8ToScreenUtf8(form.error()).c_str());
      return kExitUsage;
    }
    return Show(*form);
  }

  // On a closed standard output the screen fails at its first write, as on a full device.
  TerminalScreen screen(outputClosed ? -1 : STDOUT_FILENO);
  // The run's data files, read by every section through the screen it is given.
  DataFiles dataFiles;
  screen.UseDataFiles(dataFiles);
  const common::Result<std::unique_ptr<Input>> input = MakeStdinInput();
  if (!input) {
    std::fprintf(stderr, "horoscope: Unable to take over the terminal: %s: %s\n",
                 input.error().subject.c_str(), input.error().Reason().c_str());
    return kExitSystemFailed;
  }
  (*input)->FlushBeforeRead(&screen);
  const int status = MAIN(SettingsOf(options, place->setting), **input, screen);
  screen.Flush();
  // A screen that failed ended the flow (its reads meet the end of input at once).
  if (const int error = screen.Error()) return StandardOutputFailed(error);
  return status;
}
