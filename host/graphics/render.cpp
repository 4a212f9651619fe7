// The current renderer and the "null" renderer, which accepts everything and draws nothing.
#include "host/graphics/render.h"

#include <cstring>

namespace {

int null_ready() { return 0; }
void null_nothing() {}
void null_set_target(u32, u32, u32) {}
void null_draw(u32, const render_vertex*, u32, const ge_render_state*) {}
void null_stats(render_stats* out) { *out = {}; }
void null_set_trace(bool) {}

// Starts at the software renderer and only ever changes to a non-null pointer, so render_current
// never returns null.
const renderer_ops* s_current = &g_software_renderer;

}  // namespace

const renderer_ops g_null_renderer = {
    "null", null_ready, null_nothing, null_set_target, null_draw, null_stats, null_set_trace, null_nothing, nullptr,
};

// An unknown name leaves the current renderer as it was; names are compared exactly, case
// included.
int render_select(const char* name) {
  if (name == nullptr) return -1;
  if (std::strcmp(name, g_software_renderer.name) == 0) {
    s_current = &g_software_renderer;
    return 0;
  }
  if (std::strcmp(name, g_null_renderer.name) == 0) {
    s_current = &g_null_renderer;
    return 0;
  }
  return -1;
}

// Only the pointer is kept, so the ops must outlive their use; null is ignored.
void render_use(const renderer_ops* ops) {
  if (ops != nullptr) s_current = ops;
}

const renderer_ops* render_current() { return s_current; }
