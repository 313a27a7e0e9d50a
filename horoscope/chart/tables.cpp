// The constant reference tables of the chart.
#include "chart/chart_record.h"

namespace horoscope {

// Earth, Metal and Water with their closing zero fill all six places of a row, so a longer name
// does not compile until the second dimension grows.
const char ELEMENT_NAME[5][6] = {"Wood", "Fire", "Earth", "Metal", "Water"};
const char SPHERE_NAME[5][16] = {"Fate", "Seal", "Official", "Wealth", "Opportunity"};
const char ELEMENT_PROPERTY[5][16] = {"Creativity", "Vivacity", "Stability", "Courage",
                                      "Communication"};
const char ELEMENT_CAREER[5][20] = {"practical subjects", "the arts", "land or law", "the sciences",
                                    "communications"};
// Grades 6 and 7 share one text, so the grade cannot be told back from its name.
const char STRENGTH_NAME[9][16] = {"very weak",     "mild",          "noticable",
                                   "moderate",      "strong",        "powerful",
                                   "very powerful", "very powerful", "overbearing"};
// Row 0 holds XII, so a number from 1 to 12 finds its numeral by its remainder modulo 12: 12 gives
// row 0, XII, and 11 gives row 11, XI.
const char ROMAN[12][5] = {"XII", "I",   "II",   "III", "IV", "V",
                           "VI",  "VII", "VIII", "IX",  "X",  "XI"};
const char ANIMAL_NAME[12][10] = {"Rat",   "Ox",    "Tiger",  "Hare", "Dragon", "Snake",
                                  "Horse", "Sheep", "Monkey", "Cock", "Dog",    "Pig"};
const char MODIFY[12][45] = {
    "more spontaneous but not so reliable",
    "more dependable but less of a romantic",
    "more adventurous and less tactful",
    "more sophisticated but secretive",
    "more imaginative but also wilder",
    "more academic or possibly, more devious",
    "more practical but prone to prejudice",
    "more diplomatic but slightly complacent",
    "more of a practical joker",
    "more perfectionist and blunter",
    "more tolerant but also worried",
    "more hard-working but gullible",
};
}  // namespace horoscope
