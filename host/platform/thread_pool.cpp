// The thread pool, on the portable threads and locks of host/platform (no backend of its own).
#include "host/platform/thread_pool.h"

#include <atomic>
#include <cstdint>

#include "host/platform/sync.h"

namespace platform {

// A job is written under the lock and read there by each worker as it wakes. Its parts are
// claimed from one word that holds the job's generation beside the next part, so a worker that
// read an old job and ran late claims nothing of the next one: a claim succeeds only while its
// job has a part left, and so only while that job's caller still waits in run(). The caller
// waits for the job's parts to be done, not for the workers: one that wakes late costs nothing.
struct thread_pool::shared {
  mutex m;
  condvar wake;  // a new job, or the end
  condvar done;  // the last part of the job is done
  std::uint64_t generation = 0;
  bool stopping = false;
  part_fn fn = nullptr;
  void* context = nullptr;
  unsigned parts = 0;
  std::atomic<std::uint64_t> claim{0};  // the job's generation (low 32 bits) << 32 | next part
  std::atomic<unsigned> remaining{0};   // parts not yet done
};

namespace {

// Parts of job `generation` until none is left; the one that finishes the job wakes its caller.
void take_parts(thread_pool::shared& s, std::uint32_t generation, thread_pool::part_fn fn, void* context,
                unsigned parts) {
  std::uint64_t v = s.claim.load(std::memory_order_acquire);
  for (;;) {
    if (static_cast<std::uint32_t>(v >> 32) != generation || static_cast<std::uint32_t>(v) >= parts) return;
    if (!s.claim.compare_exchange_weak(v, v + 1, std::memory_order_acq_rel, std::memory_order_acquire)) continue;
    fn(context, static_cast<std::uint32_t>(v));
    if (s.remaining.fetch_sub(1, std::memory_order_acq_rel) == 1) {
      s.m.lock();
      s.done.notify_all();
      s.m.unlock();
    }
    v = s.claim.load(std::memory_order_acquire);
  }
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
    const thread_pool::part_fn fn = s.fn;
    void* const context = s.context;
    const unsigned parts = s.parts;
    s.m.unlock();
    take_parts(s, static_cast<std::uint32_t>(seen), fn, context, parts);
    s.m.lock();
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
  const std::uint32_t generation = static_cast<std::uint32_t>(++s.generation);
  s.fn = fn;
  s.context = context;
  s.parts = parts;
  s.remaining.store(parts, std::memory_order_relaxed);
  s.claim.store(static_cast<std::uint64_t>(generation) << 32, std::memory_order_release);
  s.m.unlock();
  s.wake.notify_all();
  take_parts(s, generation, fn, context, parts);
  s.m.lock();
  while (s.remaining.load(std::memory_order_acquire) != 0) {
    if (s.done.wait(s.m) == wait_status::failed) {
      s.m.unlock();
      spin_pause();
      s.m.lock();
    }
  }
  s.m.unlock();
}

}  // namespace platform
