// A small pool of threads that runs the parts of one job beside the thread that hands it out.
// One caller at a time; the workers only ever run the parts they are handed.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "host/platform/thread.h"

namespace platform {

// run() gives parts 0..n-1 to whichever of the caller and the workers is free first, and returns
// when every part is done: a worker that is slow to wake (a loaded machine) delays a job only by
// the parts it has taken. The parts of one job must not depend on each other.
class thread_pool {
 public:
  using part_fn = void (*)(void* context, unsigned part);

  // Starts `workers` threads of `stack_bytes` each, fewer when the OS refuses (workers()).
  thread_pool(unsigned workers, std::size_t stack_bytes);
  ~thread_pool();  // lets the workers finish and joins them
  thread_pool(const thread_pool&) = delete;
  thread_pool& operator=(const thread_pool&) = delete;

  unsigned workers() const;
  // fn(context, part) for every part below `parts`, on this thread and the workers.
  void run(unsigned parts, part_fn fn, void* context);

  struct shared;  // the job and the workers' wake-up, shared with their threads

 private:
  std::unique_ptr<shared> shared_;
  std::vector<thread> threads_;
};

}  // namespace platform
