// A terminal that gets no colour: the renderer's bytes with the colours taken out, fed to
// libvterm, show every cell in the terminal's own colours, bold where the colour is bright and
// blinking where it blinks.
#include "platform/monochrome.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <random>
#include <string>

#include "common/cp437.h"
#include "platform/renderer.h"

namespace changes {
namespace {

TEST(Monochrome, WhatNoColorAsks) {
  EXPECT_FALSE(NoColourAsked(nullptr));
  EXPECT_FALSE(NoColourAsked(""));
  EXPECT_TRUE(NoColourAsked("1"));
  EXPECT_TRUE(NoColourAsked("0"));  // any value at all
}

TEST(Monochrome, TheColoursTakenOutOfEachSequence) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"\x1b[0;5;93;44mA", "\x1b[0;5;1mA"},  // bright yellow blinking on blue
      {"\x1b[0;37;40mA", "\x1b[0mA"},        // light gray on black
      {"\x1b[22;31mA", "\x1b[22mA"},         // from a bright colour to red
      {"\x1b[97m\x1b[34mA", "\x1b[1mA"},     // a change of text colour alone goes
      {"\x1b[25;44m", "\x1b[25m"},           // blink off, a new background
      {"\x1b[mA\x1b[0m", "\x1b[mA\x1b[0m"},  // resets stay
      {"\x1b[105;100m", ""},                 // bright backgrounds
      // Other sequences and text pass as they are, a colour-like number among them too.
      {"\x1b[?25l\x1b[24;31H37\x1b[2J\x1b[1K\x1bM", "\x1b[?25l\x1b[24;31H37\x1b[2J\x1b[1K\x1bM"},
      {"\xe2\x95\x94\x1b[", "\xe2\x95\x94\x1b["},  // a sequence cut off at the end
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutColours(c.in), c.out) << c.in;
}

// The cells of libvterm that differ from what a monochrome screen shows of the frame.
std::string Differences(VTermScreen* screen, const ScreenFrame& frame) {
  std::string diff;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen, VTermPos{row - 1, column - 1}, &cell);
      const Cell want = frame.At(column, row);
      const char32_t glyph = cell.chars[0] == 0 ? U' ' : cell.chars[0];
      const char32_t wantGlyph = want.ch == 0 ? U' ' : common::Cp437Glyph(want.ch);
      const bool plain = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
      const bool boldOk = (cell.attrs.bold != 0) == ((want.attr & 0x08) != 0);
      const bool blinkOk = (cell.attrs.blink != 0) == ((want.attr & 0x80) != 0);
      // A blank shows no intensity: only its blink and its colours count.
      if (glyph != wantGlyph || !plain || !blinkOk || (!boldOk && glyph != U' ')) {
        diff += "(" + std::to_string(column) + "," + std::to_string(row) + ") ";
        if (diff.size() > 400) return diff;
      }
    }
  }
  return diff;
}

TEST(Monochrome, EveryAttributeAndChangeShowsAsAMonochromeScreen) {
  VTerm* vt = vterm_new(kScreenRows, kScreenColumns);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  Renderer renderer;
  ScreenFrame frame;
  for (Cell& cell : frame.cells) cell = Cell{' ', 0x17};
  std::mt19937 random(30);
  for (int step = 0; step < 60; ++step) {
    // Every attribute in the first frame; then runs of cells changed to any attribute, so
    // that each change of colour, intensity and blink is sent from each other state.
    if (step == 0) {
      for (int i = 0; i < 256; ++i) {
        frame.At(1 + i % 80, 1 + i / 80) =
            Cell{static_cast<std::uint8_t>('A' + i % 26), static_cast<std::uint8_t>(i)};
      }
    } else {
      for (int run = 0; run < 20; ++run) {
        const int start = static_cast<int>(random() % (kScreenColumns * kScreenRows));
        const int length = 1 + static_cast<int>(random() % 12);
        const auto attr = static_cast<std::uint8_t>(random());
        const auto ch = static_cast<std::uint8_t>(random() % 3 == 0 ? ' ' : random());
        for (int i = start; i < start + length && i < kScreenColumns * kScreenRows; ++i) {
          frame.cells[static_cast<std::size_t>(i)] = Cell{ch, attr};
        }
      }
    }
    const std::string bytes = WithoutColours(renderer.Render(frame));
    vterm_input_write(vt, bytes.data(), bytes.size());
    EXPECT_EQ(Differences(screen, frame), "") << "step " << step;
  }
  vterm_free(vt);
}

}  // namespace
}  // namespace changes
