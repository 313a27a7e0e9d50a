// A scripted console for tests: a console of its own in the start state (blank screen, start
// colours, a fresh display state) on a headless backend whose key script the test fills.
//
//   HeadlessConsole screen;
//   screen.keys.Type("4\r");
//   EXPECT_EQ(ChooseNumber(screen.con, 47, 22, 8), 4);
//   EXPECT_EQ(screen.Text(47, 22, 1), "4");
//   EXPECT_EQ(screen.Attr(47, 22), 0x0E);
#pragma once

#include <cstdint>
#include <string>

#include "screen/console.h"
#include "testing/headless_backend.h"

namespace changes {

class HeadlessConsole {
 public:
  HeadlessConsole() = default;
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  HeadlessBackend keys;
  Console con{keys};

  // Absolute positions, 1-based.
  std::uint8_t Char(int column, int row) const { return con.CellAt(column, row).ch; }
  std::uint8_t Attr(int column, int row) const { return con.CellAt(column, row).attr; }
  // length CP437 bytes from (column, row) along the row.
  std::string Text(int column, int row, int length) const;
  // The 80 bytes of a row, and the same without trailing blanks.
  std::string Row(int row) const { return Text(1, row, kScreenColumns); }
  std::string TrimmedRow(int row) const;
  // What `length` cells from (column, row) along the row show, in UTF-8: a byte's glyph of the
  // code page (byte 0 a blank), a character beyond it as itself, the second half of a wide one
  // as nothing. And the same for a whole row without trailing blanks.
  std::string Shown(int column, int row, int length) const;
  std::string ShownRow(int row) const;
  // The whole screen as UTF-8, one line per row without trailing blanks: for failure messages.
  std::string Dump() const;
};

}  // namespace changes
