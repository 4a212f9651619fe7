// Test support: a symbolic link swapped between two targets on a thread of its own, for the
// tests of files that must be used as they were checked while a link changes under them.
#pragma once

#ifndef _WIN32
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

namespace platform {

// A link at `link` swapped `swaps` times on a thread of its own between two targets (a folder
// inside the tree under test and one outside it), each swap one rename of a fresh link over the
// old, so the name always exists and leads to one or the other. done() once every swap is made.
class link_swapper {
 public:
  link_swapper(std::string link, std::string inside, std::string outside, int swaps)
      : link_(std::move(link)), inside_(std::move(inside)), outside_(std::move(outside)) {
    ::symlink(inside_.c_str(), link_.c_str());
    thread_ = std::thread([this, swaps] {
      const std::string fresh = link_ + ".swap";
      for (int i = 0; i < swaps; ++i) {
        ::unlink(fresh.c_str());
        if (::symlink((i % 2 ? inside_ : outside_).c_str(), fresh.c_str()) == 0) ::rename(fresh.c_str(), link_.c_str());
      }
      done_ = true;
    });
  }
  ~link_swapper() { thread_.join(); }
  bool done() const { return done_; }

 private:
  std::string link_, inside_, outside_;
  std::atomic<bool> done_{false};
  std::thread thread_;
};

}  // namespace platform
#endif
