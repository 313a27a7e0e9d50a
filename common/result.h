// The one way a call that can fail says so: it returns a Result, the value or why there is
// none. The error is a SystemError (an errno value and the file or device it concerns) unless
// the call names another type: the reason a command line cannot be followed, a journal's
// fault, the faults found in a text source. The callee shows nothing and decides no exit; the
// dialogue or the command layer words the message and the exit status. `operator bool` means
// ok everywhere. Exceptions are kept for faults of the program itself; reading the value of a
// failed Result (or the error of one that worked) is such a fault and ends the program with a
// message, in every build. A call made in a signal handler follows the shape too: the failure
// of common::WriteAll holds only an errno, which needs no allocation.
//
// One other shape is left, on purpose: an output stream's sticky error (`Error()` on the
// streams of horoscope), read once after a whole section is written, as stdio's ferror is.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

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

// An error handed to a Result whose value and error could be taken for each other
// (Result<std::string, std::string>): `return Unexpected(reason);`.
template <class E>
struct Unexpected {
  E error;
};
template <class E>
Unexpected(E) -> Unexpected<E>;

[[noreturn]] inline void ResultFault(const char* what) {
  std::fprintf(stderr, "internal error: %s\n", what);
  std::abort();
}

// The value of a call that worked, or why it did not.
template <class T, class E = SystemError>
class [[nodiscard]] Result {
 public:
  using value_type = T;
  using error_type = E;

  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: implicit
  // A failure converts implicitly too, when it cannot be taken for a value.
  template <class U = E, std::enable_if_t<!std::is_convertible_v<const U&, T>, int> = 0>
  Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT
  template <class U, std::enable_if_t<std::is_convertible_v<U, E>, int> = 0>
  Result(Unexpected<U> failure)  // NOLINT
      : state_(std::in_place_index<1>, E(std::move(failure.error))) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only of a call that worked.
  const T& value() const& { return CheckedValue(); }
  T& value() & { return CheckedValue(); }
  T&& value() && { return std::move(CheckedValue()); }
  const T& operator*() const& { return CheckedValue(); }
  T& operator*() & { return CheckedValue(); }
  const T* operator->() const { return &CheckedValue(); }
  T* operator->() { return &CheckedValue(); }

  // Only of a failed call.
  const E& error() const& {
    if (ok()) ResultFault("error() of a Result that holds a value");
    return std::get<1>(state_);
  }
  E&& error() && {
    if (ok()) ResultFault("error() of a Result that holds a value");
    return std::get<1>(std::move(state_));
  }

 private:
  T& CheckedValue() {
    if (!ok()) ResultFault("value() of a failed Result");
    return std::get<0>(state_);
  }
  const T& CheckedValue() const {
    if (!ok()) ResultFault("value() of a failed Result");
    return std::get<0>(state_);
  }

  std::variant<T, E> state_;
};

// The result of a call that gives nothing back but can fail.
struct Done {};
template <class E = SystemError>
using StatusOf = Result<Done, E>;
using Status = StatusOf<SystemError>;
inline Done Ok() { return Done{}; }
inline SystemError Failure(int code, std::string subject) {
  return {code, std::move(subject), {}};
}

}  // namespace common
