// Entry point of changes: everything happens in the program library.
#include <cstdio>

int main() {
  std::puts("changes " CHANGES_VERSION);
  return 0;
}
