// Hot paths of the graphics core: GE command execution on a state-heavy list, software
// rasterising at 480 x 272 (flat fill; textured, alpha-blended and depth-tested) against a plain
// fill of the frame, and vertices through the pipeline with skinning and lighting.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "host/core/guest_memory.h"
#include "host/core/guest_regs.h"
#include "host/graphics/ge_cmd.h"
#include "host/graphics/ge_list.h"
#include "host/graphics/ge_state.h"
#include "host/graphics/ge_vertex.h"
#include "host/graphics/render.h"
#include "host/graphics/soft_render.h"

namespace {

constexpr u32 LIST_ADDR = 0x08800000;
constexpr u32 VERTEX_ADDR = 0x08900000;
constexpr u32 TEXTURE_ADDR = 0x08A00000;

void setup() {
  static bool done = false;
  if (!done) {
    psp_mem_init();
    done = true;
  }
  ge_init();
}

u32 f24(float f) {
  u32 bits;
  std::memcpy(&bits, &f, 4);
  return bits >> 8;
}

// A list of state commands as a game's draw set-up emits them: matrices, lights, material,
// blend, texture and depth state, repeated, then FINISH and END.
u32 build_state_list(u32 commands) {
  const u32 pattern[] = {
      0x3A000000, 0x3B000000 | f24(1.0f), 0x3B000000 | f24(0.5f), 0x3B000000 | f24(0.25f), 0x3C000000,
      0x3D000000 | f24(2.0f), 0x3E000000, 0x3F000000 | f24(1.5f), 0x21000001, 0xDF000302,
      0xE0FFFFFF, 0x22000001, 0xDB00FF04, 0x23000001, 0xDE000004, 0x1E000001,
      0xA0A00000, 0xA8080100, 0xB8000808, 0xC3000003, 0xC9000100, 0x55808080, 0x56FFFFFF, 0x58000080,
      0x63000000 | f24(1.0f), 0x6F000000 | f24(-1.0f), 0x8F202020, 0x90FFFFFF, 0x5F000001, 0x18000001,
      0x42000000 | f24(240.0f), 0x45000000 | f24(2048.0f),
  };
  constexpr u32 N = sizeof(pattern) / sizeof(pattern[0]);
  for (u32 i = 0; i < commands; ++i) psp_store_u32(LIST_ADDR + i * 4, pattern[i % N]);
  psp_store_u32(LIST_ADDR + commands * 4, 0x0F000000);
  psp_store_u32(LIST_ADDR + commands * 4 + 4, 0x0C000000);
  return commands + 2;
}

void BM_GeStateCommands(benchmark::State& state) {
  setup();
  render_select("null");
  const u32 words = build_state_list(16384);
  for (auto _ : state) {
    guest_regs.r[R_A0] = LIST_ADDR;
    guest_regs.r[R_A1] = 0;
    guest_regs.r[R_A2] = static_cast<u32>(-1);
    sceGeListEnQueue();
    benchmark::DoNotOptimize(g_ge.world[0]);
  }
  state.SetItemsProcessed(state.iterations() * words);
}
BENCHMARK(BM_GeStateCommands);

render_vertex vtx(s32 x, s32 y, u32 color, f32 u, f32 v, f32 z) {
  return {x, y, color, u, v, z, 0.0f, 1.0f, static_cast<f32>(x), static_cast<f32>(y)};
}

// Two triangles covering the 480 x 272 screen.
std::vector<render_vertex> screen_quad(f32 z) {
  return {vtx(0, 0, 0xFF2040C0, 0, 0, z),     vtx(479, 0, 0x80C04020, 255, 0, z),
          vtx(0, 271, 0xC0408020, 0, 255, z), vtx(479, 0, 0x80C04020, 255, 0, z),
          vtx(479, 271, 0xFF204080, 255, 255, z), vtx(0, 271, 0xC0408020, 0, 255, z)};
}

// The baseline of the raster figures: a scalar 32-bit fill of the same 480 x 272 pixels of the
// frame (stride 512), the least any renderer writing them pays.
void BM_FrameFill(benchmark::State& state) {
  setup();
  u8* frame = psp_mem_translate(0x04000000, 512 * 272 * 4);
  u32 color = 0xFF336699;
  for (auto _ : state) {
    benchmark::DoNotOptimize(color);
    for (u32 y = 0; y < 272; ++y) {
      u8* row = frame + y * 512 * 4;
      for (u32 x = 0; x < 480; ++x) std::memcpy(row + x * 4, &color, 4);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 480 * 272);
}
BENCHMARK(BM_FrameFill)->UseRealTime();

void BM_SoftFlatFill(benchmark::State& state) {
  setup();
  g_software_renderer.set_target(0x04000000, 512, 3);
  ge_render_state s = g_ge.rs;
  s.shade_mode = 0;
  const std::vector<render_vertex> quad = screen_quad(0);
  for (auto _ : state) g_software_renderer.draw(GE_PRIM_TRIANGLES, quad.data(), 6, &s);
  state.SetItemsProcessed(state.iterations() * 480 * 272);
}
BENCHMARK(BM_SoftFlatFill)->UseRealTime();

void BM_SoftFlatFillSprite(benchmark::State& state) {
  setup();
  g_software_renderer.set_target(0x04000000, 512, 3);
  const ge_render_state s = g_ge.rs;
  const render_vertex sprite[2] = {vtx(0, 0, 0, 0, 0, 0), vtx(480, 272, 0xFF336699, 0, 0, 0)};
  for (auto _ : state) g_software_renderer.draw(GE_PRIM_SPRITES, sprite, 2, &s);
  state.SetItemsProcessed(state.iterations() * 480 * 272);
}
BENCHMARK(BM_SoftFlatFillSprite)->UseRealTime();

// Gouraud triangles over the whole screen with any of texturing (256 x 256 RGBA8888, modulate),
// alpha blending and a depth test that passes and writes, drawn in bands by the renderer's own
// choice of threads, or by the guest thread alone (`one_thread`). Rates are of the wall clock:
// the workers' time is not the benchmark thread's.
void raster_bench(benchmark::State& state, bool textured, bool blended, bool depth, bool one_thread = false) {
  setup();
  soft_set_threads(one_thread ? 1 : 0, SOFT_BAND_MIN_PIXELS);
  for (u32 i = 0; i < 256 * 256; ++i) psp_store_u32(TEXTURE_ADDR + i * 4, 0x80000000u | (i * 2654435761u >> 8));
  g_software_renderer.set_target(0x04000000, 512, 3);
  ge_render_state s = g_ge.rs;
  s.shade_mode = 1;
  s.tex_enable = textured;
  s.tex_addr = TEXTURE_ADDR;
  s.tex_width = s.tex_height = 256;
  s.tex_buffer_width = 256;
  s.tex_format = 3;
  s.tex_func = 0;
  s.blend_enable = blended;
  s.blend_src = 2;
  s.blend_dst = 3;
  s.depth_test_enable = depth;
  s.depth_func = 7;  // greater or equal: every pixel passes and writes
  s.depth_addr = 0x04110000;
  s.depth_stride = 512;
  const std::vector<render_vertex> quad = screen_quad(1000.0f);
  for (auto _ : state) g_software_renderer.draw(GE_PRIM_TRIANGLES, quad.data(), 6, &s);
  state.SetItemsProcessed(state.iterations() * 480 * 272);
}

void BM_SoftGouraud(benchmark::State& state) { raster_bench(state, false, false, false); }
BENCHMARK(BM_SoftGouraud)->UseRealTime();
void BM_SoftTextured(benchmark::State& state) { raster_bench(state, true, false, false); }
BENCHMARK(BM_SoftTextured)->UseRealTime();
void BM_SoftBlended(benchmark::State& state) { raster_bench(state, false, true, false); }
BENCHMARK(BM_SoftBlended)->UseRealTime();
void BM_SoftDepthTested(benchmark::State& state) { raster_bench(state, false, false, true); }
BENCHMARK(BM_SoftDepthTested)->UseRealTime();
void BM_SoftTexturedBlendedDepth(benchmark::State& state) { raster_bench(state, true, true, true); }
BENCHMARK(BM_SoftTexturedBlendedDepth)->UseRealTime();
void BM_SoftTexturedBlendedDepthOneThread(benchmark::State& state) { raster_bench(state, true, true, true, true); }
BENCHMARK(BM_SoftTexturedBlendedDepthOneThread)->UseRealTime();

// A textured, alpha-blended sprite over the whole screen, as 2D layers and text draw.
void BM_SoftTexturedBlendedSprite(benchmark::State& state) {
  setup();
  for (u32 i = 0; i < 512 * 512; ++i) psp_store_u32(TEXTURE_ADDR + i * 4, 0x80000000u | (i * 2654435761u >> 8));
  g_software_renderer.set_target(0x04000000, 512, 3);
  ge_render_state s = g_ge.rs;
  s.tex_enable = 1;
  s.tex_addr = TEXTURE_ADDR;
  s.tex_width = s.tex_height = 512;
  s.tex_buffer_width = 512;
  s.tex_format = 3;
  s.tex_func = 0;
  s.blend_enable = 1;
  s.blend_src = 2;
  s.blend_dst = 3;
  const render_vertex sprite[2] = {vtx(0, 0, 0, 0, 0, 0), vtx(480, 272, 0xFFC08040, 480, 272, 0)};
  for (auto _ : state) g_software_renderer.draw(GE_PRIM_SPRITES, sprite, 2, &s);
  state.SetItemsProcessed(state.iterations() * 480 * 272);
}
BENCHMARK(BM_SoftTexturedBlendedSprite)->UseRealTime();

void BM_VerticesSkinnedLit(benchmark::State& state) {
  setup();
  render_select("null");
  // Four float weights, float uv, 8888 colour, float normal, float position: 4 x 4 + 8 + 4 + 12 + 12 = 52.
  constexpr u32 VT = 3 << 9 | 3 << 14 | 3 | 7 << 2 | 3 << 5 | 3 << 7;
  constexpr u32 COUNT = 3 * 1024;
  const ge_vertex_layout l = ge_layout_from_type(VT);
  for (u32 i = 0; i < COUNT; ++i) {
    const u32 a = VERTEX_ADDR + i * static_cast<u32>(l.stride);
    for (u32 k = 0; k < 4; ++k) psp_store_float(a + k * 4, 0.25f);
    psp_store_float(a + static_cast<u32>(l.tex_offset), 0.5f);
    psp_store_u32(a + static_cast<u32>(l.color_offset), 0xFF808080);
    psp_store_float(a + static_cast<u32>(l.normal_offset) + 8, 1.0f);
    psp_store_float(a + static_cast<u32>(l.position_offset), static_cast<f32>(i % 64));
    psp_store_float(a + static_cast<u32>(l.position_offset) + 8, -5.0f);
  }
  ge_registers& g = g_ge;
  g.vertex_type = VT;
  g.lighting_enable = 1;
  for (int i = 0; i < 4; ++i) {
    g.light[i].enable = 1;
    g.light[i].kind = static_cast<u32>(i % 3);
    g.light[i].computation = static_cast<u32>(i % 3);
    g.light[i].pos[2] = 10.0f;
    g.light[i].dir[2] = -1.0f;
    g.light[i].att[0] = 1.0f;
    g.light[i].diffuse = 0xFFFFFF;
    g.light[i].specular = 0x808080;
  }
  g.spec_power = 8.0f;
  g.proj[11] = -1.0f;  // w = -z: everything in front
  g.proj[15] = 0.0f;
  g.vp_scale[0] = 240.0f;
  g.vp_scale[1] = -136.0f;
  for (auto _ : state) {
    g.vertex_addr = VERTEX_ADDR;
    ge_draw_prim(GE_PRIM_TRIANGLES, COUNT);
    benchmark::DoNotOptimize(g.vertex_addr);
  }
  state.SetItemsProcessed(state.iterations() * COUNT);
}
BENCHMARK(BM_VerticesSkinnedLit);

}  // namespace

BENCHMARK_MAIN();
