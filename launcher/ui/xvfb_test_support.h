// Test support for the real-window tests: a private X server (Xvfb, drawn by Mesa's llvmpipe)
// for one test, ended with it.
#pragma once

#include <sys/types.h>

#include <string>

namespace launcher_test {

class xvfb_display {
 public:
  xvfb_display() = default;
  ~xvfb_display();
  xvfb_display(const xvfb_display&) = delete;
  xvfb_display& operator=(const xvfb_display&) = delete;

  // Starts a server on a display number taken from the process id and `base`; "" when it is
  // up, else why not (a tool missing, no server could start).
  std::string start(int base);
  // ":N", the DISPLAY value of the server.
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  pid_t pid_ = -1;
};

}  // namespace launcher_test
