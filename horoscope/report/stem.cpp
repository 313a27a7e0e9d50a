/*
 * Turns the pattern flags of a chart into two paragraphs wrapped at 54, the stems first and then
 * the branches. Each paragraph is one sentence grown clause by clause, and a connecting word goes
 * in only when the clauses it joins are present. A group with no flag set gets a fixed text
 * instead. The flags are only read here, so they must be set before the call.
 */
#include "report/stem.h"

#include <string>

#include "text/text.h"

namespace horoscope {

void INTERPILLARS(OutputStream& OUTFILE, const ChartRecord& chart) {
  const bool success = chart.SUCCESS != 0;
  const bool promotion = chart.PROMOTION != 0;
  const bool peace = chart.PEACE != 0;
  if (!success && !promotion && !peace) {
    Print(OUTFILE, "\n\nThis combination stems show neither good nor bad fortune.\n\n\n");
  } else {
    std::string BUFFER = "This combination of stems is thought to be";
    BUFFER += " fortunate and is considered to be associated with";
    if (success) BUFFER += " achievement and success";
    if (success && promotion) BUFFER += ",";
    if (promotion) BUFFER += " promotion to high office";
    if ((success || promotion) && peace) BUFFER += " and";
    if (peace) BUFFER += " a peaceful and happy life";
    BUFFER += ".";
    Print(OUTFILE, "\n\n%s\n\n", WRAP(BUFFER, 54).c_str());
  }

  const bool content = chart.CONTENT != 0;
  const bool tranquillity = chart.TRANQUILLITY != 0;
  const bool adversity = chart.ADVERSITY != 0;
  const bool conflict = chart.CONFLICT != 0;
  if (!content && !tranquillity && !adversity && !conflict) {
    Print(OUTFILE,
          "\n\nThe pattern formed by the Branches has no special \nastrological "
          "significance.\n\n\n");
    // The stems paragraph is already printed, so returning here skips only the branches sentence.
    return;
  }
  std::string BUFFER = "According to tradition, this arrangement of branches indicates that";
  if (adversity) BUFFER += " difficulties";
  if (adversity && conflict) BUFFER += " and";
  if (conflict) BUFFER += " conflict";
  // The harsh flags come before the mild ones: ADVERSITY, CONFLICT and CONTENT together give
  // "difficulties and conflict but also contentment".
  if ((adversity || conflict) && (tranquillity || content)) BUFFER += " but also";
  if (tranquillity) BUFFER += " tranquillity";
  if (tranquillity && content) BUFFER += " and";
  if (content) BUFFER += " contentment";
  BUFFER += " can be expected.";
  Print(OUTFILE, "\n%s\n\n\n", WRAP(BUFFER, 54).c_str());
}

}  // namespace horoscope
