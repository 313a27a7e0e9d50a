/*
 * Reports a failed write on the screen, flushes the message out and hands back the exit status to
 * return.
 */
#include "command/write_failed.h"

#include <cstring>

#include "command/exit_status.h"

namespace horoscope {

int WriteFailed(Screen& screen, const std::string& name, int error) {
  Print(screen, "Unable to write \"%s\": %s - Aborting\n", name.c_str(), std::strerror(error));
  screen.Flush();
  return kExitCannotWrite;
}

}  // namespace horoscope
