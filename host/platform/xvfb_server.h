// Test support for the real-window tests (POSIX): a private X server (Xvfb) for one test, ended
// with it. The server picks a free display number itself (-displayfd) and says it once it is up,
// so two test runs on one machine never share, or take over, each other's display.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace platform_test {

class xvfb_server {
 public:
  xvfb_server() = default;
  ~xvfb_server() { stop(); }
  xvfb_server(const xvfb_server&) = delete;
  xvfb_server& operator=(const xvfb_server&) = delete;

  // Starts a server with one screen of `screen` ("1400x900x24"); "" once it is up, else why not
  // (Xvfb missing, or no display within 10 s).
  std::string start(const char* screen) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) return "Xvfb is not installed; the real-window test needs it";
    int fds[2];
    if (pipe(fds) != 0) return "no pipe for the X server's display number";
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen, "-nolisten", "tcp", nullptr);
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The server writes its number and a newline once it accepts clients.
    while (pid_ > 0 && number.find('\n') == std::string::npos && poll(&p, 1, 10000) == 1) {
      char buf[16];
      const ssize_t n = read(fds[0], buf, sizeof buf);
      if (n <= 0) break;
      number.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    const std::size_t end = number.find('\n');
    if (pid_ <= 0 || end == std::string::npos || end == 0) {
      stop();
      return "no X server could start";
    }
    name_ = ":" + number.substr(0, end);
    return "";
  }

  // ":N", the DISPLAY value of the server.
  const std::string& name() const { return name_; }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  std::string name_;
  pid_t pid_ = -1;
};

}  // namespace platform_test
