/*
 * Builds a printf-style string by printing into an in-memory stream and returning its text.
 */
#include "text/format.h"

#include <cstdarg>

#include "platform/stream.h"

namespace horoscope {

std::string Format(const char* format, ...) {
  MemoryStream text;
  va_list args;
  va_start(args, format);
  VPrint(text, format, args);
  va_end(args);
  return text.Text();
}

}  // namespace horoscope
