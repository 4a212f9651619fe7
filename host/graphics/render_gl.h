// The renderer "gl": the GE's primitives are recorded on the guest thread (render_gl_record.h)
// and executed by a render thread of its own that owns the window's OpenGL context
// (render_gl_exec.h). This unit starts that thread and passes frames, captures and the overlay
// image between the threads under the render lock.
#pragma once

#include "host/core/types.h"
#include "host/graphics/render.h"
#include "host/platform/gl_context.h"
#include "host/platform/sync.h"

extern const renderer_ops g_gl_renderer;

// Starts the render thread on the context and waits until it runs: 0 (also when it already
// runs), or -1 after "render_gl: no usable GL context". `scale` (at least 1) multiplies the
// render targets' size. On success the caller makes g_gl_renderer current.
int render_gl_start(const gl_context_ops& ops, int scale);
// Stops the render thread and joins it, waiting at most 3 s for a frame being drawn: true once
// it has ended (also when it never ran), false when it is still inside a frame. Afterwards
// nothing draws to the window's context any more (frames handed over are dropped), so the
// window may delete the context and go. Any thread but the render thread.
bool render_gl_stop();
// In-between frames ("smooth 60") on or off; any thread.
void render_gl_set_smooth(int flag);
int render_gl_smooth();
// The clock the in-between frames are timed by: the performance counter in microseconds, and a
// timed wait on `cond` of up to `ms` milliseconds with `held` locked, which may end early (the
// caller reads the counter again; a timed-out wait ends the waiting).
struct render_gl_clock {
  u64 (*now_us)();
  platform::wait_status (*wait_ms)(platform::mutex& held, platform::condvar& cond, u32 ms);
};
// Puts in a clock that must outlive its use (tests move one themselves); null puts the
// performance counter back. The render thread's next frame starts timing afresh: no time or
// interval of the clock before carries over. Any thread.
void render_gl_set_clock(const render_gl_clock* clock);
// Stretches the picture over the whole window instead of letterboxing it; any thread.
void render_gl_set_widescreen(int flag);
// Copies width x height RGBA words to draw over the window's top-left corner; null or an empty
// size removes the overlay. Answers the image's serial (each call's is one more than the last's,
// the first 1). Any thread.
u64 render_gl_set_overlay_image(const u32* pixels, int width, int height);
// The serial of the overlay image the render thread last showed a frame with (0: none yet), so
// the window can tell what is on the screen. Any thread.
u64 render_gl_overlay_shown();
// 0 with the last shown frame (480 x 272 words 0xAABBGGRR) in buffer; -1 when none was captured
// yet. The first call asks the render thread to capture every frame it shows from then on.
int render_gl_capture(u32* buffer);
