// Image-file loading: the decoder chosen by the first bytes, the BMP headers at any alignment,
// palettes from colour tables, the depth cases with their converters and refusals, and the six
// row converters' strides, row orders and pixel conversions. The image objects are real; memory
// comes from a fake allocator; the run-length decoders and the other loaders are fakes.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace e = game::eboot;

// In this fixture one fake allocator serves all three memory classes, because these tests look at
// the loaded result and not at which class a block came from. The release hook at ALLOC + 0x10
// does nothing.
constexpr u32 ALLOC = 0x08A70000;
constexpr u32 HEAP = 0x08C00000;
constexpr u32 FILE_AT = 0x08B00000;
constexpr u32 DST = 0x08A00000;
constexpr u32 SRC = 0x08A80000;
constexpr u32 NID_WRITEBACK = game::imports::sceKernelDcacheWritebackAll::nid;
constexpr u32 MEMCPY = 0x0880c084;

class GeImageFilesTest : public GuestTest {
 protected:
  // Installs the guest module, then puts in place what the loaders read from guest memory: the
  // hook words of the three classes, the two bits-per-format tables and the jump table for the BMP
  // depths. A load in any test here depends on this state.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(e::kit_register_module);
    for (u32 c = 0; c < 3; ++c) {
      psp_store_u32(0x089b9234 + 4 * c, ALLOC);
      psp_store_u32(0x089b9240 + 4 * c, ALLOC + 0x10);
    }
    fake_fn(ALLOC, [this] {
      guest_regs.r[R_V0] = next;
      // Sizes round up to 16, so a request for 100 bytes moves the next block on by 112. The fake
      // does not clear the block it hands out.
      next += (reg(R_A0) + 15) & ~15u;
    });
    fake_fn(ALLOC + 0x10, [] {});
    fake_hle(NID_WRITEBACK, [] {});
    fake_fn(MEMCPY, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    // Both tables are indexed by the format number. A 4-bit BMP ends up as format 4 and an 8-bit
    // one as format 5, while only formats 0 to 3 have a palette width.
    const s8 texel_bits[8] = {16, 16, 16, 32, 4, 8, 16, 32};
    const s8 palette_bits[8] = {16, 16, 16, 32, 0, 0, 0, 0};
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u8(0x089330d4 + i, static_cast<u8>(texel_bits[i]));
      psp_store_u8(0x089330dc + i, static_cast<u8>(palette_bits[i]));
    }
    // The depth-case table: 4, 8, 16, 24 and 32 bits have cases, the rest is unsupported.
    for (u32 i = 0; i < 29; ++i) psp_store_u32(0x089330e4 + 4 * i, 0x0890aa80);
    // The table index is the depth minus 4, so 24 bits use entry 20. The 29 entries cover depths 4
    // to 32, and a depth outside that range has no entry at all.
    psp_store_u32(0x089330e4 + 4 * 0, 0x0890a8bc);
    psp_store_u32(0x089330e4 + 4 * 4, 0x0890a94c);
    psp_store_u32(0x089330e4 + 4 * 12, 0x0890a9b8);
    psp_store_u32(0x089330e4 + 4 * 20, 0x0890aa30);
    psp_store_u32(0x089330e4 + 4 * 28, 0x0890aa88);
  }
  // A null chunk address creates an object without image or palette blocks, ready for a loader to
  // fill.
  u32 object() {
    reg(R_A0) = 0;
    call(e::gelib_image_create::address);
    return reg(R_V0);
  }
  // A BMP file at `at`: headers, `colours` table entries, then `data`.
  void bmp(u32 at, u32 bits, s32 width, s32 height, u32 compression, u32 colours, const std::vector<u8>& data) {
    // A BMP starts with a 14-byte file header and a 40-byte info header, which makes 54; each
    // colour table entry takes 4 bytes.
    std::vector<u8> f(54 + 4 * colours, 0);
    auto put16 = [&](u32 o, u32 v) {
      f[o] = v & 0xFF;
      f[o + 1] = (v >> 8) & 0xFF;
    };
    auto put32 = [&](u32 o, u32 v) {
      put16(o, v & 0xFFFF);
      put16(o + 2, v >> 16);
    };
    put16(0, 0x4D42);
    put32(2, 54 + 4 * colours + static_cast<u32>(data.size()));
    // The header's colour-count field stays 0, so the offset of the pixel data is what tells how
    // many table entries precede it.
    put32(10, 54 + 4 * colours);
    put32(14, 40);
    put32(18, static_cast<u32>(width));
    put32(22, static_cast<u32>(height));
    put16(26, 1);
    put16(28, bits);
    put32(30, compression);
    // Entry 5 is stored as 05 10 85 00. The red byte wraps above entry 127: entry 255 has 0x17F
    // cut to 0x7F.
    for (u32 i = 0; i < colours; ++i) {
      f[54 + 4 * i] = static_cast<u8>(i);           // blue
      f[54 + 4 * i + 1] = 0x10;                     // green
      f[54 + 4 * i + 2] = static_cast<u8>(0x80 + i);  // red
    }
    f.insert(f.end(), data.begin(), data.end());
    for (u32 i = 0; i < f.size(); ++i) psp_store_u8(at + i, f[i]);
  }
  // The defaults pass size 0 and picture 0. Size 0 counts as an unknown length and skips the
  // length check, whereas 1 to 3 bytes are refused.
  u32 load(u32 o, u32 file, u32 size = 0, u32 picture = 0) {
    reg(R_A0) = o;
    reg(R_A1) = file;
    reg(R_A2) = size;
    reg(R_A3) = picture;
    call(e::gelib_image_load::address);
    return reg(R_V0);
  }
  // Object word +12 points to the image block, and the block's word at +48 is the first table
  // entry, the address of level 0 of frame 0.
  u32 texels(u32 o) { return psp_load_u32(psp_load_u32(o + 12) + 48); }
  u32 next = HEAP;
};

TEST_F(GeImageFilesTest, TheFirstBytesChooseTheDecoder) {
  const u32 o = object();
  std::vector<u32> seen;
  for (u32 a : {static_cast<u32>(e::gelib_tim2_load::address), static_cast<u32>(e::gelib_tga_load::address)}) {
    // The address is captured by value because the fake runs after the loop has moved on; the list
    // of calls and the object are captured by reference and live as long as the test.
    fake_fn(a, [&, a, this] {
      seen.push_back(a);
      EXPECT_EQ(reg(R_A0), o);
      EXPECT_EQ(reg(R_A1), FILE_AT);
      EXPECT_EQ(reg(R_A2), 100u);
      EXPECT_EQ(reg(R_A3), 2u);
      // The 7 is neither of the usual answers 0 and 1, so it shows that the loader hands the
      // decoder's own result back.
      guest_regs.r[R_V0] = 7;
    });
  }
  // Stored little-endian, this word is the text TIM2. The next value matches no signature and
  // therefore falls through to the TGA loader.
  psp_store_u32(FILE_AT, 0x324D4954);
  EXPECT_EQ(load(o, FILE_AT, 100, 2), 7u);
  psp_store_u32(FILE_AT, 0x12345678);
  EXPECT_EQ(load(o, FILE_AT, 100, 2), 7u);
  EXPECT_EQ(seen, (std::vector<u32>{e::gelib_tim2_load::address, e::gelib_tga_load::address}));
  // Fewer than 4 bytes cannot hold the signature, so no decoder may run; the count of seen calls
  // still being 2 confirms it below.
  for (u32 size : {1u, 2u, 3u}) EXPECT_EQ(load(o, FILE_AT, size), 0u);
  EXPECT_EQ(load(0, FILE_AT), 0u);
  EXPECT_EQ(load(o, 0), 0u);
  EXPECT_EQ(seen.size(), 2u);

  // "MIG." files: the header check, the picture and the import.
  psp_store_u32(FILE_AT, 0x2E47494D);
  psp_store_u32(FILE_AT + 4, 0x312E3030);
  psp_store_u32(FILE_AT + 8, 0x00505350);
  // The smallest accepted size is 32, a 16-byte file header followed by one 16-byte chunk header.
  EXPECT_EQ(load(o, FILE_AT, 31), 0u);
  EXPECT_EQ(load(o, FILE_AT, 0), 0u);  // no picture chunk
  psp_store_u16(FILE_AT + 16, 1);
  // The root chunk at +16 spans its own header and one 16-byte child. That child, at +32, has type
  // 3 and a first-child offset equal to its size, which means it has no children.
  psp_store_u32(FILE_AT + 20, 16 + 16);
  psp_store_u32(FILE_AT + 24, 16);
  psp_store_u16(FILE_AT + 32, 3);
  psp_store_u32(FILE_AT + 36, 16);
  psp_store_u32(FILE_AT + 40, 16);
  EXPECT_EQ(load(o, FILE_AT, 0), 1u);  // an empty picture
  // Picture numbers start at 0, so 1 asks for a second type 3 chunk that the root does not hold.
  EXPECT_EQ(load(o, FILE_AT, 0, 1), 0u);

  // "BM" is a BMP whatever follows: a 1-bit file is refused.
  bmp(FILE_AT, 1, 8, 8, 0, 0, {});
  EXPECT_EQ(load(o, FILE_AT), 0u);
  EXPECT_EQ(psp_load_u32(o + 12), 0u);
}

// Copies one set of headers to addresses with each remainder modulo 4 and expects the same
// unpacked record, since a BMP packs 32-bit fields at offsets such as 2 and 10 that are not
// multiples of 4.
TEST_F(GeImageFilesTest, BmpHeadersReadTheSameAtAnyAlignment) {
  // The values are chosen to be told apart: width -3 checks that the sign bits survive, and 5
  // colours put the pixel data at 54 + 20 = 74.
  bmp(FILE_AT, 24, -3, 7, 2, 5, {});
  for (u32 shift : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(shift);
    const u32 at = SRC + 0x100 * shift + shift;
    for (u32 i = 0; i < 54; ++i) psp_store_u8(at + i, psp_load_u8(FILE_AT + i));
    reg(R_A0) = at;
    reg(R_A1) = DST + 0x100 * shift;
    call(e::gelib_bmp_header_read::address);
    // The reader returns the address just past both headers, where a colour table would begin.
    EXPECT_EQ(reg(R_V0), at + 54);
    const u32 r = DST + 0x100 * shift;
    EXPECT_EQ(psp_load_u16(r + 0), 0x4D42u);
    // In the record the 32-bit fields sit on multiples of 4, so the file size moves from file
    // offset 2 to +4 and the info header begins at +16 instead of 14.
    EXPECT_EQ(psp_load_u32(r + 4), 54u + 20);
    EXPECT_EQ(psp_load_u32(r + 12), 74u);
    EXPECT_EQ(psp_load_u32(r + 16), 40u);
    EXPECT_EQ(psp_load_u32(r + 20), 0xFFFFFFFDu);
    EXPECT_EQ(psp_load_u32(r + 24), 7u);
    EXPECT_EQ(psp_load_u16(r + 28), 1u);
    EXPECT_EQ(psp_load_u16(r + 30), 24u);
    EXPECT_EQ(psp_load_u32(r + 32), 2u);
  }
  psp_store_u8(SRC + 1, 0x34);
  psp_store_u8(SRC + 2, 0x12);
  reg(R_A0) = SRC + 1;
  reg(R_A1) = DST;
  call(e::gelib_read_u16le::address);
  EXPECT_EQ(psp_load_u16(DST), 0x1234u);
  // The 16-bit reader also returns the advanced address, two bytes after the odd start.
  EXPECT_EQ(reg(R_V0), SRC + 3);
}

TEST_F(GeImageFilesTest, IndexedBmpsGetAPaletteAndTheirRows) {
  // 4 bits, 16 colours, width 3, height 2 (bottom row first).
  const u32 o = object();
  // Three 4-bit pixels need 2 bytes and each file row is padded to 4, hence the zeros. In texel
  // storage the rows are 16 bytes apart.
  bmp(FILE_AT, 4, 3, 2, 0, 16, {0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0});
  EXPECT_EQ(load(o, FILE_AT), 1u);
  const u32 pal = psp_load_u32(psp_load_u32(o + 16) + 48);
  EXPECT_EQ(psp_load_u16(psp_load_u32(o + 16) + 8), 16u);
  EXPECT_EQ(psp_load_u32(pal + 4 * 5), 0xFF051085u);  // R, G, B, 255 from B, G, R, 0
  EXPECT_EQ(psp_load_u16(psp_load_u32(o + 12) + 4), 4u);
  const u32 t = texels(o);
  // A BMP keeps the left pixel in the high nibble and the GE in the low one, so 0x12 becomes 0x21.
  EXPECT_EQ(psp_load_u8(t + 16), 0x21u);  // the first stored row is the bottom one
  EXPECT_EQ(psp_load_u8(t + 17), 0x03u);
  EXPECT_EQ(psp_load_u8(t), 0x54u);

  // Only 2 table entries: still a 16-entry palette, 2 converted; 8 bits with 256 entries.
  const u32 o2 = object();
  bmp(FILE_AT, 4, 2, 1, 0, 2, {0xAB, 0, 0, 0});
  EXPECT_EQ(load(o2, FILE_AT), 1u);
  EXPECT_EQ(psp_load_u16(psp_load_u32(o2 + 16) + 8), 16u);
  // Entry 2 would be made from the pixel bytes AB 00 00 00 if the conversion ran past the two
  // stored colours; 0 shows that it stops at the table's end.
  EXPECT_EQ(psp_load_u32(psp_load_u32(psp_load_u32(o2 + 16) + 48) + 8), 0u);
  const u32 o3 = object();
  // A negative height means the rows are stored top first. With a single row only the acceptance
  // of the sign is at stake.
  bmp(FILE_AT, 8, 2, -1, 0, 256, {7, 9, 0, 0});
  EXPECT_EQ(load(o3, FILE_AT), 1u);
  EXPECT_EQ(psp_load_u16(psp_load_u32(o3 + 16) + 8), 256u);
  EXPECT_EQ(psp_load_u16(psp_load_u32(o3 + 12) + 4), 5u);
  EXPECT_EQ(psp_load_u8(texels(o3) + 1), 9u);

  // Compressed 4- and 8-bit files go to the run-length decoders with the signed height.
  for (u32 bits : {4u, 8u}) {
    const u32 decoder = bits == 4 ? static_cast<u32>(e::gelib_bmp_rle4_decode::address)
                                  : static_cast<u32>(e::gelib_bmp_rle8_decode::address);
    u32 height = 0;
    fake_fn(decoder, [&] { height = reg(R_A3); });
    const u32 obj = object();
    // Compression 2 marks run-length data of 4 bits and 1 that of 8 bits. The height arrives as
    // 0xFFFFFFFE, still negative, so the decoder can choose the row order itself.
    bmp(FILE_AT, bits, 4, -2, bits == 4 ? 2 : 1, 16, {0, 1});
    EXPECT_EQ(load(obj, FILE_AT), 1u);
    EXPECT_EQ(calls(decoder), 1u);
    EXPECT_EQ(height, 0xFFFFFFFEu);
  }
  // A colour table beyond 256 entries is cut to the palette's 256.
  const u32 o4 = object();
  bmp(FILE_AT, 8, 1, 1, 0, 300, {1, 0, 0, 0});
  EXPECT_EQ(load(o4, FILE_AT), 1u);
  // Entry 255 is stored as FF 10 7F 00 and becomes the bytes 7F 10 FF FF, which proves that the
  // last of the 256 slots is filled.
  EXPECT_EQ(psp_load_u32(psp_load_u32(psp_load_u32(o4 + 16) + 48) + 4 * 255), 0xFFFF107Fu);
}

// In the first case 0x7C00, pure red, becomes 0x801F: red moves to the low bits and the alpha bit
// is set. Compression 3 selects 5-6-5 instead, where blue and red change places without alpha. At
// 24 bits alpha becomes 255, and at 32 bits the file's fourth byte is kept.
TEST_F(GeImageFilesTest, TrueColourBmpsConvertToTheGeLayouts) {
  struct Case {
    u32 bits, compression;
    std::vector<u8> data;
    u32 format;
    std::vector<u8> texels;
  };
  const Case CASES[] = {
      {16, 0, {0x00, 0x7C, 0x1F, 0x00}, 1, {0x1F, 0x80, 0x00, 0xFC}},
      {16, 3, {0x1F, 0x00, 0x00, 0xF8}, 0, {0x00, 0xF8, 0x1F, 0x00}},
      {24, 0, {1, 2, 3, 4, 5, 6, 0, 0}, 3, {3, 2, 1, 0xFF, 6, 5, 4, 0xFF}},
      {32, 0, {1, 2, 3, 4, 5, 6, 7, 8}, 3, {3, 2, 1, 4, 7, 6, 5, 8}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.bits);
    const u32 o = object();
    // Three colour entries are stored although these depths need none, so the loader has to take
    // the pixel address from the header and not assume 54.
    bmp(FILE_AT, c.bits, 2, 1, c.compression, 3, c.data);
    EXPECT_EQ(load(o, FILE_AT), 1u);
    EXPECT_EQ(psp_load_u32(o + 16), 0u);  // no palette at 16 bits and more
    EXPECT_EQ(psp_load_u16(psp_load_u32(o + 12) + 4), c.format);
    for (u32 i = 0; i < c.texels.size(); ++i) EXPECT_EQ(psp_load_u8(texels(o) + i), c.texels[i]) << i;
  }
  // A width the storage refuses: 0.
  const u32 o = object();
  // 640 exceeds the limit of 512 texels a side, so creating the storage fails and the loader
  // passes the 0 on.
  bmp(FILE_AT, 24, 640, 1, 0, 0, {});
  EXPECT_EQ(load(o, FILE_AT), 0u);
  // These depths lie outside the 29 entries of the jump table, with indices -2, 29 and -4, and
  // must be refused before it is read.
  for (u32 bits : {2u, 33u, 0u}) {
    bmp(FILE_AT, bits, 2, 2, 0, 0, {});
    EXPECT_EQ(load(o, FILE_AT), 0u) << bits;
  }
}

TEST_F(GeImageFilesTest, TheBmpLoaderKeepsItsCallersRegistersAndAnswersZeroForUnknownDepths) {
  const u32 o = object();
  bmp(FILE_AT, 24, 1, 1, 0, 0, {1, 2, 3, 0});
  reg(R_A0) = o;
  reg(R_A1) = FILE_AT;
  call(e::gelib_bmp_load::address);  // checks s0-s7 as the caller sees them
  EXPECT_EQ(reg(R_V0), 1u);
  // The two depths reach 0 by different routes: 1 is below the table, while 12 has entry 8, which
  // holds the unsupported case.
  for (u32 bits : {1u, 12u}) {
    bmp(FILE_AT, bits, 1, 1, 0, 0, {});
    reg(R_A0) = o;
    reg(R_A1) = FILE_AT;
    // A nonzero value is planted in v1 so that a leftover register cannot pass for the answer 0.
    reg(R_V1) = 0xBAD;
    call(e::gelib_bmp_load::address);
    EXPECT_EQ(reg(R_V0), 0u) << bits;
  }
  reg(R_A0) = 0;
  call(e::gelib_bmp_load::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

struct RowCase {
  u32 address;
  u32 width;
  // Bytes from one row to the next. File rows are padded to 4 and GE rows to 16: nine 16-bit
  // pixels take 18 bytes, which gives 20 and 32.
  u32 src_stride, dst_stride;
  std::vector<u8> pixel;      // one source pixel
  std::vector<u8> converted;  // what it becomes
};

TEST_F(GeImageFilesTest, RowConvertersPadRowsAndChooseTheRowOrder) {
  const RowCase CASES[] = {
      {e::gelib_rows_4bit::address, 1, 4, 16, {0xA5}, {0x5A}},
      {e::gelib_rows_4bit::address, 33, 20, 32, {0x12}, {0x21}},
      {e::gelib_rows_8bit::address, 5, 8, 16, {0x77}, {0x77}},
      {e::gelib_rows_555::address, 5, 12, 16, {0x00, 0x7C}, {0x1F, 0x80}},
      {e::gelib_rows_565::address, 3, 8, 16, {0x1F, 0x00}, {0x00, 0xF8}},
      {e::gelib_rows_565::address, 9, 20, 32, {0x00, 0xF8}, {0x1F, 0x00}},
      {e::gelib_rows_bgr24::address, 3, 12, 16, {1, 2, 3}, {3, 2, 1, 0xFF}},
      {e::gelib_rows_bgr24::address, 4, 12, 16, {1, 2, 3}, {3, 2, 1, 0xFF}},
      {e::gelib_rows_bgra32::address, 5, 20, 32, {1, 2, 3, 4}, {3, 2, 1, 4}},
  };
  for (const RowCase& c : CASES) {
    for (s32 height : {2, -2}) {
      SCOPED_TRACE(::testing::Message() << std::hex << c.address << " w " << std::dec << c.width << " h " << height);
      const u32 per = static_cast<u32>(c.pixel.size());
      const u32 out = static_cast<u32>(c.converted.size());
      const bool nibbles = c.address == e::gelib_rows_4bit::address;
      // A 4-bit unit is a byte with two pixels, so an odd width rounds up: 33 pixels give 17
      // units.
      const u32 units = nibbles ? (c.width + 1) / 2 : c.width;
      for (u32 i = 0; i < 0x100; ++i) {
        // 0xEE marks destination bytes that nothing wrote, which makes them differ from converted
        // zeros.
        psp_store_u8(DST + i, 0xEE);
        psp_store_u8(SRC + i, 0);
      }
      // Row 0 of the file holds the pixel everywhere, row 1 zeros.
      for (u32 u = 0; u < units; ++u) {
        for (u32 b = 0; b < per; ++b) psp_store_u8(SRC + u * per + b, c.pixel[b]);
      }
      reg(R_A0) = DST;
      reg(R_A1) = SRC;
      reg(R_A2) = c.width;
      reg(R_A3) = static_cast<u32>(height);
      // This register carries the alpha mask; 0 leaves the converted alpha as it is.
      reg(R_T0) = 0;
      call(c.address);
      // A positive height means bottom row first, so of two file rows the first lands one stride
      // further on; with -2 it lands at DST.
      const u32 first = height > 0 ? DST + c.dst_stride : DST;  // where file row 0 lands
      const u32 second = height > 0 ? DST : DST + c.dst_stride;
      for (u32 u = 0; u < units; ++u) {
        for (u32 b = 0; b < out; ++b) {
          ASSERT_EQ(psp_load_u8(first + u * out + b), c.converted[b]) << u;
        }
      }
      // The padding after a row is untouched; row 1 came from the zeros S bytes on.
      EXPECT_EQ(psp_load_u8(first + units * out), units * out < c.dst_stride ? 0xEEu : psp_load_u8(first + units * out));
      // Only the first byte is compared, because a black pixel is not zero throughout: in the
      // 5-5-5 case it becomes 00 80.
      EXPECT_EQ(psp_load_u8(second), 0u);
      EXPECT_EQ(psp_load_u8(second + 2 * c.dst_stride), 0xEEu);
    }
  }
  // Height 0 or width 0 write nothing; the alpha mask ORs into every alpha.
  psp_store_u8(DST, 0xEE);
  for (u32 w : {0u, 4u}) {
    reg(R_A0) = DST;
    reg(R_A1) = SRC;
    reg(R_A2) = w;
    // Each pass makes exactly one dimension 0: width 0 with height 3, then width 4 with height 0.
    reg(R_A3) = w == 0 ? 3 : 0;
    call(e::gelib_rows_bgra32::address);
    EXPECT_EQ(psp_load_u8(DST), 0xEEu);
  }
  psp_store_u32(SRC, 0x04030201);
  reg(R_A0) = DST;
  reg(R_A1) = SRC;
  reg(R_A2) = 1;
  reg(R_A3) = 1;
  // Only the low 8 bits of the mask reach the pixel: 0x1F0 gives 0xF0, and together with the
  // stored alpha 04 that makes F4.
  reg(R_T0) = 0x1F0;
  call(e::gelib_rows_bgra32::address);
  EXPECT_EQ(psp_load_u32(DST), 0xF4010203u);
}

}  // namespace
