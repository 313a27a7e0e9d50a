#include "command/destination_messages.h"

#include <cstring>

#include "command/exit_status.h"
#include "common/cp437.h"
#include "output/destination.h"

namespace horoscope {

std::unique_ptr<OutputStream> OpenOutput(const std::string& name, Screen& screen,
                                         Encoding encoding) {
  const std::string shown = common::Utf8ToCp437(name);
  if (NameLength(name) > kDestinationNameLimit) {
    Print(screen,
          "Unable to operate file/device \"%s\": name longer than %zu characters - Aborting\n",
          shown.c_str(), kDestinationNameLimit);
    screen.Flush();
    return nullptr;
  }
  std::unique_ptr<OutputStream> stream = OpenDestination(name, screen, encoding);
  if (!stream) CannotOperate(screen, name);
  return stream;
}

int CannotOperate(Screen& screen, const std::string& name) {
  Print(screen, "Unable to operate file/device \"%s\" - Aborting\n",
        common::Utf8ToCp437(name).c_str());
  screen.Flush();
  return kExitCannotOpen;
}

int WriteFailed(Screen& screen, const std::string& name, int error) {
  Print(screen, "Unable to write \"%s\": %s - Aborting\n", common::Utf8ToCp437(name).c_str(),
        std::strerror(error));
  screen.Flush();
  return kExitCannotWrite;
}

}  // namespace horoscope
