/*
 * Words the failures of a destination on the screen and turns them into exit statuses for the
 * flows. Each message is flushed at once, since the flow ends right after it.
 */
#include "command/destination_messages.h"

#include "command/exit_status.h"
#include "common/command_line.h"
#include "common/cp437.h"
#include "output/destination.h"

namespace horoscope {

std::unique_ptr<OutputStream> OpenOutput(const std::string& name, Screen& screen,
                                         Encoding encoding) {
  common::Result<std::unique_ptr<OutputStream>> opened = OpenDestination(name, screen, encoding);
  // The stream passes to the caller, who owns it; a null return means the reason is already on the
  // screen.
  if (opened.ok()) return std::move(opened).value();
  Print(screen, "Unable to operate file/device \"%s\": %s - Aborting\n",
        common::Utf8ToCp437(common::QuotedValue(name)).c_str(), opened.error().Reason().c_str());
  screen.Flush();
  return nullptr;
}

bool ScreenLost(Screen& screen) {
  // Text still held has not met the device yet, so the error is only asked for after the flush.
  screen.Flush();
  return screen.Error() != 0;
}

int CannotOperate(Screen& screen, const std::string& name) {
  Print(screen, "Unable to operate file/device \"%s\" - Aborting\n",
        common::Utf8ToCp437(common::QuotedValue(name)).c_str());
  screen.Flush();
  return kExitCannotOpen;
}

int WriteFailed(Screen& screen, const common::SystemError& error) {
  Print(screen, "Unable to write \"%s\": %s - Aborting\n",
        common::Utf8ToCp437(common::QuotedValue(error.subject)).c_str(), error.Reason().c_str());
  screen.Flush();
  return kExitCannotWrite;
}

}  // namespace horoscope
