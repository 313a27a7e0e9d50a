#include "app/answer_output.h"

#include <cerrno>

namespace changes {

common::Status WriteOut(std::FILE* out, std::string_view text) {
  if (std::fwrite(text.data(), 1, text.size(), out) == text.size()) return common::Ok();
  return common::Failure(errno, {});
}

common::Status Delivered(std::FILE* out, const common::Status& written) {
  if (std::fflush(out) != 0) return common::Failure(errno, {});
  if (!written) return written;
  // A write of the stream that failed before, unseen by the caller.
  if (std::ferror(out) != 0) return common::Failure(EIO, {});
  return common::Ok();
}

std::string CannotWriteText(const common::SystemError& error) {
  return "changes: cannot write: " + error.Reason() + "\n";
}

}  // namespace changes
