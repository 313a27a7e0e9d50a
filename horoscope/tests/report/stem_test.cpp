/*
 * Checks the two paragraphs INTERPILLARS writes about the pattern of the stems and that of the
 * branches. Short flag strings are turned into chart fields, the chart is printed, and the result
 * is compared with a sentence wrapped at 54 or with the neutral text used when no flag of that
 * group is set. The two groups are independent, so each table varies one and expects the neutral
 * paragraph for the other.
 */
#include "report/stem.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/charts.h"
#include "text/text.h"

namespace {

using horoscope::MemoryStream;

// Letter case matters: 'P' is PROMOTION but 'p' is PEACE, and 'C' is CONFLICT but 'c' is CONTENT.
// All seven fields are overwritten, so a letter left out clears Ann's own value.
horoscope::ChartRecord WithFlags(const std::string& flags) {
  horoscope::ChartRecord chart = testing_charts::Ann();
  auto has = [&](char c) -> int16_t { return flags.find(c) != std::string::npos; };
  chart.SUCCESS = has('S');
  chart.PROMOTION = has('P');
  chart.PEACE = has('p');
  chart.ADVERSITY = has('A');
  chart.CONFLICT = has('C');
  chart.TRANQUILLITY = has('T');
  chart.CONTENT = has('c');
  return chart;
}

std::string Patterns(const std::string& flags) {
  MemoryStream out;
  horoscope::INTERPILLARS(out, WithFlags(flags));
  return out.Text();
}

TEST(Patterns, NeitherStemsNorBranchesMeanAnything) {
  EXPECT_EQ(
      Patterns(""),
      "\n\nThis combination stems show neither good nor bad fortune.\n\n\n"
      "\n\nThe pattern formed by the Branches has no special \nastrological significance.\n\n\n");
}

// Both groups are set here, which pins the spacing between two meaningful paragraphs: three line
// feeds, two closing the stems and one opening the branches.
TEST(Patterns, AnnsStemsAndBranches) {
  EXPECT_EQ(Patterns("SPAC"),
            "\n"
            "\n"
            "This combination of stems is thought to be fortunate \n"
            "and is considered to be associated with achievement \n"
            "and success, promotion to high office.\n"
            "\n"
            "\n"
            "According to tradition, this arrangement of branches \n"
            "indicates that difficulties and conflict can be \n"
            "expected.\n"
            "\n"
            "\n");
}

TEST(Patterns, SentenceOfEveryCombination) {
  // The line break inside this text is spelled out here, unlike the sentences below, which go
  // through WRAP. It also opens with two line feeds where a meaningful branch sentence has one.
  const char* kNeutralBranches =
      "\n\nThe pattern formed by the Branches has no special \nastrological significance.\n\n\n";
  const char* kNeutralStems = "\n\nThis combination stems show neither good nor bad fortune.\n\n\n";
  const std::string stems =
      "This combination of stems is thought to be fortunate and is considered "
      "to be associated with";
  const std::string branches =
      "According to tradition, this arrangement of branches indicates that";
  // These are all seven non-empty sets of the three stem flags. PEACE is joined with "and", but
  // success and promotion are joined by a comma even when nothing follows, as the "SP" row shows.
  const struct {
    const char* flags;
    std::string sentence;
  } kStems[] = {
      {"S", stems + " achievement and success."},
      {"P", stems + " promotion to high office."},
      {"p", stems + " a peaceful and happy life."},
      {"SP", stems + " achievement and success, promotion to high office."},
      {"Sp", stems + " achievement and success and a peaceful and happy life."},
      {"Pp", stems + " promotion to high office and a peaceful and happy life."},
      {"SPp", stems + " achievement and success, promotion to high office and a peaceful and "
                      "happy life."},
  };
  for (const auto& c : kStems) {
    EXPECT_EQ(Patterns(c.flags),
              "\n\n" + horoscope::WRAP(c.sentence, 54) + "\n\n" + kNeutralBranches)
        << c.flags;
  }
  // Difficulties and conflict form one pair, tranquillity and contentment the other. Within a pair
  // the words are joined by "and"; between the pairs stands "but also". So "ACc" gives
  // "difficulties and conflict but also contentment".
  const struct {
    const char* flags;
    std::string sentence;
  } kBranches[] = {
      {"A", branches + " difficulties can be expected."},
      {"C", branches + " conflict can be expected."},
      {"T", branches + " tranquillity can be expected."},
      {"c", branches + " contentment can be expected."},
      {"AC", branches + " difficulties and conflict can be expected."},
      {"Tc", branches + " tranquillity and contentment can be expected."},
      {"AT", branches + " difficulties but also tranquillity can be expected."},
      {"Cc", branches + " conflict but also contentment can be expected."},
      {"ACc", branches + " difficulties and conflict but also contentment can be expected."},
      {"CTc", branches + " conflict but also tranquillity and contentment can be expected."},
      {"ACTc", branches + " difficulties and conflict but also tranquillity and contentment can "
                          "be expected."},
  };
  for (const auto& c : kBranches) {
    // The inner parentheses are needed: without them kNeutralStems + "\n" would add two character
    // pointers, which does not compile.
    EXPECT_EQ(Patterns(c.flags),
              kNeutralStems + ("\n" + horoscope::WRAP(c.sentence, 54) + "\n\n\n"))
        << c.flags;
  }
}

}  // namespace
