/*
 * Keeps print jobs in memory, or refuses them, noting first what the watched screen shows.
 */
#include "testing/recording_printer.h"

namespace changes {

bool RecordingPrinter::Print(std::string_view job, std::string& error) {
  if (watching != nullptr) shownWhilePrinting.push_back(watching->Shown());
  if (!failWith.empty()) {
    error = failWith;
    return false;
  }
  jobs.emplace_back(job);
  return true;
}

}  // namespace changes
