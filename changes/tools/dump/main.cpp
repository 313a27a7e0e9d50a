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
  const CheckedStatus dumped = DumpRecords(argv[1], argv[2]);
  if (dumped) return 0;
  std::fputs(FaultLines(dumped.error()).c_str(), stderr);
  return 1;
}
