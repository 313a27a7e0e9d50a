/*
 * Runs the menu: a querent is charted first, then the destination is opened, then one-letter
 * commands are served until Q or the end of input. The chart record and the optional birth are
 * shared by the commands, and N replaces both. Sections go to the screen, while the margin and the
 * filed pages go to the destination, whose error is checked after every command and again after
 * closing.
 */
#include "command/menu_flow.h"

#include <cctype>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "command/destination_messages.h"
#include "command/exit_status.h"
#include "command/querent_chart.h"
#include "output/destination.h"
#include "output/pages.h"
#include "report/compat.h"
#include "report/date.h"
#include "report/interp.h"
#include "report/pillar.h"
#include "report/sign.h"
#include "report/solar.h"
#include "report/wheel.h"
#include "text/text.h"

namespace horoscope {

// Each entry begins with a newline, so its command letter stands at index 1, which is what the
// test for P looks at.
void HELP(OutputStream& screen, bool solarTerms) {
  Print(screen, "\nYou have the following options:\n");
  for (const char* line :
       {"\n? - Help", "\nA - Show Animal signs", "\nC - Compatibility Chart",
        "\nD - Show date and time of birth", "\nE - Elements of Personality",
        "\nF - File full Horoscope", "\nI - Interpret Wheel of Fortune",
        "\nM - Set left Margin position", "\nN - New Querent", "\nP - Pillars by the solar terms",
        "\nS - Show text for sign", "\nW - Wheel of Fortune",
        "\n1 - Print filed Horoscope one page at a time.",
        "\n2 - Print filed Horoscope two pages at a time", "\nQ - Quit\n"}) {
    // The section of the solar terms is there only with them.
    if (!solarTerms && line[1] == 'P') continue;
    Print(screen, "%s", line);
  }
}

void MARGIN(OutputStream& PRNPTR, OutputStream& screen, Input& input) {
  for (;;) {
    Print(screen, "Enter the margin setting desired: ");
    screen.Flush();
    const common::Result<int, AnswerFault> NEWM = input.ReadInt();
    if (NEWM) {
      SETM(PRNPTR, *NEWM);
      return;
    }
    // The end of input is the one fault that leaves the loop, since asking again could bring no
    // answer.
    if (NEWM.error() == AnswerFault::kEnd) return;
    // Not a number: the rest of the line is gone, ask again.
  }
}

int MenuFlow(ChartRecord& chart, Input& input, Screen& screen, const FlowSettings& settings) {
  Print(screen, "\n\n\n");
  // An empty result means the input ended; the birth taken out of it may itself be empty, and the
  // sections then get a null pointer.
  auto cast = QuerentChart(input, screen, chart, settings, settings.given);
  if (!cast) return kExitInputEnded;
  std::optional<BirthTime> birth = std::move(*cast);

  std::string OPFNAME = settings.destination;
  if (OPFNAME.empty()) {
    Print(screen, "\nEnter file or device to print to:  ");
    screen.Flush();
    // The whole line is the name, blanks inside included; it is opened as it was typed, its
    // CP437 form only goes on the screen.
    std::optional<InputText> name = input.ReadName();
    if (!name) {
      Print(screen, "\n\nInput ended before a destination was given - stopping.\n");
      screen.Flush();
      return kExitInputEnded;
    }
    OPFNAME = std::move(name->typed);
  }
  // Checked before the open, because opening a destination file creates or replaces it.
  if (ScreenLost(screen)) return kExitCannotWrite;
  std::unique_ptr<OutputStream> PRNPTR = OpenOutput(OPFNAME, screen, settings.encoding);
  if (!PRNPTR) return kExitCannotOpen;

  bool ACTIVE = true;
  while (ACTIVE) {
    Print(screen, "\nChose an option: ");
    screen.Flush();
    const std::optional<InputText> IN_BUFFER = input.ReadWord(kCommandWordLimit + 1);
    if (!IN_BUFFER) {
      // End of input: as Q, the shell's prompt then on a line of its own.
      Print(screen, "\n");
      break;
    }
    // Nothing more is filed or printed once the screen is gone.
    if (ScreenLost(screen)) return kExitCannotWrite;
    // Only the first character counts, so "quit" acts as q. The cast to unsigned char is needed
    // because tolower is undefined for negative values other than EOF.
    const char CODE =
        static_cast<char>(std::tolower(static_cast<unsigned char>(IN_BUFFER->text.front())));
    // These commands write or read the page files, so a destination that is itself one of them
    // would collide with them. The whole flow ends, not just the command.
    if ((CODE == 'f' || CODE == '1' || CODE == '2') && WritesAPageFile(*PRNPTR)) {
      return CannotOperate(screen, OPFNAME);
    }
    switch (CODE) {
      case '?':
        HELP(screen, settings.rule.solarTerms);
        break;
      case 'a':
        SIGNPR(screen, chart, screen);
        ANIMAL_CASES(screen, chart, screen);
        break;
      case 'c':
        COMPAT(screen, chart.QUERENT_SEX, chart.YEAR_ANIMAL, screen);
        break;
      case 'd':
        DATEPR(screen, chart, birth ? &*birth : nullptr);
        PILLARPR(screen, chart);
        break;
      case 'f':
        if (const common::Status filed =
                FILE4PAGE(chart, screen, settings.encoding, birth ? &*birth : nullptr);
            !filed.ok()) {
          return WriteFailed(screen, filed.error());
        }
        break;
      case 'i':
        ELEMENTPR(screen, chart);
        break;
      case 'm':
        MARGIN(*PRNPTR, screen, input);
        break;
      case 'n':
        // The querent of the command line serves the first chart only: nullopt makes the dialogue
        // ask this time. The record is filled again in place, so the birth has to be replaced
        // along with it.
        cast = QuerentChart(input, screen, chart, settings, std::nullopt);
        if (!cast) return kExitInputEnded;
        birth = std::move(*cast);
        break;
      case 'p':
        // The record itself is asked whether it was cast by the solar terms; if not, P is answered
        // like an unknown letter.
        if (!chart.SOLAR_TERMS) {
          Print(screen, "\n Option %c is unsupported or unrecognised\n", CODE);
          break;
        }
        SOLARPR(screen, chart);
        break;
      case 's':
        SIGNPR(screen, chart, screen);
        break;
      case 'w':
        CYCLE(screen, chart, chart.AGES);
        break;
      case '1':
        OUT1UP(*PRNPTR, screen, settings.encoding, chart.SOLAR_TERMS);
        break;
      case '2':
        if (!OUT2UP(*PRNPTR, screen, input, settings.encoding)) {
          screen.Flush();
          return kExitCannotOpen;
        }
        break;
      case 'q':
        // Leaves through the loop's end rather than by a return, so the destination is still
        // flushed, closed and checked.
        ACTIVE = false;
        break;
      default:
        Print(screen, "\n Option %c is unsupported or unrecognised\n", CODE);
        break;
    }
    // What a command printed goes to the spooler as one job.
    PRNPTR->Flush();
    if (const int error = PRNPTR->Error()) {
      return WriteFailed(screen, common::Failure(error, OPFNAME));
    }
  }
  // Closing can bring out an error that no flush showed, so it is checked once more before the run
  // counts as a success.
  PRNPTR->Close();
  if (const int error = PRNPTR->Error()) {
    return WriteFailed(screen, common::Failure(error, OPFNAME));
  }
  screen.Flush();
  return kExitOk;
}

}  // namespace horoscope
