// A stand-in for skql_host in the launcher's process tests. It reports what it was given (its
// arguments, working folder, open descriptors and environment), then behaves as FAKE_HOST_MODE
// says: "exit:N" ends with code N, "term" ends with 0 on SIGTERM, "ignore" ignores SIGTERM,
// "segv" dies by a segmentation fault, "interleave" alternates lines on stdout and stderr,
// "flood:N" writes N bytes of 64-byte lines and ends with 0 (N 0: without end), "child:exit" and
// "child:wait" start a child that says "child: <pid> <start time>" and waits, and then end with 0
// at once or wait themselves, ignoring SIGTERM ("host: <pid>" before); "setsid:exit" and
// "setsid:wait" do the same with a child that leaves the host's session and process group
// first (as a daemon does), and that starts a waiting child of its own; "pass:PATH" hands its
// standard output to whoever listens on the local socket PATH, then ends with 0 (the output then
// has a writer that is none of its processes). Every wait and every
// flood ends by itself after 20 seconds. What it reports comes first: the signal masks before it
// sets any handler of its own, the descriptors before it opens any file.
#include <dirent.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern char** environ;

namespace {

volatile std::sig_atomic_t s_term = 0;
void on_term(int) { s_term = 1; }

void say(int fd, const std::string& line) {
  const std::string text = line + "\n";
  if (::write(fd, text.data(), text.size()) < 0) std::_Exit(100);
}

// The "SigBlk:" or "SigIgn:" mask of /proc/self/status.
std::string signal_mask(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return "?";
  char line[256];
  std::string value = "?";
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, field, n) == 0) {
      value = line + n;
      value.erase(0, value.find_first_not_of(" \t"));
      value.erase(value.find_last_not_of(" \t\n") + 1);
    }
  }
  std::fclose(f);
  return value;
}

std::string open_descriptors() {
  std::string list;
  DIR* d = ::opendir("/proc/self/fd");
  if (!d) return "?";
  const int own = ::dirfd(d);
  while (dirent* e = ::readdir(d)) {
    if (e->d_name[0] == '.') continue;
    if (std::atoi(e->d_name) == own) continue;
    list += list.empty() ? "" : " ";
    list += e->d_name;
  }
  ::closedir(d);
  return list;
}

void wait_up_to_20s() {
  for (int i = 0; i < 2000 && !s_term; ++i) ::usleep(10000);
}

// Field 22 of /proc/self/stat, the start time in clock ticks: with the id it names this process
// and no later one that reuses the id.
std::string start_time() {
  std::FILE* f = std::fopen("/proc/self/stat", "r");
  if (!f) return "?";
  char line[1024] = {};
  const bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  const char* p = read ? std::strrchr(line, ')') : nullptr;
  if (!p) return "?";
  for (int field = 2; field < 22 && p; ++field) p = std::strchr(p + 1, ' ');
  if (!p) return "?";
  return std::string(p + 1, std::strcspn(p + 1, " "));
}

int flood(unsigned long long bytes) {
  std::string chunk;
  for (int i = 0; i < 1024; ++i) chunk += std::string(63, 'f') + "\n";
  timespec begun{}, now{};
  ::clock_gettime(CLOCK_MONOTONIC, &begun);
  unsigned long long written = 0;
  while (bytes == 0 || written < bytes) {
    const std::size_t n = bytes == 0 || bytes - written > chunk.size() ? chunk.size() : static_cast<std::size_t>(bytes - written);
    const ssize_t w = ::write(1, chunk.data(), n);
    if (w <= 0) return 100;
    written += static_cast<unsigned long long>(w);
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (now.tv_sec - begun.tv_sec >= 20) return 0;
  }
  return 0;
}

// A child that says who it is and waits; the caller goes on once it has said so. A child that
// leaves the group makes a session of its own and starts a grandchild that does the same as it.
// `held` is the caller's own end of such a pipe, which the child does not keep.
void start_waiting_child(bool leave_group, int held = -1) {
  int said[2];
  if (::pipe(said) != 0) std::_Exit(101);
  const pid_t child = ::fork();
  if (child < 0) std::_Exit(102);
  if (child == 0) {
    ::close(said[0]);
    if (held >= 0) ::close(held);
    if (leave_group) {
      if (::setsid() < 0) std::_Exit(103);
      start_waiting_child(false, said[1]);
    }
    say(1, "child: " + std::to_string(::getpid()) + " " + start_time());
    ::close(said[1]);
    wait_up_to_20s();
    std::_Exit(0);
  }
  ::close(said[1]);
  char c;
  while (::read(said[0], &c, 1) > 0) {
  }
  ::close(said[0]);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 0; i < argc; ++i) say(1, std::string("arg: ") + argv[i]);
  char cwd[4096] = {};
  say(1, std::string("cwd: ") + (::getcwd(cwd, sizeof cwd) ? cwd : "?"));
  say(1, "fds: " + open_descriptors());
  say(1, "sigblk: " + signal_mask("SigBlk:"));
  say(1, "sigign: " + signal_mask("SigIgn:"));
  for (char** e = environ; *e; ++e) say(1, std::string("env: ") + *e);

  const char* mode_text = std::getenv("FAKE_HOST_MODE");
  const std::string mode = mode_text ? mode_text : "exit:0";
  if (mode.rfind("exit:", 0) == 0) return std::atoi(mode.c_str() + 5);
  if (mode == "term") {
    std::signal(SIGTERM, on_term);
    say(1, "ready");
    wait_up_to_20s();
    say(1, s_term ? "closing on request" : "nobody asked");
    return 0;
  }
  if (mode == "ignore") {
    std::signal(SIGTERM, SIG_IGN);
    say(1, "ready");
    wait_up_to_20s();
    return 0;
  }
  if (mode == "segv") {
    say(2, "about to crash");
    std::signal(SIGSEGV, SIG_DFL);
    ::raise(SIGSEGV);
    return 99;
  }
  if (mode.rfind("flood:", 0) == 0) return flood(std::strtoull(mode.c_str() + 6, nullptr, 10));
  if (mode == "child:exit" || mode == "child:wait" || mode == "setsid:exit" || mode == "setsid:wait") {
    say(1, "host: " + std::to_string(::getpid()));
    std::signal(SIGTERM, SIG_IGN);
    start_waiting_child(mode.rfind("setsid:", 0) == 0);
    if (mode == "child:wait" || mode == "setsid:wait") wait_up_to_20s();
    return 0;
  }
  if (mode.rfind("pass:", 0) == 0) {
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un to{};
    to.sun_family = AF_UNIX;
    std::strncpy(to.sun_path, mode.c_str() + 5, sizeof to.sun_path - 1);
    if (s < 0 || ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) return 104;
    char byte = 'o';
    iovec part{&byte, 1};
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = space;
    message.msg_controllen = sizeof space;
    cmsghdr* rights = CMSG_FIRSTHDR(&message);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    const int out = 1;
    std::memcpy(CMSG_DATA(rights), &out, sizeof out);
    return ::sendmsg(s, &message, 0) == 1 ? 0 : 105;
  }
  if (mode == "interleave") {
    for (int i = 0; i < 200; ++i) say(i % 2 == 0 ? 1 : 2, (i % 2 == 0 ? "out " : "err ") + std::to_string(i));
    return 0;
  }
  say(2, "unknown mode " + mode);
  return 98;
}
