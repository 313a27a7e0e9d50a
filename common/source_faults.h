// What a tool that reads sources reports: every fault it finds, not only the first, each
// naming its file and line, and the value of a call or its faults. The tools of both programs'
// data texts use it; each words the faults as its messages always have.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/result.h"

namespace common {

// A breach of a source's rules, or a file that cannot be read or written: the file as the
// message names it (empty when the reader was handed only the text), the line (0 for the file
// as a whole) and what is wrong.
struct Fault {
  std::string file;
  int line = 0;
  std::string message;
  bool operator==(const Fault&) const = default;
  // "file:line: message".
  std::string Text() const { return file + ':' + std::to_string(line) + ": " + message; }
};

// The faults of a call, in the order they were found; never empty.
using Faults = std::vector<Fault>;

// Every fault as Text() words it, one a line.
inline std::string FaultLines(const Faults& faults) {
  std::string lines;
  for (const Fault& f : faults) lines += f.Text() + '\n';
  return lines;
}

// A reader's or a tool's value, or every fault that keeps it from one.
template <class T>
using Checked = Result<T, Faults>;
using CheckedStatus = StatusOf<Faults>;

// The faults a reader or a tool has found so far. It goes on after each, so that one run
// names them all, and gives its value only when it found none.
class Findings {
 public:
  void Add(std::string_view file, int line, std::string message) {
    faults_.push_back({std::string(file), line, std::move(message)});
  }
  // Takes the faults of a step that failed; whether the step was sound.
  template <class T>
  bool Sound(const Checked<T>& step) {
    if (step) return true;
    faults_.insert(faults_.end(), step.error().begin(), step.error().end());
    return false;
  }
  bool None() const { return faults_.empty(); }
  // `value` when nothing was found, otherwise every fault.
  template <class T>
  Checked<T> Outcome(T value) {
    if (faults_.empty()) return value;
    return std::move(faults_);
  }
  CheckedStatus Outcome() { return Outcome(Ok()); }

 private:
  Faults faults_;
};

}  // namespace common
