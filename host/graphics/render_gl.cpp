#include "host/graphics/render_gl.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "host/core/diag.h"
#include "host/graphics/display.h"
#include "host/graphics/render_gl_between.h"
#include "host/graphics/render_gl_exec.h"
#include "host/graphics/render_gl_record.h"
#include "host/platform/sync.h"
#include "host/platform/thread.h"
#include "host/platform/time.h"

namespace {

constexpr std::size_t CAPTURE_WORDS = 480 * 272;

[[noreturn]] void sync_failed() {
  diag_print("graphics", diag_level::warning, "%s", "tarrow: host synchronization failed\n");
  std::abort();
}

std::atomic<int> s_smooth{0};

u64 counter_now_us() { return platform::monotonic_us(); }
platform::wait_status counter_wait_ms(platform::mutex& held, platform::condvar& cond, u32 ms) {
  return cond.wait_until_us(held, platform::monotonic_us() + static_cast<u64>(ms) * 1000);
}
constexpr render_gl_clock COUNTER_CLOCK{counter_now_us, counter_wait_ms};
std::atomic<const render_gl_clock*> s_clock{&COUNTER_CLOCK};
std::atomic<u32> s_clock_changes{0};

// Guarded by the render lock: the hand-over, the ready state, the capture exchange, the overlay.
// The lock, its condition variable and the recorder are never destroyed: the render thread waits
// on them until the process ends, exit handlers included.
platform::mutex& s_lock = *new platform::mutex;
platform::condvar& s_cond = *new platform::condvar;
int s_pending = -1;
gl_frame* s_pending_frame = nullptr;
int s_ready = 0;
// Set by the exit handler: the render thread draws nothing more and says so through s_stopped.
// Exit handlers tear down the GL library's and the heap's state while other threads still run,
// so the render thread must be out of GL before they do.
bool s_stop = false;
bool s_stopped = false;
bool s_joined = false;  // the render thread was joined (by the window's close or the exit handler)
bool s_capture_requested = false;
bool s_capture_available = false;
std::vector<u32>& s_capture = *new std::vector<u32>(CAPTURE_WORDS);
std::vector<u32>& s_overlay = *new std::vector<u32>;
int s_overlay_w = 0, s_overlay_h = 0;
bool s_overlay_changed = false;
u64 s_overlay_serial = 0;  // of the image set last
u64 s_overlay_shown = 0;   // of the image the render thread last took for a frame
std::vector<u32>& s_overlay_taken = *new std::vector<u32>;  // the render thread's copy, valid until its next take

std::atomic<bool> s_started{false};
std::atomic<int> s_widescreen{0};
gl_context_ops s_ops{};
int s_scale = 1;
platform::thread s_thread;

void wait(std::unique_lock<platform::mutex>& g) {
  if (s_cond.wait(*g.mutex()) == platform::wait_status::failed) sync_failed();
}

// The guest thread's side: a frame is published only once the render thread took the last one.
// A stop ends the wait only once the render thread is out of the frame it was drawing (or has
// ended): the recorder writes that frame again, its images included, as soon as this returns.
void handoff(void*, int index, gl_frame* frame) {
  std::unique_lock<platform::mutex> g(s_lock);
  while (s_pending >= 0 && !s_stopped) wait(g);
  if (s_stop) return;  // the process is ending: the frame would never be drawn
  s_pending = index;
  s_pending_frame = frame;
  s_cond.notify_all();
}

gl_recorder& recorder() {
  static gl_recorder& r = *new gl_recorder(handoff, nullptr);
  return r;
}

// In-between frames: the render thread's own copy of the frame, the previous frame's vertices and
// draw list, and the counters of the periodic statistics line. Render thread only.
enum alone_reason { NO_PRESENT, FROM_MEMORY, AFTER_ONE, LATE, TOO_DIFFERENT, REASONS };

constexpr u64 STATS_EVERY = 600;

struct smoother {
  gl_frame copy{};
  std::vector<u8> blend;
  std::vector<u8> prev_vertices;
  std::vector<gl_prev_draw> prev_draws;
  bool kept = false;
  u64 interval_us = GL_FIRST_INTERVAL_US;
  u64 prev_time_us = 0;
  u32 clock_changes = 0;  // the clock changes seen when the timing last started afresh
  u64 in_between = 0, alone = 0, matched = 0, unmatched = 0;
  u64 reasons[REASONS] = {};
  platform::mutex wait_lock;
  platform::condvar wait_cond;
};

smoother& smooth_state() {
  static smoother& s = *new smoother;
  return s;
}

// The share of the frame's vertices moved halfway towards the previous frame in the blend buffer.
double blend_step(smoother& m) {
  const gl_blend_count n = gl_blend_frame(m.copy, m.prev_draws, m.prev_vertices, &m.blend);
  m.matched += n.matched;
  m.unmatched += n.total - n.matched;
  return n.total ? static_cast<double>(n.matched) / static_cast<double>(n.total) : 0.0;
}

// Waits for the remaining time in milliseconds rounded up, read again after every early wake.
void wait_until_us(smoother& m, const render_gl_clock& clock, u64 deadline) {
  std::unique_lock<platform::mutex> g(m.wait_lock);
  for (u64 now = clock.now_us(); now < deadline; now = clock.now_us()) {
    const u64 ms = (deadline - now + 999) / 1000;
    const platform::wait_status st = clock.wait_ms(m.wait_lock, m.wait_cond, static_cast<u32>(ms));
    if (st == platform::wait_status::failed) sync_failed();
    if (st == platform::wait_status::timed_out) break;
  }
}

void in_between_step(smoother& m) {
  gl_frame& f = m.copy;
  // One clock for the whole step: a clock put in meanwhile times the next frame. The count is
  // read first: a change it shows is one whose clock the load after it sees.
  const u32 changes = s_clock_changes.load();
  const render_gl_clock& clock = *s_clock.load();
  if (changes != m.clock_changes) {
    m.clock_changes = changes;
    m.prev_time_us = 0;
    m.interval_us = GL_FIRST_INTERVAL_US;
  }
  const u64 now = clock.now_us();
  u64 c = 0;
  if (m.prev_time_us != 0) {
    c = now - m.prev_time_us;
    m.interval_us = gl_next_interval(m.interval_us, c);
  }
  m.prev_time_us = now;
  s32 shown = -1;
  bool has_present = false;
  for (const gl_command* r = gl_first(f); r; r = gl_next(f, r)) {
    if (r->type == GL_CMD_PRESENT) {
      has_present = true;
      shown = gl_body<gl_cmd_present>(r).id;
    }
  }
  int reason = -1;
  if (!has_present) {
    reason = NO_PRESENT;
  } else if (shown < 0) {
    reason = FROM_MEMORY;
  } else if (!m.kept) {
    reason = AFTER_ONE;
  } else if (c >= 60001) {
    reason = LATE;
  } else if (blend_step(m) < 0.5) {
    reason = TOO_DIFFERENT;
  }
  if (reason < 0) {
    render_gl_execute(&f, GL_CLASS_CREATE, f.vertices, f.vertex_size);
    render_gl_execute(&f, GL_CLASS_DRAW | GL_CLASS_PRESENT, m.blend.data(), m.blend.size());
    wait_until_us(m, clock, now + m.interval_us / 2);
    render_gl_execute(&f, GL_CLASS_DRAW | GL_CLASS_DELETE | GL_CLASS_PRESENT, f.vertices, f.vertex_size);
    ++m.in_between;
  } else {
    ++m.reasons[reason];
    render_gl_execute(&f, GL_CLASS_ALL, f.vertices, f.vertex_size);
    ++m.alone;
  }
  m.kept = has_present && shown >= 0;
  if (m.kept) {
    m.prev_vertices.assign(f.vertices, f.vertices + f.vertex_size);
    gl_draw_list(f, &m.prev_draws);
  }
  if ((m.alone + m.in_between) % STATS_EVERY == 0) {
    const u64 moved = m.matched + m.unmatched;
    diag_print("graphics", diag_level::warning,
               "render_gl: in-between frames for %llu of the last 600 frames, %.0f%% of vertices moved (alone: %llu no "
               "present, %llu from memory, %llu after one, %llu late, %llu too different)\n",
               static_cast<unsigned long long>(m.in_between),
               moved ? 100.0 * static_cast<double>(m.matched) / static_cast<double>(moved) : 0.0,
               static_cast<unsigned long long>(m.reasons[NO_PRESENT]),
               static_cast<unsigned long long>(m.reasons[FROM_MEMORY]),
               static_cast<unsigned long long>(m.reasons[AFTER_ONE]), static_cast<unsigned long long>(m.reasons[LATE]),
               static_cast<unsigned long long>(m.reasons[TOO_DIFFERENT]));
    m.in_between = m.alone = m.matched = m.unmatched = 0;
    std::memset(m.reasons, 0, sizeof m.reasons);
  }
}

// Takes the pending frame over: its records and vertices are copied and the pixel buffers they
// own move to the copy, so the guest thread can record into the frame again at once.
void copy_frame(gl_frame* from, gl_frame* to) {
  to->command_size = to->vertex_size = 0;
  gl_buffer_reserve(&to->commands, &to->command_capacity, 0, from->command_size);
  gl_buffer_reserve(&to->vertices, &to->vertex_capacity, 0, from->vertex_size);
  if (from->command_size) std::memcpy(to->commands, from->commands, from->command_size);
  if (from->vertex_size) std::memcpy(to->vertices, from->vertices, from->vertex_size);
  to->command_size = from->command_size;
  to->vertex_size = from->vertex_size;
  for (const gl_command* c = gl_first(*from); c; c = gl_next(*from, c)) {
    auto* m = const_cast<gl_command*>(c);
    if (c->type == GL_CMD_UPLOAD_TEXTURE) gl_body_mut<gl_cmd_upload>(m).pixels = nullptr;
    if (c->type == GL_CMD_PRESENT) gl_body_mut<gl_cmd_present>(m).image = nullptr;
  }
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
      while (s_pending < 0 && !s_stop) wait(g);
      if (s_stop) {
        s_stopped = true;
        s_cond.notify_all();
        return;
      }
      frame = s_pending_frame;
    }
    if (s_smooth.load() == 0) {
      smooth_state().kept = false;
      render_gl_execute(frame, GL_CLASS_ALL, frame->vertices, frame->vertex_size);
      release_pending();
    } else {
      smoother& m = smooth_state();
      copy_frame(frame, &m.copy);
      release_pending();
      in_between_step(m);
      gl_frame_release_images(&m.copy);
    }
  }
}

// Stops the render thread, waiting at most a few seconds for a frame being drawn to end: true
// once it has ended and been joined (or never ran). After it the thread draws nothing more:
// frames handed over later are dropped.
bool stop_render_thread() {
  constexpr u64 STOP_WAIT_US = 3'000'000;
  if (!s_started.load()) return true;
  std::unique_lock<platform::mutex> g(s_lock);
  s_stop = true;
  s_cond.notify_all();
  const u64 deadline = platform::monotonic_us() + STOP_WAIT_US;
  while (!s_stopped) {
    const platform::wait_status st = s_cond.wait_until_us(s_lock, deadline);
    if (st != platform::wait_status::signalled) break;
  }
  if (!s_stopped) return false;
  // Said it stopped, but it has still to end: its thread-local GL state is freed as it does,
  // and freeing it while the GL libraries' own exit clean-up runs (or after the context went)
  // corrupts the heap. It draws nothing more, so the join is short; one caller joins.
  const bool join = !s_joined;
  s_joined = true;
  g.unlock();
  if (join) s_thread.join();
  return true;
}

// Runs among the exit handlers: the render thread ends before the GL library's exit-time
// clean-up runs.
void stop_at_exit() {
  if (!stop_render_thread()) {
    diag_print("graphics", diag_level::warning, "%s", "render_gl: the render thread did not stop before the exit\n");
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
    diag_print("graphics", diag_level::warning, "%s", "render_gl: no usable GL context\n");
    return -1;
  }
  // Runs until the exit handler stops and joins it.
  // Registered after the GL library loaded and made its context, so it runs before that
  // library's own exit-time clean-up.
  std::atexit(stop_at_exit);
  s_started.store(true);
  recorder().start(s_scale);
  return 0;
}

void render_gl_set_smooth(int flag) { s_smooth.store(flag != 0 ? 1 : 0); }
int render_gl_smooth() { return s_smooth.load(); }

void render_gl_set_clock(const render_gl_clock* clock) {
  s_clock.store(clock != nullptr ? clock : &COUNTER_CLOCK);
  s_clock_changes.fetch_add(1);
}

void render_gl_set_widescreen(int flag) { s_widescreen.store(flag != 0 ? 1 : 0); }

u64 render_gl_set_overlay_image(const u32* pixels, int width, int height) {
  std::lock_guard<platform::mutex> g(s_lock);
  s_overlay.clear();
  s_overlay_w = s_overlay_h = 0;
  if (pixels != nullptr && width > 0 && height > 0) {
    s_overlay.assign(pixels, pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    s_overlay_w = width;
    s_overlay_h = height;
  }
  s_overlay_changed = true;
  return ++s_overlay_serial;
}

u64 render_gl_overlay_shown() {
  std::lock_guard<platform::mutex> g(s_lock);
  return s_overlay_shown;
}

bool render_gl_stop() { return stop_render_thread(); }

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
  s_overlay_shown = s_overlay_serial;
  return u;
}

bool widescreen() { return s_widescreen.load() != 0; }

}  // namespace render_gl_shared
