/*
 * Turns the Wheel of Fortune into seven wrapped paragraphs: an introduction, the element of birth
 * and five stages of life. Each stage reads one row of AGES, which holds an element, a strength
 * and a sphere, and puts their words into fixed sentences. If the strength reaches the stage's
 * threshold, a switch on the sphere may add a further sentence, sometimes followed by one chosen
 * by the element. The paragraphs share one buffer, which is refilled for each and written out
 * before the next begins.
 */
#include "report/interp.h"

#include <cstddef>
#include <string>

#include "report/querent_name.h"
#include "text/format.h"
#include "text/text.h"

namespace horoscope {

namespace {

// The values must keep the order of SPHERE_NAME, because the same number from AGES picks the
// printed name there and the case in the switches below.
enum Sphere { kFate = 0, kSeal = 1, kOfficial = 2, kWealth = 3, kOpportunity = 4 };

// A sentence chosen by an element or a sphere; a value outside 0 to 4 chooses nothing.
const char* Pick(const char* const (&table)[5], int index) {
  // The fallback is an empty string and not null, because callers append the result to a
  // std::string or use it as a format.
  return index >= 0 && index < 5 ? table[index] : "";
}

// This table and the element tables below run Wood, Fire, Earth, Metal, Water from index 0.
// Reordering one of them would pair an element with another's text.
const char* const kBirthAdjective[5] = {"creative", "lively", "reliable", "business-like",
                                        "studious"};

// Fate element sentences for matriculation, maturity, adult life and final years.
const char* const kFateMatriculation[5] = {
    "Wood signifies that the change will be towards creative objectives. ",
    "Fire signifies the opening of new career opportunities. ",
    "Earth signifies a change of home moving to a new land. ", "Metal signifies sudden wealth. ",
    "Water signifies travelling abroad. "};
// The stages keep separate tables because their wording differs, here in the Fire sentence. Each
// entry ends in a blank so that more text can follow it.
const char* const kFateMaturity[5] = {
    "Wood signifies that the change will be towards creative objectives. ",
    "Fire signifies that change of career. ", "Earth signifies aquiring land or property. ",
    "Metal signifies sudden wealth. ", "Water signifies travel abroad. "};
const char* const kFateAdult[5] = {
    "Wood signifies that the change will be towards creative objectives. ",
    "Fire signifies that a change of career. ", "Earth signifies aquiring land or property. ",
    "Metal signifies sudden wealth. ", "Water signifies sudden travel. "};
const char* const kFateFinal[5] = {
    "Wood signifies that the change will be towards creative objectives. ",
    "Fire signifies that a change of career. ", "Earth signifies aquiring land or property. ",
    "Metal signifies sudden wealth. ", "Water signifies travel abroad. "};

// Wealth element sentences for matriculation, maturity and adult life.
const char* const kWealthMatriculation[5] = {
    "Wood signifies that wealth will be achieved through creativity. ",
    "Fire signifies wealth through management. ", "Earth signifies wealth from land or property. ",
    "Metal signifies the best possible prospects for making money. ",
    "Water signifies wealth through travel or the media. "};
// Shared by maturity and adult life, so a change of wording here shows in both paragraphs.
const char* const kWealthLater[5] = {
    "Wood signifies that money will be achieved through creativity. ",
    "Fire signifies money through management. ", "Earth signifies money from land or property. ",
    "Metal signifies the best possible prospects for making money. ",
    "Water signifies money through travel or the media. "};

// Official element sentences; each is formatted with the possessive pronoun, which those
// without a directive ignore.
const char* const kOfficialMatriculation[5] = {
    "Wood signifies that %s career will be creative. ",
    "Fire signifies %s career will be productive. ",
    "Earth signifies %s career relates to land or property. ",
    "Metal signifies a career in business. ", "Water signifies an academic career. "};
// An entry may hold at most one %s, since a single argument is passed with it, and a literal
// percent sign would have to be doubled.
const char* const kOfficialFinal[5] = {
    "Wood signifies success achieved in the arts. ",
    "Fire signifies contribution to the community will be acknowledged. ",
    "Earth signifies %s receiving a title or Official post. ",
    "Metal signifies recognition of %s support for good causes. ",
    "Water signifies recognition of academic or literary achievements. "};

// A name from a table, or nothing for an index outside it.
template <size_t kCount, size_t kWidth>
const char* NameAt(const char (&table)[kCount][kWidth], int index) {
  // The bound comes from the array's own type, so it follows the table if entries are added. The
  // test for a negative index comes first and keeps such a value from reaching the table.
  return index >= 0 && index < static_cast<int>(kCount) ? table[index] : "";
}

}  // namespace

void ELEMENTPR(OutputStream& OUTFILE, const ChartRecord& chart) {
  // Only a lower-case 'm' selects the masculine words; any other value gives the feminine ones.
  const bool male = chart.QUERENT_SEX == 'm';
  const char* CAPSUBJ = male ? "He" : "She";
  const char* SUBJECTIVE = male ? "he" : "she";
  const char* OBJECTIVE = male ? "him" : "her";
  const char* POSSESSIVE = male ? "his" : "her";
  // Paragraphs are built and measured in the encoding the stream delivers, the name with them.
  const Encoding encoding = OUTFILE.TextEncoding();
  const char* name = NameIn(encoding, chart);

  // The words of stage k of the wheel.
  auto E = [&](int k) { return static_cast<int>(chart.AGES[k][0]); };
  // This is the raw strength. It is compared with the thresholds and printed as a number without
  // the limit that word() applies.
  auto S = [&](int k) { return static_cast<int>(chart.AGES[k][1]); };
  auto P = [&](int k) { return static_cast<int>(chart.AGES[k][2]); };
  auto element = [&](int k) { return NameAt(ELEMENT_NAME, E(k)); };
  auto sphere = [&](int k) { return NameAt(SPHERE_NAME, P(k)); };
  auto property = [&](int k) { return NameAt(ELEMENT_PROPERTY, E(k)); };
  auto career = [&](int k) { return NameAt(ELEMENT_CAREER, E(k)); };
  // Strengths above 8 take the word of 8, the last there is.
  auto word = [&](int k) {
    const int s = S(k);
    // Both ends are limited: a strength of 11 takes entry 8 and -1 takes entry 0. The number
    // printed beside the word stays 11, since only the table index is limited.
    return STRENGTH_NAME[s < 0 ? 0 : s > 8 ? 8 : s];
  };

  std::string BUFFER;
  // Captures BUFFER by reference and writes what it holds at the time of the call, so it must run
  // before the next assignment to BUFFER. The text goes through "%s", so a percent sign in the
  // querent's name is printed as it stands.
  auto paragraph = [&] { PrintIn(OUTFILE, "%s\n\n", WRAP(BUFFER, 54, encoding).c_str()); };

  // Introduction.
  BUFFER = Format(
      "According to the traditions of Corvalen, %s's destiny is determined by the number of "
      "times each element appears in the elements of the pillars, and by the elements of birth "
      "and Kuan Tai. It is the element of Kuan Tai that determines where the elements are "
      "placed in the Wheel of Fortune.",
      name);
  paragraph();

  // Element of birth.
  BUFFER = Format(
      "%s was born under the influence of %s. This is known as %s element of birth, and its "
      "effect is to make %s more ",
      name, NameAt(ELEMENT_NAME, chart.YEAR_ELEMENT), POSSESSIVE, OBJECTIVE);
  // The adjective is set between two formatted pieces. Element 2 gives "more reliable all through
  // his life."; an element outside the table leaves the adjective out.
  BUFFER += Pick(kBirthAdjective, chart.YEAR_ELEMENT);
  BUFFER += Format(" all through %s life. ", POSSESSIVE);
  paragraph();

  // Infancy.
  BUFFER = Format(
      "%s starts life with the element %s in the house of %s. With a strength of %i, it will "
      "give %s a %s gift of %s. ",
      CAPSUBJ, element(0), sphere(0), S(0), OBJECTIVE, word(0), property(0));
  // In infancy a strength of 2 already counts as strong. Fate and Official have no case here, so
  // with them the paragraph ends after its opening sentences, however high the strength.
  if (S(0) >= 2) {
    switch (P(0)) {
      case kSeal:
        BUFFER +=
            " Such a strong showing of Seal in infancy indicates a happy family home,  and can "
            "make up for other weaknesses.";
        break;
      case kWealth:
        BUFFER += Format(" The strong showing of Wealth in infancy shows %s inheriting money.",
                         OBJECTIVE);
        break;
      case kOpportunity:
        BUFFER += Format(
            " The strong showing of Opportunity in infancy shows %s continuing family "
            "tradition.",
            OBJECTIVE);
        break;
    }
  }
  paragraph();

  // Childhood.
  BUFFER = Format(
      "%s's childhood is influenced by the element %s. It has a strength of %i and acts in the "
      "house of %s, giving a %s boost to %s natural %s. ",
      name, element(1), S(1), sphere(1), word(1), POSSESSIVE, property(1));
  // The threshold is 2 as in infancy, but here all five spheres have a sentence. A strength of 1
  // leaves the opening sentences alone.
  if (S(1) >= 2) {
    switch (P(1)) {
      case kFate:
        BUFFER += Format(
            " The strong presence of Fate in childhood implies that a formative event occurs at "
            "this stage of %s development.",
            POSSESSIVE);
        break;
      case kSeal:
        BUFFER +=
            " Such a strong showing of Seal in childhood indicates a happy family home,  and can "
            "make up for other weaknesses.";
        break;
      case kOfficial:
        BUFFER += " Official in childhood emphasises the importance of this talent.";
        break;
      case kWealth:
        BUFFER += Format(
            " Wealth in childhood indicates material things are important at this stage of %s "
            "life.",
            POSSESSIVE);
        break;
      case kOpportunity:
        BUFFER += Format(
            " Opportunity here indicates that %s will have an unrepeatable opportunity at this "
            "stage of %s life.",
            SUBJECTIVE, POSSESSIVE);
        break;
    }
  }
  paragraph();

  // Stage 2: matriculation or maturity.
  if (chart.MATRIC_OFFSET == 0) {
    // An offset of zero selects matriculation, any other value maturity; both read row 2 of AGES.
    // The sentence is left without its full stop because each branch below ends it in its own way.
    BUFFER = Format("%s matriculates with the element %s in %s", name, element(2), sphere(2));
    // A strength of 2 still counts as weak at this stage, unlike in infancy and childhood, and
    // gives only the sentence on the element's property.
    if (S(2) <= 2) {
      BUFFER += Format(". This will give %s extra %s. ", name, property(2));
    } else {
      BUFFER += Format(" suggesting that %s could pass exams in %s. ", name, career(2));
      // With element 1, strength 3 and sphere 3, the text names a career for the exams, adds the
      // Wealth sentence and ends with "Fire signifies wealth through management." Seal has no case
      // here and adds nothing after the exams.
      switch (P(2)) {
        case kFate:
          BUFFER += Format(
              "The Palace of Fate at matriculation suggests that %s will have a change of "
              "direction around this time. ",
              SUBJECTIVE);
          BUFFER += Pick(kFateMatriculation, E(2));
          break;
        case kOfficial:
          BUFFER += Format(
              "The Palace of Official at matriculation indicates %s has exceptional career "
              "prospects. ",
              name);
          // The chosen sentence is itself the format. Where it has no %s the extra argument is
          // ignored, and for an element outside the table the format is empty and nothing is
          // added.
          BUFFER += Format(Pick(kOfficialMatriculation, E(2)), POSSESSIVE);
          break;
        case kWealth:
          BUFFER += Format(
              "The Palace of Wealth at matriculation indicates that %s has prospects of "
              "achieving great material wealth.",
              SUBJECTIVE);
          // The sentence above ends at its full stop, so the blank is added here before the
          // element's sentence.
          BUFFER += " ";
          BUFFER += Pick(kWealthMatriculation, E(2));
          break;
        case kOpportunity:
          BUFFER += Format(
              "The strong Palace of Opportunity indicates that %s will have an important "
              "opportunity at this stage of %s life.",
              SUBJECTIVE, POSSESSIVE);
          break;
      }
    }
  } else {
    // Also left open: the weak branch continues it with the house, while the strong one closes it
    // with a full stop and leaves the sphere to the palace sentences.
    BUFFER = Format("%s matures under the %s influence of %s", CAPSUBJ, word(2), element(2));
    if (S(2) <= 2) {
      BUFFER += Format(", in the house of %s. This will manifest itself as %s showing %s talents. ",
                       sphere(2), name, property(2));
    } else {
      BUFFER += ". ";
      // Unlike matriculation, maturity has a sentence for Seal as well. Only Fate and Wealth go on
      // to a second sentence chosen by the element.
      switch (P(2)) {
        case kFate:
          BUFFER += Format(
              "The strong Palace of Fate suggests that %s will experience a change of "
              "direction  around this time. ",
              SUBJECTIVE);
          BUFFER += Pick(kFateMaturity, E(2));
          break;
        case kSeal:
          BUFFER += Format("A strong palace of Seal indicates %s will have a happy family life.",
                           SUBJECTIVE);
          break;
        case kOfficial:
          BUFFER += Format("The strong Palace of Official indicates %s has good career prospects.",
                           SUBJECTIVE);
          break;
        case kWealth:
          BUFFER += Format("The strong Palace of Wealth indicates %s has good financial prospects.",
                           SUBJECTIVE);
          BUFFER += " ";
          BUFFER += Pick(kWealthLater, E(2));
          break;
        case kOpportunity:
          BUFFER += Format(
              "The Palace of Opportunity at this time is fortunate, as %s will be able  to use "
              "the opportunity to great advantage.",
              SUBJECTIVE);
          break;
      }
    }
  }
  paragraph();

  // Adult life.
  BUFFER = Format("%s's adult life shows the element %s in %s. ", name, element(3), sphere(3));
  // Adult life needs a strength of 3, so a strength of 2 leaves just the opening sentence with the
  // element and its sphere.
  if (S(3) >= 3) {
    switch (P(3)) {
      case kFate:
        BUFFER += Format(
            "The strong Palace of Fate is a sign that great change may be expected in %s adult "
            "life. ",
            POSSESSIVE);
        // The element's sentence follows directly, because the text before it already ends in a
        // blank. The same holds for Wealth below.
        BUFFER += Pick(kFateAdult, E(3));
        break;
      case kSeal:
        BUFFER += Format("The strong Palace of Seal suggests that %s family life will be happy. ",
                         POSSESSIVE);
        break;
      case kOfficial:
        BUFFER +=
            Format("The strong Palace of Official is a sign that %s has  good career prospects. ",
                   SUBJECTIVE);
        break;
      case kWealth:
        BUFFER += Format(
            "The Palace of Wealth in adult life indicates that %s has ability to earn material "
            "wealth. ",
            SUBJECTIVE);
        BUFFER += Pick(kWealthLater, E(3));
        break;
      case kOpportunity:
        BUFFER += Format(
            "The Palace of Opportunity in adult life indicates %s has a unique opportunity at "
            "this time.",
            SUBJECTIVE);
        break;
    }
  }
  paragraph();

  // Final years.
  BUFFER = Format("In %s final years the element %s is in %s. ", POSSESSIVE, element(4), sphere(4));
  // Here the weak case has a sentence of its own, so a strength from 0 to 2 is stated as a number.
  // From 3 upwards the number is not printed and the sphere decides the text.
  if (S(4) < 3) {
    BUFFER +=
        Format("With a strength of only %i, this just means a peaceful conclusion to life. ", S(4));
  } else {
    switch (P(4)) {
      case kFate:
        BUFFER += "The strong Palace of Fate is a sign that change may be expected late in life. ";
        BUFFER += Pick(kFateFinal, E(4));
        break;
      case kSeal:
        BUFFER += Format("The strong Palace of Seal suggests %s will have a happy family life. ",
                         SUBJECTIVE);
        break;
      case kOfficial:
        BUFFER += Format(
            "The strong Palace of Official is a sign of formal recognision of %s successful "
            "career. ",
            POSSESSIVE);
        // The possessive fills the Earth and Metal sentences, such as "recognition of her
        // support"; the other three do not use it.
        BUFFER += Format(Pick(kOfficialFinal, E(4)), POSSESSIVE);
        break;
      case kWealth:
        // The name is used in place of a pronoun here and for Opportunity, with the possessive
        // ending written in the text.
        BUFFER += Format(
            "The Palace of Wealth late in life shows material wealth being passed on to %s's "
            "decendants.",
            name);
        break;
      case kOpportunity:
        BUFFER += Format(
            "The Palace of Opportunity late life may indicate that the opportunities referred "
            "to may pass to %s's decendants.",
            name);
        break;
    }
  }
  paragraph();
}

}  // namespace horoscope
