#include "host/platform/process.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

void process_exit_now(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  _exit(code);
}

void process_abort() {
  std::fflush(stdout);
  std::fflush(stderr);
  std::abort();
}

std::string env_get(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

bool env_flag(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && v[0] == '1';
}

std::vector<std::string> environment_entries() {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) out.emplace_back(*e);
  return out;
}

const char* os_name() { return "Linux"; }

}  // namespace platform
