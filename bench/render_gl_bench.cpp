// The OpenGL renderer's guest-thread side: recording a heavy frame (2,000 draws, 60,000
// vertices), the texture cache's content hash, and texture decoding for upload.
#include <benchmark/benchmark.h>

#include <vector>

#include "host/core/guest_memory.h"
#include "host/graphics/ge_list.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/render_gl_hash.h"
#include "host/graphics/render_gl_exec.h"
#include "host/graphics/render_gl_record.h"
#include "host/platform/gl_offscreen.h"

namespace {

constexpr u32 FB = 0x04000000;
constexpr u32 TEXTURE_ADDR = 0x08A00000;

void setup() {
  static bool done = false;
  if (!done) {
    psp_mem_init();
    done = true;
  }
  ge_init();
}

ge_render_state base_state() {
  ge_render_state s = g_ge.rs;
  s.scissor_x1 = 0, s.scissor_y1 = 0, s.scissor_x2 = 479, s.scissor_y2 = 271;
  s.shade_mode = 1;
  s.depth_test_enable = 1, s.depth_stride = 512, s.depth_func = 5, s.depth_write = 1;
  s.tex_enable = 1, s.tex_addr = TEXTURE_ADDR, s.tex_format = 3, s.tex_width = s.tex_height = s.tex_buffer_width = 64;
  return s;
}

// 2,000 draws of ten triangles each, in runs of four states as a scene's materials alternate.
void record_heavy_frame(gl_recorder& rec) {
  ge_render_state states[4];
  for (int i = 0; i < 4; ++i) {
    states[i] = base_state();
    states[i].tex_addr = TEXTURE_ADDR + static_cast<u32>(i) * 0x4000;
    states[i].blend_enable = i & 1;
  }
  std::vector<render_vertex> v(30);
  for (u32 i = 0; i < 30; ++i) {
    const f32 x = static_cast<f32>(i * 13 % 480), y = static_cast<f32>(i * 7 % 272);
    v[i] = {static_cast<s32>(x), static_cast<s32>(y), 0xFF808080u, x / 8, y / 8, 30000.0f + i, 0.5f, 1.0f, x, y};
  }
  for (int d = 0; d < 2000; ++d) rec.draw(GE_PRIM_TRIANGLES, v.data(), 30, states[(d / 8) & 3]);
  rec.present(FB, 512, 3);
}

void BM_GlRecordFrame(benchmark::State& st) {
  setup();
  gl_recorder rec(nullptr, nullptr);
  rec.start();
  rec.set_target(FB, 512, 3);
  for (auto _ : st) record_heavy_frame(rec);
  st.SetItemsProcessed(st.iterations() * 60000);
}
BENCHMARK(BM_GlRecordFrame)->Unit(benchmark::kMillisecond);

// The same frame recorded and executed on Mesa's llvmpipe (off-screen, 480 x 272 window) at
// render scale 1 and 2, on this thread: frames per second of the whole path.
void execute_now(void*, int, gl_frame* frame) { render_gl_execute(frame, GL_CLASS_ALL, frame->vertices, frame->vertex_size); }

void BM_GlLlvmpipeFrame(benchmark::State& st) {
  setup();
  static platform::gl_offscreen context(480, 272);
  if (render_gl_init_gl(context.ops(), static_cast<int>(st.range(0))) != 0) {
    st.SkipWithError("no off-screen OpenGL context");
    return;
  }
  gl_recorder rec(execute_now, nullptr);
  rec.start();
  rec.set_target(FB, 512, 3);
  for (auto _ : st) record_heavy_frame(rec);
  st.counters["fps"] = benchmark::Counter(static_cast<double>(st.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_GlLlvmpipeFrame)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GlContentHash(benchmark::State& st) {
  std::vector<u8> bytes(static_cast<std::size_t>(st.range(0)));
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<u8>(i * 31);
  for (auto _ : st) benchmark::DoNotOptimize(gl_content_hash(bytes.data(), bytes.size()));
  st.SetBytesProcessed(st.iterations() * st.range(0));
}
BENCHMARK(BM_GlContentHash)->Arg(32768)->Arg(1 << 20);

// A 256 x 256 texture whose bytes change every frame, so every frame decodes it for upload.
void BM_GlTextureDecode(benchmark::State& st) {
  setup();
  gl_recorder rec(nullptr, nullptr);
  rec.start();
  rec.set_target(FB, 512, 3);
  ge_render_state s = base_state();
  s.tex_format = static_cast<u32>(st.range(0));
  s.tex_width = s.tex_height = s.tex_buffer_width = 256;
  static u8 clut[GE_CLUT_BYTES] = {};
  s.clut = clut;
  s.clut_format = 3, s.clut_mask = 0xFF;
  const render_vertex v[2] = {{0, 0, 0xFFFFFFFF, 0, 0, 0, 0, 1, 0, 0}, {64, 64, 0xFFFFFFFF, 256, 256, 0, 0, 1, 64, 64}};
  u32 n = 0;
  for (auto _ : st) {
    psp_store_u32(TEXTURE_ADDR, ++n);
    rec.draw(GE_PRIM_SPRITES, v, 2, s);
    rec.present(FB, 512, 3);
  }
  st.SetItemsProcessed(st.iterations() * 256 * 256);
}
BENCHMARK(BM_GlTextureDecode)->Arg(3)->Arg(5)->Arg(1);

}  // namespace
BENCHMARK_MAIN();
