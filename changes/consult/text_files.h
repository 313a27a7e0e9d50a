// The hexagram text files: JUDGES.DAT (a judgment of five lines per hexagram) and SEEK1.DAT /
// SEEK2.DAT (a page of eighteen line-text lines per hexagram), read one record at a time into
// the judgment buffer and the page buffer of the reading record.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/hexagram_tables.h"
#include "model/reading_record.h"
#include "model/record_format.h"
#include "screen/console.h"

namespace changes {

// Opens a data file, reads record `number` and closes it again, through the disk-trouble
// dialogue: a file that is missing or shorter than the record counts as a failed open, and G
// tries again. Nothing when the user gave up. `beforeAttempt`, when given, draws what stands
// on the screen before every attempt.
std::optional<std::string> ReadDataRecord(Console& con, std::string_view dosName, RecordShape shape,
                                          std::size_t number,
                                          const std::function<void()>& beforeAttempt = {});

// True when the judgment buffer holds the judgment of b (already there or read now); false
// when the user gave up, with the buffer's tag set to None.
bool LoadJudgment(Console& con, ReadingRecord& reading, HexagramIndex b);

// As LoadJudgment for the page buffer; draws the line-text header before every attempt.
bool LoadLineTexts(Console& con, ReadingRecord& reading, HexagramIndex b);

// Clears the screen and writes row 1 of a line-text screen: "NNN. " and the two names.
void DrawLineTextsHeader(Console& con, HexagramIndex b);

// The King Wen number of b right-aligned in three columns: "  2", " 24".
std::string KingWenLabel(HexagramIndex b);

}  // namespace changes
