// Child processes on posix_spawn and process descriptors (pidfd). posix_spawn runs no code of
// ours between fork and exec, so starting from a multi-threaded program is safe; the
// descriptor table is cut down to 0-2 in the child by the spawn's own close-from action.
#include "host/platform/child_process.h"

#include "host/platform/child_output.h"
#include "host/platform/file_internal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

#include "host/platform/time.h"

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace platform {

// Reaping and signalling are serialised, so no signal is sent after the id was released.
struct child_process::guard {
  std::mutex m;
  bool reaped = false;
  bool own_group = false;
  std::shared_ptr<output_copy> copy;  // null without an output limit
};

child_process::child_process(int pid, int pidfd) : pid_(pid), pidfd_(pidfd), guard_(std::make_unique<guard>()) {}

child_process::~child_process() {
  if (pidfd_ >= 0) ::close(pidfd_);
}

namespace {

// Without process descriptors: polls for the end without reaping.
bool wait_exit_polling(int pid, int timeout_ms) {
  const std::uint64_t deadline = monotonic_us() + static_cast<std::uint64_t>(timeout_ms) * 1000;
  for (;;) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
      if (errno == EINTR) continue;
      return true;  // no such child any more: it has ended and been reaped
    }
    if (info.si_pid != 0) return true;
    if (timeout_ms >= 0 && monotonic_us() >= deadline) return false;
    sleep_us(2000);
  }
}

}  // namespace

bool child_process::wait_exit(int timeout_ms) {
  {
    std::lock_guard<std::mutex> lock(guard_->m);
    if (guard_->reaped) return true;
  }
  if (pidfd_ < 0) return wait_exit_polling(pid_, timeout_ms);
  const std::uint64_t deadline = monotonic_us() + static_cast<std::uint64_t>(timeout_ms < 0 ? 0 : timeout_ms) * 1000;
  for (;;) {
    int wait_ms = -1;
    if (timeout_ms >= 0) {
      const std::uint64_t now = monotonic_us();
      wait_ms = now >= deadline ? 0 : static_cast<int>((deadline - now + 999) / 1000);
    }
    pollfd p{pidfd_, POLLIN, 0};
    const int r = ::poll(&p, 1, wait_ms);
    if (r > 0) return true;
    if (r == 0) return false;
    if (errno != EINTR) return false;
  }
}

bool child_process::reap(child_exit* out) {
  wait_exit(-1);
  std::lock_guard<std::mutex> lock(guard_->m);
  if (guard_->reaped) return false;
  siginfo_t info{};
  int r;
  do {
    r = pidfd_ >= 0 ? ::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd_), &info, WEXITED)
                    : ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED);
  } while (r != 0 && errno == EINTR);
  guard_->reaped = true;
  if (r != 0) return false;
  child_exit e;
  if (info.si_code == CLD_EXITED) {
    e.code = info.si_status;
  } else {
    e.by_signal = true;
    e.signal = info.si_status;
  }
  if (out) *out = e;
  return true;
}

bool child_process::send(int sig) {
  std::lock_guard<std::mutex> lock(guard_->m);
  if (guard_->reaped) return false;
  // Until the reap the child's id stays taken, and with it the id of the group it leads: the
  // group's signal reaches no other processes. The child itself is signalled as well, in case it
  // left its group; its answer is the call's.
  if (sig == SIGKILL && guard_->own_group) ::kill(-pid_, sig);
  if (pidfd_ >= 0) return ::syscall(SYS_pidfd_send_signal, pidfd_, sig, nullptr, 0) == 0;
  return ::kill(pid_, sig) == 0;
}

bool child_process::request_stop() { return send(SIGTERM); }
bool child_process::terminate() { return send(SIGKILL); }

bool child_process::wait_output(int timeout_ms) { return !guard_->copy || guard_->copy->wait(timeout_ms); }

child_start start_child(const child_request& request) {
  child_start result;
  if (request.argv.empty()) {
    result.error = EINVAL;
    result.why = "no program named";
    return result;
  }
  // Made anew beside the old one and renamed over it: a FIFO there cannot hang the caller, and a
  // link there is replaced rather than its target emptied.
  std::string why;
  const int out = create_fresh_descriptor(request.output_path, &why);
  if (out < 0) {
    result.status = child_start_status::output_failed;
    result.error = errno;
    result.why = why;
    return result;
  }
  // With a limit the child writes into a pipe, and a thread here copies the head of it into the
  // file; the thread owns the pipe's reading end and the file from its start on.
  int child_out = out;
  std::shared_ptr<output_copy> copy;
  if (request.output_limit != 0) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      result.error = errno;
      result.why = "no pipe for its output (" + std::generic_category().message(result.error) + ")";
      ::close(out);
      return result;
    }
    copy = std::make_shared<output_copy>();
    try {
      std::thread([copy, in = ends[0], out, limit = request.output_limit, cut_line = request.cut_line] {
        copy_bounded_output(
            [in](char* buffer, std::size_t size) -> long long {
              for (;;) {
                const ssize_t n = ::read(in, buffer, size);
                if (n >= 0 || errno != EINTR) return n;
              }
            },
            [out](const char* data, std::size_t size) {
              while (size != 0) {
                const ssize_t n = ::write(out, data, size);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) return;  // a full disk: the rest is lost, the copy still reads to the end
                data += n;
                size -= static_cast<std::size_t>(n);
              }
            },
            limit, cut_line);
        ::close(in);
        ::close(out);
        copy->finish();
      }).detach();
    } catch (const std::system_error& e) {
      result.error = e.code().value();
      result.why = "no thread to copy its output";
      ::close(ends[0]);
      ::close(ends[1]);
      ::close(out);
      return result;
    }
    child_out = ends[1];
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, child_out, 1);
  posix_spawn_file_actions_adddup2(&actions, child_out, 2);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (!request.working_folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, request.working_folder.c_str());

  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  sigdelset(&defaults, SIGKILL);
  sigdelset(&defaults, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  // A session of its own also leaves the child out of the terminal's job control: no stop for
  // reading it from the background, no hang-up or interrupt meant for the caller.
  posix_spawnattr_setflags(&attr, static_cast<short>(POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                     (request.own_group ? POSIX_SPAWN_SETSID : 0)));

  std::vector<char*> argv, envp;
  for (const std::string& a : request.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : request.env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int r = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  ::close(child_out);  // the copier's file stays open in its thread
  if (r != 0) {
    result.error = r;
    result.why = std::generic_category().message(r);
    return result;
  }
  // The child cannot be reaped by anyone else before this, so the descriptor names it.
  // pidfd_open's descriptor is close-on-exec already.
  const int pidfd = request.without_process_descriptor ? -1 : static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  result.status = child_start_status::started;
  result.child = std::shared_ptr<child_process>(new child_process(pid, pidfd));
  result.child->guard_->own_group = request.own_group;
  result.child->guard_->copy = std::move(copy);
  return result;
}

std::int32_t child_exit_code(const child_exit& e) {
  if (!e.by_signal) return e.code;
  switch (e.signal) {
    case SIGSEGV: return static_cast<std::int32_t>(0xC0000005u);  // access violation
    case SIGBUS: return static_cast<std::int32_t>(0xC0000006u);   // in-page error
    case SIGILL: return static_cast<std::int32_t>(0xC000001Du);   // illegal instruction
    case SIGFPE: return static_cast<std::int32_t>(0xC0000094u);   // integer divide by zero
    case SIGTRAP: return static_cast<std::int32_t>(0x80000003u);  // breakpoint
    case SIGABRT: return 3;                                         // abort()
    case SIGKILL: return 1;                                         // a forced end
    default: return 128 + e.signal;
  }
}

}  // namespace platform
