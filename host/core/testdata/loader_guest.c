/* A small guest program for the EBOOT loader's tests: code, read-only data, initialised data and
   a zero-initialised array, so the data segment has a tail the loader must clear. */
int counter = 7;
int cleared[300];
const char greeting[] = "hello from the guest";

void _start(void) {
  cleared[0] = counter + greeting[0];
  for (;;) {
  }
}
