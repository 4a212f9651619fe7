// The golden scenes: small display lists built in guest memory that exercise the command
// processor, the vertex pipeline and a renderer. The software renderer's pictures of them are the
// golden images in testdata/; the OpenGL renderer's tests draw the same scenes.
#pragma once

#include <array>
#include <initializer_list>

#include "host/graphics/ge_test_support.h"

namespace ge_test {

constexpr u32 VT_THROUGH = 2 | 7 << 2 | 2 << 7 | 1u << 23;  // u16 uv, 8888 colour, s16 position
constexpr u32 VT_3D = 7 << 2 | 3 << 7;                       // 8888 colour, float position
constexpr int W = 128;
constexpr int H = 64;

struct tv {
  s32 u, v;
  u32 color;
  s32 x, y, z;
};

// A display list with its vertices; the list sets the 480 x 272 target and BASE first.
class scene {
 public:
  scene() : b_(LIST_ADDR) {
    b_.cmd(0x10, 0x080000);
    target_commands(b_);
    b_.cmd(0x50, 1);
  }
  list_builder& list() { return b_; }
  void clear(u32 color) {
    b_.cmd(0xD3, 0x701);
    prim(6, {{0, 0, color, 0, 0, 0}, {0, 0, color, 480, 272, 0}});
    b_.cmd(0xD3, 0);
  }
  void prim(u32 kind, std::initializer_list<tv> verts) {
    b_.cmd(0x12, VT_THROUGH);
    b_.cmd(0x01, vat_ & 0xFFFFFF);
    for (const tv& v : verts) {
      psp_store_u16(vat_, static_cast<u32>(v.u));
      psp_store_u16(vat_ + 2, static_cast<u32>(v.v));
      psp_store_u32(vat_ + 4, v.color);
      psp_store_u16(vat_ + 8, static_cast<u32>(v.x));
      psp_store_u16(vat_ + 10, static_cast<u32>(v.y));
      psp_store_u16(vat_ + 12, static_cast<u32>(v.z));
      vat_ += 16;
    }
    b_.cmd(0x04, kind << 16 | static_cast<u32>(verts.size()));
  }
  // Vertices in clip space, transformed by the registers set in the list.
  void prim3d(u32 kind, std::initializer_list<std::array<f32, 3>> pos, std::initializer_list<u32> colors) {
    b_.cmd(0x12, VT_3D);
    b_.cmd(0x01, vat_ & 0xFFFFFF);
    auto c = colors.begin();
    for (const auto& p : pos) {
      psp_store_u32(vat_, *c++);
      psp_store_float(vat_ + 4, p[0]);
      psp_store_float(vat_ + 8, p[1]);
      psp_store_float(vat_ + 12, p[2]);
      vat_ += 16;
    }
    b_.cmd(0x04, kind << 16 | static_cast<u32>(pos.size()));
  }
  // A texture of w x h texels at TEXTURE_ADDR (buffer width w) in format fmt.
  void texture(u32 fmt, u32 log_w, u32 log_h, u32 buffer_width, u32 address = TEXTURE_ADDR) {
    b_.cmd(0x1E, 1);
    b_.cmd(0xA0, address & 0xFFFFFF);
    b_.cmd(0xA8, ((address >> 8) & 0xFF0000) | buffer_width);
    b_.cmd(0xB8, log_w | log_h << 8);
    b_.cmd(0xC3, fmt);
  }
  void clut(u32 format_word, u32 blocks) {
    b_.cmd(0xB0, CLUT_ADDR & 0xFFFFFF);
    b_.cmd(0xB1, (CLUT_ADDR >> 8) & 0x0F0000);
    b_.cmd(0xC4, blocks);
    b_.cmd(0xC5, format_word);
  }
  void run() {
    b_.end();
    enqueue(b_.start);
  }

 private:
  list_builder b_;
  u32 vat_ = VERTEX_ADDR;
};

// An 8 x 8 test pattern in every direct and indexed format, and CLUTs in every entry format.
inline void write_textures() {
  for (u32 y = 0; y < 8; ++y) {
    for (u32 x = 0; x < 8; ++x) {
      const u32 r = x * 36, g = y * 36, b = (x ^ y) & 1 ? 255 : 0;
      const u32 c = 0xFF000000u | b << 16 | g << 8 | r;
      const u32 i = x + y * 8;
      psp_store_u16(TEXTURE_ADDR + i * 2, rgba8888_to_pixel16(c, 0));             // 565
      psp_store_u16(TEXTURE_ADDR + 0x100 + i * 2, rgba8888_to_pixel16(c, 1));     // 5551
      psp_store_u16(TEXTURE_ADDR + 0x200 + i * 2, rgba8888_to_pixel16(c, 2));     // 4444
      psp_store_u32(TEXTURE_ADDR + 0x300 + i * 4, c);                             // 8888
      const u32 index = (x + y * 3) & 15;
      u32 nibbles = psp_load_u8(TEXTURE_ADDR + 0x400 + i / 2);
      nibbles |= (x & 1) ? index << 4 : index;
      psp_store_u8(TEXTURE_ADDR + 0x400 + i / 2, nibbles);                        // CLUT4
      psp_store_u8(TEXTURE_ADDR + 0x500 + i, x * 8 + y);                          // CLUT8
      psp_store_u16(TEXTURE_ADDR + 0x600 + i * 2, 0x100 | (x * 8 + y));          // CLUT16
      psp_store_u32(TEXTURE_ADDR + 0x700 + i * 4, 0x12345600 | (y * 8 + x));     // CLUT32
    }
  }
  for (u32 i = 0; i < 256; ++i) {
    const u32 c = 0xFF000000u | (i * 4 & 0xFF) << 16 | (255 - i * 3 % 256) << 8 | (i * 29 & 0xFF);
    psp_store_u32(CLUT_ADDR + i * 4, c);                                    // 32-bit entries
    psp_store_u16(CLUT_ADDR + 0x400 + i * 2, rgba8888_to_pixel16(c, 0));    // 565 entries
    psp_store_u16(CLUT_ADDR + 0x600 + i * 2, rgba8888_to_pixel16(c, 1));
    psp_store_u16(CLUT_ADDR + 0x800 + i * 2, rgba8888_to_pixel16(c, 2));
  }
  // The 8888 pattern swizzled: 32 bytes per row -> 2 blocks of 16 bytes x 8 rows.
  for (u32 y = 0; y < 8; ++y) {
    for (u32 bx = 0; bx < 32; ++bx) {
      const u32 block = bx / 16;
      psp_store_u8(TEXTURE_ADDR + 0x800 + (block * 8 + y) * 16 + bx % 16, psp_load_u8(TEXTURE_ADDR + 0x300 + y * 32 + bx));
    }
  }
}

// The scene of the golden image "flat_gouraud", run through the current renderer.
inline void golden_flat_gouraud() {
  scene s;
  s.clear(0xFF202020);
  s.list().cmd(0x50, 0);  // flat: the last vertex's colour
  s.prim(3, {{0, 0, 0xFF0000FF, 4, 4, 0}, {0, 0, 0xFF00FF00, 40, 8, 0}, {0, 0, 0xFFFF0000, 12, 56, 0}});
  s.list().cmd(0x50, 1);
  s.prim(3, {{0, 0, 0xFF0000FF, 44, 4, 0}, {0, 0, 0xFF00FF00, 84, 30, 0}, {0, 0, 0xFFFF0000, 50, 60, 0}});
  s.prim(4, {{0, 0, 0xFFFFFFFF, 88, 4, 0}, {0, 0, 0xFF000000, 124, 4, 0}, {0, 0, 0xFF00FFFF, 88, 30, 0},
             {0, 0, 0xFFFF00FF, 124, 30, 0}});
  s.prim(5, {{0, 0, 0xFFFFFFFF, 106, 47, 0}, {0, 0, 0xFF0000FF, 88, 34, 0}, {0, 0, 0xFF00FF00, 124, 34, 0},
             {0, 0, 0xFFFF0000, 124, 60, 0}, {0, 0, 0xFF808080, 88, 60, 0}});
  s.run();
}

// The scene of the golden image "textures", run through the current renderer.
inline void golden_textures() {
  write_textures();
  scene s;
  s.clear(0xFF404040);
  s.list().cmd(0xC9, 0x103);  // replace, RGBA
  auto tile = [&](int col, int row, s32 u0 = 0, s32 u1 = 8) {
    const s32 x = col * 16, y = row * 16;
    s.prim(6, {{u0, u0, 0xFFFFFFFF, x, y, 0}, {u1, u1, 0xFFFFFFFF, x + 16, y + 16, 0}});
  };
  const u32 offsets[8] = {0, 0x100, 0x200, 0x300, 0x400, 0x500, 0x600, 0x700};
  s.clut(0x00FF03, 32);  // 32-bit entries, mask 255
  for (u32 f = 0; f < 8; ++f) {
    s.texture(f, 3, 3, 8, TEXTURE_ADDR + offsets[f]);
    tile(static_cast<int>(f), 0);
  }
  // CLUT8 through 16-bit entries of each format.
  const u32 clut_at[3] = {CLUT_ADDR + 0x400, CLUT_ADDR + 0x600, CLUT_ADDR + 0x800};
  for (u32 f = 0; f < 3; ++f) {
    s.list().cmd(0xB0, clut_at[f] & 0xFFFFFF);
    s.list().cmd(0xC4, 32);
    s.list().cmd(0xC5, 0x00FF00 | f);
    s.texture(5, 3, 3, 8, TEXTURE_ADDR + 0x500);
    tile(static_cast<int>(f), 1);
  }
  // Shift 1, mask 0x1F, start 2 (x 16) on the 32-bit table; then CLUT16 with shift 8.
  s.clut(0x021F07, 32);
  s.texture(5, 3, 3, 8, TEXTURE_ADDR + 0x500);
  tile(3, 1);
  s.list().cmd(0xC5, 0x00FF23);
  s.texture(6, 3, 3, 8, TEXTURE_ADDR + 0x600);
  tile(4, 1);
  // Swizzled 8888.
  s.texture(3, 3, 3, 8, TEXTURE_ADDR + 0x800);
  s.list().cmd(0xC2, 1);
  tile(5, 1);
  s.list().cmd(0xC2, 0);
  // Repeat and clamp with coordinates from 0 to 24 texels (through-mode coordinates are unsigned).
  s.texture(3, 3, 3, 8, TEXTURE_ADDR + 0x300);
  tile(6, 1, 0, 24);
  s.list().cmd(0xC7, 0x101);
  tile(7, 1, 0, 24);
  s.list().cmd(0xC7, 0);
  // A compressed format: magenta.
  s.texture(8, 3, 3, 8);
  tile(0, 2);
  s.run();
}

// The scene of the golden image "texture_functions", run through the current renderer.
inline void golden_texture_functions() {
  write_textures();
  for (u32 i = 0; i < 64; ++i) {  // the 8888 pattern with alpha falling to the right
    const u32 c = psp_load_u32(TEXTURE_ADDR + 0x300 + i * 4);
    psp_store_u32(TEXTURE_ADDR + 0x300 + i * 4, (c & 0xFFFFFF) | (255 - (i % 8) * 32) << 24);
  }
  scene s;
  s.clear(0xFF000000);
  s.list().cmd(0xCA, 0x00FFFF);  // environment colour
  s.texture(3, 3, 3, 8, TEXTURE_ADDR + 0x300);
  const u32 funcs[] = {0x100, 0x000, 0x101, 0x102, 0x103, 0x003, 0x104, 0x10100};
  int k = 0;
  for (u32 f : funcs) {
    s.list().cmd(0xC9, f);
    const s32 x = (k % 4) * 32, y = (k / 4) * 32;
    s.prim(3, {{0, 0, 0xFF0000FF, x, y, 0}, {8, 0, 0x8000FF00, x + 31, y, 0}, {0, 8, 0x40FF0000, x, y + 31, 0}});
    s.prim(3, {{8, 0, 0x8000FF00, x + 31, y, 0}, {8, 8, 0xFF808080, x + 31, y + 31, 0}, {0, 8, 0x40FF0000, x, y + 31, 0}});
    ++k;
  }
  s.run();
}

// The scene of the golden image "blend", run through the current renderer.
inline void golden_blend() {
  scene s;
  s.clear(0xFF000000);
  // A destination with colour and alpha gradients: 16 x 16 tiles, 8 across, 4 down.
  for (int t = 0; t < 32; ++t) {
    const s32 x = (t % 8) * 16, y = (t / 8) * 16;
    s.prim(4, {{0, 0, 0x00FF0000, x, y, 0}, {0, 0, 0xFF00FF00, x + 16, y, 0}, {0, 0, 0x80000080, x, y + 16, 0},
               {0, 0, 0xFFFFFFFF, x + 16, y + 16, 0}});
  }
  s.list().cmd(0x21, 1);
  s.list().cmd(0xE0, 0x4080C0);
  s.list().cmd(0xE1, 0xC08040);
  auto tile = [&](int t, u32 mode) {
    const s32 x = (t % 8) * 16 + 2, y = (t / 8) * 16 + 2;
    s.list().cmd(0xDF, mode);
    s.prim(3, {{0, 0, 0xFF2080FF, x, y, 0}, {0, 0, 0x40FF4020, x + 12, y, 0}, {0, 0, 0x0020FF80, x + 6, y + 12, 0}});
  };
  int t = 0;
  for (u32 eq = 0; eq < 6; ++eq) tile(t++, eq << 8 | 3 << 4 | 2);  // every equation, src alpha / inverse
  for (u32 f = 0; f <= 10; ++f) tile(t++, 10 << 4 | f);             // every source factor against fix B
  for (u32 f = 0; f <= 10; ++f) tile(t++, f << 4 | 2);              // every destination factor
  s.run();
}

// The scene of the golden image "fog_depth", run through the current renderer.
inline void golden_fog_depth() {
  scene s;
  s.clear(0xFF301010);
  list_builder& b = s.list();
  // Clear depth to 0x4000 over the whole screen.
  b.cmd(0xD3, 0x401);
  s.prim(6, {{0, 0, 0, 0, 0, 0x4000}, {0, 0, 0, 480, 272, 0x4000}});
  b.cmd(0xD3, 0);
  // Clip space to the 128 x 64 corner: x' = 64 x + 64, y' = -32 y + 32, z' = 20000 z + 30000.
  b.cmd(0x42, f24(64.0f));
  b.cmd(0x43, f24(-32.0f));
  b.cmd(0x44, f24(20000.0f));
  b.cmd(0x45, f24(2048.0f + 64.0f));
  b.cmd(0x46, f24(2048.0f + 32.0f));
  b.cmd(0x47, f24(30000.0f));
  b.cmd(0x4C, 2048 << 4);
  b.cmd(0x4D, 2048 << 4);
  // Fog from eye z -1 (none) to 1 (full): f = (z + 1) x -0.5 + 1 needs end/slope; use
  // f = (z + end) x slope with end = -1, slope = -0.5: z = -1 -> 1, z = 1 -> 0.
  b.cmd(0x1F, 1);
  b.cmd(0xCD, f24(-1.0f));
  b.cmd(0xCE, f24(-0.5f));
  b.cmd(0xCF, 0xC0C0C0);
  s.prim3d(3, {{{-1.0f, 1.0f, -1.0f}}, {{0.0f, 1.0f, 1.0f}}, {{-1.0f, -1.0f, 0.0f}}}, {0xFF0000FF, 0xFF0000FF, 0xFF00FF00});
  b.cmd(0x1F, 0);
  // Depth: a far red quad and a near blue triangle that crosses it, tested with "greater or equal"
  // against the cleared 0x4000 (z' = 20000 z + 30000: z -0.75 gives 15000, rejected).
  b.cmd(0x23, 1);
  b.cmd(0xDE, 7);
  s.prim3d(4, {{{0.0f, 0.9f, 0.2f}}, {{0.9f, 0.9f, 0.2f}}, {{0.0f, -0.9f, 0.2f}}, {{0.9f, -0.9f, 0.2f}}},
           {0xFF2020FF, 0xFF2020FF, 0xFF2020FF, 0xFF2020FF});
  s.prim3d(3, {{{0.1f, 0.0f, 0.6f}}, {{1.0f, 0.8f, -0.2f}}, {{1.0f, -0.8f, -0.75f}}}, {0xFFFF8000, 0xFFFF8000, 0xFFFF8000});
  s.run();
}

}  // namespace ge_test
