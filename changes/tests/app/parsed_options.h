// The command line's result as the cases of the option tables read it: the options, or the
// fault in words.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"
#include "common/result.h"

namespace changes {

struct Parsed {
  bool ok = false;
  Options options;
  std::string error;
};

// The arguments after the program's name.
inline Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "changes");
  const common::Result<Options, std::string> result =
      ParseOptions(static_cast<int>(args.size()), args.data());
  if (!result) return {false, {}, result.error()};
  return {true, *result, {}};
}

}  // namespace changes
