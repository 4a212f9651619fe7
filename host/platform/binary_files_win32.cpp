// Files that a mode opens without 'b' or 't' ("w", "r") are binary on Windows too, as on POSIX, so
// that the runtime's reports, dumps and settings files have the same bytes on both systems (a
// line ends with "\n" alone). Every program that links the platform layer pulls this in
// (skql_platform's link options name the symbol).
#include <fcntl.h>
#include <stdlib.h>

extern "C" {
extern const int skql_binary_files;
const int skql_binary_files = [] {
  _fmode = _O_BINARY;
  return 1;
}();
}
