// changes_pack: turns the text sources of changes into its record files.
//   changes_pack SOURCE_DIR OUTPUT_DIR   pack everything (nothing is written on any error)
//   changes_pack --check FILE...         check single source files
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/text_packer.h"

namespace {

// Every fault on standard error, one a line; the exit status.
int Report(const changes::tools::CheckedStatus& outcome) {
  if (outcome) return 0;
  std::fputs(changes::tools::FaultLines(outcome.error()).c_str(), stderr);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace changes::tools;
  if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) {
    int status = 0;
    for (int i = 2; i < argc; ++i) status = Report(CheckSourceFile(argv[i])) | status;
    return status;
  }
  if (argc == 3) return Report(PackSources(argv[1], argv[2]));
  std::fprintf(stderr,
               "usage: changes_pack SOURCE_DIR OUTPUT_DIR\n"
               "       changes_pack --check FILE...\n");
  return 2;
}
