// The thread pool, on the portable threads and locks of host/platform (no backend of its own).
#include "host/platform/thread_pool.h"

#include <atomic>
#include <cstdint>

#include "host/platform/sync.h"

namespace platform {

// The job is written under the lock and read there by each worker as it wakes; its parts are
// handed out by one counter. A worker counts itself `inside` the job it read, and the caller
// closes a job (no parts left to read) only when none is inside, so a worker that wakes late
// reads either a closed job or the next one, never takes a part of the next one for an old one.
struct thread_pool::shared {
  mutex m;
  condvar wake;  // a new job, or the end
  condvar idle;  // the last worker inside a job has left it
  std::uint64_t generation = 0;
  bool stopping = false;
  part_fn fn = nullptr;
  void* context = nullptr;
  unsigned parts = 0;  // 0: no job open
  unsigned inside = 0;
  std::atomic<unsigned> next{0};
};

namespace {

// Parts of the open job until none is left.
void take_parts(thread_pool::shared& s, thread_pool::part_fn fn, void* context, unsigned parts) {
  for (unsigned part; (part = s.next.fetch_add(1, std::memory_order_relaxed)) < parts;) fn(context, part);
}

void work(thread_pool::shared& s) {
  s.m.lock();
  std::uint64_t seen = s.generation;
  for (;;) {
    while (!s.stopping && s.generation == seen) {
      // A host that refuses to wait leaves this worker's parts to the caller and the others.
      if (s.wake.wait(s.m) == wait_status::failed) {
        s.m.unlock();
        return;
      }
    }
    if (s.stopping) break;
    seen = s.generation;
    if (s.parts == 0) continue;
    const thread_pool::part_fn fn = s.fn;
    void* const context = s.context;
    const unsigned parts = s.parts;
    ++s.inside;
    s.m.unlock();
    take_parts(s, fn, context, parts);
    s.m.lock();
    if (--s.inside == 0) s.idle.notify_all();
  }
  s.m.unlock();
}

}  // namespace

thread_pool::thread_pool(unsigned workers, std::size_t stack_bytes) : shared_(std::make_unique<shared>()) {
  shared* const s = shared_.get();
  for (unsigned i = 0; i < workers; ++i) {
    thread t;
    if (!t.start([s] { work(*s); }, stack_bytes)) break;
    threads_.push_back(std::move(t));
  }
}

thread_pool::~thread_pool() {
  shared_->m.lock();
  shared_->stopping = true;
  shared_->m.unlock();
  shared_->wake.notify_all();
  for (thread& t : threads_) t.join();
}

unsigned thread_pool::workers() const { return static_cast<unsigned>(threads_.size()); }

void thread_pool::run(unsigned parts, part_fn fn, void* context) {
  if (threads_.empty() || parts < 2) {
    for (unsigned part = 0; part < parts; ++part) fn(context, part);
    return;
  }
  shared& s = *shared_;
  s.m.lock();
  s.fn = fn;
  s.context = context;
  s.parts = parts;
  s.next.store(0, std::memory_order_relaxed);
  ++s.generation;
  s.m.unlock();
  s.wake.notify_all();
  take_parts(s, fn, context, parts);
  s.m.lock();
  while (s.inside != 0) {
    if (s.idle.wait(s.m) == wait_status::failed) {
      s.m.unlock();
      spin_pause();
      s.m.lock();
    }
  }
  s.parts = 0;
  s.fn = nullptr;
  s.context = nullptr;
  s.m.unlock();
}

}  // namespace platform
