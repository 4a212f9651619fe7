/*
 * Pairs the draws of a recorded frame with those of the frame before and writes vertices midway
 * between them. gl_draw_list flattens the earlier frame's commands; gl_blend_frame needs that list
 * together with the same frame's vertex bytes, which first and count index. Nothing is kept
 * between calls.
 */
#include "host/graphics/render_gl_between.h"

#include <cstring>

namespace {

constexpr std::size_t SEARCH_WINDOW = 64;

bool near(f32 a, f32 aw, f32 b, f32 bw) {
  const f32 pa = aw != 0 ? a / aw : a, pb = bw != 0 ? b / bw : b;
  return pa - pb <= 0.25f && pb - pa <= 0.25f;
}

}  // namespace

u64 gl_next_interval(u64 interval_us, u64 since_us) {
  // Rounding down lets a falling estimate reach a steady interval exactly, while a rising one
  // stops 7 us short.
  return since_us >= 20000 && since_us <= 50000 ? (since_us + 7 * interval_us) / 8 : interval_us;
}

void gl_draw_list(const gl_frame& frame, std::vector<gl_prev_draw>* out) {
  out->clear();
  s32 target = -1;
  for (const gl_command* r = gl_first(frame); r; r = gl_next(frame, r)) {
    if (r->type == GL_CMD_BIND_TARGET) target = gl_body<gl_cmd_id>(r).id;
    if (r->type == GL_CMD_DRAW) {
      const gl_cmd_draw& d = gl_body<gl_cmd_draw>(r);
      out->push_back({target, d.state, d.first, d.count});
    }
  }
}

gl_blend_count gl_blend_frame(const gl_frame& f, const std::vector<gl_prev_draw>& previous,
                              const std::vector<u8>& previous_vertices, std::vector<u8>* blend) {
  blend->assign(f.vertices, f.vertices + f.vertex_size);
  auto* out = reinterpret_cast<gl_vertex*>(blend->data());
  const auto* cur = reinterpret_cast<const gl_vertex*>(f.vertices);
  const auto* old = reinterpret_cast<const gl_vertex*>(previous_vertices.data());
  gl_blend_count n{0, 0};
  std::size_t search = 0;
  s32 target = -1;
  for (const gl_command* c = gl_first(f); c; c = gl_next(f, c)) {
    if (c->type == GL_CMD_BIND_TARGET) target = gl_body<gl_cmd_id>(c).id;
    if (c->type != GL_CMD_DRAW) continue;
    const gl_cmd_draw& d = gl_body<gl_cmd_draw>(c);
    n.total += d.count;
    std::size_t found = previous.size();
    for (std::size_t i = search; i < previous.size() && i < search + SEARCH_WINDOW; ++i) {
      const gl_prev_draw& p = previous[i];
      if (p.target == target && p.count == d.count && std::memcmp(&p.state, &d.state, sizeof d.state) == 0) {
        found = i;
        break;
      }
    }
    if (found == previous.size()) continue;
    // Moves on before the checks below, so a draw that jumped too far still uses up its partner
    // and later identical draws stay paired in order.
    search = found + 1;
    const gl_prev_draw& p = previous[found];
    // Widened to 64 bits so that first + count cannot wrap past the bound on reads from old.
    if ((static_cast<u64>(p.first) + p.count) * sizeof(gl_vertex) > previous_vertices.size()) continue;
    bool agree = true;
    for (u32 k = 0; k < d.count && agree; ++k) {
      const gl_vertex& a = old[p.first + k];
      const gl_vertex& b = cur[d.first + k];
      // One failing vertex rejects the whole draw before anything is written. Opposite signs of w
      // fail because 1 and -1 would average to 0.
      agree = (a.w > 0) == (b.w > 0) && near(a.x, a.w, b.x, b.w) && near(a.y, a.w, b.y, b.w);
    }
    if (!agree) continue;
    for (u32 k = 0; k < d.count; ++k) {
      const gl_vertex& a = old[p.first + k];
      const gl_vertex& b = cur[d.first + k];
      gl_vertex& o = out[d.first + k];
      o.x = (a.x + b.x) / 2, o.y = (a.y + b.y) / 2, o.z = (a.z + b.z) / 2, o.w = (a.w + b.w) / 2;
      o.fog = (a.fog + b.fog) / 2;
      const f32 du = a.u - b.u, dv = a.v - b.v;
      // A u wrapping from 0.95 to 0.05 would otherwise average to 0.5.
      if (du < 0.1f && du > -0.1f && dv < 0.1f && dv > -0.1f) {
        o.u = (a.u + b.u) / 2;
        o.v = (a.v + b.v) / 2;
      }
    }
    n.matched += d.count;
  }
  return n;
}
