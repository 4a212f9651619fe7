// Child processes on posix_spawn and process descriptors (pidfd). posix_spawn runs no code of
// ours between fork and exec, so starting from a multi-threaded program is safe; the
// descriptor table is cut down to 0-2 in the child by the spawn's own close-from action.
#include "host/platform/child_process.h"

#include "host/platform/child_output.h"
#include "host/platform/file_internal.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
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

namespace {

// What wakes a copier to stop reading (end_output): an eventfd, shared by the copier and the
// handle, so that it stays open until both are done with it (-1: none could be had).
struct output_stop {
  int fd = ::eventfd(0, EFD_CLOEXEC);
  ~output_stop() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// Reaping and signalling are serialised, so no signal is sent after the id was released.
struct child_process::guard {
  std::mutex m;
  bool reaped = false;
  bool own_group = false;
  // The keeper's end of its control socket (keep_descendants), -1 without a keeper. Closing it
  // ends the child as terminate() does.
  int keeper = -1;
  std::shared_ptr<output_copy> copy;  // null without an output limit
  std::shared_ptr<output_stop> stop;  // with the copy
  ~guard() {
    if (keeper >= 0) ::close(keeper);
  }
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
  // The keeper passes a stop request on to the child and ends everything at a forced end; it is
  // never signalled itself, so that it lives to do so.
  if (guard_->keeper >= 0) {
    const char order = sig == SIGKILL ? 'K' : 'T';
    return ::send(guard_->keeper, &order, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
  }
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

void child_process::end_output() {
  if (!guard_->stop || guard_->stop->fd < 0) return;
  const std::uint64_t one = 1;
  while (::write(guard_->stop->fd, &one, sizeof one) < 0 && errno == EINTR) {
  }
}

namespace {

// ---- The keeper (keep_descendants) ----------------------------------------------------------
// It runs in a fork of this multi-threaded process and never executes another program, so it
// calls nothing but the system (no allocation, no lock, no C library state): what fork leaves
// of the other threads' locks cannot hold it up.

struct keeper_plan {
  char* const* argv;
  char* const* envp;
  const char* folder;  // null: the caller's
  int out;             // the child's output and error
  int control;         // orders from the handle; its end means 'K'
  int report;          // close-on-exec: the child's errno when it does not start, else nothing
};

void write_all(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size != 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Closes every descriptor above 2 but the three kept (the keeper is the parent's copy, and would
// otherwise hold the parent's pipes, sockets and files open for as long as it lives).
void close_all_but(int a, int b, int c) {
  int keep[3] = {a, b, c};
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 3; ++j)
      if (keep[j] < keep[i]) {
        const int t = keep[i];
        keep[i] = keep[j];
        keep[j] = t;
      }
  unsigned from = 3;
  for (int k : keep) {
    if (k < 3) continue;
    if (static_cast<unsigned>(k) > from) ::syscall(SYS_close_range, from, static_cast<unsigned>(k) - 1, 0);
    from = static_cast<unsigned>(k) + 1;
  }
  ::syscall(SYS_close_range, from, ~0u, 0);
}

void default_signals() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) ::sigaction(sig, &dfl, nullptr);  // the C library's own refuse
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Ends every child of the keeper (what it adopted, and the child if it still runs) with SIGKILL.
// The number of them found, zombies included; -1 when /proc cannot be read.
int kill_own_children() {
  const int proc = ::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (proc < 0) return -1;
  const pid_t self = ::getpid();
  int found = 0;
  alignas(8) char entries[4096];
  for (;;) {
    const long n = ::syscall(SYS_getdents64, proc, entries, sizeof entries);
    if (n <= 0) break;
    for (long at = 0; at < n;) {
      struct entry {
        std::uint64_t ino;
        std::int64_t off;
        unsigned short reclen;
        unsigned char type;
        char name[1];
      };
      const entry* e = reinterpret_cast<const entry*>(entries + at);
      at += e->reclen;
      pid_t pid = 0;
      const char* c = e->name;
      for (; *c >= '0' && *c <= '9'; ++c) pid = pid * 10 + (*c - '0');
      if (*c != '\0' || pid <= 0) continue;
      char path[32] = "/proc/";
      std::size_t len = 6;
      for (const char* d = e->name; *d && len < sizeof path - 6; ++d) path[len++] = *d;
      const char tail[] = "/stat";
      for (const char* d = tail; *d; ++d) path[len++] = *d;
      path[len] = '\0';
      const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
      if (fd < 0) continue;
      char stat[512];
      const ssize_t got = ::read(fd, stat, sizeof stat - 1);
      ::close(fd);
      if (got <= 0) continue;
      stat[got] = '\0';
      // "pid (name) S ppid ...": the name may hold anything, the last ")" ends it.
      const char* close = nullptr;
      for (const char* d = stat; *d; ++d)
        if (*d == ')') close = d;
      if (!close || close[1] != ' ' || !close[2] || close[3] != ' ') continue;
      pid_t parent = 0;
      for (const char* d = close + 4; *d >= '0' && *d <= '9'; ++d) parent = parent * 10 + (*d - '0');
      if (parent != self) continue;
      ::kill(pid, SIGKILL);
      ++found;
    }
  }
  ::close(proc);
  return found;
}

[[noreturn]] void run_keeper(const keeper_plan& k) {
  ::setsid();  // out of the caller's terminal, as a child of a group of its own would be
  close_all_but(k.out, k.control, k.report);
  default_signals();
  // What the child starts and leaves behind comes here when its parent ends, not to init.
  ::prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    ::dup2(k.out, 1);
    ::dup2(k.out, 2);
    if (k.out > 2) ::close(k.out);
    ::close(k.control);
    int error = 0;
    if (k.folder && ::chdir(k.folder) != 0) error = errno;
    if (error == 0) {
      ::execve(k.argv[0], k.argv, k.envp);
      error = errno;
    }
    write_all(k.report, &error, sizeof error);
    ::_exit(127);
  }
  ::close(k.out);
  if (child < 0) {
    const int error = errno;
    write_all(k.report, &error, sizeof error);
    ::_exit(127);
  }
  ::close(k.report);
  const int child_fd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  for (;;) {
    pollfd p[2] = {{k.control, POLLIN, 0}, {child_fd, POLLIN, 0}};
    // Without a process descriptor the child's end is looked for every 10 ms.
    const int r = ::poll(p, child_fd >= 0 ? 2 : 1, child_fd >= 0 ? -1 : 10);
    if (r < 0 && errno == EINTR) continue;
    if (r > 0 && p[0].revents != 0) {
      char order = 'K';
      const ssize_t n = ::read(k.control, &order, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n == 1 && order == 'T') {
        ::kill(child, SIGTERM);
        continue;
      }
      break;  // 'K', or the handle is gone
    }
    if (child_fd >= 0) {
      if (r > 0 && p[1].revents != 0) break;
      continue;
    }
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0) break;
  }
  ::kill(-child, SIGKILL);
  ::kill(child, SIGKILL);
  siginfo_t how{};
  while (::waitid(P_PID, static_cast<id_t>(child), &how, WEXITED) != 0 && errno == EINTR) {
  }
  // Each adopted process that is ended hands its own children to the keeper in turn; none is
  // left once the keeper has no child at all. Without /proc the adopted ones go to init as
  // they would without a keeper.
  for (;;) {
    const int found = kill_own_children();
    siginfo_t info{};
    if (found <= 0) {
      while (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG) == 0 && info.si_pid != 0) {
      }
      break;
    }
    if (::waitid(P_ALL, 0, &info, WEXITED) != 0 && errno == ECHILD) break;
  }
  if (how.si_code == CLD_EXITED) ::_exit(how.si_status);
  // Ended by a signal: so is the keeper, without a core of its own.
  const rlimit no_core{0, 0};
  ::setrlimit(RLIMIT_CORE, &no_core);
  ::kill(::getpid(), how.si_status);
  ::_exit(128 + how.si_status);
}

struct kept_child {
  pid_t pid = 0;  // 0: not started (the result says why)
  int control = -1;
};

// Starts the keeper, which starts the child; `child_out` is closed here either way.
kept_child start_kept(const child_request& request, int child_out, child_start& result) {
  // Everything the keeper needs is made here: after the fork it may not allocate.
  std::vector<char*> argv, envp;
  for (const std::string& a : request.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : request.env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  int control[2], report[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, control) != 0) {
    result.error = errno;
    result.why = std::generic_category().message(result.error);
    ::close(child_out);
    return {};
  }
  if (::pipe2(report, O_CLOEXEC) != 0) {
    result.error = errno;
    result.why = std::generic_category().message(result.error);
    ::close(control[0]);
    ::close(control[1]);
    ::close(child_out);
    return {};
  }
  const keeper_plan plan{argv.data(), envp.data(),
                         request.working_folder.empty() ? nullptr : request.working_folder.c_str(), child_out,
                         control[1], report[1]};
  const pid_t pid = ::fork();
  if (pid == 0) run_keeper(plan);
  const int fork_error = errno;
  ::close(control[1]);
  ::close(report[1]);
  ::close(child_out);  // the copier's file stays open in its thread
  if (pid < 0) {
    ::close(control[0]);
    ::close(report[0]);
    result.error = fork_error;
    result.why = std::generic_category().message(fork_error);
    return {};
  }
  // Nothing comes when the program runs (the report closes at its exec); its errno when not.
  int error = 0;
  std::size_t got = 0;
  for (;;) {
    const ssize_t n = ::read(report[0], reinterpret_cast<char*>(&error) + got, sizeof error - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (got == sizeof error) break;
  }
  ::close(report[0]);
  if (got == sizeof error) {
    ::close(control[0]);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    result.error = error;
    result.why = std::generic_category().message(error);
    return {};
  }
  return {pid, control[0]};
}

}  // namespace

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
  std::shared_ptr<output_stop> stop;
  if (request.output_limit != 0) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
      result.error = errno;
      result.why = "no pipe for its output (" + std::generic_category().message(result.error) + ")";
      ::close(out);
      return result;
    }
    copy = std::make_shared<output_copy>();
    stop = std::make_shared<output_stop>();
    try {
      std::thread([copy, stop, in = ends[0], out, limit = request.output_limit, cut_line = request.cut_line]() mutable {
        copy_bounded_output(
            [in, &stop](char* buffer, std::size_t size) -> long long {
              for (;;) {
                // A stop ends the copy as the pipe's end would, whatever is still in it.
                pollfd p[2] = {{in, POLLIN, 0}, {stop->fd, POLLIN, 0}};
                if (::poll(p, stop->fd >= 0 ? 2 : 1, -1) < 0) {
                  if (errno == EINTR) continue;
                  return -1;
                }
                if (stop->fd >= 0 && p[1].revents != 0) return 0;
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
        stop.reset();  // every descriptor of the copy is closed by the time it is seen to end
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

  if (request.own_group && request.keep_descendants) {
    const kept_child kept = start_kept(request, child_out, result);
    if (kept.pid <= 0) return result;
    const int pidfd =
        request.without_process_descriptor ? -1 : static_cast<int>(::syscall(SYS_pidfd_open, kept.pid, 0));
    result.status = child_start_status::started;
    result.child = std::shared_ptr<child_process>(new child_process(kept.pid, pidfd));
    result.child->guard_->own_group = true;
    result.child->guard_->keeper = kept.control;
    result.child->guard_->copy = std::move(copy);
    result.child->guard_->stop = std::move(stop);
    return result;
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
  result.child->guard_->stop = std::move(stop);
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
