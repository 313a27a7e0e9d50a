/*
 * Prints one section of the report in a single pass, from the wrapped title and pillar table
 * through the hidden stems and month term to the luck pillars. It only looks up names by numbers
 * already stored in the chart, so M, N and DETAILS must be filled in first. The stream's encoding
 * decides whether hanzi are written and how the columns beside them are sized.
 */
#include "report/solar.h"

#include <string>

#include "chart/cycle_names.h"
#include "chart/solar_terms.h"
#include "report/querent_name.h"
#include "text/text.h"

namespace horoscope {

namespace {

const char* const kPillarLabel[4] = {"Hour", "Day", "Month", "Year"};

// Writes `text` padded with blanks to `width` columns.
void Cell(OutputStream& out, const std::string& text, int width) {
  out.Write(text);
  // Bytes are counted as columns, so hanzi must bypass this helper; text longer than `width` is
  // written whole and shifts the row.
  for (int i = static_cast<int>(text.size()); i < width; ++i) out.Put(' ');
}

// Blanks to `width`, then `text` at its end; `hanzi` (two columns wide) after it where the
// stream takes UTF-8, its room left blank otherwise so that the columns stay.
void RightCell(OutputStream& out, const std::string& text, const char* hanzi, int width) {
  const bool wide = out.TextEncoding() == Encoding::kUtf8;
  // The 3 is a blank plus the hanzi's two columns: at width 8 a three-letter name gets 2 blanks
  // before it with a hanzi and 5 without, ending at column 8 either way.
  const int used = static_cast<int>(text.size()) + (wide ? 3 : 0);
  for (int i = used; i < width; ++i) out.Put(' ');
  out.Write(text);
  if (wide) {
    out.Put(' ');
    out.WriteUtf8(hanzi);
  }
}

std::string PillarName(int cyclic) {
  return std::string(STEM_PINYIN[StemOfCycle(cyclic)]) + " " + BRANCH_PINYIN[cyclic % 12];
}

}  // namespace

void SOLARPR(OutputStream& OUTFILE, const ChartRecord& chart) {
  const ChartDetails& d = chart.DETAILS;
  const Encoding encoding = OUTFILE.TextEncoding();
  const bool wide = encoding == Encoding::kUtf8;
  // Stems count from 1 and neighbours share an element: (day - 1) / 2 gives 3 for both 7 and 8.
  const int day = chart.M[kDayPillar];
  // The name may take a line of its own: the title is wrapped as the birth line is.
  const std::string title = std::string(NameIn(encoding, chart)) +
                            "'s four pillars by the solar terms, day master " + STEM_PINYIN[day] +
                            " (" + ELEMENT_NAME[(day - 1) / 2] + "):";
  PrintIn(OUTFILE, "\n%s\n", WRAP(title, 72, encoding).c_str());
  Print(OUTFILE, "\n");
  Cell(OUTFILE, "", 8);
  // The 17 covers 10 for the name, 4 for two hanzi, 2 blanks and the separator; without hanzi, 10
  // + 1.
  Cell(OUTFILE, "Pillar", wide ? 17 : 11);
  Cell(OUTFILE, "Ten god", 19);
  Print(OUTFILE, "Na yin");
  for (int p = 0; p < 4; ++p) {
    Print(OUTFILE, "\n");
    Cell(OUTFILE, kPillarLabel[p], 8);
    const int cyclic = d.CYCLIC[p];
    Cell(OUTFILE, PillarName(cyclic), 10);
    if (wide) {
      OUTFILE.WriteUtf8(STEM_HANZI[StemOfCycle(cyclic)]);
      OUTFILE.WriteUtf8(BRANCH_HANZI[cyclic % 12]);
      Cell(OUTFILE, "", 2);
    }
    OUTFILE.Put(' ');
    Cell(OUTFILE, TEN_GOD_NAME[d.STEM_GOD[p]], 19);
    Print(OUTFILE, "%s (%s)", NA_YIN_NAME[d.NA_YIN[p]], ELEMENT_NAME[STEM_BRANCH[d.NA_YIN[p]]]);
  }

  Print(OUTFILE, "\n\nThe stems hidden in the branches, with their ten gods:");
  for (int p = 0; p < 4; ++p) {
    Print(OUTFILE, "\n");
    Cell(OUTFILE, kPillarLabel[p], 7);
    Cell(OUTFILE, BRANCH_PINYIN[chart.N[p]], 6);
    // A 0 ends the list early, so hidden stems must fill their slots from the front.
    for (int h = 0; h < 3 && d.HIDDEN[p][h] != 0; ++h) {
      Print(OUTFILE, "%s%s %s", h ? ", " : "", STEM_PINYIN[d.HIDDEN[p][h]],
            TEN_GOD_NAME[d.HIDDEN_GOD[p][h]]);
    }
  }

  // With 1440 minutes to a day, the quotient is the day number and the remainder the time: 605
  // prints as 1005.
  const CivilDate term = DateOfDay(d.MONTH_TERM_MINUTES / 1440);
  const int minute = d.MONTH_TERM_MINUTES % 1440;
  Print(OUTFILE, "\n\nThe month began with the %s on %i/%i/%i at %02i%02i Hours.",
        SOLAR_TERM_NAME[d.MONTH_TERM_ENTRY], term.day, term.month, term.year, minute / 60,
        minute % 60);
  Print(OUTFILE, "\nLuck runs %s from the age of %i year%s %i month%s %i day%s (%i/%i/%i):\n",
        d.LUCK_FORWARD ? "forward" : "backward", d.START_YEARS, d.START_YEARS == 1 ? "" : "s",
        d.START_MONTHS, d.START_MONTHS == 1 ? "" : "s", d.START_DAYS, d.START_DAYS == 1 ? "" : "s",
        d.START_DAY, d.START_MONTH, d.START_YEAR);
  // All four rows use a 10-column label and 8 columns per luck pillar; change the widths together.
  Cell(OUTFILE, "From", 10);
  for (const LuckPillar& luck : d.LUCK) Print(OUTFILE, "%8i", luck.YEAR);
  Print(OUTFILE, "\n");
  Cell(OUTFILE, "Age", 10);
  for (const LuckPillar& luck : d.LUCK) Print(OUTFILE, "%8i", luck.AGE);
  Print(OUTFILE, "\n");
  Cell(OUTFILE, "Stem", 10);
  for (const LuckPillar& luck : d.LUCK) {
    RightCell(OUTFILE, STEM_PINYIN[StemOfCycle(luck.CYCLIC)], STEM_HANZI[StemOfCycle(luck.CYCLIC)], 8);
  }
  Print(OUTFILE, "\n");
  Cell(OUTFILE, "Branch", 10);
  for (const LuckPillar& luck : d.LUCK) {
    RightCell(OUTFILE, BRANCH_PINYIN[luck.CYCLIC % 12], BRANCH_HANZI[luck.CYCLIC % 12], 8);
  }
  Print(OUTFILE, "\n");
}

}  // namespace horoscope
