// The address window on Linux: a memfd mapped into a PROT_NONE reservation, and a SIGSEGV handler
// that decodes the faulting move (x86-64: the plain loads and stores guest code emits), lets the
// hook answer it and resumes after it.
#include "host/platform/address_window.h"

#include "host/platform/x86_move.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

constexpr std::uint64_t GUARD_SIZE = 64 * 1024;  // an access running off the window's end

std::byte* s_window = nullptr;
std::uint64_t s_window_size = 0;
std::byte* s_view = nullptr;
std::uint64_t s_file_size = 0;
int s_fd = -1;
window_fault_hook s_hook = nullptr;
struct sigaction s_previous {};

// What window_map and window_protect made, so that a forked child can make it again over its own
// copy of the file.
struct window_range {
  std::uint64_t window_offset;
  std::uint64_t file_offset;
  std::uint64_t length;
};
constexpr std::size_t MAX_RANGES = 64;
window_range s_mapped[MAX_RANGES];
std::size_t s_mapped_count = 0;
window_range s_read_only[MAX_RANGES];  // file_offset unused
std::size_t s_read_only_count = 0;

// A forked child would share the file, and so its guest memory, with its parent: it gets a copy
// of its own instead, as private memory would give it. Only system calls: the child of a
// multi-threaded process may run nothing else before it execs.
void window_after_fork_child() {
  const int fd = memfd_create("skql-guest", MFD_CLOEXEC);
  if (fd < 0 || ftruncate(fd, static_cast<off_t>(s_file_size)) != 0) _exit(127);
  off_t at = 0;
  const auto end = static_cast<off_t>(s_file_size);
  while (at < end) {
    const off_t data = lseek(s_fd, at, SEEK_DATA);  // the holes stay holes
    if (data < 0) break;
    off_t hole = lseek(s_fd, data, SEEK_HOLE);
    if (hole < 0 || hole > end) hole = end;
    for (off_t p = data; p < hole;) {
      const ssize_t n = pwrite(fd, s_view + p, static_cast<std::size_t>(hole - p), p);
      if (n <= 0) _exit(127);
      p += n;
    }
    at = hole;
  }
  const int prot = PROT_READ | PROT_WRITE;
  if (mmap(s_view, s_file_size, prot, MAP_SHARED | MAP_FIXED, fd, 0) == MAP_FAILED) _exit(127);
  for (std::size_t i = 0; i < s_mapped_count; ++i) {
    const window_range& r = s_mapped[i];
    if (mmap(s_window + r.window_offset, r.length, prot, MAP_SHARED | MAP_FIXED, fd,
             static_cast<off_t>(r.file_offset)) == MAP_FAILED)
      _exit(127);
  }
  for (std::size_t i = 0; i < s_read_only_count; ++i)
    mprotect(s_window + s_read_only[i].window_offset, s_read_only[i].length, PROT_READ);
  close(s_fd);
  s_fd = fd;
}

#if defined(__x86_64__) && defined(__linux__)

constexpr int GREG_OF[16] = {REG_RAX, REG_RCX, REG_RDX, REG_RBX, REG_RSP, REG_RBP, REG_RSI, REG_RDI,
                             REG_R8,  REG_R9,  REG_R10, REG_R11, REG_R12, REG_R13, REG_R14, REG_R15};

bool handle(int signal, siginfo_t* si, ucontext_t* uc) {
  if (signal != SIGSEGV || s_window == nullptr || s_hook == nullptr) return false;
  const auto start = reinterpret_cast<std::uint64_t>(s_window);
  const auto fault_address = reinterpret_cast<std::uint64_t>(si->si_addr);
  if (fault_address - start >= s_window_size + GUARD_SIZE) return false;
  greg_t* g = uc->uc_mcontext.gregs;
  std::uint64_t gpr[16];
  for (int r = 0; r < 16; ++r) gpr[r] = static_cast<std::uint64_t>(g[GREG_OF[r]]);
  const auto* ip = reinterpret_cast<const unsigned char*>(g[REG_RIP]);
  decoded_move d;
  if (!decode_move(ip, gpr, d)) return false;
  // The decoded operand must be the access that faulted.
  if (d.ea - start >= s_window_size || fault_address - d.ea >= d.bytes) return false;
  window_fault f{d.ea - start, d.bytes, d.write, d.write ? move_store_value(d, gpr) : 0};
  if (!s_hook(f)) return false;
  if (!d.write) g[GREG_OF[d.reg]] = static_cast<greg_t>(move_loaded_register(d, f.value));
  g[REG_RIP] += static_cast<greg_t>(d.length);
  return true;
}

#else

bool handle(int, siginfo_t*, ucontext_t*) { return false; }

#endif

void window_signal(int signal, siginfo_t* si, void* context) {
  const int saved_errno = errno;
  if (handle(signal, si, static_cast<ucontext_t*>(context))) {
    errno = saved_errno;
    return;
  }
  // Not ours: what was there before (the crash handler, a sanitizer's), or the default action,
  // which the faulting instruction meets again when this handler returns.
  if (s_previous.sa_flags & SA_SIGINFO) {
    s_previous.sa_sigaction(signal, si, context);
  } else if (s_previous.sa_handler != SIG_DFL && s_previous.sa_handler != SIG_IGN) {
    s_previous.sa_handler(signal);
  } else {
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(signal, &dfl, nullptr);
  }
  errno = saved_errno;
}

}  // namespace

bool window_create(std::uint64_t address, std::uint64_t window_size, std::uint64_t file_size,
                   std::byte** view, const char** error) {
#if defined(__x86_64__) && defined(__linux__)
  if (s_window != nullptr) {
    *error = "the address window exists already";
    return false;
  }
  const int fd = memfd_create("skql-guest", MFD_CLOEXEC);
  if (fd < 0) {
    *error = "cannot create the shared memory file";
    return false;
  }
  if (ftruncate(fd, static_cast<off_t>(file_size)) != 0) {
    close(fd);
    *error = "cannot size the shared memory file";
    return false;
  }
  void* const at = reinterpret_cast<void*>(address);
  void* window = mmap(at, window_size + GUARD_SIZE, PROT_NONE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
  if (window != at) {
    // A kernel before 4.17 takes the flag for a hint and may answer another place.
    if (window != MAP_FAILED) munmap(window, window_size + GUARD_SIZE);
    close(fd);
    *error = window == MAP_FAILED && errno != EEXIST ? "cannot reserve the address window"
                                                      : "the address window's place is taken";
    return false;
  }
  void* plain = mmap(nullptr, file_size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (plain == MAP_FAILED) {
    munmap(window, window_size + GUARD_SIZE);
    close(fd);
    *error = "cannot map the shared memory file";
    return false;
  }
  s_fd = fd;
  s_window = static_cast<std::byte*>(window);
  s_window_size = window_size;
  s_view = static_cast<std::byte*>(plain);
  s_file_size = file_size;
  struct sigaction sa {};
  sa.sa_sigaction = window_signal;
  sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGSEGV, &sa, &s_previous);
  pthread_atfork(nullptr, nullptr, window_after_fork_child);
  *view = s_view;
  return true;
#else
  (void)address, (void)window_size, (void)file_size, (void)view;
  *error = "no address window on this platform";
  return false;
#endif
}

bool window_map(std::uint64_t window_offset, std::uint64_t file_offset, std::uint64_t length) {
  if (s_window == nullptr || window_offset + length > s_window_size || file_offset + length > s_file_size ||
      s_mapped_count == MAX_RANGES)
    return false;
  if (mmap(s_window + window_offset, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_FIXED, s_fd,
           static_cast<off_t>(file_offset)) == MAP_FAILED)
    return false;
  s_mapped[s_mapped_count++] = {window_offset, file_offset, length};
  return true;
}

// True when every page of the range shows the file: a hole must stay inaccessible, or its
// accesses would stop reaching the fault hook.
bool all_mapped(std::uint64_t window_offset, std::uint64_t length) {
  const std::uint64_t page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  for (std::uint64_t at = window_offset; at < window_offset + length; at += page) {
    bool found = false;
    for (std::size_t i = 0; i < s_mapped_count && !found; ++i) {
      found = at >= s_mapped[i].window_offset && at - s_mapped[i].window_offset < s_mapped[i].length;
    }
    if (!found) return false;
  }
  return true;
}

bool window_protect(std::uint64_t window_offset, std::uint64_t length, bool writable) {
  if (s_window == nullptr || window_offset + length > s_window_size || !all_mapped(window_offset, length))
    return false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s_read_only_count; ++i) {
    const window_range& r = s_read_only[i];
    if (r.window_offset != window_offset || r.length != length) s_read_only[kept++] = r;
  }
  s_read_only_count = kept;
  if (!writable && s_read_only_count == MAX_RANGES) return false;
  if (mprotect(s_window + window_offset, length, writable ? PROT_READ | PROT_WRITE : PROT_READ) != 0) return false;
  if (!writable) s_read_only[s_read_only_count++] = {window_offset, 0, length};
  return true;
}

void window_zero() {
  if (s_view == nullptr) return;
  // Punching the whole file out hands its pages back and reads as zeros from then on.
  if (fallocate(s_fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(s_file_size)) != 0)
    std::memset(s_view, 0, s_file_size);
}

void window_set_fault_hook(window_fault_hook hook) { s_hook = hook; }

bool window_handle_fault(int signal, void* info, void* context) {
  return handle(signal, static_cast<siginfo_t*>(info), static_cast<ucontext_t*>(context));
}

void write_stderr_signal_safe(const char* text, std::size_t length) {
  while (length > 0) {
    const ssize_t n = write(2, text, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text += n;
    length -= static_cast<std::size_t>(n);
  }
}

}  // namespace platform
