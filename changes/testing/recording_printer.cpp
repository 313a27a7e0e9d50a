/*
 * Print notes the watched frame before it can fail with EIO, so a refused job still leaves its
 * frame.
 */
#include "testing/recording_printer.h"

#include <cerrno>

namespace changes {

common::Status RecordingPrinter::Print(std::string_view job) {
  if (watching != nullptr) shownWhilePrinting.push_back(watching->Shown());
  if (!failWith.empty()) return common::SystemError{EIO, "printer", failWith};
  jobs.emplace_back(job);
  return common::Ok();
}

}  // namespace changes
