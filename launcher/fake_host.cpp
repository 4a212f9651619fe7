// A stand-in for skql_host in the launcher's process tests. It reports what it was given (its
// arguments, working folder, open descriptors and environment), then behaves as FAKE_HOST_MODE
// says: "exit:N" ends with code N, "term" ends with 0 on SIGTERM, "ignore" ignores SIGTERM,
// "segv" dies by a segmentation fault, "interleave" alternates lines on stdout and stderr.
// Every wait ends by itself after 20 seconds. What it reports comes first: the signal masks
// before it sets any handler of its own, the descriptors before it opens any file.
#include <dirent.h>
#include <signal.h>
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
  if (mode == "interleave") {
    for (int i = 0; i < 200; ++i) say(i % 2 == 0 ? 1 : 2, (i % 2 == 0 ? "out " : "err ") + std::to_string(i));
    return 0;
  }
  say(2, "unknown mode " + mode);
  return 98;
}
