#include "launcher/ui/xvfb_test_support.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace launcher_test {

namespace {

bool have(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

std::string xvfb_display::start(int base) {
  for (const char* tool : {"Xvfb", "xdpyinfo"}) {
    if (!have(tool)) return std::string(tool) + " is not installed; the real-window test needs it";
  }
  name_ = ":" + std::to_string(base + getpid() % 300);
  pid_ = fork();
  if (pid_ == 0) {
    execlp("Xvfb", "Xvfb", name_.c_str(), "-screen", "0", "1400x900x24", "-nolisten", "tcp", nullptr);
    _exit(127);
  }
  // Up once it answers (5 s at most).
  for (int i = 0; i < 100; ++i) {
    if (std::system(("DISPLAY=" + name_ + " timeout 10 xdpyinfo >/dev/null 2>&1").c_str()) == 0) return "";
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "no X server could start on " + name_;
}

xvfb_display::~xvfb_display() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace launcher_test
