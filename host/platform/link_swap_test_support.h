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

// A link at `link` swapped between two targets (a folder inside the tree under test and one
// outside it) on a thread of its own, each swap one rename of a fresh link over the old, so the
// name always exists and leads to one or the other. It swaps until destroyed, and done() once
// `swaps` are made: a test runs its steps until both it has made enough of them and done(), so
// a busy machine that slows either side cannot leave the race untried. Destroyed, it leaves the
// link leading inside.
class link_swapper {
 public:
  link_swapper(std::string link, std::string inside, std::string outside, int swaps)
      : link_(std::move(link)), inside_(std::move(inside)), outside_(std::move(outside)) {
    ::symlink(inside_.c_str(), link_.c_str());
    thread_ = std::thread([this, swaps] {
      // Bounded for all that: a test that never stops it still ends.
      constexpr long CAP = 50'000'000;
      for (long i = 0; !stop_ && i < CAP; ++i) {
        swap_to(i % 2 ? inside_ : outside_);
        if (i + 1 == swaps) done_ = true;
      }
      done_ = true;
    });
  }
  ~link_swapper() {
    stop_ = true;
    thread_.join();
    swap_to(inside_);
  }
  bool done() const { return done_; }

 private:
  void swap_to(const std::string& target) const {
    const std::string fresh = link_ + ".swap";
    ::unlink(fresh.c_str());
    if (::symlink(target.c_str(), fresh.c_str()) == 0) ::rename(fresh.c_str(), link_.c_str());
  }

  std::string link_, inside_, outside_;
  std::atomic<bool> done_{false}, stop_{false};
  std::thread thread_;
};

}  // namespace platform
#endif
