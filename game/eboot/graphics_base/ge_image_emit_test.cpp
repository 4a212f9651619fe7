// Texture commands of image objects: the placeholder and its room, prepared lists, the state
// words of each option, and the texture layouts (one level, every level of a frame, two frames
// blended) with their CLUT loads. Objects and blocks are built directly in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace e = game::eboot;

constexpr u32 OBJ = 0x08A00000;
constexpr u32 IMAGE = 0x08A10000;
constexpr u32 PALETTE = 0x08A20000;
constexpr u32 LIST = 0x08A30000;
constexpr u32 CURSOR = 0x08A3F000;  // the cursor word
constexpr u32 ROOM = 0x08A3F004;    // the room word

u32 bits(f32 x) { return std::bit_cast<u32>(x); }

std::vector<u32> words(u32 at, u32 n) {
  std::vector<u32> out;
  for (u32 i = 0; i < n; ++i) out.push_back(psp_load_u32(at + 4 * i));
  return out;
}

// A pixel block at `at`: level table entry k points at at + 0x04000000 + 0x1000 * k.
void block(u32 at, u32 format, u32 w, u32 h, u32 bits_per, u32 levels, u32 frames, u32 level_type = 1) {
  psp_store_u16(at + 4, format);
  psp_store_u16(at + 6, 1);
  psp_store_u16(at + 8, w);
  psp_store_u16(at + 10, h);
  psp_store_u16(at + 12, bits_per);
  psp_store_u16(at + 14, 16);
  psp_store_u32(at + 24, 48);
  psp_store_u16(at + 40, level_type);
  psp_store_u16(at + 42, levels);
  psp_store_u16(at + 46, frames);
  for (u32 k = 0; k < levels * frames; ++k) psp_store_u32(at + 48 + 4 * k, at + 0x04000000 + 0x1000 * k);
}
u32 entry(u32 at, u32 k) { return at + 0x04000000 + 0x1000 * k; }

class GeImageEmitTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(e::kit_register_module);
    psp_store_u32(CURSOR, LIST);
  }
  u32 texture(u32 end = LIST + 0x1000) {
    reg(R_A0) = OBJ;
    reg(R_A1) = CURSOR;
    reg(R_A2) = end;
    call(e::gelib_image_emit_texture::address);
    return reg(R_V0);
  }
  u32 written() { return (psp_load_u32(CURSOR) - LIST) / 4; }
};

TEST_F(GeImageEmitTest, WithoutAnObjectThePlaceholderIsBoundWhenItFits) {
  psp_store_u32(ROOM, 23);
  reg(R_A0) = 0;
  reg(R_A1) = CURSOR;
  reg(R_A2) = ROOM;
  reg(R_A3) = 3;
  call(e::gelib_image_emit::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(CURSOR), LIST);
  EXPECT_EQ(psp_load_u32(ROOM), 23u);
  psp_store_u32(ROOM, 27);  // used as 24
  reg(R_A0) = 0;
  reg(R_A1) = CURSOR;
  reg(R_A2) = ROOM;
  call(e::gelib_image_emit::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(ROOM), 0u);
  EXPECT_EQ(words(LIST, 6), (std::vector<u32>{0xC2000000, 0xC3000000, 0xA0933040, 0xA8080008, 0xB8000000, 0xCB000000}));

  // Bind on the current list: its cursor and room come from the list and the cursor goes back.
  u32 set_to = 0;
  fake_fn(e::gelib_list_cursor_get::address, [this] {
    psp_store_u32(reg(R_A0), 0x100);
    guest_regs.r[R_V0] = LIST + 0x200;
  });
  fake_fn(e::gelib_list_cursor_set::address, [&] { set_to = reg(R_A0); });
  reg(R_A0) = 0;
  call(e::gelib_image_bind::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(set_to, LIST + 0x218);
  EXPECT_EQ(psp_load_u32(LIST + 0x208), 0xA0933040u);
  fake_fn(e::gelib_list_cursor_get::address, [this] {
    psp_store_u32(reg(R_A0), 20);
    guest_regs.r[R_V0] = LIST + 0x300;
  });
  reg(R_A0) = 0;
  call(e::gelib_image_bind::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(set_to, LIST + 0x300);  // handed back unchanged
}

TEST_F(GeImageEmitTest, APreparedListIsCalledAndTheStateFollowsTheOptions) {
  psp_store_u32(OBJ + 20, 0x09A5B000);
  psp_store_u32(ROOM, 8);
  reg(R_A0) = OBJ;
  reg(R_A1) = CURSOR;
  reg(R_A2) = ROOM;
  reg(R_A3) = 1;
  call(e::gelib_image_emit::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(words(LIST, 2), (std::vector<u32>{0x10090000, 0x0AA5B000}));
  EXPECT_EQ(psp_load_u32(ROOM), 0u);
  psp_store_u32(ROOM, 7);
  reg(R_A0) = OBJ;
  reg(R_A1) = CURSOR;
  reg(R_A2) = ROOM;
  call(e::gelib_image_emit::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u32(CURSOR), LIST + 8);

  // The state words, every option on: level with bias, U/V from the game's defaults, a preset,
  // the function, filters and wraps (11 words, 44 bytes).
  psp_store_float(0x089330d0, 16.0f);
  psp_store_float(OBJ + 64, 0.5f);
  for (u32 i = 0; i < 4; ++i) psp_store_float(0x08933050 + 4 * i, 1.0f + i);
  for (u32 i = 0; i < 4; ++i) psp_store_float(OBJ + 32 + 4 * i, 10.0f + i);
  const u32 preset = 0x08933060 + 16 * 2;
  psp_store_u32(preset, 1);
  psp_store_u32(preset + 4, 2);
  psp_store_u32(preset + 8, 3);
  psp_store_u32(preset + 12, 0xAA445566);
  psp_store_u32(OBJ + 112, 2);
  psp_store_u32(OBJ + 116, 3);
  psp_store_u32(OBJ + 120, 1);
  psp_store_u32(OBJ + 124, 1);
  psp_store_u32(OBJ + 128, 7);
  psp_store_u32(OBJ + 132, 0);
  psp_store_u32(OBJ + 136, 1);
  psp_store_u32(OBJ + 8, 0xF07);
  psp_store_u32(CURSOR, LIST);
  psp_store_u32(ROOM, 47);  // used as 44
  reg(R_A0) = OBJ;
  reg(R_A1) = CURSOR;
  reg(R_A2) = ROOM;
  reg(R_A3) = 2;
  call(e::gelib_image_emit::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(words(LIST, 11),
            (std::vector<u32>{0xC8080001, 0x4A000000 | (bits(1.0f) >> 8), 0x4B000000 | (bits(2.0f) >> 8),
                              0x48000000 | (bits(3.0f) >> 8), 0x49000000 | (bits(4.0f) >> 8), 0xDF000132, 0xE0FFFFFF,
                              0xE1445566, 0xC9000103, 0xC6000107, 0xC7000100}));
  EXPECT_EQ(psp_load_u32(ROOM), 0u);
  psp_store_u32(CURSOR, LIST);
  psp_store_u32(ROOM, 43);
  reg(R_A0) = OBJ;
  reg(R_A1) = CURSOR;
  reg(R_A2) = ROOM;
  call(e::gelib_image_emit::address);
  EXPECT_EQ(reg(R_V0), 0u);

  struct Level {
    u32 options;
    f32 bias;
    u32 word;
  };
  const Level LEVELS[] = {{0x3, 0.5f, 0xC8080001}, {0x3, -9.0f, 0xC8800001}, {0x3, 9.0f, 0xC87F0001},
                          {0x2, 0.5f, 0xC8000000}, {0x3, -1.0f, 0xC8F00001}};
  for (const Level& l : LEVELS) {
    psp_store_u32(OBJ + 8, l.options);
    psp_store_float(OBJ + 64, l.bias);
    psp_store_u32(CURSOR, LIST);
    reg(R_A0) = OBJ;
    reg(R_A1) = CURSOR;
    reg(R_A2) = LIST + 44;
    call(e::gelib_image_emit_state::address);
    EXPECT_EQ(reg(R_V0), 1u);
    EXPECT_EQ(psp_load_u32(LIST), l.word) << l.bias;
    EXPECT_EQ(psp_load_u32(CURSOR), LIST + 4);
  }
  // A texture whose size is not a power of two takes its own U/V.
  psp_store_u32(OBJ + 8, 0x4);
  psp_store_u32(OBJ + 4, 0x60);
  psp_store_u32(CURSOR, LIST);
  reg(R_A0) = OBJ;
  reg(R_A1) = CURSOR;
  reg(R_A2) = LIST + 44;
  call(e::gelib_image_emit_state::address);
  EXPECT_EQ(words(LIST, 4), (std::vector<u32>{0x4A000000 | (bits(10.0f) >> 8), 0x4B000000 | (bits(11.0f) >> 8),
                                              0x48000000 | (bits(12.0f) >> 8), 0x49000000 | (bits(13.0f) >> 8)}));
  // No options: 1 without a word or a room test; no object: 0.
  psp_store_u32(OBJ + 8, 0);
  psp_store_u32(CURSOR, LIST);
  reg(R_A0) = OBJ;
  reg(R_A1) = CURSOR;
  reg(R_A2) = 0;
  call(e::gelib_image_emit_state::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(CURSOR), LIST);
  reg(R_A0) = 0;
  call(e::gelib_image_emit_state::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(GeImageEmitTest, APlainTextureIsOneLevelAndItsPalette) {
  block(IMAGE, 3, 256, 256, 32, 1, 1);
  psp_store_u32(OBJ + 12, IMAGE);
  psp_store_u16(OBJ + 28, 256);
  EXPECT_EQ(texture(LIST + 135), 0u);
  EXPECT_EQ(psp_load_u32(CURSOR), LIST);
  EXPECT_EQ(texture(LIST + 136), 1u);
  EXPECT_EQ(words(LIST, 6),
            (std::vector<u32>{0xC2000001, 0xC3000003, 0xA0000000 | (entry(IMAGE, 0) & 0xFFFFFF), 0xA80C0100,
                              0xB8000808, 0xCB000000}));
  EXPECT_EQ(written(), 6u);

  // With a palette (and an override record choosing the blocks).
  block(IMAGE + 0x1000, 5, 64, 32, 8, 1, 1);
  block(PALETTE, 1, 256, 1, 16, 1, 1);
  psp_store_u32(0x08A40000, IMAGE + 0x1000);
  psp_store_u32(0x08A40004, PALETTE);
  psp_store_u32(OBJ + 24, 0x08A40000);
  psp_store_u16(OBJ + 30, 16);
  psp_store_u32(OBJ + 100, 4);
  psp_store_u32(OBJ + 104, 0xF);
  psp_store_u32(OBJ + 108, 0x10);
  psp_store_u32(CURSOR, LIST);
  EXPECT_EQ(texture(), 1u);
  EXPECT_EQ(words(LIST, 10),
            (std::vector<u32>{0xC2000001, 0xC3000005, 0xA0000000 | (entry(IMAGE + 0x1000, 0) & 0xFFFFFF), 0xA80C0100,
                              0xB8000506, 0xCB000000, 0xC5100F11, 0xB0000000 | (entry(PALETTE, 0) & 0xFFFFFF),
                              0xB10C0000, 0xC4000010}));
  EXPECT_EQ(texture(0), 0u);
  reg(R_A0) = 0;
  call(e::gelib_image_emit_texture::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(GeImageEmitTest, MipMappedTexturesWriteEveryLevelOfOneFrame) {
  block(IMAGE, 3, 100, 60, 32, 3, 2);
  psp_store_u32(OBJ + 12, IMAGE);
  psp_store_u32(OBJ + 4, 0x63);
  psp_store_u32(OBJ + 68, 3);  // frame 3 of 2: frame 1
  EXPECT_EQ(texture(), 1u);
  // q = 16 * 8 / 32 = 4 texels: widths 100, 52, 28; exponents 7/6, 6/5, 5/4.
  const u32 e3 = entry(IMAGE, 3), e4 = entry(IMAGE, 4), e5 = entry(IMAGE, 5);
  EXPECT_EQ(words(LIST, 12),
            (std::vector<u32>{0xC2020001, 0xC3000003, 0xA0000000 | (e3 & 0xFFFFFF), 0xA80C0064, 0xB8000607,
                              0xA1000000 | (e4 & 0xFFFFFF), 0xA90C0034, 0xB9000506, 0xA2000000 | (e5 & 0xFFFFFF),
                              0xAA0C001C, 0xBA000405, 0xCB000000}));
  // Another level type keeps every level at level 0's sizes; the per-level CLUT bit is flag 2.
  block(IMAGE, 3, 100, 60, 32, 2, 1, 2);
  psp_store_u32(OBJ + 4, 0x65);
  psp_store_u32(CURSOR, LIST);
  EXPECT_EQ(texture(), 1u);
  EXPECT_EQ(words(LIST, 8), (std::vector<u32>{0xC2010101, 0xC3000003, 0xA0000000 | (entry(IMAGE, 0) & 0xFFFFFF),
                                              0xA80C0064, 0xB8000607, 0xA1000000 | (entry(IMAGE, 1) & 0xFFFFFF),
                                              0xA90C0064, 0xB9000607}));
  // More than eight levels are cut to the GE's eight.
  block(IMAGE, 3, 256, 256, 32, 10, 1);
  psp_store_u32(CURSOR, LIST);
  EXPECT_EQ(texture(), 1u);
  EXPECT_EQ(psp_load_u32(LIST), 0xC2070101u);
  EXPECT_EQ(written(), 2u + 3 * 8 + 1);
}

TEST_F(GeImageEmitTest, BlendedFramesUseLevelsZeroAndOneAndLoadBothPalettes) {
  block(IMAGE, 5, 480, 272, 8, 1, 4);
  block(PALETTE, 1, 16, 1, 16, 1, 4);
  psp_store_u32(OBJ + 12, IMAGE);
  psp_store_u32(OBJ + 16, PALETTE);
  psp_store_u32(OBJ + 4, 0x6A);
  psp_store_u32(OBJ + 8, 1);
  psp_store_u32(OBJ + 68, 5);           // frame 1
  psp_store_u32(OBJ + 72, 0xFFFFFFFF);  // frame 3
  psp_store_u32(OBJ + 76, 2);
  psp_store_u32(OBJ + 80, 3);
  psp_store_u32(OBJ + 104, 0xFF);
  EXPECT_EQ(texture(), 1u);
  // q = 128 / 8 = 16: width 480; sizes 512 x 512 (exponent 9); CLUT bit = flag 3.
  const u32 i1 = entry(IMAGE, 1), i3 = entry(IMAGE, 3), p2 = entry(PALETTE, 2);
  EXPECT_EQ(words(LIST, 14),
            (std::vector<u32>{0xC2010101, 0xC3000005, 0xA0000000 | (i1 & 0xFFFFFF), 0xA80C01E0, 0xB8000909,
                              0xA1000000 | (i3 & 0xFFFFFF), 0xA90C01E0, 0xB9000909, 0xCB000000, 0xC500FF01,
                              0xB0000000 | (p2 & 0xFFFFFF), 0xB10C0000, 0xC4000002, 0}));
  EXPECT_EQ(written(), 13u);

  // Frames 3 then 2: B's load starts 32 bytes before frame 2, then A's single block.
  psp_store_u32(OBJ + 76, 3);
  psp_store_u32(OBJ + 80, 2);
  psp_store_u32(CURSOR, LIST);
  EXPECT_EQ(texture(), 1u);
  const u32 p3 = entry(PALETTE, 3);
  EXPECT_EQ(words(LIST + 40, 6), (std::vector<u32>{0xB0000000 | ((p2 - 32) & 0xFFFFFF), 0xB10C0000, 0xC4000002,
                                                   0xB0000000 | (p3 & 0xFFFFFF), 0xB10C0000, 0xC4000001}));
  // 32-bit entries double t: loads of 4 and 2 blocks, the first 64 bytes before frame 2.
  psp_store_u16(PALETTE + 4, 3);
  psp_store_u32(CURSOR, LIST);
  EXPECT_EQ(texture(), 1u);
  EXPECT_EQ(words(LIST + 40, 6), (std::vector<u32>{0xB0000000 | ((p2 - 64) & 0xFFFFFF), 0xB10C0000, 0xC4000004,
                                                   0xB0000000 | (p3 & 0xFFFFFF), 0xB10C0000, 0xC4000002}));
  psp_store_u16(PALETTE + 4, 1);
  // Without an image block only the CLUT part is written; without options the CLUT load is +30.
  psp_store_u32(OBJ + 12, 0);
  psp_store_u32(OBJ + 8, 0);
  psp_store_u16(OBJ + 30, 7);
  psp_store_u32(CURSOR, LIST);
  EXPECT_EQ(texture(), 1u);
  EXPECT_EQ(words(LIST, 4), (std::vector<u32>{0xC500FF01, 0xB0000000 | (p3 & 0xFFFFFF), 0xB10C0000, 0xC4000007}));
  EXPECT_EQ(written(), 4u);
}

}  // namespace
