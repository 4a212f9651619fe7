// The GIF image operation's order and results, the raster driver's rows and interlace passes
// (the line decoder faked), and the palette writer's colour rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/download_task/dl_gif_decoder.h"
#include "game_records/download_task/dl_gif_lzw_state.h"
#include "game_records/download_task/globals.h"
#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

namespace {

namespace dt = game::download_task;
namespace eb = game::eboot;
namespace im = game::imports;

// Guest addresses for the test's records, spaced so that they don't overlap; the two size outputs
// sit 4 bytes apart, so a 16-bit store to one leaves the other alone. TEXTURE is only a handle
// here, because the texture functions that receive it are faked.
constexpr u32 DECODER = 0x08C00000, STATE = 0x08C10000, PIXELS = 0x08C20000, TEXTURE = 0x08D00000,
              FILE_AT = 0x08D10000, WIDTH_OUT = 0x08D20000, HEIGHT_OUT = 0x08D20004, CLUT = 0x08D30000,
              COLOURS = 0x08D40000;

using Seen = std::vector<std::string>;

// Runs the real raster driver against a faked allocator, LZW set-up, line decoder and block
// skipper. The fakes check their arguments and record their calls, so a test compares call order
// and row addresses without needing compressed data.
class GifTextureTest : public GuestTest {
 protected:
  // Call order as the fakes report it; decode() and load() clear it, so it describes the latest
  // run only.
  Seen seen;
  std::vector<u32> rows;  // the rows decode_line was given, from the pixel address

  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::download_task::kit_register_module);
    // The driver reads its pass tables from guest memory, so they must be there before any
    // interlaced decode. Pass 0 takes rows 0, 8, 16 and so on, pass 1 rows 4, 12, pass 2 rows 2,
    // 6, 10 and pass 3 the odd rows.
    const u32 starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (u32 k = 0; k < 4; ++k) {
      psp_store_u32(DL_GIF_INTERLACE_STARTS + 4 * k, starts[k]);
      psp_store_u32(DL_GIF_INTERLACE_STEPS + 4 * k, steps[k]);
    }
    // An identity remap puts colour i in palette slot i; SlotsFollowTheTable replaces it to test
    // the reordering.
    for (u32 k = 0; k < 32; ++k) psp_store_u8(DL_PNG_CLUT_REMAP + k, k);
    // The requested size tells the two allocations apart. Unlike the real allocator this one
    // doesn't clear the block, so decoder fields that a test stores beforehand survive the
    // allocation.
    fake_fn(dt::dl_pool_alloc_zeroed::address, [this] {
      if (reg(R_A0) == DL_GIF_DECODER_SIZE) {
        seen.push_back("decoder");
        reg(R_V0) = decoder_memory;
      } else {
        EXPECT_EQ(reg(R_A0), DL_GIF_LZW_STATE_SIZE);
        seen.push_back("state");
        reg(R_V0) = state_memory;
      }
    });
    fake_fn(dt::dl_gif_lzw_init::address, [this] {
      lzw_init_sp = reg(R_SP);
      EXPECT_EQ(reg(R_A0), DECODER + DL_GIF_DECODER_DATA_CURSOR);
      EXPECT_EQ(reg(R_A1), STATE);
      seen.push_back("init");
    });
    fake_fn(dt::dl_gif_decode_line::address, [this] {
      EXPECT_EQ(reg(R_A0), DECODER + DL_GIF_DECODER_DATA_CURSOR);
      EXPECT_EQ(reg(R_A1), STATE);
      // line_width is the width after the cut to the pitch, and a test must set it before any row
      // is decoded.
      EXPECT_EQ(reg(R_A3), line_width);
      // Kept as a byte offset, so row 2 at a pitch of 32 is recorded as 64.
      rows.push_back(reg(R_A2) - PIXELS);
    });
    fake_fn(dt::dl_gif_skip_blocks::address, [this] {
      EXPECT_EQ(reg(R_A0), DECODER + DL_GIF_DECODER_DATA_CURSOR);
      EXPECT_EQ(reg(R_A1), STATE);
      seen.push_back("skip");
    });
  }
  // Setting either memory address to 0 makes that allocation fail.
  u32 decoder_memory = DECODER, state_memory = STATE, line_width = 0, lzw_init_sp = 0;

  // Fills in the decoder fields the driver reads and returns its v0. The default texture height of
  // 512 is above the image heights used without it, so rows are dropped only when a test passes a
  // smaller one.
  u32 decode(u32 width, u32 height, u32 interlaced, u32 pitch, u32 tex_height = 512) {
    psp_store_u32(DECODER + DL_GIF_DECODER_IMAGE_WIDTH, width);
    psp_store_u32(DECODER + DL_GIF_DECODER_IMAGE_HEIGHT, height);
    psp_store_u32(DECODER + DL_GIF_DECODER_INTERLACED, interlaced);
    psp_store_u32(DECODER + DL_GIF_DECODER_TEX_WIDTH, pitch);
    psp_store_u32(DECODER + DL_GIF_DECODER_TEX_HEIGHT, tex_height);
    rows.clear();
    seen.clear();
    reg(R_A0) = PIXELS;
    reg(R_A1) = DECODER;
    call(dt::dl_gif_decode_image::address);
    return reg(R_V0);
  }
};

TEST_F(GifTextureTest, SequentialRowsAtThePitch) {
  line_width = 20;
  EXPECT_EQ(decode(20, 3, 0, 32), 1u);
  // Rows advance by the 32-byte pitch and not by the image width of 20.
  EXPECT_EQ(rows, (std::vector<u32>{0, 32, 64}));
  EXPECT_EQ(seen, (Seen{"state", "init", "skip"}));
  // With no rows the driver still sets up the LZW state and skips the remaining data blocks, and
  // it reports success.
  EXPECT_EQ(decode(20, 0, 0, 32), 1u);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(seen, (Seen{"state", "init", "skip"}));
}

TEST_F(GifTextureTest, RasterDriverRunsInItsNinetySixByteFrame) {
  line_width = 4;
  const u32 sp = reg(R_SP);
  decode(4, 1, 0, 32);
  EXPECT_EQ(lzw_init_sp, sp - 96);
}

TEST_F(GifTextureTest, InterlacedRowsPassByPass) {
  line_width = 4;
  EXPECT_EQ(decode(4, 8, 1, 32), 1u);
  // For 8 rows the passes give 0, then 4, then 2 and 6, then 1, 3, 5 and 7.
  EXPECT_EQ(rows, (std::vector<u32>{0, 4 * 32, 2 * 32, 6 * 32, 1 * 32, 3 * 32, 5 * 32, 7 * 32}));
  // With one row the later passes start at 4, 2 and 1, all past the end, so they decode nothing.
  EXPECT_EQ(decode(4, 1, 1, 32), 1u);
  EXPECT_EQ(rows, (std::vector<u32>{0}));
  // Ten rows let the first pass take a second step, to row 8, while pass 1 stops because 4 + 8 is
  // 12.
  EXPECT_EQ(decode(4, 10, 1, 64), 1u);
  EXPECT_EQ(rows, (std::vector<u32>{0, 8 * 64, 4 * 64, 2 * 64, 6 * 64, 1 * 64, 3 * 64, 5 * 64, 7 * 64, 9 * 64}));
}

TEST_F(GifTextureTest, NoMemoryForTheStateReadsNothing) {
  state_memory = 0;
  EXPECT_EQ(decode(4, 4, 0, 32), 0u);
  // The driver returns before the LZW set-up, so the block skipper isn't reached either.
  EXPECT_EQ(seen, (Seen{"state"}));
  EXPECT_TRUE(rows.empty());
}

TEST_F(GifTextureTest, AnImageLargerThanItsScreenStaysInsideTheTexture) {
  line_width = 32;  // 40 pixels cut at the 32-byte pitch
  EXPECT_EQ(decode(40, 40, 0, 32, 32), 1u);
  // The loop still counts through all 40 rows, but rows 32 to 39 fail the texture height test and
  // never reach the line decoder.
  EXPECT_EQ(rows.size(), 32u);
  EXPECT_EQ(rows.back(), 31u * 32);
}

class GifPaletteTest : public GifTextureTest {
 protected:
  // Takes a flat list of red, green and blue values, so the colour count is its length divided by
  // 3.
  void palette(std::vector<u32> rgb, u32 has_transparent, u32 transparent) {
    for (u32 i = 0; i < rgb.size(); ++i) psp_store_u8(COLOURS + i, rgb[i]);
    psp_store_u32(DECODER + DL_GIF_DECODER_COLOUR_COUNT, static_cast<u32>(rgb.size() / 3));
    psp_store_u32(DECODER + DL_GIF_DECODER_COLOUR_TABLE, COLOURS);
    psp_store_u32(DECODER + DL_GIF_DECODER_HAS_TRANSPARENT, has_transparent);
    psp_store_u32(DECODER + DL_GIF_DECODER_TRANSPARENT_INDEX, transparent);
    // Fills all 256 four-byte entries with a marker before each run, so an entry the writer didn't
    // touch can be recognised.
    for (u32 i = 0; i < 1024; i += 4) psp_store_u32(CLUT + i, 0xCCCCCCCC);
    reg(R_A0) = CLUT;
    reg(R_A1) = DECODER;
    call(dt::dl_gif_palette_to_clut::address);
  }
};

TEST_F(GifPaletteTest, BlackBecomesRedOneAndTheTransparentIndexIsCleared) {
  palette({0, 0, 0, 10, 20, 30, 0, 0, 1, 9, 9, 9}, 1, 3);
  // Red is the lowest byte of the little-endian word and alpha the highest. Pure black gets red 1
  // and stays opaque.
  EXPECT_EQ(psp_load_u32(CLUT), 0xFF000001u);
  EXPECT_EQ(psp_load_u32(CLUT + 4), 0xFF1E140Au);
  // Blue 1 makes the colour non-black, so red stays 0.
  EXPECT_EQ(psp_load_u32(CLUT + 8), 0xFF010000u);
  // The transparent entry is cleared as a whole word, alpha included.
  EXPECT_EQ(psp_load_u32(CLUT + 12), 0u);
  EXPECT_EQ(psp_load_u32(CLUT + 16), 0xCCCCCCCCu);
  palette({9, 9, 9, 8, 8, 8}, 0, 1);  // without the flag the index means nothing
  EXPECT_EQ(psp_load_u32(CLUT + 4), 0xFF080808u);
  // With a count of 0 the writer returns before its first store, even though the transparent flag
  // is set for index 0.
  palette({}, 1, 0);
  EXPECT_EQ(psp_load_u32(CLUT), 0xCCCCCCCCu);
}

TEST_F(GifPaletteTest, SlotsFollowTheTable) {
  for (u32 k = 0; k < 32; ++k) psp_store_u8(DL_PNG_CLUT_REMAP + k, 31 - k);
  std::vector<u32> rgb;
  // Forty colours cross the first block of 32, and red i + 1 makes each one distinct.
  for (u32 i = 0; i < 40; ++i) rgb.insert(rgb.end(), {i + 1, 2, 3});
  palette(rgb, 0, 0);
  // Only the low five bits go through the table. Index 33 keeps its 32 and maps 1 to 30, so it
  // lands in slot 62 with red 34.
  for (u32 i = 0; i < 40; ++i) EXPECT_EQ(psp_load_u32(CLUT + 4 * ((i & 0xE0) + 31 - (i & 31))), 0xFF030200u | (i + 1)) << i;
}

// The image operation, with its neighbours faked.
class GifImageTest : public GifTextureTest {
 protected:
  // One setting for each faked step; the defaults let the operation succeed, and a test changes
  // one to force a failure.
  u32 header_result = 1, screen_width = 100, screen_height = 50, create_result = 1, pixels = PIXELS,
      decode_result = 1, clut_result = 1, clut_memory = CLUT, header_sp = 0;
  void SetUp() override {
    GifTextureTest::SetUp();
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u8(DL_GIF_SIGNATURE + i, "GIF"[i]);
      psp_store_u8(FILE_AT + i, "GIF"[i]);
    }
    // Markers that show whether the operation wrote the size outputs.
    psp_store_u16(WIDTH_OUT, 0xAAAA);
    psp_store_u16(HEIGHT_OUT, 0xBBBB);
    fake_fn(eb::gfx_tex_release::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      seen.push_back("release");
    });
    fake_fn(dt::dl_pool_init::address, [this] { seen.push_back("pool"); });
    fake_fn(dt::dl_pool_release_all::address, [this] { seen.push_back("free"); });
    fake_fn(eb::memcmp::address, [this] {
      EXPECT_EQ(reg(R_A0), FILE_AT);
      EXPECT_EQ(reg(R_A1), DL_GIF_SIGNATURE);
      EXPECT_EQ(reg(R_A2), 3u);
      // Any differing byte makes the result non-zero, which is enough because the operation only
      // compares it with 0.
      u32 diff = 0;
      for (u32 i = 0; i < 3; ++i) diff |= psp_load_u8(FILE_AT + i) ^ psp_load_u8(DL_GIF_SIGNATURE + i);
      reg(R_V0) = diff;
    });
    fake_fn(dt::dl_gif_read_header::address, [this] {
      header_sp = reg(R_SP);
      EXPECT_EQ(psp_load_u32(reg(R_A0)), FILE_AT);  // the cursor pointer's value
      EXPECT_EQ(reg(R_A1), DECODER);
      psp_store_u32(reg(R_A0), FILE_AT + 13);
      psp_store_u32(DECODER + DL_GIF_DECODER_SCREEN_WIDTH, screen_width);
      psp_store_u32(DECODER + DL_GIF_DECODER_SCREEN_HEIGHT, screen_height);
      seen.push_back("header");
      reg(R_V0) = header_result;
    });
    // Uses the same formula as the real rounding: 100 becomes 131, masked to 128, and 50 becomes
    // 81, masked to 64.
    fake_fn(dt::dl_tex_dim_round32::address, [this] { reg(R_V0) = (reg(R_A0) + 31) & 0x3E0; });
    fake_fn(eb::gfx_tex_create::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      EXPECT_EQ(reg(R_A1), 5u);
      EXPECT_EQ(reg(R_T0), 1u);
      EXPECT_EQ(reg(R_T1), 1u);
      EXPECT_EQ(reg(R_T2), 0u);
      seen.push_back("create " + std::to_string(reg(R_A2)) + "x" + std::to_string(reg(R_A3)));
      reg(R_V0) = create_result;
    });
    fake_fn(eb::gfx_tex_pixels::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      reg(R_V0) = pixels;
    });
    fake_fn(eb::gfx_tex_clut_create::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 256u);
      EXPECT_EQ(reg(R_A3), 1u);
      EXPECT_EQ(reg(R_T0), 1u);
      EXPECT_EQ(reg(R_T1), 0u);
      seen.push_back("clut");
      reg(R_V0) = clut_result;
    });
    fake_fn(eb::gfx_tex_clut_pixels::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXTURE);
      reg(R_V0) = clut_memory;
    });
    fake_hle(im::sceKernelDcacheWritebackAll::nid, [this] { seen.push_back("flush"); });
    // One colour, so the palette writer's work shows.
    psp_store_u32(DECODER + DL_GIF_DECODER_COLOUR_COUNT, 0);
  }
  // Returns v0 as signed so that the negative results compare directly. The 999 in a2 must have no
  // effect, since the operation overwrites that register without reading it.
  s32 load(u32 texture = TEXTURE) {
    seen.clear();
    reg(R_A0) = texture;
    reg(R_A1) = FILE_AT;
    reg(R_A2) = 999;
    reg(R_A3) = WIDTH_OUT;
    reg(R_T0) = HEIGHT_OUT;
    call(dt::dl_gif_to_texture::address);
    return static_cast<s32>(reg(R_V0));
  }
};

TEST_F(GifImageTest, HundredByFiftyRunsEveryStep) {
  line_width = 100;
  psp_store_u8(COLOURS, 7);
  // Replaces the header fake with one that also supplies an image size and a colour, so the real
  // raster driver and palette writer both have work to do.
  fake_fn(dt::dl_gif_read_header::address, [this] {
    psp_store_u32(DECODER + DL_GIF_DECODER_SCREEN_WIDTH, 100);
    psp_store_u32(DECODER + DL_GIF_DECODER_SCREEN_HEIGHT, 50);
    psp_store_u32(DECODER + DL_GIF_DECODER_IMAGE_WIDTH, 100);
    psp_store_u32(DECODER + DL_GIF_DECODER_IMAGE_HEIGHT, 2);
    psp_store_u32(DECODER + DL_GIF_DECODER_COLOUR_COUNT, 1);
    psp_store_u32(DECODER + DL_GIF_DECODER_COLOUR_TABLE, COLOURS);
    seen.push_back("header");
    reg(R_V0) = 1;
  });
  EXPECT_EQ(load(), 0);
  // The pool is released only after the palette is written, and the data cache is written back
  // last.
  EXPECT_EQ(seen, (Seen{"release", "pool", "decoder", "header", "create 128x64", "state", "init", "skip", "clut",
                        "free", "flush"}));
  EXPECT_EQ(rows, (std::vector<u32>{0, 128}));
  EXPECT_EQ(psp_load_u32(DECODER + DL_GIF_DECODER_TEX_WIDTH), 128u);
  EXPECT_EQ(psp_load_u32(DECODER + DL_GIF_DECODER_TEX_HEIGHT), 64u);
  EXPECT_EQ(psp_load_u32(CLUT), 0xFF000007u);
  // The outputs receive the picture's own 100 by 50, not the rounded 128 by 64 of the texture.
  EXPECT_EQ(psp_load_u16(WIDTH_OUT), 100u);
  EXPECT_EQ(psp_load_u16(HEIGHT_OUT), 50u);
}

TEST_F(GifImageTest, OperationRunsInItsFortyEightByteFrame) {
  const u32 sp = reg(R_SP);
  load();
  EXPECT_EQ(header_sp, sp - 48);
}

TEST_F(GifImageTest, NoTextureDoesNothing) {
  // A null texture returns 0, the same value as success, before anything is released or allocated.
  EXPECT_EQ(load(0), 0);
  EXPECT_TRUE(seen.empty());
}

// Refused texture or palette creation gives -1, a side over 512 gives -3, and the other failures
// give -2. The first two cases have no "free" step because they leave before the decoder exists.
TEST_F(GifImageTest, FailuresAndTheirResults) {
  struct Case {
    const char* name;
    s32 result;
    Seen seen;
  } cases[] = {
      {"signature", -2, {"release", "pool"}},
      {"no decoder", -2, {"release", "pool", "decoder"}},
      {"no image", -2, {"release", "pool", "decoder", "header", "free"}},
      {"width 513", -3, {"release", "pool", "decoder", "header", "free"}},
      {"height 513", -3, {"release", "pool", "decoder", "header", "free"}},
      {"texture refused", -1, {"release", "pool", "decoder", "header", "create 128x64", "free"}},
      {"no pixels", -2, {"release", "pool", "decoder", "header", "create 128x64", "free"}},
      {"no state", -2, {"release", "pool", "decoder", "header", "create 128x64", "state", "free"}},
      {"palette refused", -1,
       {"release", "pool", "decoder", "header", "create 128x64", "state", "init", "skip", "clut", "free"}},
      {"no palette memory", -2,
       {"release", "pool", "decoder", "header", "create 128x64", "state", "init", "skip", "clut", "free"}},
  };
  // Every setting is assigned again on each pass, so only fault k is active. The table order must
  // match these indices, and the bound must match the number of cases.
  for (u32 k = 0; k < 10; ++k) {
    SCOPED_TRACE(cases[k].name);
    psp_store_u8(FILE_AT + 2, k == 0 ? 'X' : 'F');
    decoder_memory = k == 1 ? 0 : DECODER;
    header_result = k == 2 ? 0 : 1;
    screen_width = k == 3 ? 513 : 100;
    screen_height = k == 4 ? 513 : 50;
    // The operation tests only the low byte of the result, so 0x100 counts as a refusal, as does
    // 0xFF00 for the palette below.
    create_result = k == 5 ? 0x100 : 1;
    pixels = k == 6 ? 0 : PIXELS;
    state_memory = k == 7 ? 0 : STATE;
    clut_result = k == 8 ? 0xFF00 : 1;
    clut_memory = k == 9 ? 0 : CLUT;
    EXPECT_EQ(load(), cases[k].result);
    EXPECT_EQ(seen, cases[k].seen);
    // A failed load leaves the caller's width as it was.
    EXPECT_EQ(psp_load_u16(WIDTH_OUT), 0xAAAAu);
  }
}

// 512 is the largest side accepted, and rounding keeps it: 543 masked with 0x3E0 is 512.
TEST_F(GifImageTest, ScreenOfFiveHundredTwelvePasses) {
  screen_width = 512;
  screen_height = 512;
  EXPECT_EQ(load(), 0);
  EXPECT_EQ(seen[4], "create 512x512");
  EXPECT_EQ(psp_load_u16(WIDTH_OUT), 512u);
}

}  // namespace
