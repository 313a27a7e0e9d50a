/*
 * Joins a fault's parts into text; the caller adds prefix and newline.
 */
#include "tools/text_faults.h"

namespace horoscope::texts {

std::string FaultWording(const common::Fault& fault) {
  std::string where = fault.file;
  if (fault.line > 0) where += (where.empty() ? "line " : " line ") + std::to_string(fault.line);
  return where.empty() ? fault.message : where + ": " + fault.message;
}

}  // namespace horoscope::texts
