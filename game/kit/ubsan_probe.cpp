// A deliberate shift by 32 compiled as the parts' sanitized copies are: the sanitizer must stop it
// with its report, or the second run of the game tests would check nothing.
#include <cstdio>

int main(int argc, char**) {
  volatile int amount = 31 + argc;  // 32 when run without arguments
  std::printf("%d\n", 1 << amount);
  return 0;
}
