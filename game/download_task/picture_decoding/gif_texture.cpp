// The download task's GIF picture to texture: the image operation (signature, stream header,
// an 8-bit texture of the logical screen rounded up to 32, the raster, a 256-entry palette), the
// raster's row driver with the four interlace passes, and the palette writer. Temporary memory
// comes from the scratch pool, which the operation resets at its start and before it returns.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

#include "game_records/download_task/dl_gif_decoder.h"
#include "game_records/download_task/dl_gif_lzw_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 FORMAT_8888 = 3, FORMAT_INDEX8 = 5, PALETTE_ENTRIES = 256, MAX_SCREEN = 513;
constexpr u32 SIGNATURE_BYTES = 3, PASSES = 4;

u32 gif(u32 d, u32 field) { return psp_load_u32(d + field); }

// dl_gif_decode_image's 96-byte frame (offsets chosen here): the pass start rows +16..+28 and
// row steps +32..+44 copied from the overlay's tables, s0 +52 (the pixels), s1 +56 (the
// decoder), s2 +60 (the LZW state), s3 +64 (the image width), s4 +68 (the image height), s5 +72
// (the row), s6 +76 (the pass), s7 +80, fp +84, ra +88.
constexpr u32 IMAGE_FRAME = 96, IMAGE_STARTS = 16, IMAGE_STEPS = 32, IMAGE_S0 = 52, IMAGE_S1 = 56, IMAGE_S2 = 60,
              IMAGE_S3 = 64, IMAGE_S4 = 68, IMAGE_S5 = 72, IMAGE_S6 = 76, IMAGE_S7 = 80, IMAGE_FP = 84,
              IMAGE_RA = 88;

// dl_gif_to_texture's 48-byte frame (offsets chosen here): the stream cursor +16, s0 +20 (the
// texture), s1 +24 (the decoder), s2 +28 (the width's u16), s3 +32 (the height's u16), ra +44.
constexpr u32 TEX_FRAME = 48, TEX_CURSOR = 16, TEX_S0 = 20, TEX_S1 = 24, TEX_S2 = 28, TEX_S3 = 32, TEX_RA = 44;

}  // namespace

// 0x09a65490 dl_gif_palette_to_clut
// Loop registers (chosen here): a0 the entries, a1 the decoder, t0 the index, t1 the count, t2
// the colour table cursor.
KIT_ENTRIES(dl_gif_palette_to_clut, inner(0x09a654b8));
KIT_BODY(dl_gif_palette_to_clut) {
  KIT_BEGIN(dl_gif_palette_to_clut);
  reg(R_T1) = gif(reg(R_A1), DL_GIF_DECODER_COLOUR_COUNT);
  reg(R_T2) = gif(reg(R_A1), DL_GIF_DECODER_COLOUR_TABLE);
  if (!kit::slt(0, reg(R_T1))) KIT_RETURN();
  reg(R_T0) = 0;
  KIT_LABEL(0x09a654b8);
  while (kit::slt(reg(R_T0), reg(R_T1))) {
    const u32 i = reg(R_T0);
    const u32 e = kit::add(reg(R_A0), 4 * ((i & 0xE0) + psp_load_u8(DL_PNG_CLUT_REMAP + (i & 0x1F))));
    const u32 r = psp_load_u8(reg(R_T2)), g = psp_load_u8(reg(R_T2) + 1), b = psp_load_u8(reg(R_T2) + 2);
    psp_store_u8(e, (r | g | b) == 0 ? 1 : r);
    psp_store_u8(e + 1, g);
    psp_store_u8(e + 2, b);
    if (gif(reg(R_A1), DL_GIF_DECODER_HAS_TRANSPARENT) != 0 && i == gif(reg(R_A1), DL_GIF_DECODER_TRANSPARENT_INDEX)) {
      psp_store_u32(e, 0);
    } else {
      psp_store_u8(e + 3, 0xFF);
    }
    reg(R_T2) = kit::add(reg(R_T2), 3);
    reg(R_T0) = kit::add(i, 1) & 0xFFFF;
  }
  KIT_RETURN();
  KIT_END();
}

// One row: dl_gif_decode_line(decoder + 72, state, pixels + row x pitch, width), the pitch read
// again each time. An image larger than its logical screen would write past the texture: its
// rows below the texture are not decoded and its rows are cut at the pitch.
#define DECODE_ROW(N)                                                                               \
  if (kit::slt(reg(R_S5), gif(reg(R_S1), DL_GIF_DECODER_TEX_HEIGHT))) {                             \
    reg(R_A0) = reg(R_S1) + DL_GIF_DECODER_DATA_CURSOR;                                             \
    reg(R_A1) = reg(R_S2);                                                                          \
    reg(R_A2) = kit::add(reg(R_S0), kit::mul(reg(R_S5), gif(reg(R_S1), DL_GIF_DECODER_TEX_WIDTH))); \
    reg(R_A3) = kit::slt(gif(reg(R_S1), DL_GIF_DECODER_TEX_WIDTH), reg(R_S3))                       \
                    ? gif(reg(R_S1), DL_GIF_DECODER_TEX_WIDTH)                                      \
                    : reg(R_S3);                                                                    \
    KIT_CALL_NOADDR(N, dl_gif_decode_line);                                                         \
  }

// 0x09a64f78 dl_gif_decode_image
constexpr kit::frame_layout DL_GIF_DECODE_IMAGE_FRAME{
    IMAGE_FRAME, {{R_RA, IMAGE_RA}, {R_FP, IMAGE_FP}, {R_S7, IMAGE_S7}, {R_S6, IMAGE_S6}, {R_S5, IMAGE_S5},
         {R_S4, IMAGE_S4}, {R_S3, IMAGE_S3}, {R_S2, IMAGE_S2}, {R_S1, IMAGE_S1}, {R_S0, IMAGE_S0}}};
KIT_ENTRIES(dl_gif_decode_image, inner(0x09a65058), inner(0x09a65070), inner(0x09a650a4), inner(0x09a650d0),
            inner(0x09a65100));
KIT_BODY(dl_gif_decode_image) {
  KIT_BEGIN(dl_gif_decode_image);
  KIT_FRAME_OPEN(DL_GIF_DECODE_IMAGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = DL_GIF_LZW_STATE_SIZE;
  KIT_CALL_NOADDR(1, dl_pool_alloc_zeroed);
  reg(R_S2) = reg(R_V0);
  for (u32 k = 0; k < PASSES; ++k) {
    psp_store_u32(reg(R_SP) + IMAGE_STARTS + 4 * k, psp_load_u32(DL_GIF_INTERLACE_STARTS + 4 * k));
    psp_store_u32(reg(R_SP) + IMAGE_STEPS + 4 * k, psp_load_u32(DL_GIF_INTERLACE_STEPS + 4 * k));
  }
  if (reg(R_S2) == 0) {
    reg(R_V0) = 0;
    goto leave;
  }
  reg(R_S3) = gif(reg(R_S1), DL_GIF_DECODER_IMAGE_WIDTH);
  reg(R_S4) = gif(reg(R_S1), DL_GIF_DECODER_IMAGE_HEIGHT);
  reg(R_A0) = reg(R_S1) + DL_GIF_DECODER_DATA_CURSOR;
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, dl_gif_lzw_init);
  reg(R_S5) = 0;
  if (gif(reg(R_S1), DL_GIF_DECODER_INTERLACED) == 0) {
    KIT_LABEL(0x09a650d0);  // sequential rows
    while (kit::slt(reg(R_S5), reg(R_S4))) {
      DECODE_ROW(3);
      reg(R_S5) = kit::add(reg(R_S5), 1);
    }
  } else {
    for (reg(R_S6) = 0; kit::slt(reg(R_S6), PASSES); reg(R_S6) = kit::add(reg(R_S6), 1)) {
      KIT_LABEL(0x09a65058);  // a pass starts
      reg(R_S5) = psp_load_u32(reg(R_SP) + IMAGE_STARTS + 4 * reg(R_S6));
      KIT_LABEL(0x09a65070);  // a row of the pass
      while (kit::slt(reg(R_S5), reg(R_S4))) {
        DECODE_ROW(4);
        reg(R_S5) = kit::add(reg(R_S5), psp_load_u32(reg(R_SP) + IMAGE_STEPS + 4 * reg(R_S6)));
      }
      KIT_LABEL(0x09a650a4);  // the pass ends
    }
  }
  KIT_LABEL(0x09a65100);  // what is left of the data
  reg(R_A0) = reg(R_S1) + DL_GIF_DECODER_DATA_CURSOR;
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(5, dl_gif_skip_blocks);
  reg(R_V0) = 1;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A failure after the decoder exists: the pool is reset and v0 = RESULT.
#define GIF_FAIL(N, RESULT)                   \
  do {                                        \
    KIT_CALL_NOADDR(N, dl_pool_release_all);  \
    reg(R_V0) = u32(RESULT);                  \
    goto leave;                               \
  } while (0)

// 0x09a65568 dl_gif_to_texture
constexpr kit::frame_layout DL_GIF_TO_TEXTURE_FRAME{
    TEX_FRAME, {{R_RA, TEX_RA}, {R_S0, TEX_S0}, {R_S1, TEX_S1}, {R_S2, TEX_S2}, {R_S3, TEX_S3}}};
KIT_BODY(dl_gif_to_texture) {
  KIT_BEGIN(dl_gif_to_texture);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(DL_GIF_TO_TEXTURE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  psp_store_u32(reg(R_SP) + TEX_CURSOR, reg(R_A1));
  KIT_CALL_NOADDR(1, eboot::gfx_tex_release);
  KIT_CALL_NOADDR(2, dl_pool_init);
  reg(R_A0) = psp_load_u32(reg(R_SP) + TEX_CURSOR);
  reg(R_A1) = DL_GIF_SIGNATURE;
  reg(R_A2) = SIGNATURE_BYTES;
  KIT_CALL_NOADDR(3, eboot::memcmp);
  if (reg(R_V0) != 0) {
    reg(R_V0) = u32(-2);
    goto leave;
  }
  reg(R_A0) = DL_GIF_DECODER_SIZE;
  KIT_CALL_NOADDR(4, dl_pool_alloc_zeroed);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) == 0) {
    reg(R_V0) = u32(-2);
    goto leave;
  }
  reg(R_A0) = reg(R_SP) + TEX_CURSOR;
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, dl_gif_read_header);
  if (reg(R_V0) == 0) GIF_FAIL(6, -2);
  if (!kit::slt(gif(reg(R_S1), DL_GIF_DECODER_SCREEN_WIDTH), MAX_SCREEN) ||
      !kit::slt(gif(reg(R_S1), DL_GIF_DECODER_SCREEN_HEIGHT), MAX_SCREEN)) {
    GIF_FAIL(7, -3);
  }
  reg(R_A0) = gif(reg(R_S1), DL_GIF_DECODER_SCREEN_WIDTH);
  KIT_CALL_NOADDR(8, dl_tex_dim_round32);
  psp_store_u32(reg(R_S1) + DL_GIF_DECODER_TEX_WIDTH, reg(R_V0));
  reg(R_A0) = gif(reg(R_S1), DL_GIF_DECODER_SCREEN_HEIGHT);
  KIT_CALL_NOADDR(9, dl_tex_dim_round32);
  psp_store_u32(reg(R_S1) + DL_GIF_DECODER_TEX_HEIGHT, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FORMAT_INDEX8;
  reg(R_A2) = gif(reg(R_S1), DL_GIF_DECODER_TEX_WIDTH);
  reg(R_A3) = gif(reg(R_S1), DL_GIF_DECODER_TEX_HEIGHT);
  reg(R_T0) = 1;
  reg(R_T1) = 1;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(10, eboot::gfx_tex_create);
  if ((reg(R_V0) & 0xFF) == 0) GIF_FAIL(11, -1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(12, eboot::gfx_tex_pixels);
  if (reg(R_V0) == 0) GIF_FAIL(13, -2);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(14, dl_gif_decode_image);
  if ((reg(R_V0) & 0xFF) == 0) GIF_FAIL(15, -2);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FORMAT_8888;
  reg(R_A2) = PALETTE_ENTRIES;
  reg(R_A3) = 1;
  reg(R_T0) = 1;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(16, eboot::gfx_tex_clut_create);
  if ((reg(R_V0) & 0xFF) == 0) GIF_FAIL(17, -1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(18, eboot::gfx_tex_clut_pixels);
  if (reg(R_V0) == 0) GIF_FAIL(19, -2);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(20, dl_gif_palette_to_clut);
  psp_store_u16(reg(R_S2), gif(reg(R_S1), DL_GIF_DECODER_SCREEN_WIDTH) & 0xFFFF);
  psp_store_u16(reg(R_S3), gif(reg(R_S1), DL_GIF_DECODER_SCREEN_HEIGHT) & 0xFFFF);
  KIT_CALL_NOADDR(21, dl_pool_release_all);
  KIT_IMPORT_NOADDR(22, sceKernelDcacheWritebackAll);
  reg(R_V0) = 0;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
