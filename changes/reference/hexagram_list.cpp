/*
 * Holds the text rows of the hexagram list as constant data; the included header's extern
 * declaration gives the const array external linkage, so other sources can use it.
 */
#include "reference/hexagram_list.h"

namespace changes {

// Numbers run down the columns: entry n stands at index (n - 1) % 22, so 64 is at 63 % 22 = 19,
// beside 20 and 42. The third column ends there, which leaves two entries in each of the last two
// rows. Padding starts the second column at character 26 and the third at 52, offsets a changed
// title must keep.
const std::array<std::string_view, kHexagramListLineCount> HexagramListLines = {
    " 1 HEAVENLY POWER        23 SPLITTING APART        45 GATHERING",
    " 2 EARTHLY POWER         24 RETURN                 46 ASCENDING",
    " 3 DIFFICULTY AT BEGIN   25 INNOCENCE              47 OBSTRUCTION",
    " 4 YOUTH                 26 GREAT RESTRAINT        48 THE WELL",
    " 5 WAITING               27 NOURISHMENT            49 REVOLUTION",
    " 6 CONFLICT              28 PASSING OF THE GREAT   50 THE CAULDRON",
    " 7 THE ARMY              29 THE ABYSS              51 SHOCK",
    " 8 UNION                 30 THE FLAMING BIRD       52 STILLNESS",
    " 9 GENTLE RESTRAINT      31 INFLUENCE              53 DEVELOPMENT",
    "10 TREADING              32 CONSTANCY              54 THE MARRYING MAIDEN",
    "11 PEACE                 33 RETREAT                55 ABUNDANCE",
    "12 DECLINE               34 POWER OF THE GREAT     56 THE WANDERER",
    "13 UNION WITH PEOPLE     35 PROGRESS               57 GENTLE PENETRATION",
    "14 GREAT ABUNDANCE       36 THE LIGHT WOUNDED      58 JOY",
    "15 MODESTY               37 THE FAMILY             59 DISPERSION",
    "16 EASE                  38 OPPOSITION             60 LIMITATION",
    "17 FOLLOWING             39 DIFFICULTY             61 INNER TRUTH",
    "18 DECAY                 40 DELIVERANCE            62 PASSING OF THE SMALL",
    "19 APPROACH              41 DECREASE               63 AFTER COMPLETION",
    "20 CONTEMPLATION         42 INCREASE               64 BEFORE COMPLETION",
    "21 GNAWING               43 BREAKTHROUGH",
    "22 GRACE                 44 ENCOUNTER",
};

}  // namespace changes
