// Process-level services: ending the process without running exit handlers, and environment.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Flushes standard output and error, then ends the process with `code` without running
// atexit handlers or static destructors (guest threads may still be parked).
[[noreturn]] void process_exit_now(int code);

// Ends the process abnormally (as a crash would), after flushing standard output and error.
[[noreturn]] void process_abort();

// The environment variable's value, or an empty string when it is not set.
std::string env_get(const char* name);
// True when the variable is set and its value begins with '1'.
bool env_flag(const char* name);
// This process's environment as "NAME=VALUE" entries, in the order the system keeps them.
std::vector<std::string> environment_entries();
// While it lives, standard error goes nowhere: for libraries that print their own diagnostics
// (sound back-ends probing for devices). Process-wide, so other threads' lines in that time are
// lost too; keep the span short. `on` false makes it do nothing.
class stderr_silenced {
 public:
  explicit stderr_silenced(bool on);
  ~stderr_silenced();
  stderr_silenced(const stderr_silenced&) = delete;
  stderr_silenced& operator=(const stderr_silenced&) = delete;

 private:
  int saved_ = -1;
};

// This process's id, as the system numbers processes.
unsigned long process_id();

// The operating system's name as reports show it ("Linux").
const char* os_name();

}  // namespace platform
