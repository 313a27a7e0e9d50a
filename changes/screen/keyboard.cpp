#include "screen/keyboard.h"

#include "screen/console.h"

namespace changes {
namespace {

// The longest line the console's line input holds, as DOS's did: the line a one-character
// answer is read from.
constexpr std::size_t kLineBufferSize = 127;

bool IsDigit(std::uint8_t key) { return key >= '0' && key <= '9'; }

// Takes back the last echoed character, also across a wrap to the row above.
void EraseLeft() {
  Console& c = Con();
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

KeyPress PollKey() {
  KeyPress result;
  if (!Con().KeyAvailable()) return result;
  result.key = Con().ReadKey();
  if (result.key == kKeyEsc && Con().Backend().KeyAvailable()) {
    result.extended = true;
    result.key = Con().ReadKey();
  }
  return result;
}

KeyPress WaitAndPollKey() {
  for (;;) {
    Con().WaitForKey();
    KeyPress k = PollKey();
    if (k.key != 0 || k.extended) return k;
  }
}

void FlushKeys() {
  while (Con().KeyAvailable()) PollKey();
}

int ChooseNumber(int column, int row, int max) {
  for (;;) {
    GotoXY(column, row);
    WriteText("  ");
    GotoXY(column, row);
    std::uint8_t key;
    do {
      key = WaitAndPollKey().key;
    } while (!IsDigit(key));
    const int first = key - '0';
    WriteChar(key);
    int value = -1;
    bool restart = false;
    while (value < 0 && !restart) {
      GotoXY(column + 1, row);
      key = WaitAndPollKey().key;
      if (key == kKeyEnter) {
        value = first;
      } else if (key == kKeyBackspace) {
        WriteChar(kKeyBackspace);
        WriteChar(' ');
        restart = true;
      } else if (IsDigit(key)) {
        const int second = key - '0';
        WriteChar(key);
        for (;;) {
          key = WaitAndPollKey().key;
          if (key == kKeyBackspace) {
            WriteChar(kKeyBackspace);
            WriteChar(' ');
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

char AskYesNo(int column, int row) {
  for (;;) {
    GotoXY(column, row);
    WriteChar(' ');
    GotoXY(column, row);
    std::uint8_t key;
    do {
      key = WaitAndPollKey().key;
    } while (key != 'N' && key != 'Y' && key != 'n' && key != 'y');
    const char answer = (key == 'y' || key == 'Y') ? 'Y' : 'N';
    WriteChar(key);
    GotoXY(column + 1, row);
    for (;;) {
      key = WaitAndPollKey().key;
      if (key == kKeyEnter) return answer;
      if (key == kKeyBackspace) {
        WriteChar(kKeyBackspace);
        WriteChar(' ');
        break;
      }
    }
  }
}

std::string ReadLineInput(int n) {
  const std::size_t limit = n > 0 ? static_cast<std::size_t>(n) : 0;
  std::string line;
  for (;;) {
    const KeyPress k = WaitAndPollKey();
    if (k.extended) continue;  // cursor and function keys do not edit the line
    if (k.key == kKeyEnter) break;
    if (k.key == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        EraseLeft();
      }
      continue;
    }
    // Control keys are not text; a key beyond the limit is neither shown nor kept, so what
    // stands on the screen is what the caller gets.
    if (k.key < 32 || k.key == 127 || line.size() >= limit) continue;
    line += static_cast<char>(k.key);
    WriteChar(k.key);
  }
  NewLine();
  return line;
}

char ReadFirstChar() {
  std::string line = ReadLineInput(kLineBufferSize);
  return line.empty() ? static_cast<char>(kKeyEnter) : line[0];
}

}  // namespace changes
