// changes_dump: turns the record files of changes back into their text sources.
//   changes_dump DATA_DIR OUTPUT_DIR
#include <cstdio>
#include <string>

#include "tools/text_packer.h"

int main(int argc, char** argv) {
  using namespace changes::tools;
  if (argc != 3) {
    std::fprintf(stderr, "usage: changes_dump DATA_DIR OUTPUT_DIR\n");
    return 2;
  }
  Diagnostics diag;
  const bool ok = DumpRecords(argv[1], argv[2], diag);
  for (const std::string& m : diag.Messages()) std::fprintf(stderr, "%s\n", m.c_str());
  return ok ? 0 : 1;
}
