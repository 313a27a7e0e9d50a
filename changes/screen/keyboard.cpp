#include "screen/keyboard.h"

#include <vector>

#include "common/cp437.h"
#include "common/typed_text.h"
#include "screen/console.h"

namespace changes {
namespace {

// The longest line the console's line input holds, as DOS's did: the line a one-character
// answer is read from.
constexpr int kLineBufferSize = 127;

bool IsDigit(Key key) { return key >= '0' && key <= '9'; }

// Takes back the last echoed cell, also across a wrap to the row above.
void EraseLeft(Console& con) {
  Console& c = con;
  int x = c.WhereX();
  int y = c.WhereY();
  if (x > 1) {
    --x;
  } else if (y > 1) {
    --y;
    x = c.WindowWidth();
  } else {
    return;
  }
  c.GotoXY(x, y);
  c.PutCell(c.WindowLeft() + x - 1, c.WindowTop() + y - 1, Cell{' ', c.TextAttr()});
}

}  // namespace

KeyPress PollKey(Console& con) {
  KeyPress result;
  if (!con.KeyAvailable()) return result;
  result.key = con.ReadKey();
  if (result.key == kKeyEsc && con.Backend().KeyAvailable()) {
    result.extended = true;
    result.key = con.ReadKey();
  }
  return result;
}

KeyPress WaitAndPollKey(Console& con) {
  for (;;) {
    con.WaitForKey();
    KeyPress k = PollKey(con);
    if (k.key != 0 || k.extended) return k;
  }
}

Key WaitForPlainKey(Console& con) {
  for (;;) {
    const KeyPress k = WaitAndPollKey(con);
    if (!k.extended) return k.key;
  }
}

void FlushKeys(Console& con) {
  while (con.KeyAvailable()) PollKey(con);
}

int ChooseNumber(Console& con, int column, int row, int max) {
  for (;;) {
    con.GotoXY(column, row);
    con.Write("  ");
    con.GotoXY(column, row);
    Key key;
    do {
      key = WaitForPlainKey(con);
    } while (!IsDigit(key));
    const int first = static_cast<int>(key - '0');
    con.WriteChar(static_cast<std::uint8_t>(key));
    int value = -1;
    bool restart = false;
    while (value < 0 && !restart) {
      con.GotoXY(column + 1, row);
      key = WaitForPlainKey(con);
      if (key == kKeyEnter) {
        value = first;
      } else if (key == kKeyBackspace) {
        con.WriteChar(kKeyBackspace);
        con.WriteChar(' ');
        restart = true;
      } else if (IsDigit(key)) {
        const int second = static_cast<int>(key - '0');
        con.WriteChar(static_cast<std::uint8_t>(key));
        for (;;) {
          key = WaitForPlainKey(con);
          if (key == kKeyBackspace) {
            con.WriteChar(kKeyBackspace);
            con.WriteChar(' ');
            break;  // back to waiting for a second digit or Enter
          }
          if (key == kKeyEnter) {
            value = first * 10 + second;
            break;
          }
        }
      }
    }
    if (!restart && value >= 1 && value <= max) return value;
  }
}

char AskYesNo(Console& con, int column, int row) {
  for (;;) {
    con.GotoXY(column, row);
    con.WriteChar(' ');
    con.GotoXY(column, row);
    Key key;
    do {
      key = WaitForPlainKey(con);
    } while (key != 'N' && key != 'Y' && key != 'n' && key != 'y');
    const char answer = (key == 'y' || key == 'Y') ? 'Y' : 'N';
    con.WriteChar(static_cast<std::uint8_t>(key));
    con.GotoXY(column + 1, row);
    for (;;) {
      key = WaitForPlainKey(con);
      if (key == kKeyEnter) return answer;
      if (key == kKeyBackspace) {
        con.WriteChar(kKeyBackspace);
        con.WriteChar(' ');
        break;
      }
    }
  }
}

namespace {

// A key that is a character of text: not a control (C0, Delete, C1), not a line or paragraph
// separator, not beyond Unicode.
bool IsText(Key key) {
  return key >= 0x20 && key != 0x7F && !(key >= 0x80 && key < 0xA0) && key != 0x2028 &&
         key != 0x2029 && key <= 0x10FFFF;
}

// A character of the line as it was typed and shown.
struct Typed {
  std::string utf8;
  int width = 0;        // its columns
  bool moved = false;   // wide, it went to the next row and a blank stands where it had no room
};

// Takes a typed character back off the screen.
void Unwrite(Console& con, const Typed& typed) {
  for (int i = 0; i < typed.width + (typed.moved ? 1 : 0); ++i) EraseLeft(con);
}

void Echo(Console& con, Typed& typed) {
  typed.moved = typed.width == 2 && con.WhereX() == con.WindowWidth();
  con.WriteText(typed.utf8);
}

// Whether a character of `width` columns echoed at the cursor leaves it inside the window: on
// the window's last row the cursor must stay on that row, since going past its last cell would
// scroll the window (and everything the prompt stands among) up one row.
bool EchoFits(Console& con, int width) {
  return con.WhereY() < con.WindowHeight() || con.WhereX() + width - 1 < con.WindowWidth();
}

// Enter: the start of the next row, or of the same one on the window's last row, which is not
// scrolled away.
void EndLine(Console& con) {
  if (con.WhereY() < con.WindowHeight()) {
    con.NewLine();
  } else {
    con.GotoXY(1, con.WhereY());
  }
}

std::string Utf8Of(char32_t c) {
  std::string utf8;
  common::AppendUtf8(utf8, c);
  return utf8;
}

}  // namespace

std::string ReadLineInput(Console& con, int n) {
  const int limit = n > 0 ? n : 0;
  std::vector<Typed> line;
  int columns = 0;
  int widthless = 0;  // characters of no width kept
  for (;;) {
    const KeyPress k = WaitAndPollKey(con);
    if (k.extended) continue;  // cursor and function keys do not edit the line
    if (k.key == kKeyEnter) break;
    if (k.key == kKeyBackspace) {
      if (!line.empty()) {
        Unwrite(con, line.back());
        columns -= line.back().width;
        if (line.back().width == 0) --widthless;
        line.pop_back();
      }
      continue;
    }
    // Control keys are not text; a key beyond the limit is neither shown nor kept, so what
    // stands on the screen is what the caller gets.
    if (!IsText(k.key)) continue;
    Typed typed{Utf8Of(k.key), common::CharacterWidth(k.key)};
    if (typed.width == 0 && !line.empty() && line.back().width > 0) {
      // A mark after its letter: the one character they make, where Unicode has it.
      const std::string joined = common::NormaliseTyped(line.back().utf8 + typed.utf8);
      Typed composed{joined, static_cast<int>(common::TextWidth(joined))};
      // It takes the letter's place, so it must not be wider (none is).
      if (common::CharacterCount(joined) == 1 && composed.width <= line.back().width) {
        Unwrite(con, line.back());
        columns += composed.width - line.back().width;
        line.pop_back();
        Echo(con, composed);
        line.push_back(std::move(composed));
        continue;
      }
    }
    if (columns + typed.width > limit || (typed.width == 0 && widthless >= limit)) continue;
    if (!EchoFits(con, typed.width)) continue;
    Echo(con, typed);
    columns += typed.width;
    if (typed.width == 0) ++widthless;
    line.push_back(std::move(typed));
  }
  EndLine(con);
  std::string text;
  for (const Typed& typed : line) text += typed.utf8;
  return text;
}

char32_t ReadFirstChar(Console& con) {
  const std::string line = ReadLineInput(con, kLineBufferSize);
  if (line.empty()) return kKeyEnter;
  char32_t c = 0;
  common::DecodeUtf8(line, c);
  return c;
}

}  // namespace changes
