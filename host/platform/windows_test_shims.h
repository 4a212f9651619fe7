// Test support for the Windows build, included before every test source there: the POSIX
// environment calls the tests use to set up a case, on the C library's _putenv_s (which sets the
// process's environment, where platform::env_get reads it). Windows keeps no variable with an
// empty value: setting one to "" removes it.
#pragma once

#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name) != nullptr) return 0;
  return _putenv_s(name, value) == 0 ? 0 : -1;
}

inline int unsetenv(const char* name) { return _putenv_s(name, "") == 0 ? 0 : -1; }
