// changes_pack: turns the text sources of changes into its record files.
//   changes_pack SOURCE_DIR OUTPUT_DIR   pack everything (nothing is written on any error)
//   changes_pack --check FILE...         check single source files
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/text_packer.h"

int main(int argc, char** argv) {
  using namespace changes::tools;
  Diagnostics diag;
  bool ok = false;
  if (argc >= 3 && std::strcmp(argv[1], "--check") == 0) {
    ok = true;
    for (int i = 2; i < argc; ++i) ok = CheckSourceFile(argv[i], diag) && ok;
  } else if (argc == 3) {
    ok = PackSources(argv[1], argv[2], diag);
  } else {
    std::fprintf(stderr,
                 "usage: changes_pack SOURCE_DIR OUTPUT_DIR\n"
                 "       changes_pack --check FILE...\n");
    return 2;
  }
  for (const std::string& m : diag.Messages()) std::fprintf(stderr, "%s\n", m.c_str());
  return ok ? 0 : 1;
}
