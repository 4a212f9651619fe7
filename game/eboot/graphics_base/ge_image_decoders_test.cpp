// The run-length BMP decoders (runs clipped at the row's end, deltas, absolute runs and their
// pads, both row orders), the TGA loader (types, colour maps, depth classes, row order,
// run-length packets across rows and at the storage's end) with its header reader and pixel
// runs, and the TIM2 loader (picture choice, levels, palette and its reorder).
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace e = game::eboot;

constexpr u32 ALLOC = 0x08A70000;
constexpr u32 HEAP = 0x08C00000;
constexpr u32 FILE_AT = 0x08B00001;  // odd: the readers take any alignment
constexpr u32 DST = 0x08A00000;
constexpr u32 SRC = 0x08A80000;
constexpr u32 NID_WRITEBACK = game::imports::sceKernelDcacheWritebackAll::nid;
constexpr u32 MEMSET = 0x0880c464;
constexpr u32 REORDER = 0x0890bd68;

void bytes(u32 at, const std::vector<u8>& b) {
  for (u32 i = 0; i < b.size(); ++i) psp_store_u8(at + i, b[i]);
}
std::vector<u32> read(u32 at, u32 n) {
  std::vector<u32> out;
  for (u32 i = 0; i < n; ++i) out.push_back(psp_load_u8(at + i));
  return out;
}

class GeImageDecodersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(e::kit_register_module);
    for (u32 c = 0; c < 3; ++c) {
      psp_store_u32(0x089b9234 + 4 * c, ALLOC);
      psp_store_u32(0x089b9240 + 4 * c, ALLOC + 0x10);
    }
    fake_fn(ALLOC, [this] {
      guest_regs.r[R_V0] = next;
      next += (reg(R_A0) + 15) & ~15u;
    });
    fake_fn(ALLOC + 0x10, [] {});
    fake_hle(NID_WRITEBACK, [] {});
    fake_fn(MEMSET, [this] {
      cleared = reg(R_A2);
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    const s8 texel_bits[8] = {16, 16, 16, 32, 4, 8, 16, 32};
    const s8 palette_bits[8] = {16, 16, 16, 32, 0, 0, 0, 0};
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u8(0x089330d4 + i, static_cast<u8>(texel_bits[i]));
      psp_store_u8(0x089330dc + i, static_cast<u8>(palette_bits[i]));
    }
  }
  void rle(u32 address, u32 width, s32 height, const std::vector<u8>& stream) {
    for (u32 i = 0; i < 0x80; ++i) psp_store_u8(DST + i, 0xEE);
    bytes(SRC, stream);
    reg(R_A0) = DST;
    reg(R_A1) = SRC;
    reg(R_A2) = width;
    reg(R_A3) = static_cast<u32>(height);
    call(address);
  }
  u32 object() {
    reg(R_A0) = 0;
    call(e::gelib_image_create::address);
    return reg(R_V0);
  }
  u32 texels(u32 o) { return psp_load_u32(psp_load_u32(o + 12) + 48); }
  u32 next = HEAP;
  u32 cleared = 0;
};

TEST_F(GeImageDecodersTest, EightBitRunsAreClippedAndPadded) {
  const u32 R8 = e::gelib_bmp_rle8_decode::address;
  rle(R8, 4, 1, {3, 7, 0, 0, 0, 1});
  EXPECT_EQ(read(DST, 4), (std::vector<u32>{7, 7, 7, 0}));
  EXPECT_EQ(read(DST + 15, 2), (std::vector<u32>{0, 0xEE}));  // the clearing: one 16-byte row
  EXPECT_EQ(cleared, 16u);
  rle(R8, 2, 1, {5, 9, 4, 3});  // the run stops at the width; the next command follows the 9
  EXPECT_EQ(read(DST, 3), (std::vector<u32>{9, 9, 0}));
  rle(R8, 8, -1, {0, 3, 1, 2, 3, 0, 2, 5, 0, 1});
  EXPECT_EQ(read(DST, 6), (std::vector<u32>{1, 2, 3, 5, 5, 0}));
  // A delta moves right and on; the bottom-up order puts the first row last.
  rle(R8, 4, 2, {1, 4, 0, 2, 2, 1, 1, 6, 0, 1});
  EXPECT_EQ(read(DST, 4), (std::vector<u32>{0, 0, 0, 6}));
  EXPECT_EQ(read(DST + 16, 4), (std::vector<u32>{4, 0, 0, 0}));
  rle(R8, 2, -2, {1, 1, 0, 0, 1, 2, 0, 0, 1, 3});  // stops after two end-of-lines
  EXPECT_EQ(read(DST, 1), (std::vector<u32>{1}));
  EXPECT_EQ(read(DST + 16, 1), (std::vector<u32>{2}));
  EXPECT_EQ(cleared, 32u);
  // An absolute run longer than the rest of the row: its surplus is read as commands.
  rle(R8, 2, -1, {0, 3, 5, 6, 1, 8, 0, 1});
  EXPECT_EQ(read(DST, 3), (std::vector<u32>{5, 6, 0}));
  rle(R8, 2, 0, {1, 1});
  EXPECT_EQ(read(DST, 1), (std::vector<u32>{0xEE}));
  // Decoding stops once the last row is done, whatever the stream holds after it.
  rle(R8, 2, -2, {0, 2, 0, 2, 1, 7, 0, 1});  // a delta onto the row count ends it
  EXPECT_EQ(read(DST + 32, 1), (std::vector<u32>{0xEE}));
  rle(R8, 2, -1, {2, 5, 0, 0, 2, 6, 0, 1});
  EXPECT_EQ(read(DST, 2), (std::vector<u32>{5, 5}));
  EXPECT_EQ(read(DST + 16, 1), (std::vector<u32>{0xEE}));
}

TEST_F(GeImageDecodersTest, FourBitRunsPackTwoPixelsABytesInGeOrder) {
  const u32 R4 = e::gelib_bmp_rle4_decode::address;
  rle(R4, 4, 1, {4, 0x12, 0, 1});
  EXPECT_EQ(read(DST, 2), (std::vector<u32>{0x21, 0x21}));
  rle(R4, 6, -1, {0, 3, 0xAB, 0xC0, 2, 0x77, 0, 1});  // two data bytes, no pad
  EXPECT_EQ(read(DST, 3), (std::vector<u32>{0xBA, 0x7C, 0x07}));
  rle(R4, 6, -1, {0, 5, 0x12, 0x34, 0x50, 0x00, 1, 0x99, 0, 1});  // three bytes and a pad
  EXPECT_EQ(read(DST, 3), (std::vector<u32>{0x21, 0x43, 0x95}));
  rle(R4, 4, 2, {0, 2, 3, 1, 1, 0xF0, 0, 1});  // a delta to x = 3 of the next row
  EXPECT_EQ(read(DST, 2), (std::vector<u32>{0x00, 0xF0}));
  EXPECT_EQ(read(DST + 16, 2), (std::vector<u32>{0x00, 0x00}));
  rle(R4, 3, -2, {5, 0x12, 0, 0, 2, 0x33});
  EXPECT_EQ(read(DST, 2), (std::vector<u32>{0x21, 0x01}));
  EXPECT_EQ(read(DST + 16, 1), (std::vector<u32>{0x33}));
  EXPECT_EQ(cleared, 32u);
  rle(R4, 2, -2, {0, 2, 0, 2, 1, 0x77, 0, 1});  // a delta onto the row count ends it
  EXPECT_EQ(read(DST + 32, 1), (std::vector<u32>{0xEE}));
  EXPECT_EQ(read(DST, 1), (std::vector<u32>{0}));
  rle(R4, 2, -1, {2, 0x55, 0, 0, 2, 0x66, 0, 1});
  EXPECT_EQ(read(DST, 1), (std::vector<u32>{0x55}));
  EXPECT_EQ(read(DST + 16, 1), (std::vector<u32>{0xEE}));
}

TEST_F(GeImageDecodersTest, TgaHeadersAndPixelRuns) {
  bytes(FILE_AT, {5, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0, 0x20, 0, 0x18, 0x20});
  reg(R_A0) = FILE_AT;
  reg(R_A1) = DST;
  call(e::gelib_tga_header_read::address);
  EXPECT_EQ(reg(R_V0), FILE_AT + 23);
  EXPECT_EQ(psp_load_u8(DST), 5u);
  EXPECT_EQ(psp_load_u8(DST + 2), 2u);
  EXPECT_EQ(psp_load_u16(DST + 14), 64u);
  EXPECT_EQ(psp_load_u16(DST + 16), 32u);
  EXPECT_EQ(psp_load_u8(DST + 18), 24u);
  EXPECT_EQ(psp_load_u8(DST + 19), 0x20u);

  struct Run {
    u32 bpp, repeat, count;
    std::vector<u8> source, written;
  };
  const Run RUNS[] = {
      {2, 1, 3, {0x1F, 0x00}, {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0xEE}},
      {3, 0, 2, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}, {0x30, 0x20, 0x10, 0xFF, 0x60, 0x50, 0x40, 0xFF, 0xEE}},
      {4, 0x100, 1, {1, 2, 3, 4}, {3, 2, 1, 4, 0xEE}},  // only the low byte of t0 counts
      {1, 0, 2, {7, 8}, {7, 8, 0xEE}},
      {5, 0, 2, {7, 8}, {0xEE}},
      {4, 0, 0, {7, 8}, {0xEE}},
  };
  for (const Run& r : RUNS) {
    SCOPED_TRACE(r.bpp);
    for (u32 i = 0; i < 16; ++i) psp_store_u8(DST + i, 0xEE);
    bytes(SRC + 1, r.source);
    reg(R_A0) = DST;
    reg(R_A1) = SRC + 1;
    reg(R_A2) = r.count;
    reg(R_A3) = r.bpp;
    reg(R_T0) = r.repeat;
    call(e::gelib_tga_pixels::address);
    EXPECT_EQ(read(DST, static_cast<u32>(r.written.size())), std::vector<u32>(r.written.begin(), r.written.end()));
  }
}

// A TGA file at FILE_AT: header, the colour map, then `data`.
void tga(u32 type, u32 map_type, u32 map_length, u32 map_bits, u32 w, u32 h, u32 depth, u32 descriptor,
         const std::vector<u8>& map, const std::vector<u8>& data) {
  std::vector<u8> f = {0, static_cast<u8>(map_type), static_cast<u8>(type), 0, 0, static_cast<u8>(map_length & 0xFF),
                       static_cast<u8>(map_length >> 8), static_cast<u8>(map_bits), 0, 0, 0, 0,
                       static_cast<u8>(w), static_cast<u8>(w >> 8), static_cast<u8>(h), static_cast<u8>(h >> 8),
                       static_cast<u8>(depth), static_cast<u8>(descriptor)};
  f.insert(f.end(), map.begin(), map.end());
  f.insert(f.end(), data.begin(), data.end());
  bytes(FILE_AT, f);
}

TEST_F(GeImageDecodersTest, TgaFilesFillTheirImageInEitherRowOrder) {
  for (u32 descriptor : {0x00u, 0x20u}) {
    const u32 o = object();
    tga(2, 0, 0, 0, 2, 2, 24, descriptor, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    reg(R_A0) = o;
    reg(R_A1) = FILE_AT;
    call(e::gelib_tga_load::address);
    EXPECT_EQ(reg(R_V0), 1u);
    const u32 first = texels(o) + (descriptor == 0 ? 16 : 0);
    EXPECT_EQ(read(first, 8), (std::vector<u32>{3, 2, 1, 0xFF, 6, 5, 4, 0xFF}));
    EXPECT_EQ(psp_load_u16(psp_load_u32(o + 12) + 4), 3u);
  }
  // Colour-mapped: a 24-bit map of two entries and 8-bit indices; a 32-bit map keeps alpha.
  const u32 o = object();
  tga(1, 1, 2, 24, 2, 1, 8, 0x20, {1, 2, 3, 4, 5, 6}, {1, 0});
  reg(R_A0) = o;
  reg(R_A1) = FILE_AT;
  call(e::gelib_tga_load::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u32(psp_load_u32(psp_load_u32(o + 16) + 48)), 0xFF010203u);
  EXPECT_EQ(psp_load_u32(psp_load_u32(psp_load_u32(o + 16) + 48) + 4), 0xFF040506u);
  EXPECT_EQ(read(texels(o), 2), (std::vector<u32>{1, 0}));
  EXPECT_EQ(psp_load_u16(psp_load_u32(o + 12) + 4), 5u);
  EXPECT_EQ(psp_load_u16(psp_load_u32(o + 12) + 46), 1u);  // one frame each
  EXPECT_EQ(psp_load_u16(psp_load_u32(o + 16) + 46), 1u);
  EXPECT_EQ(psp_load_u32(o + 4), 0u);
  tga(1, 1, 1, 16, 1, 1, 8, 0x20, {1, 2, 3, 4}, {9});
  reg(R_A0) = o;
  reg(R_A1) = FILE_AT;
  call(e::gelib_tga_load::address);
  EXPECT_EQ(psp_load_u32(psp_load_u32(psp_load_u32(o + 16) + 48)), 0x04010203u);
  EXPECT_EQ(psp_load_u8(texels(o)), 9u);
  // 16 bits: format 1 with alpha set.
  tga(2, 0, 0, 0, 1, 1, 16, 0, {}, {0x00, 0x7C});
  reg(R_A0) = o;
  reg(R_A1) = FILE_AT;
  call(e::gelib_tga_load::address);
  EXPECT_EQ(psp_load_u16(texels(o)), 0x801Fu);
  EXPECT_EQ(psp_load_u16(psp_load_u32(o + 12) + 4), 1u);

  // Refused: other types, a map of 0 or 257 entries, a size the storage refuses, no object.
  struct Refusal {
    u32 type, map_type, map_length, w;
  };
  const Refusal REFUSED[] = {{3, 0, 0, 1}, {11, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 0, 1}, {1, 1, 257, 1}, {2, 0, 0, 513},
                             {2, 0, 0, 0}};
  for (const Refusal& r : REFUSED) {
    tga(r.type, r.map_type, r.map_length, 32, r.w, 1, 32, 0, {}, {});
    reg(R_A0) = o;
    reg(R_A1) = FILE_AT;
    call(e::gelib_tga_load::address);
    EXPECT_EQ(reg(R_V0), 0u) << r.type << " " << r.map_length << " " << r.w;
  }
  reg(R_A0) = 0;
  call(e::gelib_tga_load::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(GeImageDecodersTest, TgaRunLengthPacketsSpanRowsAndStopAtTheLastOne) {
  const u32 o = object();
  // 4 x 2, top row first: a run of 6 fills row 0 and 2 pixels of row 1, then a raw packet of 2.
  tga(9, 0, 0, 0, 4, 2, 8, 0x20, {}, {0x85, 7, 0x01, 8, 9});
  reg(R_A0) = o;
  reg(R_A1) = FILE_AT;
  call(e::gelib_tga_load::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(read(texels(o), 4), (std::vector<u32>{7, 7, 7, 7}));
  EXPECT_EQ(read(texels(o) + 16, 4), (std::vector<u32>{7, 7, 8, 9}));
  // Bottom row first, 32 bits: a run of 3 then a raw packet of 1.
  tga(10, 0, 0, 0, 2, 2, 32, 0, {}, {0x82, 1, 2, 3, 4, 0x00, 5, 6, 7, 8});
  reg(R_A0) = o;
  reg(R_A1) = FILE_AT;
  call(e::gelib_tga_load::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(read(texels(o) + 16, 8), (std::vector<u32>{3, 2, 1, 4, 3, 2, 1, 4}));
  EXPECT_EQ(read(texels(o), 8), (std::vector<u32>{3, 2, 1, 4, 7, 6, 5, 8}));
  // A run that goes on past the last row stops there instead of writing beyond the storage.
  tga(9, 0, 0, 0, 2, 1, 8, 0x20, {}, {0xFF, 5});
  reg(R_A0) = o;
  reg(R_A1) = FILE_AT;
  const u32 after = next;
  psp_store_u8(after + 16 + 48 + 16, 0xEE);  // the first byte past the (16-byte) row
  call(e::gelib_tga_load::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(read(texels(o), 3), (std::vector<u32>{5, 5, 0}));
  EXPECT_EQ(psp_load_u8(texels(o) + 16), 0xEEu);
}

// A TIM2 picture header at `at`: total size, texel size, header size, entries, levels,
// palette type, texel type, width, height, and the level sizes from +64.
void tim2_picture(u32 at, u32 total, u32 texel_bytes, u32 header, u32 entries, u32 levels, u32 palette_type,
                  u32 texel_type, u32 w, u32 h, const std::vector<u32>& level_sizes = {}) {
  psp_store_u32(at, total);
  psp_store_u32(at + 8, texel_bytes);
  psp_store_u16(at + 12, header);
  psp_store_u16(at + 14, entries);
  psp_store_u8(at + 17, levels);
  psp_store_u8(at + 18, palette_type);
  psp_store_u8(at + 19, texel_type);
  psp_store_u16(at + 20, w);
  psp_store_u16(at + 22, h);
  for (u32 i = 0; i < level_sizes.size(); ++i) psp_store_u32(at + 64 + 4 * i, level_sizes[i]);
}

TEST_F(GeImageDecodersTest, Tim2PicturesLoadTheirLevelsAndPalette) {
  constexpr u32 FILE2 = 0x08B10000;
  const u32 COPY = 0x08A60000;
  // Formats by texel type; the copy routines are fakes that record their arguments.
  for (u32 i = 0; i < 6; ++i) {
    psp_store_u32(0x08933158 + 4 * i, 10 + i);
    psp_store_u32(0x08933170 + 4 * i, COPY + 0x10 * i);
  }
  struct Copy {
    u32 type, dst, src, w, h;
    bool operator==(const Copy&) const = default;
  };
  std::vector<Copy> copies;
  for (u32 i = 0; i < 6; ++i) {
    fake_fn(COPY + 0x10 * i, [&, i, this] { copies.push_back({i, reg(R_T3), reg(R_T1), reg(R_A2), reg(R_A3)}); });
  }
  std::vector<u32> reordered;
  fake_fn(REORDER, [&] { reordered = {reg(R_A0), reg(R_A1), reg(R_A2)}; });
  // File: 3 pictures, the first headers at +16; picture 2 has 3 levels of 5 x 3 and a palette.
  psp_store_u8(FILE2 + 5, 0);
  psp_store_u16(FILE2 + 6, 3);
  const u32 p0 = FILE2 + 16, p1 = p0 + 0x100, p2 = p1 + 0x200;
  tim2_picture(p0, 0x100, 0, 48, 0, 0, 0, 0, 0, 0);
  tim2_picture(p1, 0x200, 0, 48, 0, 0, 0, 0, 0, 0);
  tim2_picture(p2, 0x400, 0x60, 80, 16, 3, 0x03, 4, 5, 3, {0x20, 0x30, 0x10});
  const u32 o = object();
  reg(R_A0) = o;
  reg(R_A1) = FILE2;
  reg(R_A3) = 2;
  call(e::gelib_tim2_load::address);
  EXPECT_EQ(reg(R_V0), 1u);
  ASSERT_EQ(copies.size(), 4u);
  const u32 block = psp_load_u32(o + 12);
  EXPECT_EQ(psp_load_u16(block + 4), 14u);  // the format of texel type 4
  EXPECT_EQ(psp_load_u16(block + 42), 3u);
  for (u32 l = 0; l < 3; ++l) EXPECT_EQ(copies[l].dst, psp_load_u32(block + 48 + 4 * l)) << l;
  EXPECT_EQ(copies[0], (Copy{4, copies[0].dst, p2 + 80, 5, 3}));
  EXPECT_EQ(copies[1], (Copy{4, copies[1].dst, p2 + 80 + 0x20, 3, 2}));
  EXPECT_EQ(copies[2], (Copy{4, copies[2].dst, p2 + 80 + 0x50, 2, 1}));
  const u32 pal = psp_load_u32(psp_load_u32(o + 16) + 48);
  EXPECT_EQ(copies[3], (Copy{3, pal, p2 + 80 + 0x60, 16, 1}));
  EXPECT_EQ(psp_load_u16(psp_load_u32(o + 16) + 4), 13u);
  EXPECT_EQ(reordered, (std::vector<u32>{pal, 13, 16}));

  // Bit 7 of the palette type keeps the stored order; low bits 0 load no palette; +5 set puts
  // the first header at +128; level count 0 skips the texels.
  copies.clear();
  reordered.clear();
  psp_store_u8(FILE2 + 5, 1);
  tim2_picture(FILE2 + 128, 0x100, 0, 48, 16, 0, 0x81, 0, 4, 4);
  reg(R_A0) = o;
  reg(R_A1) = FILE2;
  reg(R_A3) = 0;
  call(e::gelib_tim2_load::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(copies.size(), 1u);
  EXPECT_EQ(psp_load_u32(o + 12), 0u);
  EXPECT_TRUE(reordered.empty());
  tim2_picture(FILE2 + 128, 0x100, 0, 48, 16, 1, 0x80, 0, 4, 4);
  copies.clear();
  reg(R_A0) = o;
  reg(R_A1) = FILE2;
  reg(R_A3) = 0;
  call(e::gelib_tim2_load::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(copies.size(), 1u);
  EXPECT_EQ(psp_load_u32(o + 16), 0u);

  // Refusals: the index out of range, a size the storage refuses, a palette of 0 entries, no
  // object.
  for (u32 index : {3u, 0xFFFFFFFFu}) {
    reg(R_A0) = o;
    reg(R_A1) = FILE2;
    reg(R_A3) = index;
    call(e::gelib_tim2_load::address);
    EXPECT_EQ(reg(R_V0), 0u) << index;
  }
  tim2_picture(FILE2 + 128, 0x100, 0, 48, 0, 1, 0, 0, 600, 8);
  copies.clear();
  reg(R_A0) = o;
  reg(R_A1) = FILE2;
  reg(R_A3) = 0;
  call(e::gelib_tim2_load::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_TRUE(copies.empty());
  tim2_picture(FILE2 + 128, 0x100, 0, 48, 0, 1, 0x01, 0, 8, 8);
  reg(R_A0) = o;
  reg(R_A1) = FILE2;
  reg(R_A3) = 0;
  call(e::gelib_tim2_load::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(copies.size(), 1u);  // the texels were copied first
  reg(R_A0) = 0;
  call(e::gelib_tim2_load::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // A texel type of 6 or more copies nothing.
  copies.clear();
  reg(R_A0) = DST;
  reg(R_A1) = SRC;
  reg(R_T0) = 6;
  call(e::gelib_tim2_copy_texels::address);
  EXPECT_TRUE(copies.empty());
}

TEST_F(GeImageDecodersTest, Tim2CopyCasesPadTheirRowsAndScaleAlpha) {
  struct Case {
    u32 entry, width, stride;
    std::vector<u8> source;  // two rows, packed
    std::vector<u8> row0, row1;
  };
  const Case CASES[] = {
      {0x0890bb84, 3, 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3, 4, 5, 6, 0xEE}, {7, 8, 9, 10, 11, 12, 0xEE}},
      {0x0890bbe0, 2, 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1, 2, 3, 0xFF, 4, 5, 6, 0xFF, 0xEE},
       {7, 8, 9, 0xFF, 10, 11, 12, 0xFF, 0xEE}},
      {0x0890bbe0, 5, 32, std::vector<u8>(30, 3), {3, 3, 3, 0xFF}, {3, 3, 3, 0xFF}},
      {0x0890bc44, 2, 16, {1, 2, 3, 128, 4, 5, 6, 64, 7, 8, 9, 0, 1, 1, 1, 129}, {1, 2, 3, 255, 4, 5, 6, 127, 0xEE},
       {7, 8, 9, 0, 1, 1, 1, 255, 0xEE}},
      {0x0890bcc8, 3, 16, {0x12, 0x30, 0x45, 0x60}, {0x12, 0x30, 0xEE}, {0x45, 0x60, 0xEE}},
      {0x0890bcc8, 32, 16, std::vector<u8>(32, 0x21), std::vector<u8>(16, 0x21), std::vector<u8>(16, 0x21)},
      {0x0890bd20, 5, 16, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5, 0xEE}, {6, 7, 8, 9, 10, 0xEE}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(::testing::Message() << std::hex << c.entry << " " << c.width);
    for (u32 i = 0; i < 0x80; ++i) psp_store_u8(DST + i, 0xEE);
    bytes(SRC, c.source);
    reg(R_T3) = DST;
    reg(R_T1) = SRC;
    reg(R_A2) = c.width;
    reg(R_A3) = 2;
    call(c.entry);
    EXPECT_EQ(read(DST, static_cast<u32>(c.row0.size())), std::vector<u32>(c.row0.begin(), c.row0.end()));
    EXPECT_EQ(read(DST + c.stride, static_cast<u32>(c.row1.size())), std::vector<u32>(c.row1.begin(), c.row1.end()));
    EXPECT_EQ(read(DST + 2 * c.stride, 1), (std::vector<u32>{0xEE}));
  }
  // No rows, no width, the empty case: nothing written.
  for (u32 entry : {0x0890bb84u, 0x0890bd20u, 0x0890bbd8u}) {
    psp_store_u8(DST, 0xEE);
    reg(R_T3) = DST;
    reg(R_T1) = SRC;
    reg(R_A2) = entry == 0x0890bd20u ? 0 : 4;
    reg(R_A3) = entry == 0x0890bb84u ? 0 : 1;
    call(entry);
    EXPECT_EQ(psp_load_u8(DST), 0xEEu) << std::hex << entry;
  }
  // Through the copy routine's table.
  psp_store_u32(0x08933170 + 4 * 5, 0x0890bd20);
  bytes(SRC, {9, 8});
  reg(R_A0) = DST;
  reg(R_A1) = SRC;
  reg(R_A2) = 2;
  reg(R_A3) = 1;
  reg(R_T0) = 5;
  call(e::gelib_tim2_copy_texels::address);
  EXPECT_EQ(read(DST, 2), (std::vector<u32>{9, 8}));
}

}  // namespace
