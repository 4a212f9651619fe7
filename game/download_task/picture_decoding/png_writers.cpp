// The download task's PNG picture to texture: the image operation that checks the signature,
// reads the header and gives the texture its image and palette, the palette writer and the three
// row writers (24-bit colour, 8-bit and 4-bit indices) that pull the picture a row at a time and
// pad the texture beyond it. Runs on the task's guest thread, one picture at a time.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"

#include "game/kit/split_frame_close.h"

#include "game_records/download_task/dl_png_decoder.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 SIGNATURE_BYTES = 8;
constexpr u32 FORMAT_8888 = 3, FORMAT_INDEX4 = 4, FORMAT_INDEX8 = 5;
constexpr u32 OPAQUE = 0xFF;

u32 field(u32 offset) { return psp_load_u32(DL_PNG_DECODER + offset); }
bool row_failed() { return psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_ERROR) != 0; }

// The row writers' 16-byte frame: s0 +0, s1 +4, s2 +8, ra +12. Their working registers: s2 the
// destination cursor, s0 the row buffer, s1 the texture row, t0 the row buffer cursor, a1 the
// column of a fill row.
constexpr u32 ROWS_FRAME = 16, ROWS_S0 = 0, ROWS_S1 = 4, ROWS_S2 = 8, ROWS_RA = 12;

// dl_png_to_texture's 32-byte frame (offsets chosen here): s0 (the texture) +0, s1 (the file)
// +4, s2 (the width's u16) +8, s3 (the height's u16) +12, s4 (the bits per pixel) +16, ra +20.
constexpr u32 IMAGE_FRAME = 32, IMAGE_S0 = 0, IMAGE_S1 = 4, IMAGE_S2 = 8, IMAGE_S3 = 12, IMAGE_S4 = 16,
              IMAGE_RA = 20;

}  // namespace

// The row writers' set-up: the frame, s2 = the texels, s0 = a row buffer of row bytes + 1 (not
// tested: the pool was reset for this picture), s1 = 0.
constexpr kit::frame_layout ROWS_FRAME_LAYOUT{
    ROWS_FRAME, {{R_RA, ROWS_RA}, {R_S2, ROWS_S2}, {R_S1, ROWS_S1}, {R_S0, ROWS_S0}}};
#define ROWS_OPEN(N)                                         \
  KIT_FRAME_OPEN(ROWS_FRAME_LAYOUT);                         \
  reg(R_S2) = reg(R_A0);                                     \
  reg(R_A0) = kit::add(field(DL_PNG_DECODER_ROW_BYTES), 1);  \
  KIT_CALL_NOADDR(N, dl_pool_alloc_zeroed);                  \
  reg(R_S0) = reg(R_V0);                                     \
  reg(R_S1) = 0

// The shared return tail: whoever enters it has reloaded ra already.
#define ROWS_TAIL(ENTRY)                          \
  KIT_FRAME_RELOAD_RA();      \
  KIT_LABEL(ENTRY);                               \
  KIT_FRAME_CLOSE_AFTER_RA(); \
  KIT_RETURN()

// 0x09a63f60 dl_png_build_clut
// Loop registers (chosen here): a0 the table, t0 the index, t1 the entry count, t2 the palette
// cursor.
KIT_ENTRIES(dl_png_build_clut, inner(0x09a63f9c));
KIT_BODY(dl_png_build_clut) {
  KIT_BEGIN(dl_png_build_clut);
  reg(R_T2) = field(DL_PNG_DECODER_PALETTE);
  reg(R_T1) = psp_load_u16(DL_PNG_DECODER + DL_PNG_DECODER_PALETTE_COUNT);
  if (reg(R_T1) == 0) KIT_RETURN();
  reg(R_T0) = 0;
  KIT_LABEL(0x09a63f9c);
  while (kit::slt(reg(R_T0), reg(R_T1))) {
    const u32 i = reg(R_T0);
    const u32 entry = kit::add(reg(R_A0), 4 * ((i & 0xE0) + psp_load_u8(DL_PNG_CLUT_REMAP + (i & 31))));
    const u32 r = psp_load_u8(reg(R_T2)), g = psp_load_u8(reg(R_T2) + 1), b = psp_load_u8(reg(R_T2) + 2);
    psp_store_u8(entry, (r | g | b) == 0 ? 1 : r);
    psp_store_u8(entry + 1, g);
    psp_store_u8(entry + 2, b);
    if (psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_HAS_TRNS) != 0 &&
        kit::slt(i, psp_load_u16(DL_PNG_DECODER + DL_PNG_DECODER_TRNS_COUNT)) &&
        psp_load_u8(kit::add(field(DL_PNG_DECODER_TRNS_TABLE), i)) != OPAQUE) {
      psp_store_u32(entry, 0);
    } else {
      psp_store_u8(entry + 3, OPAQUE);
    }
    reg(R_T2) = kit::add(reg(R_T2), 3);
    reg(R_T0) = kit::add(i, 1);
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09a64060 dl_png_write_rgba
// Copied rows count the column in a2 and hold the texture width in a3.
KIT_ENTRIES(dl_png_write_rgba, inner(0x09a6409c), inner(0x09a640c8), inner(0x09a640f4), inner(0x09a64140),
            inner(0x09a64164), inner(0x09a64190), inner(0x09a64240), inner(0x09a6425c));
KIT_BODY(dl_png_write_rgba) {
  KIT_BEGIN(dl_png_write_rgba);
  ROWS_OPEN(1);
  if (field(DL_PNG_DECODER_TEX_HEIGHT) == 0) goto done;
row_loop:
  KIT_LABEL(0x09a6409c);  // the row loop
  if (reg(R_S1) < field(DL_PNG_DECODER_HEIGHT)) goto image_row;
  KIT_LABEL(0x09a640c8);  // a padding row
  for (reg(R_A1) = 0; reg(R_A1) < field(DL_PNG_DECODER_TEX_WIDTH); reg(R_A1) = kit::add(reg(R_A1), 1)) {
    psp_store_u32(reg(R_S2), OPAQUE << 24);
    reg(R_S2) = kit::add(reg(R_S2), 4);
  }
  goto next_row;
image_row:
  KIT_LABEL(0x09a640f4);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, dl_png_read_row);
  if (row_failed()) goto done;
  reg(R_T0) = reg(R_S0);
  reg(R_A2) = 0;
  reg(R_A3) = field(DL_PNG_DECODER_TEX_WIDTH);
  KIT_LABEL(0x09a64140);  // the texel loop
  while (reg(R_A2) < reg(R_A3)) {
    if (reg(R_A2) >= field(DL_PNG_DECODER_WIDTH)) {
      KIT_LABEL(0x09a64164);  // the rest of the row beyond the picture
      for (; reg(R_A2) < reg(R_A3); reg(R_A2) = kit::add(reg(R_A2), 1)) {
        psp_store_u32(reg(R_S2), OPAQUE << 24);
        reg(R_S2) = kit::add(reg(R_S2), 4);
      }
      break;
    }
    KIT_LABEL(0x09a64190);  // one pixel
    {
      u32 r = psp_load_u8(reg(R_T0));
      const u32 g = psp_load_u8(reg(R_T0) + 1), b = psp_load_u8(reg(R_T0) + 2);
      if ((r | g | b) == 0) r = 1;
      psp_store_u8(reg(R_S2), r);
      psp_store_u8(reg(R_S2) + 1, g);
      psp_store_u8(reg(R_S2) + 2, b);
      if (psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_HAS_TRNS) != 0 && r == psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_KEY_RED) &&
          g == psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_KEY_GREEN) && b == psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_KEY_BLUE)) {
        psp_store_u32(reg(R_S2), 0);
      } else {
        psp_store_u8(reg(R_S2) + 3, OPAQUE);
      }
    }
    reg(R_T0) = kit::add(reg(R_T0), 3);
    reg(R_S2) = kit::add(reg(R_S2), 4);
    reg(R_A2) = kit::add(reg(R_A2), 1);
  }
next_row:
  KIT_LABEL(0x09a64240);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < field(DL_PNG_DECODER_TEX_HEIGHT)) goto row_loop;
done:
  ROWS_TAIL(0x09a6425c);
  KIT_END();
}

// The indexed writers' rows: s1 below the picture height reads a row and copies it, byte by
// byte, through STORE (the column in COL, the texture width in LIMIT, a step of STEP texels per
// byte); the other rows are zero bytes to the texture width.
#define INDEX_ROWS(N, COL, LIMIT, STEP, STORE, HEAD, FILL, READ, COLUMNS, ZERO, COPY, NEXT, TAIL) \
  ROWS_OPEN(N##0);                                                                            \
  if (field(DL_PNG_DECODER_TEX_HEIGHT) == 0) goto done;                                       \
row_loop:                                                                                     \
  KIT_LABEL(HEAD);                                                                            \
  if (reg(R_S1) < field(DL_PNG_DECODER_HEIGHT)) goto image_row;                               \
  KIT_LABEL(FILL);                                                                            \
  for (reg(R_A1) = 0; reg(R_A1) < field(DL_PNG_DECODER_TEX_WIDTH); reg(R_A1) = kit::add(reg(R_A1), STEP)) { \
    psp_store_u8(reg(R_S2), 0);                                                               \
    reg(R_S2) = kit::add(reg(R_S2), 1);                                                       \
  }                                                                                           \
  goto next_row;                                                                              \
image_row:                                                                                    \
  KIT_LABEL(READ);                                                                            \
  reg(R_A0) = reg(R_S0);                                                                      \
  KIT_CALL_NOADDR(N##1, dl_png_read_row);                                                     \
  if (row_failed()) goto done;                                                                \
  reg(R_T0) = reg(R_S0);                                                                      \
  reg(COL) = 0;                                                                               \
  reg(LIMIT) = field(DL_PNG_DECODER_TEX_WIDTH);                                               \
  KIT_LABEL(COLUMNS);                                                                         \
  while (reg(COL) < reg(LIMIT)) {                                                             \
    if (reg(COL) >= field(DL_PNG_DECODER_WIDTH)) {                                            \
      KIT_LABEL(ZERO);                                                                        \
      for (; reg(COL) < reg(LIMIT); reg(COL) = kit::add(reg(COL), STEP)) {                    \
        psp_store_u8(reg(R_S2), 0);                                                           \
        reg(R_S2) = kit::add(reg(R_S2), 1);                                                   \
      }                                                                                       \
      break;                                                                                  \
    }                                                                                         \
    KIT_LABEL(COPY);                                                                          \
    psp_store_u8(reg(R_S2), STORE(psp_load_u8(reg(R_T0))));                                   \
    reg(R_T0) = kit::add(reg(R_T0), 1);                                                       \
    reg(R_S2) = kit::add(reg(R_S2), 1);                                                       \
    reg(COL) = kit::add(reg(COL), STEP);                                                      \
  }                                                                                           \
next_row:                                                                                     \
  KIT_LABEL(NEXT);                                                                            \
  reg(R_S1) = kit::add(reg(R_S1), 1);                                                         \
  if (reg(R_S1) < field(DL_PNG_DECODER_TEX_HEIGHT)) goto row_loop;                            \
done:                                                                                         \
  ROWS_TAIL(TAIL)

namespace {
u32 index8(u32 b) { return b; }
// The picture keeps its left pixel in the high nibble, the texture in the low one.
u32 index4(u32 b) { return ((b & 0x0F) << 4) | ((b >> 4) & 0x0F); }
}  // namespace

// 0x09a64270 dl_png_rows_t8
// Copied rows count the column in a2 and hold the texture width in a3.
KIT_ENTRIES(dl_png_rows_t8, inner(0x09a642ac), inner(0x09a642d4), inner(0x09a642f4), inner(0x09a64328),
            inner(0x09a64348), inner(0x09a64368), inner(0x09a64384), inner(0x09a643a0));
KIT_BODY(dl_png_rows_t8) {
  KIT_BEGIN(dl_png_rows_t8);
  INDEX_ROWS(1, R_A2, R_A3, 1, index8, 0x09a642ac, 0x09a642d4, 0x09a642f4, 0x09a64328, 0x09a64348, 0x09a64368,
             0x09a64384, 0x09a643a0);
  KIT_END();
}

// 0x09a643b8 dl_png_rows_t4
// Copied rows count the column in a3 and hold the texture width in a2.
KIT_ENTRIES(dl_png_rows_t4, inner(0x09a643f4), inner(0x09a6441c), inner(0x09a6443c), inner(0x09a64470),
            inner(0x09a64490), inner(0x09a644b0), inner(0x09a644dc), inner(0x09a644f8));
KIT_BODY(dl_png_rows_t4) {
  KIT_BEGIN(dl_png_rows_t4);
  INDEX_ROWS(1, R_A3, R_A2, 2, index4, 0x09a643f4, 0x09a6441c, 0x09a6443c, 0x09a64470, 0x09a64490, 0x09a644b0,
             0x09a644dc, 0x09a644f8);
  KIT_END();
}

// Steps 6 to 10 leave through here on a failure: the pool is reset and v0 = RESULT.
#define IMAGE_FAIL(N, RESULT)                  \
  do {                                         \
    KIT_CALL_NOADDR(N, dl_pool_release_all);   \
    reg(R_V0) = u32(RESULT);                   \
    goto leave;                                \
  } while (0)

// 0x09a64510 dl_png_to_texture
constexpr kit::frame_layout DL_PNG_TO_TEXTURE_FRAME{
    IMAGE_FRAME, {{R_RA, IMAGE_RA}, {R_S0, IMAGE_S0}, {R_S1, IMAGE_S1}, {R_S2, IMAGE_S2}, {R_S3, IMAGE_S3},
         {R_S4, IMAGE_S4}}};
KIT_BODY(dl_png_to_texture) {
  KIT_BEGIN(dl_png_to_texture);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(DL_PNG_TO_TEXTURE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S4) = reg(R_A2);  // the length until the record is cleared
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  KIT_CALL_NOADDR(1, eboot::gfx_tex_release);
  KIT_CALL_NOADDR(2, dl_pool_init);
  reg(R_A0) = DL_PNG_DECODER;
  reg(R_A1) = 0;
  reg(R_A2) = DL_PNG_DECODER_SIZE;
  KIT_CALL_NOADDR(3, eboot::memset);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_SIZE, reg(R_S4));
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_LEFT, reg(R_S4));
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_TAKE_ADDRESS, 0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = DL_PNG_SIGNATURE;
  reg(R_A2) = SIGNATURE_BYTES;
  KIT_CALL_NOADDR(4, eboot::memcmp);
  if (reg(R_V0) != 0) {
    reg(R_V0) = u32(-2);
    goto leave;
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(5, dl_png_begin);
  if (kit::as_signed(reg(R_V0)) < 0) IMAGE_FAIL(6, -2);
  reg(R_S4) = psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH);
  if (reg(R_S4) == 8 || reg(R_S4) == 4) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = FORMAT_8888;
    reg(R_A2) = kit::add(psp_load_u16(DL_PNG_DECODER + DL_PNG_DECODER_PALETTE_COUNT), 15) & 0xFFF0;
    reg(R_A3) = 1;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(7, eboot::gfx_tex_clut_create);
    if ((reg(R_V0) & 0xFF) == 0) IMAGE_FAIL(8, -1);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(9, eboot::gfx_tex_clut_pixels);
    if (reg(R_V0) == 0) IMAGE_FAIL(10, -2);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(11, dl_png_build_clut);
  }
  reg(R_S4) = psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH);
  if (reg(R_S4) == 4) {
    reg(R_A1) = FORMAT_INDEX4;
  } else if (reg(R_S4) == 8) {
    reg(R_A1) = FORMAT_INDEX8;
  } else if (reg(R_S4) == 24) {
    reg(R_A1) = FORMAT_8888;
  } else {
    IMAGE_FAIL(12, -3);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = field(DL_PNG_DECODER_TEX_WIDTH);
  reg(R_A3) = field(DL_PNG_DECODER_TEX_HEIGHT);
  reg(R_T0) = 1;
  reg(R_T1) = 1;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(13, eboot::gfx_tex_create);
  if ((reg(R_V0) & 0xFF) == 0) IMAGE_FAIL(14, -1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(15, eboot::gfx_tex_pixels);
  if (reg(R_V0) == 0) IMAGE_FAIL(16, -2);
  reg(R_A0) = reg(R_V0);
  if (reg(R_S4) == 4) {
    KIT_CALL_NOADDR(17, dl_png_rows_t4);
  } else if (reg(R_S4) == 8) {
    KIT_CALL_NOADDR(18, dl_png_rows_t8);
  } else {
    KIT_CALL_NOADDR(19, dl_png_write_rgba);
  }
  reg(R_A0) = DL_PNG_DECODER + DL_PNG_DECODER_STREAM;
  KIT_CALL_NOADDR(20, dl_inflate_end);
  KIT_CALL_NOADDR(21, dl_pool_release_all);
  if (row_failed()) {
    reg(R_V0) = u32(-2);
    goto leave;
  }
  KIT_IMPORT_NOADDR(22, sceKernelDcacheWritebackAll);
  psp_store_u16(reg(R_S2), field(DL_PNG_DECODER_WIDTH) & 0xFFFF);
  psp_store_u16(reg(R_S3), field(DL_PNG_DECODER_HEIGHT) & 0xFFFF);
  reg(R_V0) = 0;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
