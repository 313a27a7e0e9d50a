// Asking the question and obtaining the six lines of a hexagram: by key presses (the cast) or
// by typing each line's value 6, 7, 8 or 9.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "consult/cast_method.h"
#include "model/hexagram_tables.h"
#include "model/reading_record.h"
#include "screen/console.h"

namespace changes {

// The recording question on row 24 and, on Y, the question entry; clears the screen.
void AskToRecord(Console& con, ReadingRecord& reading);
// Resets the session text and takes up to four question lines.
void EnterQuestion(Console& con, ReadingRecord& reading);

// Main-menu entry 2: the six lines from key presses, bottom up; then the received
// hexagram's judgment. The program sleeps while it waits for each key. By the keys method the
// chance lies in how long it waited for each accepted key (the console's monotonic clock, in
// nanoseconds) and in the key; by coins or yarrow each accepted key draws its line from the
// settings' random source, and row 3 names the method while the lines are cast. Special keys
// (cursor, function and Alt keys) are passed over like any other key that is not accepted. Nothing
// when the lines are cast; when the source has no byte, why, and the cast ends there.
common::Status CastHexagram(Console& con, ReadingRecord& reading,
                            const CastSettings& settings = {});
// Main-menu entry 4: the same with each line's value typed.
void EnterHexagramLines(Console& con, ReadingRecord& reading);

// Stores line `line` (1 to 6) in both line arrays, adds the line weight to the hexagrams it
// is yang in, and draws it at (25, row).
void SetCastLine(Console& con, ReadingRecord& reading, LineCode code, int row, int line);
// The glyph of a line code in its colour at the cursor; nothing for a code outside 0 to 3. On a
// screen without colour (NO_COLOR) a changing line has its mark after it (ChangingLineMark).
void DrawHexagramLine(Console& con, LineCode code);
// The mark of a changing line, UTF-8, with the blank before it: the traditional x for a six
// (old yin, code 0) and o for a nine (old yang, code 3); empty for the other codes.
std::string_view ChangingLineMark(LineCode code);

// The line code of a key accepted by the cast after a count of `polls` (from 1), with the
// 16-bit arithmetic of the count: wraps, never overflows.
LineCode CastLineCode(char key, long polls);
// The count of a wait: its nanoseconds with the higher bits folded into the lower ten at a
// time, so that a clock that ticks in coarser steps than a nanosecond still gives every count
// modulo 4 alike; below 1024 ns it is the nanoseconds themselves.
long WaitCount(std::chrono::nanoseconds waited);

}  // namespace changes
