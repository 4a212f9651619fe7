/*
 * Backs a gl_context_ops table with an EGL pbuffer and keeps a copy of what each swap showed. The
 * table's functions are plain callbacks that cast their user pointer back to the shared impl.
 * Display, surface and context come into being on the first make_current, which has to succeed
 * before a swap has anything to read. Each swap then copies the drawable into the stored frame and
 * history, which the const accessors hand out as copies under the same mutex, so another thread
 * can look on while rendering continues.
 */
#include "host/platform/gl_offscreen.h"

#include <EGL/egl.h>

#include "host/platform/time.h"

#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>

namespace platform {

struct gl_offscreen::impl {
  int max_w, max_h;
  // Atomic because set_size may change them while the render thread reads them in swap or
  // offscreen_size.
  std::atomic<int> w, h;
  EGLDisplay display = EGL_NO_DISPLAY;
  EGLSurface surface = EGL_NO_SURFACE;
  EGLContext context = EGL_NO_CONTEXT;
  using read_fn = void (*)(int, int, int, int, unsigned, unsigned, void*);
  using bind_fn = void (*)(unsigned, unsigned);
  read_fn read = nullptr;
  bind_fn bind = nullptr;
  // Guards frame, frame_w, frame_h, swaps, history and error. It is not recursive, so fail must
  // not be called with it held.
  mutable std::mutex lock;
  std::vector<std::uint32_t> frame;
  int frame_w = 0, frame_h = 0;
  std::uint64_t swaps = 0;
  std::deque<gl_offscreen::swap_record> history;
  std::string error;

  int make_current() {
    // The context handle doubles as the "already created" mark: later calls skip to
    // eglMakeCurrent, while a creation that failed is tried again from the display on.
    if (context == EGL_NO_CONTEXT) {
      // Mesa's surfaceless platform needs no X server; other EGLs take their default display.
      using platform_fn = EGLDisplay (*)(EGLenum, void*, const EGLint*);
      auto get_platform = reinterpret_cast<platform_fn>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
      if (get_platform) display = get_platform(0x31DD /* EGL_PLATFORM_SURFACELESS_MESA */, EGL_DEFAULT_DISPLAY, nullptr);
      if (display == EGL_NO_DISPLAY) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
      if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return fail("no EGL display");
      const EGLint config_attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                          EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                          EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8, EGL_NONE};
      EGLConfig config;
      EGLint count = 0;
      // eglChooseConfig can succeed with no match at all, hence the test of count as well.
      if (!eglChooseConfig(display, config_attributes, &config, 1, &count) || count < 1) return fail("no EGL config");
      const EGLint surface_attributes[] = {EGL_WIDTH, max_w, EGL_HEIGHT, max_h, EGL_NONE};
      surface = eglCreatePbufferSurface(display, config, surface_attributes);
      if (surface == EGL_NO_SURFACE) return fail("no pbuffer");
      // Must precede eglCreateContext: EGL's current API is per thread and starts as OpenGL ES.
      if (!eglBindAPI(EGL_OPENGL_API)) return fail("no desktop OpenGL");
      const EGLint context_attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                           EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                           EGL_NONE};
      context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attributes);
      if (context == EGL_NO_CONTEXT) return fail("no OpenGL 3.3 core context");
      read = reinterpret_cast<read_fn>(eglGetProcAddress("glReadPixels"));
      bind = reinterpret_cast<bind_fn>(eglGetProcAddress("glBindFramebuffer"));
    }
    return eglMakeCurrent(display, surface, surface, context) ? 0 : fail("eglMakeCurrent failed");
  }
  int fail(const char* why) {
    std::lock_guard<std::mutex> g(lock);
    error = why;
    return -1;
  }
  void swap() {
    const std::uint64_t now = monotonic_us();  // when the swap was asked for, before the read-back
    // Read once, so the buffers, the read-back and the record agree on one size even if set_size
    // runs meanwhile.
    const int fw = w.load(), fh = h.load();
    // Zero-filled: with no GL functions or an empty drawable the swap is still counted and
    // recorded, just without read pixels.
    std::vector<std::uint32_t> rows(static_cast<std::size_t>(fw) * fh);
    if (read && bind && fw > 0 && fh > 0) {
      // The renderer may have left a framebuffer of its own bound for reading; 0 is the pbuffer
      // itself.
      bind(0x8CA8 /* GL_READ_FRAMEBUFFER */, 0);
      read(0, 0, fw, fh, 0x1908 /* GL_RGBA */, 0x1401 /* GL_UNSIGNED_BYTE */, rows.data());
    }
    std::vector<std::uint32_t> top_down(rows.size());
    for (int y = 0; y < fh; ++y) {
      // OpenGL's first row is the bottom one, so rows are mirrored: with fh = 3, y = 0 takes row 2
      // and y = 2 takes row 0.
      std::copy(rows.begin() + static_cast<std::ptrdiff_t>(fh - 1 - y) * fw,
                rows.begin() + static_cast<std::ptrdiff_t>(fh - y) * fw, top_down.begin() + static_cast<std::ptrdiff_t>(y) * fw);
    }
    eglSwapBuffers(display, surface);
    // Taken only after the slow read-back and flip, so readers wait just for the bookkeeping.
    std::lock_guard<std::mutex> g(lock);
    ++swaps;
    // Copies top_down, so it must come before frame.swap below, which leaves the previous frame in
    // it.
    history.push_back({swaps, now, fw, fh, top_down});
    // After the ninth swap, record 1 is dropped and 2 to 9 remain.
    if (history.size() > 8) history.pop_front();
    frame.swap(top_down);
    frame_w = fw;
    frame_h = fh;
  }
};

namespace {
int offscreen_make_current(void* u) { return static_cast<gl_offscreen::impl*>(u)->make_current(); }
void* offscreen_get_proc(void*, const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }
void offscreen_swap(void* u) { static_cast<gl_offscreen::impl*>(u)->swap(); }
void offscreen_size(void* u, int* w, int* h) {
  *w = static_cast<gl_offscreen::impl*>(u)->w.load();
  *h = static_cast<gl_offscreen::impl*>(u)->h.load();
}
}  // namespace

gl_offscreen::gl_offscreen(int max_width, int max_height) : impl_(new impl) {
  impl_->max_w = max_width;
  impl_->max_h = max_height;
  impl_->w = max_width;
  impl_->h = max_height;
}

gl_offscreen::~gl_offscreen() {
  // The context may still be current on a render thread that runs for the process; it is left
  // to the process end, as the window's context is.
}

gl_context_ops gl_offscreen::ops() {
  // The table carries the raw impl pointer, which the destructor does not free, so a renderer's
  // copy of it stays valid.
  return {impl_, 0, offscreen_make_current, offscreen_get_proc, offscreen_swap, offscreen_size};
}

void gl_offscreen::set_size(int width, int height) {
  // Capped at the pbuffer's size: with a maximum of 800 x 600, asking for 1000 x 500 gives 800 x
  // 500.
  impl_->w = width < impl_->max_w ? width : impl_->max_w;
  impl_->h = height < impl_->max_h ? height : impl_->max_h;
}

std::vector<std::uint32_t> gl_offscreen::last_frame(int* width, int* height, std::uint64_t* swaps) const {
  // One lock for all four values, so size, count and pixels belong to the same swap; before the
  // first swap they are zeros and an empty vector.
  std::lock_guard<std::mutex> g(impl_->lock);
  if (width) *width = impl_->frame_w;
  if (height) *height = impl_->frame_h;
  if (swaps) *swaps = impl_->swaps;
  return impl_->frame;
}

std::vector<gl_offscreen::swap_record> gl_offscreen::history() const {
  std::lock_guard<std::mutex> g(impl_->lock);
  return {impl_->history.begin(), impl_->history.end()};
}

std::string gl_offscreen::error() const {
  std::lock_guard<std::mutex> g(impl_->lock);
  return impl_->error;
}

bool gl_offscreen::surfaceless_offered() {
  // Without a display this asks for the client extensions; an EGL that has none to report returns
  // null.
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  return extensions != nullptr && std::strstr(extensions, "EGL_MESA_platform_surfaceless") != nullptr;
}

}  // namespace platform
