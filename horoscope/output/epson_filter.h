// The printer control sequences of the report, taken out of text that goes where they mean
// nothing (the spooler's plain text, the screen).
#pragma once

#include <string>
#include <string_view>

namespace horoscope {

// Drops the Epson sequences the program sends: Esc 'l' n (left margin), FS 'V' n and FS 'E' n
// (the title's print attribute), each with its parameter byte. A sequence may be split between
// writes. An Esc or FS that starts no such sequence stays, with what follows it.
class EpsonFilter {
 public:
  // Appends `text` without the sequences to `kept`.
  void Filter(std::string_view text, std::string& kept);

  // Appends CP437 `text` to `out` in UTF-8 with the sequences kept as they are: their
  // parameter byte is a number for the printer, not a character.
  void ToUtf8(std::string_view text, std::string& out);

 private:
  // Calls `onText` with each byte outside the sequences and `onSequence` with each byte of
  // them, in their order.
  template <typename Text, typename Sequence>
  void Scan(std::string_view text, Text&& onText, Sequence&& onSequence);

  // Progress through a sequence: 0 none, 1 after Esc or FS, 2 its parameter is next.
  int state_ = 0;
  char introducer_ = 0;
};

}  // namespace horoscope
