// The constant reference tables of the chart, and the almanac of each choice.
#include "chart/chart_record.h"

namespace horoscope {

const char ELEMENT_NAME[5][6] = {"Wood", "Fire", "Earth", "Metal", "Water"};
const char SPHERE_NAME[5][16] = {"Fate", "Seal", "Official", "Wealth", "Opportunity"};
const char ELEMENT_PROPERTY[5][16] = {"Creativity", "Vivacity", "Stability", "Courage",
                                      "Communication"};
const char ELEMENT_CAREER[5][20] = {"practical subjects", "the arts", "land or law", "the sciences",
                                    "communications"};
const char STRENGTH_NAME[9][16] = {"very weak",     "mild",          "noticable",
                                   "moderate",      "strong",        "powerful",
                                   "very powerful", "very powerful", "overbearing"};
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
const int16_t MONTH_LENGTH[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const ELEMENT BRANCH_EL[12] = {WATER, WATER, EARTH, WOOD,  WOOD,  EARTH,
                               FIRE,  FIRE,  EARTH, METAL, METAL, EARTH};
const ELEMENT STEM_BRANCH[30] = {METAL, FIRE,  WOOD,  EARTH, METAL, FIRE,  WATER, EARTH,
                                 METAL, WOOD,  WATER, EARTH, FIRE,  WOOD,  WATER, METAL,
                                 FIRE,  WOOD,  EARTH, METAL, FIRE,  WATER, EARTH, METAL,
                                 WOOD,  WATER, EARTH, FIRE,  WOOD,  WATER};

const int16_t TABLE1[12] = {0, 31, 59, 30, 0, 31, 1, 32, 3, 33, 4, 34};
const int16_t TABLE2[101] = {
    9,  15, 20, 25, 30, 36, 41, 46, 51, 57,  //
    2,  7,  12, 18, 23, 28, 33, 39, 44, 49,  //
    54, 0,  5,  10, 15, 21, 26, 31, 36, 42,  //
    47, 52, 57, 3,  8,  13, 18, 24, 29, 34,  //
    39, 45, 50, 55, 0,  6,  11, 16, 21, 27,  //
    32, 37, 42, 48, 53, 58, 3,  9,  14, 19,  //
    24, 30, 35, 40, 45, 51, 56, 1,  6,  12,  //
    17, 22, 27, 33, 38, 43, 48, 54, 59, 4,   //
    9,  15, 20, 25, 30, 36, 41, 46, 51, 57,  //
    2,  7,  12, 18, 23, 28, 33, 39, 44, 49,  //
    54,
};

const Almanac& MONTHS(AlmanacChoice choice) {
  return choice == AlmanacChoice::kLegacy ? LEGACY_MONTHS : CALENDAR_MONTHS;
}

}  // namespace horoscope
