// An off-screen OpenGL 3.3 core context (EGL pbuffer, e.g. Mesa's llvmpipe) standing in for the
// window's context where no window exists: tests and benchmarks of the OpenGL renderer. The
// drawable size it reports can change at any time (up to the pbuffer's size, from the bottom
// left); every swap reads the drawable back, so a test sees what a window would have shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/platform/gl_context.h"

namespace platform {

class gl_offscreen {
 public:
  // The pbuffer is max_width x max_height; nothing is created until make_current.
  gl_offscreen(int max_width, int max_height);
  ~gl_offscreen();
  gl_offscreen(const gl_offscreen&) = delete;
  gl_offscreen& operator=(const gl_offscreen&) = delete;

  gl_context_ops ops();
  void set_size(int width, int height);
  // The last swapped drawable, rows from the top, 0xAABBGGRR; the swap count so far.
  std::vector<std::uint32_t> last_frame(int* width, int* height, std::uint64_t* swaps) const;
  // The last swaps (at most 8), oldest first: when each was asked for (platform::monotonic_us) and
  // what it showed.
  struct swap_record {
    std::uint64_t number;  // 1 for the first swap
    std::uint64_t time_us;
    int width, height;
    std::vector<std::uint32_t> pixels;  // rows from the top
  };
  std::vector<swap_record> history() const;
  // Why make_current failed, empty when it did not.
  std::string error() const;
  // Whether EGL offers Mesa's surfaceless platform, on which a context is then expected to work.
  static bool surfaceless_offered();

  struct impl;

 private:
  impl* impl_;
};

}  // namespace platform
