// Test support: whole host files read and written by path, for the I/O tests' fixtures.
#pragma once

#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace io_test {

// The file's bytes; empty when it cannot be read.
inline std::string slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Writes the file, making its missing folders first.
inline void spit(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

#ifndef _WIN32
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
#endif

}  // namespace io_test
