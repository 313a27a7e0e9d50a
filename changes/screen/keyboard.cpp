#include "screen/keyboard.h"

#include "screen/console.h"

namespace changes {
namespace {

// The longest line the console's line input holds, as DOS's did: the line a one-character
// answer is read from.
constexpr std::size_t kLineBufferSize = 127;

bool IsDigit(std::uint8_t key) { return key >= '0' && key <= '9'; }

// Takes back the last echoed character, also across a wrap to the row above.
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

std::uint8_t WaitForPlainKey(Console& con) {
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
    std::uint8_t key;
    do {
      key = WaitForPlainKey(con);
    } while (!IsDigit(key));
    const int first = key - '0';
    con.WriteChar(key);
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
        const int second = key - '0';
        con.WriteChar(key);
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
    std::uint8_t key;
    do {
      key = WaitForPlainKey(con);
    } while (key != 'N' && key != 'Y' && key != 'n' && key != 'y');
    const char answer = (key == 'y' || key == 'Y') ? 'Y' : 'N';
    con.WriteChar(key);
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

std::string ReadLineInput(Console& con, int n) {
  const std::size_t limit = n > 0 ? static_cast<std::size_t>(n) : 0;
  std::string line;
  for (;;) {
    const KeyPress k = WaitAndPollKey(con);
    if (k.extended) continue;  // cursor and function keys do not edit the line
    if (k.key == kKeyEnter) break;
    if (k.key == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        EraseLeft(con);
      }
      continue;
    }
    // Control keys are not text; a key beyond the limit is neither shown nor kept, so what
    // stands on the screen is what the caller gets.
    if (k.key < 32 || k.key == 127 || line.size() >= limit) continue;
    line += static_cast<char>(k.key);
    con.WriteChar(k.key);
  }
  con.NewLine();
  return line;
}

char ReadFirstChar(Console& con) {
  std::string line = ReadLineInput(con, kLineBufferSize);
  return line.empty() ? static_cast<char>(kKeyEnter) : line[0];
}

}  // namespace changes
