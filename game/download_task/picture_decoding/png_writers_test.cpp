// The PNG image operation's order and results, the palette writer's colour rules and remap, and
// the three row writers' layout, padding and early stop; the row reader is a fake that hands
// out prepared rows.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_png_decoder.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;
namespace im = game::imports;

// All three writers take the texture address in a0 and read the picture from the shared decoder
// block, so the tests of the early stop and of height zero can loop over them.
constexpr u32 WRITERS[] = {dt::dl_png_write_rgba::address, dt::dl_png_rows_t8::address, dt::dl_png_rows_t4::address};
constexpr u32 ROW_BUFFER = 0x08C00000, TEXELS = 0x08C10000, TABLE = 0x08C80000, PALETTE = 0x08C90000,
              TRNS = 0x08C90400;

// Runs a real writer on guest memory with two fakes under it: the pool hands out one fixed row
// buffer and the reader fills it from `rows`. A test sets the decoder's fields with picture(),
// prepares `rows`, then calls run().
class PngWriterTest : public GuestTest {
 protected:
  // One u32 holds one byte of a row. The reader's fake indexes with at(), so a writer that asks
  // for more rows than were prepared throws instead of reading stray data.
  std::vector<std::vector<u32>> rows;  // the picture's unfiltered rows
  // rows_read is also the index of the next row, so it must go back to 0 before a second run in
  // the same test. The row numbered fail_at raises the decoder's error; the default is out of
  // reach.
  u32 rows_read = 0, fail_at = 0xFFFFFFFF;

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    // The writer must ask for one byte more than the row's size; PNG puts a filter byte before
    // each row's pixels. The fake reader still places the pixels at offset 0 of the buffer.
    fake_fn(dt::dl_pool_alloc_zeroed::address, [this] {
      EXPECT_EQ(reg(R_A0), psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES) + 1);
      reg(R_V0) = ROW_BUFFER;
    });
    fake_fn(dt::dl_png_read_row::address, [this] {
      EXPECT_EQ(reg(R_A0), ROW_BUFFER);
      if (rows_read == fail_at) {
        // A failed row leaves the buffer as it was, with the previous row's bytes in it, so a
        // writer that ignored the error would write that row twice. The failed read is still
        // counted below.
        psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_ERROR, 0xFD);
      } else {
        const auto& row = rows.at(rows_read);
        for (u32 i = 0; i < row.size(); ++i) psp_store_u8(ROW_BUFFER + i, row[i]);
      }
      ++rows_read;
    });
  }
  // The row size is passed apart from the width because it depends on the bits per pixel: 5 pixels
  // take 15 bytes as RGB but 3 bytes at 4 bits each.
  void picture(u32 width, u32 height, u32 tex_width, u32 tex_height, u32 row_bytes) {
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_WIDTH, width);
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_HEIGHT, height);
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_TEX_WIDTH, tex_width);
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_TEX_HEIGHT, tex_height);
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES, row_bytes);
  }
  void run(u32 writer) {
    // The fill marks 64 KiB so that untouched texels can be told from written zeros. The largest
    // texture here, 128x64 at 4 bytes a texel, takes 32 KiB, which leaves marked memory behind it.
    for (u32 i = 0; i < 0x10000; i += 4) psp_store_u32(TEXELS + i, 0xCCCCCCCC);
    reg(R_A0) = TEXELS;
    call(writer);
  }
};

TEST_F(PngWriterTest, RgbRowsWithPaddingAndTheBlackRule) {
  // Two RGB pixels make 6 bytes a row, while a texture row is 32 texels of 4 bytes, so row 1
  // starts at offset 128.
  picture(2, 2, 32, 32, 6);
  rows = {{0, 0, 0, 0, 0, 1}, {9, 8, 7, 255, 255, 255}};
  run(dt::dl_png_write_rgba::address);
  EXPECT_EQ(rows_read, 2u);
  EXPECT_EQ(psp_load_u32(TEXELS), 0xFF000001u);      // (0, 0, 0) is written as (1, 0, 0)
  EXPECT_EQ(psp_load_u32(TEXELS + 4), 0xFF010000u);  // (0, 0, 1) stays
  EXPECT_EQ(psp_load_u32(TEXELS + 8), 0xFF000000u);  // padding (0, 0, 0, 255)
  EXPECT_EQ(psp_load_u32(TEXELS + 124), 0xFF000000u);
  // Red goes to the lowest byte: (9, 8, 7) reads back as 0xFF070809 on this little-endian memory.
  EXPECT_EQ(psp_load_u32(TEXELS + 128), 0xFF070809u);
  EXPECT_EQ(psp_load_u32(TEXELS + 132), 0xFFFFFFFFu);
  EXPECT_EQ(psp_load_u32(TEXELS + 128 * 31 + 124), 0xFF000000u);  // the last padding row
  EXPECT_EQ(psp_load_u32(TEXELS + 128 * 32), 0xCCCCCCCCu);        // nothing beyond the texture
}

// The black rule comes before the key comparison. With key (0, 0, 0) a black pixel has already
// become (1, 0, 0) and stays opaque; with key (1, 0, 0) the same black pixel matches and becomes
// 0.
TEST_F(PngWriterTest, RgbColourKeyMakesExactMatchesTransparent) {
  struct Case {
    u32 key[3];
    std::vector<u32> pixels;
    u32 expect[3];
  } cases[] = {
      {{10, 20, 30}, {10, 20, 30, 10, 20, 31, 0, 0, 0}, {0, 0xFF1F140A, 0xFF000001}},
      {{0, 0, 0}, {0, 0, 0, 0, 0, 0, 1, 0, 0}, {0xFF000001, 0xFF000001, 0xFF000001}},
      {{1, 0, 0}, {0, 0, 0, 1, 0, 0, 2, 0, 0}, {0, 0, 0xFF000002}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key[0]);
    picture(3, 1, 32, 32, 9);
    psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_HAS_TRNS, 1);
    psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_KEY_RED, c.key[0]);
    psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_KEY_GREEN, c.key[1]);
    psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_KEY_BLUE, c.key[2]);
    rows = {c.pixels};
    // The fake reader would otherwise look for the next case's only row at index 1.
    rows_read = 0;
    run(dt::dl_png_write_rgba::address);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(TEXELS + 4 * i), c.expect[i]) << i;
  }
  // Without a tRNS chunk the key is not used.
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_HAS_TRNS, 0);
  // The key (1, 0, 0) and the black first pixel remain from the last case, where they gave 0. With
  // the flag cleared the same pixel comes out opaque.
  rows_read = 0;
  run(dt::dl_png_write_rgba::address);
  EXPECT_EQ(psp_load_u32(TEXELS), 0xFF000001u);
}

TEST_F(PngWriterTest, RgbHundredByFiftyFillsItsTexture) {
  // The 300-byte rows hold 100 pixels, so each picture row is followed by 28 padding texels, and
  // rows 50 to 63 are padding throughout.
  picture(100, 50, 128, 64, 300);
  rows.assign(50, std::vector<u32>(300, 0x40));
  run(dt::dl_png_write_rgba::address);
  EXPECT_EQ(rows_read, 50u);
  EXPECT_EQ(psp_load_u32(TEXELS + 4 * 99), 0xFF404040u);
  EXPECT_EQ(psp_load_u32(TEXELS + 4 * 100), 0xFF000000u);
  EXPECT_EQ(psp_load_u32(TEXELS + 4 * (128 * 49 + 99)), 0xFF404040u);
  EXPECT_EQ(psp_load_u32(TEXELS + 4 * (128 * 50)), 0xFF000000u);
  EXPECT_EQ(psp_load_u32(TEXELS + 4 * (128 * 64 - 1)), 0xFF000000u);
  EXPECT_EQ(psp_load_u32(TEXELS + 4 * 128 * 64), 0xCCCCCCCCu);
}

// The error has to be checked after each read and before the row is written. Rows 0 and 1 succeed
// and the third read fails, so three reads are counted but only two rows reach the texture.
TEST_F(PngWriterTest, WritersStopAtTheFirstFailedRow) {
  for (u32 writer : WRITERS) {
    SCOPED_TRACE(writer);
    picture(4, 4, 32, 32, 12);
    // The previous writer's run left the error set, and it would carry over into this one.
    psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_ERROR, 0);
    rows.assign(4, std::vector<u32>(12, 0x11));
    rows_read = 0;
    fail_at = 2;
    run(writer);
    EXPECT_EQ(rows_read, 3u);
    // This is the size of a whole texture row in bytes: 32 texels at 4 bytes, 1 byte or half a
    // byte give 128, 32 or 16.
    const u32 texel_bytes = writer == dt::dl_png_write_rgba::address ? 128 : writer == dt::dl_png_rows_t8::address ? 32 : 16;
    EXPECT_NE(psp_load_u32(TEXELS + texel_bytes * 1), 0xCCCCCCCCu);       // row 1 written
    EXPECT_EQ(psp_load_u32(TEXELS + texel_bytes * 2), 0xCCCCCCCCu);       // row 2 not
    EXPECT_EQ(psp_load_u32(TEXELS + texel_bytes * 31 + 12), 0xCCCCCCCCu);  // nor the padding
  }
}

// `rows` stays empty here, so even a single read would fail the test.
TEST_F(PngWriterTest, TextureHeightZeroReadsAndWritesNothing) {
  for (u32 writer : WRITERS) {
    picture(0, 0, 0, 0, 0);
    rows_read = 0;
    run(writer);
    EXPECT_EQ(rows_read, 0u);
    EXPECT_EQ(psp_load_u32(TEXELS), 0xCCCCCCCCu);
  }
}

TEST_F(PngWriterTest, Index8RowsCopyThenZero) {
  picture(20, 20, 32, 32, 20);
  rows.clear();
  for (u32 y = 0; y < 20; ++y) {
    std::vector<u32> row;
    // Counting from 1 makes the first pixel differ from the zero padding. The indices run through
    // the whole byte range with no palette set up, and the writer copies them as they are.
    for (u32 x = 0; x < 20; ++x) row.push_back((y * 20 + x + 1) & 0xFF);  // no comparison with the palette
    rows.push_back(row);
  }
  run(dt::dl_png_rows_t8::address);
  EXPECT_EQ(rows_read, 20u);
  EXPECT_EQ(psp_load_u8(TEXELS), 1u);
  EXPECT_EQ(psp_load_u8(TEXELS + 19), 20u);
  EXPECT_EQ(psp_load_u8(TEXELS + 20), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS + 31), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS + 32 * 19 + 19), 144u);  // 19 * 20 + 20 = 400, mod 256
  EXPECT_EQ(psp_load_u8(TEXELS + 32 * 20), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS + 32 * 32 - 1), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS + 32 * 32), 0xCCu);
}

TEST_F(PngWriterTest, Index4RowsSwapNibblesAndTakeHalfTheWidth) {
  // Five 4-bit pixels need two and a half bytes, so a row takes 3 and its last low nibble belongs
  // to no pixel.
  picture(5, 2, 32, 32, 3);
  rows = {{0x12, 0x34, 0x5F}, {0xAB, 0xCD, 0xE0}};
  run(dt::dl_png_rows_t4::address);
  // PNG keeps the left pixel in the high nibble, the texture in the low one, so 0x12 becomes 0x21.
  EXPECT_EQ(psp_load_u8(TEXELS), 0x21u);
  EXPECT_EQ(psp_load_u8(TEXELS + 1), 0x43u);
  // The spare nibble is swapped along with the pixel: 0x5F becomes 0xF5, and its F lands in texel
  // 5, just right of the picture.
  EXPECT_EQ(psp_load_u8(TEXELS + 2), 0xF5u);
  EXPECT_EQ(psp_load_u8(TEXELS + 3), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS + 15), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS + 16), 0xBAu);
  EXPECT_EQ(psp_load_u8(TEXELS + 18), 0x0Eu);
  EXPECT_EQ(psp_load_u8(TEXELS + 19), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS + 16 * 31 + 15), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS + 16 * 32), 0xCCu);  // 32 rows of 16 bytes
}

// Runs the real palette writer over a marked table of 256 entries. The remap starts as the
// identity, so entry k lands in slot k unless a test changes it.
class ClutTest : public PngWriterTest {
 protected:
  void SetUp() override {
    PngWriterTest::SetUp();
    for (u32 k = 0; k < 32; ++k) psp_store_u8(DL_PNG_CLUT_REMAP + k, k);
  }
  // `alphas` may be shorter than the palette, and `trns` sets the flag apart from the alpha count.
  // Each call sets every field it relies on and marks the table again, so one test can call it
  // repeatedly.
  void palette(std::vector<u32> rgb, std::vector<u32> alphas, bool trns) {
    for (u32 i = 0; i < rgb.size(); ++i) psp_store_u8(PALETTE + i, rgb[i]);
    for (u32 i = 0; i < alphas.size(); ++i) psp_store_u8(TRNS + i, alphas[i]);
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_PALETTE, PALETTE);
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_TRNS_TABLE, TRNS);
    psp_store_u16(DL_PNG_DECODER + DL_PNG_DECODER_PALETTE_COUNT, static_cast<u32>(rgb.size() / 3));
    psp_store_u16(DL_PNG_DECODER + DL_PNG_DECODER_TRNS_COUNT, static_cast<u32>(alphas.size()));
    psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_HAS_TRNS, trns ? 1 : 0);
    for (u32 i = 0; i < 0x400; i += 4) psp_store_u32(TABLE + i, 0xCCCCCCCC);
    reg(R_A0) = TABLE;
    call(dt::dl_png_build_clut::address);
  }
};

// Only alpha 255 is seen to keep a colour here; 0 and 128 both give 0. Transparency wins over the
// black rule: entry 1 is black with alpha 128 and becomes 0, not (1, 0, 0).
TEST_F(ClutTest, AlphaTableAndBlackRule) {
  palette({5, 6, 7, 0, 0, 0, 9, 9, 9, 0, 0, 0}, {0, 128, 255}, true);
  EXPECT_EQ(psp_load_u32(TABLE), 0u);           // alpha 0: transparent
  EXPECT_EQ(psp_load_u32(TABLE + 4), 0u);       // alpha 128: transparent too
  EXPECT_EQ(psp_load_u32(TABLE + 8), 0xFF090909u);  // alpha 255: opaque
  EXPECT_EQ(psp_load_u32(TABLE + 12), 0xFF000001u); // past the table: opaque, black as (1, 0, 0)
  EXPECT_EQ(psp_load_u32(TABLE + 16), 0xCCCCCCCCu);
  // Two zero alphas are still counted here, so the opaque result shows that the flag decides, not
  // the count.
  palette({0, 0, 0, 1, 2, 3}, {0, 0}, false);  // no tRNS: every entry opaque
  EXPECT_EQ(psp_load_u32(TABLE), 0xFF000001u);
  EXPECT_EQ(psp_load_u32(TABLE + 4), 0xFF030201u);
  palette({}, {}, false);
  EXPECT_EQ(psp_load_u32(TABLE), 0xCCCCCCCCu);
}

TEST_F(ClutTest, EntriesFollowTheRemapWithinBlocksOfThirtyTwo) {
  // Multiplying by 5 is not its own inverse modulo 32, so a writer that used the remap backwards
  // would fail.
  for (u32 k = 0; k < 32; ++k) psp_store_u8(DL_PNG_CLUT_REMAP + k, (k * 5) & 31);  // a permutation
  std::vector<u32> rgb;
  for (u32 i = 0; i < 40; ++i) rgb.insert(rgb.end(), {i + 1, 0x80, 0x90});
  palette(rgb, {}, false);
  for (u32 i = 0; i < 40; ++i) {
    // The remap moves an entry only within its block of 32: entry 7 goes to slot 3 (35 mod 32),
    // and entry 33 to 32 + 5 = 37.
    const u32 entry = (i & 0xE0) + ((i & 31) * 5 & 31);
    EXPECT_EQ(psp_load_u32(TABLE + 4 * entry), 0xFF908000u | (i + 1)) << i;
  }
}

// The image operation, with the decoder's steps faked.
class PngImageTest : public PngWriterTest {
 protected:
  static constexpr u32 TEXTURE = 0x08D00000, FILE_AT = 0x08D10000, WIDTH_OUT = 0x08D20000,
                       HEIGHT_OUT = 0x08D20004, CLUT_MEMORY = 0x08D30000;
  // The fakes append their names here in call order, and the tests compare the list.
  std::vector<std::string> seen;
  // These values steer the fakes. The defaults describe an 8-bit palette picture whose steps all
  // succeed; fail_rows at 0 means that rows read well.
  u32 depth = 8, palette_count = 17, begin_result = 0, clut_result = 0x101, clut_memory = CLUT_MEMORY,
      create_result = 1, pixels = TEXELS, fail_rows = 0;

  void SetUp() override {
    PngWriterTest::SetUp();
    // The file's first bytes are compared with the table in guest memory, so any bytes will do as
    // long as both places agree.
    for (u32 i = 0; i < 8; ++i) {
      psp_store_u8(DL_PNG_SIGNATURE + i, 0x89 + i);
      psp_store_u8(FILE_AT + i, 0x89 + i);
    }
    // These marks show whether a failed load left the caller's width and height alone.
    psp_store_u16(WIDTH_OUT, 0xAAAA);
    psp_store_u16(HEIGHT_OUT, 0xBBBB);
    for (u32 k = 0; k < 32; ++k) psp_store_u8(DL_PNG_CLUT_REMAP + k, k);
    for (u32 i = 0; i < 768; ++i) psp_store_u8(PALETTE + i, 0x30);
    fake_fn(eb::gfx_tex_release::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      seen.push_back("release");
    });
    fake_fn(dt::dl_pool_init::address, [this] { seen.push_back("pool"); });
    fake_fn(dt::dl_pool_release_all::address, [this] { seen.push_back("free"); });
    fake_fn(eb::memset::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_PNG_DECODER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), DL_PNG_DECODER_SIZE);
      // The clearing is really done, because some tests load several times and an error from one
      // load must not reach the next.
      for (u32 i = 0; i < DL_PNG_DECODER_SIZE; ++i) psp_store_u8(DL_PNG_DECODER + i, 0);
      seen.push_back("clear");
    });
    fake_fn(eb::memcmp::address, [this] {
      EXPECT_EQ(reg(R_A0), FILE_AT);
      EXPECT_EQ(reg(R_A1), DL_PNG_SIGNATURE);
      EXPECT_EQ(reg(R_A2), 8u);
      // The input size must be stored after the block is cleared and before the signature check,
      // or it would read as 0 here.
      EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_LEFT), 777u);
      EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_SIZE), 777u);
      u32 diff = 0;
      for (u32 i = 0; i < 8; ++i) diff |= psp_load_u8(FILE_AT + i) ^ psp_load_u8(DL_PNG_SIGNATURE + i);
      reg(R_V0) = diff;
    });
    // Stands in for the header parsing by filling the fields that later steps read. At 100 pixels
    // a row takes 50, 100 or 300 bytes for depths 4, 8 and 24.
    fake_fn(dt::dl_png_begin::address, [this] {
      EXPECT_EQ(reg(R_A0), FILE_AT);
      seen.push_back("begin");
      psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH, depth);
      psp_store_u16(DL_PNG_DECODER + DL_PNG_DECODER_PALETTE_COUNT, palette_count);
      psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_WIDTH, 100);
      psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_HEIGHT, 50);
      psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_TEX_WIDTH, 128);
      psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_TEX_HEIGHT, 64);
      psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES, depth * 100 / 8);
      psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_PALETTE, PALETTE);
      reg(R_V0) = begin_result;
    });
    fake_fn(eb::gfx_tex_clut_create::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A3), 1u);
      EXPECT_EQ(reg(R_T0), 1u);
      EXPECT_EQ(reg(R_T1), 0u);
      // The logged number is the count of palette entries asked for, which may exceed the
      // picture's own.
      seen.push_back("clut " + std::to_string(reg(R_A2)));
      reg(R_V0) = clut_result;
    });
    fake_fn(eb::gfx_tex_clut_pixels::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = clut_memory;
    });
    fake_fn(eb::gfx_tex_create::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      EXPECT_EQ(reg(R_T0), 1u);
      EXPECT_EQ(reg(R_T1), 1u);
      EXPECT_EQ(reg(R_T2), 0u);
      seen.push_back("create " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + "x" +
                     std::to_string(reg(R_A3)));
      reg(R_V0) = create_result;
    });
    fake_fn(eb::gfx_tex_pixels::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = pixels;
    });
    // The writers and the palette writer are this part's own: the rows come from the reader's
    // fake, which notes the first row and fails at once when fail_rows is set.
    fake_fn(dt::dl_png_read_row::address, [this] {
      EXPECT_EQ(reg(R_A0), ROW_BUFFER);
      // Only the first row is logged, so the list doesn't depend on the picture's height.
      if (rows_read++ == 0) seen.push_back("rows");
      if (fail_rows != 0) psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_ERROR, fail_rows);
      for (u32 i = 0; i < 300; ++i) psp_store_u8(ROW_BUFFER + i, 0x12);
    });
    fake_fn(dt::dl_inflate_end::address, [this] {
      EXPECT_EQ(reg(R_A0), DL_PNG_DECODER + DL_PNG_DECODER_STREAM);
      seen.push_back("end");
    });
    // The PSP's graphics hardware reads main memory, not the CPU's cache, so the write-back has to
    // come after the last texel is written.
    fake_hle(im::sceKernelDcacheWritebackAll::nid, [this] { seen.push_back("flush"); });
  }
  // The size 777 is the one the comparison's fake expects in the decoder block.
  s32 load(u32 texture = TEXTURE) {
    reg(R_A0) = texture;
    reg(R_A1) = FILE_AT;
    reg(R_A2) = 777;
    reg(R_A3) = WIDTH_OUT;
    reg(R_T0) = HEIGHT_OUT;
    call(dt::dl_png_to_texture::address);
    return static_cast<s32>(reg(R_V0));
  }
  using Seen = std::vector<std::string>;
};

TEST_F(PngImageTest, PalettePictureRunsEveryStepInOrder) {
  EXPECT_EQ(load(), 0);
  // The 17 palette entries are rounded up to a palette of 32. The inflate stream is ended before
  // the pool is released.
  EXPECT_EQ(seen, (Seen{"release", "pool", "clear", "begin", "clut 32", "create 5 128x64", "rows", "end", "free",
                        "flush"}));
  EXPECT_EQ(psp_load_u32(CLUT_MEMORY + 4 * 16), 0xFF303030u);  // the palette writer ran: 17 entries
  EXPECT_EQ(psp_load_u32(CLUT_MEMORY + 4 * 17), 0u);
  EXPECT_EQ(psp_load_u8(TEXELS), 0x12u);  // the 8-bit writer
  EXPECT_EQ(psp_load_u8(TEXELS + 100), 0u);
  EXPECT_EQ(psp_load_u16(WIDTH_OUT), 100u);
  EXPECT_EQ(psp_load_u16(HEIGHT_OUT), 50u);
  EXPECT_EQ(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_TAKE_ADDRESS), 0u);
}

// One entry at depth 4 gives a palette of 16, and 256 entries stay 256. Depth 24 creates no
// palette even though the header reports 5 entries.
TEST_F(PngImageTest, FormatAndPaletteSizeFollowTheDepth) {
  struct Case {
    u32 depth, count;
    Seen expect;
  } cases[] = {
      {4, 1, {"clut 16", "create 4 128x64", "rows"}},
      {8, 256, {"clut 256", "create 5 128x64", "rows"}},
      {24, 5, {"create 3 128x64", "rows"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    depth = c.depth;
    palette_count = c.count;
    seen.clear();
    rows_read = 0;
    EXPECT_EQ(load(), 0);
    // Cuts off release, pool, clear and begin at the front and end, free and flush at the back,
    // which are the same for each depth.
    Seen middle(seen.begin() + 4, seen.end() - 3);
    EXPECT_EQ(middle, c.expect);
    const u32 first = c.depth == 24 ? psp_load_u32(TEXELS) : psp_load_u8(TEXELS);
    EXPECT_EQ(first, c.depth == 24 ? 0xFF121212u : c.depth == 8 ? 0x12u : 0x21u);
  }
}

// The check for a null texture comes before the release, so not even the first step runs.
TEST_F(PngImageTest, NoTextureReturnsZeroAndTouchesNothing) {
  EXPECT_EQ(load(0), 0);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(psp_load_u16(WIDTH_OUT), 0xAAAAu);
}

// A refused palette or texture gives -1, an unsupported depth -3, and the other failures -2. Each
// case still frees the pool, none reaches the flush, and the stream is ended only once rows were
// begun.
TEST_F(PngImageTest, FailuresAndTheirResults) {
  struct Case {
    const char* name;
    s32 result;
    Seen tail;  // from "begin" on
  } cases[] = {
      {"header", -2, {"begin", "free"}},
      {"clut refused", -1, {"begin", "clut 32", "free"}},
      {"no clut memory", -2, {"begin", "clut 32", "free"}},
      {"depth 12", -3, {"begin", "free"}},
      {"texture refused", -1, {"begin", "clut 32", "create 5 128x64", "free"}},
      {"no pixels", -2, {"begin", "clut 32", "create 5 128x64", "free"}},
      {"rows", -2, {"begin", "clut 32", "create 5 128x64", "rows", "end", "free"}},
  };
  // The index picks which step fails, so the order of the table matters. Every steering value is
  // set again in each round, which keeps a case to one failure.
  for (u32 k = 0; k < 7; ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    depth = k == 3 ? 12 : 8;
    begin_result = k == 0 ? 0xFFFFFFFF : 0;
    clut_result = k == 1 ? 0x100 : 1;  // only the low byte counts
    clut_memory = k == 2 ? 0 : CLUT_MEMORY;
    // As with the palette, only the low byte is the answer: 0xFF00 counts as a refusal.
    create_result = k == 4 ? 0xFF00 : 1;
    pixels = k == 5 ? 0 : TEXELS;
    fail_rows = k == 6 ? 0xFD : 0;
    seen.clear();
    rows_read = 0;
    EXPECT_EQ(load(), c.result);
    Seen tail(seen.begin() + 3, seen.end());
    EXPECT_EQ(tail, c.tail);
    EXPECT_EQ(psp_load_u16(WIDTH_OUT), 0xAAAAu);
    EXPECT_EQ(psp_load_u16(HEIGHT_OUT), 0xBBBBu);
  }
}

// A single differing byte, the last of the eight, is enough. The load ends before the header step,
// and the pool release isn't called either.
TEST_F(PngImageTest, BadSignatureStopsBeforeTheHeader) {
  psp_store_u8(FILE_AT + 7, 0);
  EXPECT_EQ(load(), -2);
  EXPECT_EQ(seen, (Seen{"release", "pool", "clear"}));
}

}  // namespace
