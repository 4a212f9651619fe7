/*
 * Serves process exit, environment reads and the silencing of standard error through POSIX and C
 * library calls; the silencer's only state is saved_, where -1 means there is nothing to restore.
 */
#include "host/platform/process.h"

#include "host/platform/file_internal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

void process_exit_now(int code) {
  end_temps_in_flight(TEMP_FINISH_WAIT_US);
  // _exit does not flush stdio, so text still buffered would be lost without these two calls.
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
  // "1" and "10" give true; "true", "0" and an empty value give false.
  return v != nullptr && v[0] == '1';
}

std::vector<std::string> environment_entries() {
  std::vector<std::string> out;
  // environ itself can be null, for example after clearenv.
  for (char** e = environ; e && *e; ++e) out.emplace_back(*e);
  return out;
}

unsigned long process_id() { return static_cast<unsigned long>(::getpid()); }

const char* os_name() { return "Linux"; }

stderr_silenced::stderr_silenced(bool on) {
  if (!on) return;
  // Text buffered before the switch must still reach the real standard error.
  std::fflush(stderr);
  const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd < 0) return;
  // The close-on-exec duplicate keeps the real standard error from leaking into programs started
  // meanwhile.
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (saved_ >= 0 && ::dup2(null_fd, STDERR_FILENO) < 0) {
    ::close(saved_);
    saved_ = -1;
  }
  ::close(null_fd);
}

stderr_silenced::~stderr_silenced() {
  if (saved_ < 0) return;
  // Pushes text buffered during the silence into /dev/null; after the dup2 it would appear on the
  // restored stream.
  std::fflush(stderr);
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

}  // namespace platform
