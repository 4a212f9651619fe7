// Child processes: start a program with its own argument list, environment and working folder,
// its standard output and error both going to one new file; wait for it, ask it to stop, end it.
// A child is held through a process descriptor, so no signal can reach another process that
// later reuses its id. The handle may be shared between threads (one watcher, any stoppers).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct child_request {
  std::vector<std::string> argv;  // argv[0] is the program's path
  std::vector<std::string> env;   // "NAME=VALUE" entries, the child's whole environment
  std::string working_folder;     // empty: the caller's
  std::string output_path;        // a new file put in place of whatever was there (a link there is
                                  // replaced, never followed); the child's stdout and stderr
  // Holds the child by its id alone, as on kernels without process descriptors (tests use it to
  // exercise that path).
  bool without_process_descriptor = false;
  // The child leads a process group of its own (a new session; on Windows a job), and
  // terminate() ends all of it: what the child started ends with it.
  bool own_group = false;
  // With own_group, on Linux: the child runs below a keeper process of its own that adopts
  // whatever the child started and that left the group (setsid, setpgid) once its parent is
  // gone (a child subreaper), so that it cannot slip away to init. When the child ends, or at
  // terminate(), the keeper ends the group and every process it adopted, then ends as the child
  // did (its code, or its signal). id() is then the keeper's. Elsewhere the same as own_group
  // (a Windows job already holds everything the child starts).
  bool keep_descendants = false;
  // Not 0: the output file keeps the first `output_limit` bytes that the child (and what it
  // starts) writes, the rest is only counted, and a file that lost some ends with the line
  // `cut_line` gives for that count. The output then runs through a pipe that a thread of this
  // process copies into the file (wait_output).
  std::uint64_t output_limit = 0;
  std::function<std::string(std::uint64_t cut)> cut_line;
};

// How a child ended.
struct child_exit {
  bool by_signal = false;
  int code = 0;    // exit status when !by_signal
  int signal = 0;  // the signal that ended it when by_signal
};

struct child_start;

class child_process {
 public:
  ~child_process();
  child_process(const child_process&) = delete;
  child_process& operator=(const child_process&) = delete;

  std::uint32_t id() const { return static_cast<std::uint32_t>(pid_); }
  // Waits until the child has ended, at most `timeout_ms` (negative: without limit). True when
  // it has ended; it is not reaped by this, so every waiter sees the end.
  bool wait_exit(int timeout_ms);
  // Reaps an ended child and reports how it ended; blocks until it ends. Only one caller may
  // reap; false when the status cannot be read (or it was reaped already).
  bool reap(child_exit* out);
  // Asks the child to end (SIGTERM); ends it at once (SIGKILL), a child with a group of its own
  // together with the group. Both do nothing once it has been reaped. False when the signal
  // could not be sent.
  bool request_stop();
  bool terminate();
  // With an output limit: waits until every writer of the output has closed it and the file is
  // complete, at most `timeout_ms`. True when it is (at once without a limit). A writer that
  // left the child's group can keep it open: the copy then goes on without a waiter, until
  // end_output.
  bool wait_output(int timeout_ms);
  // With an output limit: the copy reads no more, whoever still holds the pipe; the file keeps
  // what was copied (and the cut line when something was cut), and wait_output is true once the
  // copy has closed it. Nothing to do without a limit or once the copy has ended.
  void end_output();

 private:
  friend child_start start_child(const child_request& request);
  child_process(int pid, int pidfd);
  bool send(int sig);

  int pid_;
  int pidfd_;  // -1 when the kernel has no process descriptors
  struct guard;
  std::unique_ptr<guard> guard_;
};

enum class child_start_status { started, output_failed, start_failed };

struct child_start {
  child_start_status status = child_start_status::start_failed;
  int error = 0;  // the system's error number when not started
  std::string why;  // the system's words for it ("No such file or directory")
  std::shared_ptr<child_process> child;
};

// Starts the child. Only its standard input (inherited), output and error are open in it: no
// other descriptor of this process reaches it. Signal dispositions and the mask start at their
// defaults.
child_start start_child(const child_request& request);

// The exit code a run reports: the exit status, or for a run ended by a signal the code the
// same fault gives on the system the launcher was designed for (an access violation
// 0xC0000005 for SIGSEGV, for example; 1 for SIGKILL, as a forced end; 128 + the signal number
// for the others).
std::int32_t child_exit_code(const child_exit& e);

}  // namespace platform
