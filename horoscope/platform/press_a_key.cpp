/*
 * Prompts, flushing in case `input` has no output to flush, and discards the key.
 */
#include "platform/press_a_key.h"

namespace horoscope {

void PRESSAKEY(OutputStream& screen, Input& input) {
  Print(screen, "\nPress any key to continue ... ");
  screen.Flush();
  input.ReadKey();
  Print(screen, "\n");
}

}  // namespace horoscope
