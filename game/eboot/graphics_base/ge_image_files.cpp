// The GE command library's image-file loading: the choice of decoder by the file's first bytes,
// the BMP loader with its palette and depth cases, the little-endian field readers and the six
// pixel-row converters into the GE's layouts (destination rows padded to 16 bytes). Files lie
// whole in guest memory and are trusted as the game's are. Game code only, with the CPU token.
#include "game/kit/prelude.h"

#include "game_records/eboot/ge_lib_pixel_block.h"
#include "game_records/eboot/ge_lib_sequence_block.h"
#include "game_records/eboot/ge_image.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MIG_MAGIC = 0x2E47494D;   // "MIG."
constexpr u32 TIM2_MAGIC = 0x324D4954;  // "TIM2"
constexpr u32 BMP_MAGIC = 0x4D42;       // "BM"

constexpr u32 BMP_HEADER_BYTES = 54;
constexpr u32 BMP_MAX_PALETTE = 256;

// BmpHeaderRecord, the loader's aligned copy of the file's headers at sp+0.
constexpr u32 BMP_PIXEL_OFFSET = 12;
constexpr u32 BMP_WIDTH = 20;
constexpr u32 BMP_HEIGHT = 24;
constexpr u32 BMP_BITS = 30;
constexpr u32 BMP_COMPRESSION = 32;

u32 half(u32 x) { return kit::sra(x + (x >> 31), 1); }

u32 read_u16le(u32 at) {
  return (at & 1) != 0 ? psp_load_u8(at) | (psp_load_u8(at + 1) << 8) : psp_load_u16(at);
}

}  // namespace

// 0x08908fa4 gelib_image_load: a0 = object, a1 = file, a2 = size (0 = unknown), a3 = picture;
// v0 = the decoder's answer, 0 for no object, no file or a size of 1 to 3. Frame of 32: s0-s3
// (a0-a3) at +0 to +12, ra +16; v1 carries the result.
constexpr kit::frame_layout GELIB_IMAGE_LOAD_FRAME{32, {}};
KIT_ENTRIES(gelib_image_load, inner(0x08909020), inner(0x08909024));
KIT_BODY(gelib_image_load) {
  KIT_BEGIN(gelib_image_load);
  KIT_FRAME_OPEN(GELIB_IMAGE_LOAD_FRAME);
  for (int i = 0; i < 4; ++i) kit::save(R_S0 + i, 4 * i);
  kit::save(R_RA, 16);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_V1) = 0;
  if (reg(R_S0) == 0 || reg(R_S1) == 0 || reg(R_S2) - 1 < 3) goto returned;
  reg(R_V0) = psp_load_u8(reg(R_S1)) | (psp_load_u8(reg(R_S1) + 1) << 8) | (psp_load_u8(reg(R_S1) + 2) << 16) |
              (psp_load_u8(reg(R_S1) + 3) << 24);
  if (reg(R_V0) == MIG_MAGIC) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, gelib_image_check);
    reg(R_V1) = 0;
    if (reg(R_V0) != 1) goto returned;
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(2, gelib_image_picture_find);
    reg(R_V1) = 0;
    if (reg(R_V0) == 0) goto returned;
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, gelib_image_from_picture);
  } else {
    const u32 word = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = reg(R_S3);
    if (word == TIM2_MAGIC) {
      KIT_CALL_NOADDR(4, gelib_tim2_load);
    } else if ((word & 0xFFFF) == BMP_MAGIC) {
      KIT_CALL_NOADDR(5, gelib_bmp_load);
    } else {
      KIT_CALL_NOADDR(6, gelib_tga_load);
    }
  }
  reg(R_V1) = reg(R_V0);
returned:
  KIT_LABEL(0x08909020);  // gelib_image_load_return
  kit::restore(R_RA, 16);
  KIT_LABEL(0x08909024);  // gelib_image_load_exit
  for (int i = 0; i < 4; ++i) kit::restore(R_S0 + i, 4 * i);
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();
  KIT_END();
}

// 0x0890abb8 gelib_read_u16le: a0 = source (any alignment), a1 = destination; v0 = a0 + 2.
KIT_ENTRIES(gelib_read_u16le, inner(0x0890abd8));
KIT_BODY(gelib_read_u16le) {
  KIT_BEGIN(gelib_read_u16le);
  psp_store_u16(reg(R_A1), read_u16le(reg(R_A0)));
  KIT_LABEL(0x0890abd8);  // v0 = a0 + 2
  reg(R_V0) = reg(R_A0) + 2;
  KIT_RETURN();
  KIT_END();
}

// 0x0890abe8 gelib_read_u32le: a0 = source (any alignment), a1 = destination; v0 = a0 + 4.
// The tail stores v0 at a3 and returns a2 + 4.
KIT_ENTRIES(gelib_read_u32le, inner(0x0890ac20));
KIT_BODY(gelib_read_u32le) {
  KIT_BEGIN(gelib_read_u32le);
  reg(R_A2) = reg(R_A0);
  reg(R_A3) = reg(R_A1);
  if ((reg(R_A0) & 3) != 0) {
    reg(R_V0) = psp_load_u8(reg(R_A0)) | (psp_load_u8(reg(R_A0) + 1) << 8) | (psp_load_u8(reg(R_A0) + 2) << 16) |
                (psp_load_u8(reg(R_A0) + 3) << 24);
  } else {
    reg(R_V0) = psp_load_u32(reg(R_A0));
  }
  KIT_LABEL(0x0890ac20);  // the store
  psp_store_u32(reg(R_A3), reg(R_V0));
  reg(R_V0) = reg(R_A2) + 4;
  KIT_RETURN();
  KIT_END();
}

// 0x0890aadc gelib_bmp_header_read: a0 = the file's first byte, a1 = BmpHeaderRecord; v0 =
// a0 + 54. Sixteen reads, each from where the last ended. Frame of 16: s0 (the record) +0,
// ra +4.
constexpr kit::frame_layout GELIB_BMP_HEADER_READ_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(gelib_bmp_header_read) {
  KIT_BEGIN(gelib_bmp_header_read);
  KIT_FRAME_OPEN(GELIB_BMP_HEADER_READ_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A1) = reg(R_S0) + 0;
  KIT_CALL_NOADDR(1, gelib_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 4;
  KIT_CALL_NOADDR(2, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 8;
  KIT_CALL_NOADDR(3, gelib_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 10;
  KIT_CALL_NOADDR(4, gelib_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 12;
  KIT_CALL_NOADDR(5, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 16;
  KIT_CALL_NOADDR(6, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 20;
  KIT_CALL_NOADDR(7, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 24;
  KIT_CALL_NOADDR(8, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 28;
  KIT_CALL_NOADDR(9, gelib_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 30;
  KIT_CALL_NOADDR(10, gelib_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 32;
  KIT_CALL_NOADDR(11, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 36;
  KIT_CALL_NOADDR(12, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 40;
  KIT_CALL_NOADDR(13, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 44;
  KIT_CALL_NOADDR(14, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 48;
  KIT_CALL_NOADDR(15, gelib_read_u32le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + 52;
  KIT_CALL_NOADDR(16, gelib_read_u32le);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The storage of a depth case: one level and one frame of the case's format for the file's
// width and |height| (a3), the texels' address, or the exit with 0; then the converter's
// arguments (texels, pixel data, width, signed height). N numbers its two calls.
#define GELIB_BMP_STORAGE(N, FORMAT)                   \
  do {                                                 \
    reg(R_A0) = reg(R_S2);                             \
    reg(R_A1) = (FORMAT);                              \
    reg(R_A2) = reg(R_S1);                             \
    reg(R_T0) = 1;                                     \
    reg(R_T1) = 1;                                     \
    reg(R_T2) = 0;                                     \
    KIT_CALL_NOADDR(N##0, gelib_image_create_pixels);  \
    reg(R_A0) = reg(R_S2);                             \
    reg(R_A1) = 0;                                     \
    reg(R_A2) = 0;                                     \
    KIT_CALL_NOADDR(N##1, gelib_image_pixels);         \
    reg(R_V1) = 0;                                     \
    if (reg(R_V0) == 0) goto leave;                    \
    reg(R_A0) = reg(R_V0);                             \
    reg(R_A1) = reg(R_S3);                             \
    reg(R_A2) = reg(R_S1);                             \
    reg(R_A3) = reg(R_S0);                             \
  } while (0)

// 0x0890a7b0 gelib_bmp_load: a0 = object, a1 = file; v0 = 1 or 0. Reads the headers into the
// record at sp+0 of a 96-byte frame (s0 +64, s1 +68, s2 +72, s3 +76, ra +80), makes a 32-bit
// palette of the colour table of a file below 16 bits and jumps to the case for its depth
// through the table at 0x089330e4. The cases run with s0 = the signed height, s1 = the width,
// s2 = the object, s3 = the pixel data and a3 = |height|, and leave through the exit with v1.
constexpr kit::frame_layout GELIB_BMP_LOAD_FRAME{96, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_RA, 80}}};
KIT_ENTRIES(gelib_bmp_load, inner(0x0890a8bc), inner(0x0890a90c), inner(0x0890a918), inner(0x0890a94c),
            inner(0x0890a9b8), inner(0x0890aa30), inner(0x0890aa80), inner(0x0890aa88));
KIT_BODY(gelib_bmp_load) {
  KIT_BEGIN(gelib_bmp_load);
  KIT_FRAME_OPEN(GELIB_BMP_LOAD_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_V1) = 0;
  if (reg(R_S2) == 0) goto leave;
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(1, gelib_image_reset);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(2, gelib_bmp_header_read);
  {
    // The 4-byte colour-table entries between the headers and the pixel data.
    const u32 gap = psp_load_u32(reg(R_SP) + BMP_PIXEL_OFFSET) - BMP_HEADER_BYTES;
    reg(R_S0) = kit::sra(gap + (kit::sra(gap, 31) >> 30), 2);
  }
  if (kit::slt(0, reg(R_S0)) && psp_load_u16(reg(R_SP) + BMP_BITS) < 16) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 3;
    reg(R_A2) = kit::slt(16, reg(R_S0)) ? 256 : 16;
    reg(R_A3) = 1;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(3, gelib_image_create_palette);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, gelib_image_palette);
    reg(R_V1) = 0;
    if (reg(R_V0) == 0) goto leave;
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S3) + BMP_HEADER_BYTES;
    // A colour table longer than the palette block: the surplus entries are dropped.
    reg(R_A2) = kit::slt(BMP_MAX_PALETTE, reg(R_S0)) ? BMP_MAX_PALETTE : reg(R_S0);
    reg(R_A3) = 1;
    reg(R_T0) = 255;
    KIT_CALL_NOADDR(5, gelib_rows_bgra32);
  }
  reg(R_S0) = psp_load_u32(reg(R_SP) + BMP_HEIGHT);
  reg(R_S1) = psp_load_u32(reg(R_SP) + BMP_WIDTH);
  reg(R_S3) = reg(R_S3) + psp_load_u32(reg(R_SP) + BMP_PIXEL_OFFSET);
  reg(R_A3) = kit::slt(reg(R_S0), 0) ? 0u - reg(R_S0) : reg(R_S0);
  reg(R_V0) = psp_load_u16(reg(R_SP) + BMP_BITS) - 4;
  if (reg(R_V0) < 29) KIT_JUMP(psp_load_u32(BMP_DEPTH_CASES + 4 * reg(R_V0)));
  goto unsupported;

  KIT_LABEL(0x0890a8bc);  // gelib_bmp_depth4
  GELIB_BMP_STORAGE(6, 4);
  if (psp_load_u32(reg(R_SP) + BMP_COMPRESSION) == 0) {
    KIT_CALL_NOADDR(8, gelib_rows_4bit);
  } else {
    KIT_CALL_NOADDR(9, gelib_bmp_rle4_decode);
  }

done:
  KIT_LABEL(0x0890a90c);  // gelib_image_load_done
  KIT_IMPORT_NOADDR(10, sceKernelDcacheWritebackAll);
  reg(R_V1) = 1;
leave:
  KIT_LABEL(0x0890a918);  // gelib_bmp_exit
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();

  KIT_LABEL(0x0890a94c);  // gelib_bmp_depth8
  GELIB_BMP_STORAGE(11, 5);
  if (psp_load_u32(reg(R_SP) + BMP_COMPRESSION) == 0) {
    KIT_CALL_NOADDR(13, gelib_rows_8bit);
  } else {
    KIT_CALL_NOADDR(14, gelib_bmp_rle8_decode);
  }
  goto done;

  KIT_LABEL(0x0890a9b8);  // gelib_bmp_depth16
  GELIB_BMP_STORAGE(15, 1);
  if (psp_load_u32(reg(R_SP) + BMP_COMPRESSION) == 0) {
    KIT_CALL_NOADDR(17, gelib_rows_555);
  } else {
    // Any compression means 5-6-5 with blue in the low bits; no colour masks are read.
    psp_store_u16(psp_load_u32(reg(R_S2) + GE_IMAGE_PIXELS) + GE_LIB_PIXEL_BLOCK_FORMAT, 0);
    KIT_CALL_NOADDR(18, gelib_rows_565);
  }
  goto done;

  KIT_LABEL(0x0890aa30);  // gelib_bmp_depth24
  GELIB_BMP_STORAGE(19, 3);
  KIT_CALL_NOADDR(21, gelib_rows_bgr24);
  goto done;

unsupported:
  KIT_LABEL(0x0890aa80);  // gelib_bmp_unsupported
  reg(R_V1) = 0;
  goto leave;

  KIT_LABEL(0x0890aa88);  // gelib_bmp_depth32
  GELIB_BMP_STORAGE(22, 3);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(24, gelib_rows_bgra32);
  goto done;
  KIT_END();
}

// The six row converters share one shape: N units a row, source rows of S bytes (padded to 4),
// destination rows of D bytes (padded to 16), bottom row first unless the height is negative.
// At their registered points they keep the rows left in a3, the destination row in a0, the
// source row in a1, N in t1, S in t2, the signed row step in t3, the source and destination
// cursors in t4 and t5 and the units left in t6 (t0 is bgra32's alpha mask).
#define GELIB_ROWS_BODY(F, TEST, HEAD, UNIT, ADVANCE, RETURN, UNITS, SRC_STRIDE, DST_STRIDE, SRC_STEP, DST_STEP, \
                        CONVERT)                                                                             \
  KIT_ENTRIES(F, inner(TEST), inner(HEAD), inner(UNIT), inner(ADVANCE), inner(RETURN));                      \
  KIT_BODY(F) {                                                                                              \
    KIT_BEGIN(F);                                                                                            \
    {                                                                                                        \
      const u32 w = reg(R_A2);                                                                               \
      reg(R_T1) = (UNITS);                                                                                   \
      reg(R_T2) = (SRC_STRIDE);                                                                              \
      const u32 d = (DST_STRIDE);                                                                            \
      const u32 bottom = reg(R_A0) + (reg(R_A3) - 1) * d;                                                    \
      if (kit::slt(reg(R_A3), 0)) {                                                                          \
        reg(R_A3) = 0u - reg(R_A3);                                                                          \
        reg(R_T3) = d;                                                                                       \
      } else {                                                                                               \
        reg(R_A0) = bottom;                                                                                  \
        reg(R_T3) = 0u - d;                                                                                  \
      }                                                                                                      \
      (void)w;                                                                                               \
    }                                                                                                        \
    KIT_LABEL(TEST); /* the row count */                                                                     \
    if (kit::slt(reg(R_A3), 1)) goto rows_done;                                                              \
    for (;;) {                                                                                               \
      KIT_LABEL(HEAD); /* one row */                                                                         \
      reg(R_T4) = reg(R_A1);                                                                                 \
      reg(R_T5) = reg(R_A0);                                                                                 \
      reg(R_T6) = reg(R_T1);                                                                                 \
      if (kit::slt(0, reg(R_T1))) {                                                                          \
        do {                                                                                                 \
          KIT_LABEL(UNIT); /* one unit */                                                                    \
          CONVERT;                                                                                           \
          reg(R_T4) += (SRC_STEP);                                                                           \
          reg(R_T5) += (DST_STEP);                                                                           \
          reg(R_T6) -= 1;                                                                                    \
        } while (reg(R_T6) != 0);                                                                            \
      }                                                                                                      \
      KIT_LABEL(ADVANCE); /* the next row */                                                                 \
      reg(R_A1) += reg(R_T2);                                                                                \
      reg(R_A0) += reg(R_T3);                                                                                \
      reg(R_A3) -= 1;                                                                                        \
      if (!kit::slt(0, reg(R_A3))) break;                                                                    \
    }                                                                                                        \
  rows_done:                                                                                                 \
    KIT_LABEL(RETURN); /* return */                                                                          \
    KIT_RETURN();                                                                                            \
    KIT_END();                                                                                               \
  }

// 0x0890ac34 gelib_rows_4bit: the two pixels of each byte change nibbles.
GELIB_ROWS_BODY(gelib_rows_4bit, 0x0890ac68, 0x0890ac74, 0x0890ac84, 0x0890aca8, 0x0890acb8, half(w + 1),
                (reg(R_T1) + 3) & ~3u, (reg(R_T1) + 15) & ~15u, 1, 1, {
                  const u32 b = psp_load_u8(reg(R_T4));
                  psp_store_u8(reg(R_T5), ((b << 4) | (b >> 4)) & 0xFF);
                })

// 0x0890acd0 gelib_rows_8bit: bytes copied.
GELIB_ROWS_BODY(gelib_rows_8bit, 0x0890acf4, 0x0890ad00, 0x0890ad10, 0x0890ad28, 0x0890ad38, w, (w + 3) & ~3u,
                (w + 15) & ~15u, 1, 1, psp_store_u8(reg(R_T5), psp_load_u8(reg(R_T4))))

// 0x0890ad50 gelib_rows_555: x-5-5-5 with red high to the GE's 5-5-5-1, red low, alpha set.
GELIB_ROWS_BODY(gelib_rows_555, 0x0890ad78, 0x0890ad8c, 0x0890ada0, 0x0890add4, 0x0890ade4, w, 2 * ((w + 1) & ~1u),
                2 * ((w + 7) & ~7u), 2, 2, {
                  const u32 p = psp_load_u16(reg(R_T4));
                  psp_store_u16(reg(R_T5), 0x8000 | (p & 0x03E0) | ((p & 0x001F) << 10) | ((p >> 10) & 0x001F));
                })

// 0x0890adfc gelib_rows_565: 5-6-5 with red and blue changing places.
GELIB_ROWS_BODY(gelib_rows_565, 0x0890ae24, 0x0890ae38, 0x0890ae48, 0x0890ae78, 0x0890ae88, w, 2 * ((w + 1) & ~1u),
                2 * ((w + 7) & ~7u), 2, 2, {
                  const u32 p = psp_load_u16(reg(R_T4));
                  psp_store_u16(reg(R_T5), (p & 0x07E0) | ((p & 0x001F) << 11) | ((p >> 11) & 0x001F));
                })

// 0x0890aea0 gelib_rows_bgr24: B, G, R to R, G, B, 0xFF.
GELIB_ROWS_BODY(gelib_rows_bgr24, 0x0890aed0, 0x0890aedc, 0x0890aef0, 0x0890af1c, 0x0890af2c, w, (3 * w + 3) & ~3u,
                (4 * w + 12) & ~15u, 3, 4, {
                  psp_store_u8(reg(R_T5), psp_load_u8(reg(R_T4) + 2));
                  psp_store_u8(reg(R_T5) + 1, psp_load_u8(reg(R_T4) + 1));
                  psp_store_u8(reg(R_T5) + 2, psp_load_u8(reg(R_T4)));
                  psp_store_u8(reg(R_T5) + 3, 0xFF);
                })

// 0x0890af44 gelib_rows_bgra32: B, G, R, A to R, G, B, A | t0.
GELIB_ROWS_BODY(gelib_rows_bgra32, 0x0890af64, 0x0890af70, 0x0890af80, 0x0890afb4, 0x0890afc4, w, 4 * w,
                (4 * w + 15) & ~15u, 4, 4, {
                  psp_store_u8(reg(R_T5), psp_load_u8(reg(R_T4) + 2));
                  psp_store_u8(reg(R_T5) + 1, psp_load_u8(reg(R_T4) + 1));
                  psp_store_u8(reg(R_T5) + 2, psp_load_u8(reg(R_T4)));
                  psp_store_u8(reg(R_T5) + 3, (psp_load_u8(reg(R_T4) + 3) | reg(R_T0)) & 0xFF);
                })

}  // namespace game::eboot
