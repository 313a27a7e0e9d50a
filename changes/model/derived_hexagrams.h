// The hexagrams readers of the Book derive from a figure: the nuclear hexagram (lines 2 to 4
// as its lower trigram, 3 to 5 as its upper), the opposite (every line changed) and the
// inverse (the figure turned upside down). All by hexagram index, 0 outside 1 to 64.
#pragma once

#include "model/hexagram_tables.h"

namespace changes {

// The nuclear hexagrams of 1 and 2 are themselves, as are those of 63 and 64 each other's.
HexagramIndex NuclearHexagram(HexagramIndex b);
HexagramIndex OppositeHexagram(HexagramIndex b);
HexagramIndex InverseHexagram(HexagramIndex b);

}  // namespace changes
