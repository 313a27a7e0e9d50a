// Entry point of horoscope: everything happens in the program library.
#include <cstdio>

int main() {
  std::puts("horoscope " HOROSCOPE_VERSION);
  return 0;
}
