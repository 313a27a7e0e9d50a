// The one way a call that can fail says so: it returns a Result, the value or the system's
// reason (an errno value and the file or device it concerns). The callee shows nothing and
// decides no exit; the dialogue or the command layer words the message and the exit status.
// Exceptions are kept for faults of the program itself.
#pragma once

#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace common {

// Why a call failed: the errno value the system gave, and what it concerns (a file name as
// the user typed it, a command); `detail` when the reason is another program's own words (a
// print command's first line of output).
struct SystemError {
  int code = 0;
  std::string subject;
  std::string detail;

  // The reason as shown: `detail`, or the system's wording of `code` ("No space left on
  // device").
  std::string Reason() const { return detail.empty() ? std::strerror(code) : detail; }
};

// The value of a call that worked, or why it did not.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value converts implicitly
  Result(SystemError error) : error_(std::move(error)) {}  // NOLINT: so does a failure

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  // Only of a failed call.
  const SystemError& error() const { return error_; }

 private:
  std::optional<T> value_;
  SystemError error_;
};

// The result of a call that gives nothing back but can fail.
struct Done {};
using Status = Result<Done>;
inline Status Ok() { return Done{}; }
inline SystemError Failure(int code, std::string subject) {
  return {code, std::move(subject), {}};
}

}  // namespace common
