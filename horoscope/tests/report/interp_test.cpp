/*
 * Checks the written interpretation that ELEMENTPR makes of a chart, at two levels. Two tests
 * compare a whole report character for character, which fixes the introduction, the order of the
 * paragraphs and the line breaks. A table then alters one part of a chart per row, and the one
 * paragraph that tells of that part is compared after its wrapping has been undone, so the
 * expected sentences can be written without regard to line width. A last test covers the one
 * line-break case that this unwrapping hides. No state is shared between tests: charts and output
 * streams are built anew.
 */
#include "report/interp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/charts.h"

namespace {

using horoscope::MemoryStream;

// Splits the output into its paragraphs and undoes the wrapping (the wrap only adds line
// feeds), so that each paragraph can be compared with its sentences as assembled.
std::vector<std::string> Paragraphs(const std::string& text) {
  // Finished paragraphs collect here, without their line feeds, while the one being read grows in
  // `current`. An empty text gives an empty list and passes the check at the end, so it is the
  // caller that has to check the number of paragraphs.
  std::vector<std::string> paragraphs;
  std::string current;
  for (size_t i = 0; i < text.size(); ++i) {
    // A run of two or more line feeds is one break, taken at its last pair. In a run of three, the
    // pair at the first is followed by another line feed, so the first is dropped like a wrap and
    // the pair at the second closes the paragraph. Without the look ahead, a run of four would
    // count as two breaks and add an empty paragraph, shifting the indexes of those after it. A
    // pair at the very end of the text closes a paragraph as well.
    if (text.compare(i, 2, "\n\n") == 0 && (i + 2 == text.size() || text[i + 2] != '\n')) {
      paragraphs.push_back(current);
      current.clear();
      // Steps over the second line feed of the pair; the loop's own increment then moves on to the
      // first character of the next paragraph.
      ++i;
    } else if (text[i] != '\n') {
      // Blanks are kept, which is what joins the lines again: the wrap breaks after a blank and
      // leaves it at the end of the line, so "the house \n" and "of Wealth" become "the house of
      // Wealth". Double blanks inside a sentence, as in "direction  around", also survive and have
      // to stand in the expected paragraph.
      current += text[i];
    }
  }
  // A paragraph is stored only when its break is seen, so a report that did not end with an empty
  // line would lose its last paragraph here without a word. The check does not stop the function;
  // what was collected is still returned.
  EXPECT_EQ(current, "") << "text after the last paragraph";
  return paragraphs;
}

// The whole report for a chart whose middle stage is told as maturity: its fifth paragraph starts
// "She matures under", where the next test has "matriculates". The stages run through the elements
// from Wood to Water while the houses go from Wealth through Opportunity, Fate and Seal to
// Official. The childhood strength of 0 gives "a very weak boost", wording that no row of the
// table covers, since its rows with strength 0 belong to paragraphs that print no such adjective.
TEST(Interpretation, AnnPointDownToldAsMaturity) {
  MemoryStream out;
  horoscope::ELEMENTPR(out, testing_charts::Ann());
  // The comparison is exact, so the blank before a line feed is part of the expected text. Lines
  // broken by the wrap end in a blank; a paragraph's last line has one only if its last sentence
  // does, as "Creativity. " does and "Wheel of Fortune." does not. An editor that strips trailing
  // blanks outside the quotes does no harm, but one taken from inside them fails the test.
  EXPECT_EQ(out.Text(),
            "According to the traditions of Corvalen, Ann's \n"
            "destiny is determined by the number of times each \n"
            "element appears in the elements of the pillars, and \n"
            "by the elements of birth and Kuan Tai. It is the \n"
            "element of Kuan Tai that determines where the \n"
            "elements are placed in the Wheel of Fortune.\n"
            "\n"
            "Ann was born under the influence of Metal. This is \n"
            "known as her element of birth, and its effect is to \n"
            "make her more business-like all through her life. \n"
            "\n"
            "She starts life with the element Wood in the house \n"
            "of Wealth. With a strength of 1, it will give her a \n"
            "mild gift of Creativity. \n"
            "\n"
            "Ann's childhood is influenced by the element Fire. \n"
            "It has a strength of 0 and acts in the house of \n"
            "Opportunity, giving a very weak boost to her natural \n"
            "Vivacity. \n"
            "\n"
            "She matures under the powerful influence of Earth. \n"
            "The strong Palace of Fate suggests that she will \n"
            "experience a change of direction  around this time. \n"
            "Earth signifies aquiring land or property. \n"
            "\n"
            "Ann's adult life shows the element Metal in Seal. \n"
            "The strong Palace of Seal suggests that her family \n"
            "life will be happy. \n"
            "\n"
            "In her final years the element Water is in Official. \n"
            "The strong Palace of Official is a sign of formal \n"
            "recognision of her successful career. Water \n"
            "signifies recognition of academic or literary \n"
            "achievements. \n"
            "\n"
            "");
}

// The same full comparison for a male subject and a chart whose middle stage is told as
// matriculation. Metal in Wealth shows how that paragraph is put together when the house is
// strong: first the exam subjects that go with the element, then the sentence of the house, then
// the sentence for this element in this house. Infancy and childhood both have strength 1, too low
// for a sentence about their house, so they end after the gift and the boost.
TEST(Interpretation, March1962PointUpToldAsMatriculation) {
  MemoryStream out;
  horoscope::ELEMENTPR(out, testing_charts::March1962("Tom", 'm'));
  // The introduction is compared only here and in the test before: the table looks at the
  // paragraphs from the element of birth onwards. A change to its wording therefore has to be made
  // in both texts.
  EXPECT_EQ(out.Text(),
            "According to the traditions of Corvalen, Tom's \n"
            "destiny is determined by the number of times each \n"
            "element appears in the elements of the pillars, and \n"
            "by the elements of birth and Kuan Tai. It is the \n"
            "element of Kuan Tai that determines where the \n"
            "elements are placed in the Wheel of Fortune.\n"
            "\n"
            "Tom was born under the influence of Water. This is \n"
            "known as his element of birth, and its effect is to \n"
            "make him more studious all through his life. \n"
            "\n"
            "He starts life with the element Fire in the house of \n"
            "Seal. With a strength of 1, it will give him a mild \n"
            "gift of Vivacity. \n"
            "\n"
            "Tom's childhood is influenced by the element Earth. \n"
            "It has a strength of 1 and acts in the house of \n"
            "Official, giving a mild boost to his natural \n"
            "Stability. \n"
            "\n"
            "Tom matriculates with the element Metal in Wealth \n"
            "suggesting that Tom could pass exams in the \n"
            "sciences. The Palace of Wealth at matriculation \n"
            "indicates that he has prospects of achieving great \n"
            "material wealth. Metal signifies the best possible \n"
            "prospects for making money. \n"
            "\n"
            "Tom's adult life shows the element Water in \n"
            "Opportunity. The Palace of Opportunity in adult life \n"
            "indicates he has a unique opportunity at this time.\n"
            "\n"
            "In his final years the element Wood is in Fate. The \n"
            "strong Palace of Fate is a sign that change may be \n"
            "expected late in life. Wood signifies that the \n"
            "change will be towards creative objectives. \n"
            "\n"
            "");
}

// The values matter, not just the names: a row's number is cast to horoscope::ELEMENT or handed to
// SetStage as it is. WOOD has to be 0 and the order has to agree with the program's, or a row
// marked METAL would produce a report about another element.
enum { WOOD, FIRE, EARTH, METAL, WATER };
// Houses, numbered from 0 in the order the chart uses. Like the elements they are stored in the
// rows as plain int, so the compiler does not notice when an element and a house are swapped; the
// row then just builds a different chart.
enum { FATE, SEAL, OFFICIAL, WEALTH, OPPORTUNITY };
// Negative so that it cannot be mistaken for one of the stages, which run from 0 to 4.
constexpr int kBirth = -1;  // the row sets the element of birth instead of a stage

// One row of the table: how to alter the base chart, and the paragraph that must come out. The
// rows are filled by position, so a new field in the middle would shift the values of every row.
// In rows for the element of birth, strength and sphere are not used and stand as 0.
struct Case {
  // Chooses the name along with the pronouns: 'm' makes a chart for Tom, anything else one for
  // Ann. The expected paragraph has to use the matching name.
  char sex;
  // Decides how stage 2 is told: with 0 the person "matriculates", with 1 he or she "matures". The
  // rows for the other stages leave it at 0, so they do not show whether it would alter their
  // text.
  int matricOffset;
  // 0 is infancy, 1 childhood, 2 matriculation or maturity, 3 adult life and 4 the final years;
  // kBirth stands for the paragraph before them.
  int stage;
  int element;
  // Works in two ways. It picks the adjective: 1 reads "mild", 3 "moderate", 4 "strong", 5
  // "powerful", 6 and 7 "very powerful", 9 and 12 "overbearing". It also decides whether the house
  // gets its sentence: Fate in childhood has none at 1 and has one at 2, while from stage 2 on the
  // rows show the change between 2 and 3. A row moved across such a limit needs a different
  // paragraph, not just another adjective.
  int strength;
  // The house the element stands in. Being strong does not bring a sentence in every house:
  // infancy with Official at 3 ends after the gift, and matriculation with Seal at 3 ends after
  // the exam subjects, although the other houses add a Palace sentence there.
  int sphere;
  // The full paragraph on one line, as Paragraphs returns it: no line feeds, but with the blank
  // that follows the last sentence where the report writes one. Some sentences end without it,
  // such as "shows her inheriting money.", so the end of each text has to be copied with care.
  const char* paragraph;
};

// Every choice of every paragraph: the adjective of each element of birth, the sphere
// sentences of each stage at the strengths around their thresholds, the element sentences of
// Fate, Official and Wealth, both pronoun sets and strengths above 8.
const Case kCases[] = {
    // Element of birth.
    {'f', 0, kBirth, WOOD, 0, 0,
     "Ann was born under the influence of Wood. This is known as her element of birth, and its "
     "effect is to make her more creative all through her life. "},
    {'m', 0, kBirth, FIRE, 0, 0,
     "Tom was born under the influence of Fire. This is known as his element of birth, and its "
     "effect is to make him more lively all through his life. "},
    {'m', 0, kBirth, EARTH, 0, 0,
     "Tom was born under the influence of Earth. This is known as his element of birth, and its "
     "effect is to make him more reliable all through his life. "},
    {'m', 0, kBirth, METAL, 0, 0,
     "Tom was born under the influence of Metal. This is known as his element of birth, and its "
     "effect is to make him more business-like all through his life. "},
    {'f', 0, kBirth, WATER, 0, 0,
     "Ann was born under the influence of Water. This is known as her element of birth, and its "
     "effect is to make her more studious all through her life. "},
    // Infancy.
    {'f', 0, 0, WOOD, 1, SEAL,
     "She starts life with the element Wood in the house of Seal. With a strength of 1, it will "
     "give her a mild gift of Creativity. "},
    {'f', 0, 0, FIRE, 1, WEALTH,
     "She starts life with the element Fire in the house of Wealth. With a strength of 1, it will "
     "give her a mild gift of Vivacity. "},
    {'m', 0, 0, FIRE, 2, FATE,
     "He starts life with the element Fire in the house of Fate. With a strength of 2, it will "
     "give him a noticable gift of Vivacity. "},
    {'m', 0, 0, EARTH, 2, SEAL,
     "He starts life with the element Earth in the house of Seal. With a strength of 2, it will "
     "give him a noticable gift of Stability.  Such a strong showing of Seal in infancy indicates "
     "a happy family home,  and can make up for other weaknesses."},
    {'f', 0, 0, METAL, 3, OFFICIAL,
     "She starts life with the element Metal in the house of Official. With a strength of 3, it "
     "will give her a moderate gift of Courage. "},
    {'f', 0, 0, WATER, 4, WEALTH,
     "She starts life with the element Water in the house of Wealth. With a strength of 4, it will "
     "give her a strong gift of Communication.  The strong showing of Wealth in infancy shows her "
     "inheriting money."},
    {'m', 0, 0, WOOD, 9, OPPORTUNITY,
     "He starts life with the element Wood in the house of Opportunity. With a strength of 9, it "
     "will give him a overbearing gift of Creativity.  The strong showing of Opportunity in "
     "infancy shows him continuing family tradition."},
    // Childhood.
    {'f', 0, 1, WOOD, 1, FATE,
     "Ann's childhood is influenced by the element Wood. It has a strength of 1 and acts in the "
     "house of Fate, giving a mild boost to her natural Creativity. "},
    {'m', 0, 1, FIRE, 2, FATE,
     "Tom's childhood is influenced by the element Fire. It has a strength of 2 and acts in the "
     "house of Fate, giving a noticable boost to his natural Vivacity.  The strong presence of "
     "Fate in childhood implies that a formative event occurs at this stage of his development."},
    {'f', 0, 1, EARTH, 2, SEAL,
     "Ann's childhood is influenced by the element Earth. It has a strength of 2 and acts in the "
     "house of Seal, giving a noticable boost to her natural Stability.  Such a strong showing of "
     "Seal in childhood indicates a happy family home,  and can make up for other weaknesses."},
    {'m', 0, 1, METAL, 5, OFFICIAL,
     "Tom's childhood is influenced by the element Metal. It has a strength of 5 and acts in the "
     "house of Official, giving a powerful boost to his natural Courage.  Official in childhood "
     "emphasises the importance of this talent."},
    {'f', 0, 1, WATER, 6, WEALTH,
     "Ann's childhood is influenced by the element Water. It has a strength of 6 and acts in the "
     "house of Wealth, giving a very powerful boost to her natural Communication.  Wealth in "
     "childhood indicates material things are important at this stage of her life."},
    {'f', 0, 1, WOOD, 12, OPPORTUNITY,
     "Ann's childhood is influenced by the element Wood. It has a strength of 12 and acts in the "
     "house of Opportunity, giving a overbearing boost to her natural Creativity.  Opportunity "
     "here indicates that she will have an unrepeatable opportunity at this stage of her life."},
    {'m', 0, 1, FIRE, 7, OPPORTUNITY,
     "Tom's childhood is influenced by the element Fire. It has a strength of 7 and acts in the "
     "house of Opportunity, giving a very powerful boost to his natural Vivacity.  Opportunity "
     "here indicates that he will have an unrepeatable opportunity at this stage of his life."},
    // Matriculation.
    {'f', 0, 2, WOOD, 2, FATE,
     "Ann matriculates with the element Wood in Fate. This will give Ann extra Creativity. "},
    {'m', 0, 2, FIRE, 0, WEALTH,
     "Tom matriculates with the element Fire in Wealth. This will give Tom extra Vivacity. "},
    {'f', 0, 2, WOOD, 3, FATE,
     "Ann matriculates with the element Wood in Fate suggesting that Ann could pass exams in "
     "practical subjects. The Palace of Fate at matriculation suggests that she will have a change "
     "of direction around this time. Wood signifies that the change will be towards creative "
     "objectives. "},
    {'m', 0, 2, FIRE, 3, FATE,
     "Tom matriculates with the element Fire in Fate suggesting that Tom could pass exams in the "
     "arts. The Palace of Fate at matriculation suggests that he will have a change of direction "
     "around this time. Fire signifies the opening of new career opportunities. "},
    {'f', 0, 2, EARTH, 4, FATE,
     "Ann matriculates with the element Earth in Fate suggesting that Ann could pass exams in land "
     "or law. The Palace of Fate at matriculation suggests that she will have a change of "
     "direction around this time. Earth signifies a change of home moving to a new land. "},
    {'f', 0, 2, METAL, 3, FATE,
     "Ann matriculates with the element Metal in Fate suggesting that Ann could pass exams in the "
     "sciences. The Palace of Fate at matriculation suggests that she will have a change of "
     "direction around this time. Metal signifies sudden wealth. "},
    {'f', 0, 2, WATER, 3, FATE,
     "Ann matriculates with the element Water in Fate suggesting that Ann could pass exams in "
     "communications. The Palace of Fate at matriculation suggests that she will have a change of "
     "direction around this time. Water signifies travelling abroad. "},
    {'f', 0, 2, EARTH, 3, SEAL,
     "Ann matriculates with the element Earth in Seal suggesting that Ann could pass exams in land "
     "or law. "},
    {'f', 0, 2, WOOD, 3, OFFICIAL,
     "Ann matriculates with the element Wood in Official suggesting that Ann could pass exams in "
     "practical subjects. The Palace of Official at matriculation indicates Ann has exceptional "
     "career prospects. Wood signifies that her career will be creative. "},
    {'m', 0, 2, FIRE, 3, OFFICIAL,
     "Tom matriculates with the element Fire in Official suggesting that Tom could pass exams in "
     "the arts. The Palace of Official at matriculation indicates Tom has exceptional career "
     "prospects. Fire signifies his career will be productive. "},
    {'m', 0, 2, EARTH, 3, OFFICIAL,
     "Tom matriculates with the element Earth in Official suggesting that Tom could pass exams in "
     "land or law. The Palace of Official at matriculation indicates Tom has exceptional career "
     "prospects. Earth signifies his career relates to land or property. "},
    {'m', 0, 2, METAL, 3, OFFICIAL,
     "Tom matriculates with the element Metal in Official suggesting that Tom could pass exams in "
     "the sciences. The Palace of Official at matriculation indicates Tom has exceptional career "
     "prospects. Metal signifies a career in business. "},
    {'m', 0, 2, WATER, 3, OFFICIAL,
     "Tom matriculates with the element Water in Official suggesting that Tom could pass exams in "
     "communications. The Palace of Official at matriculation indicates Tom has exceptional career "
     "prospects. Water signifies an academic career. "},
    {'f', 0, 2, WOOD, 3, WEALTH,
     "Ann matriculates with the element Wood in Wealth suggesting that Ann could pass exams in "
     "practical subjects. The Palace of Wealth at matriculation indicates that she has prospects "
     "of achieving great material wealth. Wood signifies that wealth will be achieved through "
     "creativity. "},
    {'m', 0, 2, FIRE, 3, WEALTH,
     "Tom matriculates with the element Fire in Wealth suggesting that Tom could pass exams in the "
     "arts. The Palace of Wealth at matriculation indicates that he has prospects of achieving "
     "great material wealth. Fire signifies wealth through management. "},
    {'m', 0, 2, EARTH, 3, WEALTH,
     "Tom matriculates with the element Earth in Wealth suggesting that Tom could pass exams in "
     "land or law. The Palace of Wealth at matriculation indicates that he has prospects of "
     "achieving great material wealth. Earth signifies wealth from land or property. "},
    {'m', 0, 2, METAL, 3, WEALTH,
     "Tom matriculates with the element Metal in Wealth suggesting that Tom could pass exams in "
     "the sciences. The Palace of Wealth at matriculation indicates that he has prospects of "
     "achieving great material wealth. Metal signifies the best possible prospects for making "
     "money. "},
    {'m', 0, 2, WATER, 3, WEALTH,
     "Tom matriculates with the element Water in Wealth suggesting that Tom could pass exams in "
     "communications. The Palace of Wealth at matriculation indicates that he has prospects of "
     "achieving great material wealth. Water signifies wealth through travel or the media. "},
    {'f', 0, 2, METAL, 3, OPPORTUNITY,
     "Ann matriculates with the element Metal in Opportunity suggesting that Ann could pass exams "
     "in the sciences. The strong Palace of Opportunity indicates that she will have an important "
     "opportunity at this stage of her life."},
    // Maturity.
    {'f', 1, 2, WOOD, 2, SEAL,
     "She matures under the noticable influence of Wood, in the house of Seal. This will manifest "
     "itself as Ann showing Creativity talents. "},
    {'m', 1, 2, FIRE, 1, FATE,
     "He matures under the mild influence of Fire, in the house of Fate. This will manifest itself "
     "as Tom showing Vivacity talents. "},
    {'f', 1, 2, WOOD, 3, FATE,
     "She matures under the moderate influence of Wood. The strong Palace of Fate suggests that "
     "she will experience a change of direction  around this time. Wood signifies that the change "
     "will be towards creative objectives. "},
    {'m', 1, 2, FIRE, 4, FATE,
     "He matures under the strong influence of Fire. The strong Palace of Fate suggests that he "
     "will experience a change of direction  around this time. Fire signifies that change of "
     "career. "},
    {'m', 1, 2, EARTH, 3, FATE,
     "He matures under the moderate influence of Earth. The strong Palace of Fate suggests that he "
     "will experience a change of direction  around this time. Earth signifies aquiring land or "
     "property. "},
    {'m', 1, 2, METAL, 3, FATE,
     "He matures under the moderate influence of Metal. The strong Palace of Fate suggests that he "
     "will experience a change of direction  around this time. Metal signifies sudden wealth. "},
    {'m', 1, 2, WATER, 3, FATE,
     "He matures under the moderate influence of Water. The strong Palace of Fate suggests that he "
     "will experience a change of direction  around this time. Water signifies travel abroad. "},
    {'f', 1, 2, EARTH, 5, SEAL,
     "She matures under the powerful influence of Earth. A strong palace of Seal indicates she "
     "will have a happy family life."},
    {'m', 1, 2, METAL, 3, OFFICIAL,
     "He matures under the moderate influence of Metal. The strong Palace of Official indicates he "
     "has good career prospects."},
    {'f', 1, 2, WOOD, 3, WEALTH,
     "She matures under the moderate influence of Wood. The strong Palace of Wealth indicates she "
     "has good financial prospects. Wood signifies that money will be achieved through "
     "creativity. "},
    {'m', 1, 2, FIRE, 3, WEALTH,
     "He matures under the moderate influence of Fire. The strong Palace of Wealth indicates he "
     "has good financial prospects. Fire signifies money through management. "},
    {'m', 1, 2, EARTH, 3, WEALTH,
     "He matures under the moderate influence of Earth. The strong Palace of Wealth indicates he "
     "has good financial prospects. Earth signifies money from land or property. "},
    {'m', 1, 2, METAL, 3, WEALTH,
     "He matures under the moderate influence of Metal. The strong Palace of Wealth indicates he "
     "has good financial prospects. Metal signifies the best possible prospects for making "
     "money. "},
    {'m', 1, 2, WATER, 12, WEALTH,
     "He matures under the overbearing influence of Water. The strong Palace of Wealth indicates "
     "he has good financial prospects. Water signifies money through travel or the media. "},
    {'f', 1, 2, WATER, 3, OPPORTUNITY,
     "She matures under the moderate influence of Water. The Palace of Opportunity at this time is "
     "fortunate, as she will be able  to use the opportunity to great advantage."},
    // Adult life.
    {'f', 0, 3, WOOD, 2, FATE, "Ann's adult life shows the element Wood in Fate. "},
    {'m', 0, 3, FIRE, 2, WEALTH, "Tom's adult life shows the element Fire in Wealth. "},
    {'f', 0, 3, WOOD, 3, FATE,
     "Ann's adult life shows the element Wood in Fate. The strong Palace of Fate is a sign that "
     "great change may be expected in her adult life. Wood signifies that the change will be "
     "towards creative objectives. "},
    {'m', 0, 3, FIRE, 3, FATE,
     "Tom's adult life shows the element Fire in Fate. The strong Palace of Fate is a sign that "
     "great change may be expected in his adult life. Fire signifies that a change of career. "},
    {'m', 0, 3, EARTH, 3, FATE,
     "Tom's adult life shows the element Earth in Fate. The strong Palace of Fate is a sign that "
     "great change may be expected in his adult life. Earth signifies aquiring land or property. "},
    {'m', 0, 3, METAL, 3, FATE,
     "Tom's adult life shows the element Metal in Fate. The strong Palace of Fate is a sign that "
     "great change may be expected in his adult life. Metal signifies sudden wealth. "},
    {'m', 0, 3, WATER, 3, FATE,
     "Tom's adult life shows the element Water in Fate. The strong Palace of Fate is a sign that "
     "great change may be expected in his adult life. Water signifies sudden travel. "},
    {'f', 0, 3, EARTH, 3, SEAL,
     "Ann's adult life shows the element Earth in Seal. The strong Palace of Seal suggests that "
     "her family life will be happy. "},
    {'m', 0, 3, METAL, 4, OFFICIAL,
     "Tom's adult life shows the element Metal in Official. The strong Palace of Official is a "
     "sign that he has  good career prospects. "},
    {'f', 0, 3, WOOD, 3, WEALTH,
     "Ann's adult life shows the element Wood in Wealth. The Palace of Wealth in adult life "
     "indicates that she has ability to earn material wealth. Wood signifies that money will be "
     "achieved through creativity. "},
    {'m', 0, 3, FIRE, 3, WEALTH,
     "Tom's adult life shows the element Fire in Wealth. The Palace of Wealth in adult life "
     "indicates that he has ability to earn material wealth. Fire signifies money through "
     "management. "},
    {'m', 0, 3, EARTH, 3, WEALTH,
     "Tom's adult life shows the element Earth in Wealth. The Palace of Wealth in adult life "
     "indicates that he has ability to earn material wealth. Earth signifies money from land or "
     "property. "},
    {'m', 0, 3, METAL, 3, WEALTH,
     "Tom's adult life shows the element Metal in Wealth. The Palace of Wealth in adult life "
     "indicates that he has ability to earn material wealth. Metal signifies the best possible "
     "prospects for making money. "},
    {'m', 0, 3, WATER, 3, WEALTH,
     "Tom's adult life shows the element Water in Wealth. The Palace of Wealth in adult life "
     "indicates that he has ability to earn material wealth. Water signifies money through travel "
     "or the media. "},
    {'f', 0, 3, WATER, 3, OPPORTUNITY,
     "Ann's adult life shows the element Water in Opportunity. The Palace of Opportunity in adult "
     "life indicates she has a unique opportunity at this time."},
    // Final years.
    {'f', 0, 4, WOOD, 0, FATE,
     "In her final years the element Wood is in Fate. With a strength of only 0, this just means a "
     "peaceful conclusion to life. "},
    {'m', 0, 4, FIRE, 2, WEALTH,
     "In his final years the element Fire is in Wealth. With a strength of only 2, this just means "
     "a peaceful conclusion to life. "},
    {'f', 0, 4, WOOD, 3, FATE,
     "In her final years the element Wood is in Fate. The strong Palace of Fate is a sign that "
     "change may be expected late in life. Wood signifies that the change will be towards creative "
     "objectives. "},
    {'m', 0, 4, FIRE, 3, FATE,
     "In his final years the element Fire is in Fate. The strong Palace of Fate is a sign that "
     "change may be expected late in life. Fire signifies that a change of career. "},
    {'m', 0, 4, EARTH, 3, FATE,
     "In his final years the element Earth is in Fate. The strong Palace of Fate is a sign that "
     "change may be expected late in life. Earth signifies aquiring land or property. "},
    {'m', 0, 4, METAL, 3, FATE,
     "In his final years the element Metal is in Fate. The strong Palace of Fate is a sign that "
     "change may be expected late in life. Metal signifies sudden wealth. "},
    {'m', 0, 4, WATER, 3, FATE,
     "In his final years the element Water is in Fate. The strong Palace of Fate is a sign that "
     "change may be expected late in life. Water signifies travel abroad. "},
    {'f', 0, 4, METAL, 3, SEAL,
     "In her final years the element Metal is in Seal. The strong Palace of Seal suggests she will "
     "have a happy family life. "},
    {'f', 0, 4, WOOD, 3, OFFICIAL,
     "In her final years the element Wood is in Official. The strong Palace of Official is a sign "
     "of formal recognision of her successful career. Wood signifies success achieved in the "
     "arts. "},
    {'m', 0, 4, FIRE, 3, OFFICIAL,
     "In his final years the element Fire is in Official. The strong Palace of Official is a sign "
     "of formal recognision of his successful career. Fire signifies contribution to the community "
     "will be acknowledged. "},
    {'m', 0, 4, EARTH, 3, OFFICIAL,
     "In his final years the element Earth is in Official. The strong Palace of Official is a sign "
     "of formal recognision of his successful career. Earth signifies his receiving a title or "
     "Official post. "},
    {'m', 0, 4, METAL, 3, OFFICIAL,
     "In his final years the element Metal is in Official. The strong Palace of Official is a sign "
     "of formal recognision of his successful career. Metal signifies recognition of his support "
     "for good causes. "},
    {'m', 0, 4, WATER, 3, OFFICIAL,
     "In his final years the element Water is in Official. The strong Palace of Official is a sign "
     "of formal recognision of his successful career. Water signifies recognition of academic or "
     "literary achievements. "},
    {'f', 0, 4, WATER, 3, WEALTH,
     "In her final years the element Water is in Wealth. The Palace of Wealth late in life shows "
     "material wealth being passed on to Ann's decendants."},
    {'m', 0, 4, EARTH, 4, OPPORTUNITY,
     "In his final years the element Earth is in Opportunity. The Palace of Opportunity late life "
     "may indicate that the opportunities referred to may pass to Tom's decendants."},
};

// Runs the table. For each row the report is made in full, but only the paragraph the row is about
// is compared; the others come from the unchanged parts of the March 1962 chart. Line breaks are
// out of reach here because the unwrapping removes them.
TEST(Interpretation, EveryBranchOfEveryParagraph) {
  for (const Case& c : kCases) {
    // A new chart for every row, so a stage set by one row cannot show up in the report of the
    // next.
    horoscope::ChartRecord chart = testing_charts::March1962(c.sex == 'm' ? "Tom" : "Ann", c.sex);
    // Set in every row, also where it is 0, so that the row and not the base chart decides between
    // matriculation and maturity.
    chart.MATRIC_OFFSET = static_cast<int16_t>(c.matricOffset);
    int paragraph = 1;
    if (c.stage == kBirth) {
      // The birth paragraph takes its element from the year. The five stages are left as they
      // were, so this changes none of the values that the stage rows set.
      chart.YEAR_ELEMENT = static_cast<horoscope::ELEMENT>(c.element);
    } else {
      testing_charts::SetStage(chart, c.stage, c.element, c.strength, c.sphere);
      // The introduction is paragraph 0 and the element of birth paragraph 1, so the stages start
      // at 2: infancy is 2 + 0 = 2 and the final years are 2 + 4 = 6, the last of the seven.
      paragraph = 2 + c.stage;
    }
    MemoryStream out;
    horoscope::ELEMENTPR(out, chart);
    const std::vector<std::string> paragraphs = Paragraphs(out.Text());
    // Has to stop the test rather than just report: with fewer paragraphs the index below could
    // run past the end of the vector, and with more it could point at the wrong one. The price is
    // that the rows after a failing one are not run.
    ASSERT_EQ(paragraphs.size(), 7u);
    // Goes on after a mismatch, so one run lists every row whose wording differs. The failure
    // message prints the expected paragraph, which is enough to find the row in the table.
    EXPECT_EQ(paragraphs[paragraph], c.paragraph);
  }
}

}  // namespace

namespace {

// Fixes a detail of the wrapping that the table cannot see. When the last line of a paragraph
// fills the width, the wrap still puts a line feed after it, and the two that end the paragraph
// follow, which leaves two empty lines instead of one. A shorter last line, such as "Stability. "
// in the March 1962 report above, is followed by just the two. The table's first childhood row has
// lines of the same lengths, and Paragraphs reduces its three line feeds to one break.
TEST(Interpretation, ParagraphWhoseLastLineReachesTheWidthEndsWithALineFeed) {
  // The last line is 53 characters with its blank; the end of the text counts one more.
  horoscope::ChartRecord chart = testing_charts::March1962("Ann", 'm');
  // Childhood, Wood, strength 1, Fate. The words are chosen for their length: "mild" and
  // "Creativity" bring the last line to exactly 53 characters, and at strength 1 no sentence about
  // Fate follows that would move the end of the paragraph elsewhere.
  testing_charts::SetStage(chart, 1, 0, 1, 0);
  MemoryStream out;
  horoscope::ELEMENTPR(out, chart);
  // Only this stretch of the report is searched for. The line feeds in front tie it to the start
  // of a paragraph, and the beginning of the next paragraph behind it makes the number of line
  // feeds exact: one after "Creativity. " and two more, so neither two nor four would be found.
  EXPECT_NE(out.Text().find("\n\nAnn's childhood is influenced by the element Wood. \n"
                            "It has a strength of 1 and acts in the house of \n"
                            "Fate, giving a mild boost to his natural Creativity. \n"
                            "\n\nAnn matriculates "),
            std::string::npos);
}

}  // namespace
