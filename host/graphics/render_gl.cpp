#include "host/graphics/render_gl.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/graphics/display.h"
#include "host/graphics/render_gl_exec.h"
#include "host/graphics/render_gl_record.h"
#include "host/platform/sync.h"
#include "host/platform/thread.h"

namespace {

constexpr std::size_t CAPTURE_WORDS = 480 * 272;

[[noreturn]] void sync_failed() {
  std::fputs("tarrow: host synchronization failed\n", stderr);
  std::abort();
}

// Guarded by the render lock: the hand-over, the ready state, the capture exchange, the overlay.
// The lock, its condition variable and the recorder are never destroyed: the render thread waits
// on them until the process ends, exit handlers included.
platform::mutex& s_lock = *new platform::mutex;
platform::condvar& s_cond = *new platform::condvar;
int s_pending = -1;
gl_frame* s_pending_frame = nullptr;
int s_ready = 0;
bool s_capture_requested = false;
bool s_capture_available = false;
std::vector<u32>& s_capture = *new std::vector<u32>(CAPTURE_WORDS);
std::vector<u32>& s_overlay = *new std::vector<u32>;
int s_overlay_w = 0, s_overlay_h = 0;
bool s_overlay_changed = false;
std::vector<u32>& s_overlay_taken = *new std::vector<u32>;  // the render thread's copy, valid until its next take

std::atomic<bool> s_started{false};
std::atomic<int> s_smooth{0};
std::atomic<int> s_widescreen{0};
gl_context_ops s_ops{};
int s_scale = 1;
platform::thread s_thread;

void wait(std::unique_lock<platform::mutex>& g) {
  if (s_cond.wait(*g.mutex()) == platform::wait_status::failed) sync_failed();
}

// The guest thread's side: a frame is published only once the render thread took the last one.
void handoff(void*, int index, gl_frame* frame) {
  std::unique_lock<platform::mutex> g(s_lock);
  while (s_pending >= 0) wait(g);
  s_pending = index;
  s_pending_frame = frame;
  s_cond.notify_all();
}

gl_recorder& recorder() {
  static gl_recorder& r = *new gl_recorder(handoff, nullptr);
  return r;
}

void release_pending() {
  std::lock_guard<platform::mutex> g(s_lock);
  s_pending = -1;
  s_pending_frame = nullptr;
  s_cond.notify_all();
}

void render_thread_body() {
  platform::set_current_thread_name("render_gl");
  const int ok = render_gl_init_gl(s_ops, s_scale);
  {
    std::lock_guard<platform::mutex> g(s_lock);
    s_ready = ok == 0 ? 1 : -1;
    s_cond.notify_all();
  }
  if (ok != 0) return;
  for (;;) {
    gl_frame* frame;
    {
      std::unique_lock<platform::mutex> g(s_lock);
      while (s_pending < 0) wait(g);
      frame = s_pending_frame;
    }
    render_gl_execute(frame, GL_CLASS_ALL, frame->vertices, frame->vertex_size);
    release_pending();
  }
}

int gl_ready() {
  std::lock_guard<platform::mutex> g(s_lock);
  return s_ready == 1 ? 0 : -1;
}
void gl_begin_run() {}
void gl_set_target(u32 address, u32 stride, u32 format) { recorder().set_target(address, stride, format); }
void gl_draw(u32 kind, const render_vertex* vertices, u32 count, const ge_render_state* state) {
  recorder().draw(kind, vertices, count, *state);
}
// Pixels are counted by the software renderer only; OpenGL does not report them.
void gl_stats(render_stats* out) { *out = {}; }
void gl_set_trace(bool) {}
void gl_present() {
  u32 address, stride, format;
  display_get_framebuf(&address, &stride, &format);
  recorder().present(address, stride, format);
}

}  // namespace

const renderer_ops g_gl_renderer = {
    "gl", gl_ready, gl_begin_run, gl_set_target, gl_draw, gl_stats, gl_set_trace, gl_present, render_gl_capture,
};

int render_gl_start(const gl_context_ops& ops, int scale) {
  if (s_started.load()) return 0;
  s_ops = ops;
  s_scale = scale < 1 ? 1 : scale;
  {
    std::lock_guard<platform::mutex> g(s_lock);
    s_ready = 0;
  }
  if (!s_thread.start(render_thread_body, 1 << 20)) return -1;
  std::unique_lock<platform::mutex> g(s_lock);
  while (s_ready == 0) wait(g);
  if (s_ready != 1) {
    g.unlock();
    s_thread.join();
    std::fputs("render_gl: no usable GL context\n", stderr);
    return -1;
  }
  s_thread.detach();  // runs until the process ends
  s_started.store(true);
  recorder().start();
  return 0;
}

void render_gl_set_smooth(int flag) { s_smooth.store(flag != 0 ? 1 : 0); }
int render_gl_smooth() { return s_smooth.load(); }
void render_gl_set_widescreen(int flag) { s_widescreen.store(flag != 0 ? 1 : 0); }

void render_gl_set_overlay_image(const u32* pixels, int width, int height) {
  std::lock_guard<platform::mutex> g(s_lock);
  s_overlay.clear();
  s_overlay_w = s_overlay_h = 0;
  if (pixels != nullptr && width > 0 && height > 0) {
    s_overlay.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    s_overlay_w = width;
    s_overlay_h = height;
  }
  s_overlay_changed = true;
}

int render_gl_capture(u32* buffer) {
  std::lock_guard<platform::mutex> g(s_lock);
  s_capture_requested = true;
  if (!s_capture_available) return -1;
  std::memcpy(buffer, s_capture.data(), CAPTURE_WORDS * 4);
  return 0;
}

namespace render_gl_shared {

bool capture_requested() {
  std::lock_guard<platform::mutex> g(s_lock);
  return s_capture_requested;
}

void deliver_capture(const u32* rgba) {
  std::lock_guard<platform::mutex> g(s_lock);
  std::memcpy(s_capture.data(), rgba, CAPTURE_WORDS * 4);
  s_capture_available = true;
}

overlay_update take_overlay() {
  std::lock_guard<platform::mutex> g(s_lock);
  overlay_update u{s_overlay_changed, nullptr, s_overlay_w, s_overlay_h, s_overlay_w, s_overlay_h};
  if (s_overlay_changed) {
    s_overlay_taken = s_overlay;
    u.pixels = s_overlay_taken.empty() ? nullptr : s_overlay_taken.data();
    s_overlay_changed = false;
  }
  return u;
}

bool widescreen() { return s_widescreen.load() != 0; }

}  // namespace render_gl_shared
