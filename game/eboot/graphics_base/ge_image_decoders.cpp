// The GE command library's compressed and container decoders: BMP run-length streams (4 and 8
// bits), TGA files (colour map, uncompressed and run-length pixels) and TIM2 pictures (levels
// and palette). Streams are trusted as the game's are, except that no write leaves the image's
// storage. Game code only, with the CPU token.
#include "game/kit/prelude.h"

#include "game_records/eboot/tga_header_record.h"

#include "game_records/eboot/ge_lib_pixel_block.h"
#include "game_records/eboot/ge_lib_sequence_block.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 half(u32 x) { return kit::sra(x + (x >> 31), 1); }
u32 min_signed(u32 a, u32 b) { return kit::slt(b, a) ? b : a; }

u32 next_byte() {
  const u32 b = psp_load_u8(reg(R_S0));
  reg(R_S0) += 1;
  return b;
}

// A 4-bit pixel at column x (t0) through the write cursor (t2): even columns take the low
// nibble of a fresh byte, odd columns the high nibble, after which the cursor moves on.
void put_nibble(u32 nibble) {
  if ((reg(R_T0) & 1) != 0) {
    psp_store_u8(reg(R_T2), psp_load_u8(reg(R_T2)) | (nibble << 4));
    reg(R_T2) += 1;
  } else {
    psp_store_u8(reg(R_T2), nibble);
  }
  reg(R_T0) += 1;
}



}  // namespace

// The set-up both run-length decoders share: pitch D; s1 = rows, s2 = the signed row step (the
// stream's rows go up the image unless the height is negative), s3 = the first row, a2 = the
// byte count to clear. s4 = the width.
static void rle_setup(u32 pitch) {
  const u32 h = reg(R_A3);
  reg(R_A2) = h * pitch;
  reg(R_S1) = h;
  reg(R_S3) = reg(R_A0) + pitch * (h - 1);
  reg(R_S2) = pitch;
  if (kit::slt(h, 0)) {
    reg(R_S1) = 0u - h;
    reg(R_S3) = reg(R_A0);
    reg(R_A2) = 0u - reg(R_A2);
    reg(R_S2) = 0u - pitch;
  }
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32{32, {}};

// 0x0890b1e4 gelib_bmp_rle8_decode: a0 = the 8-bit storage, a1 = the stream, a2 = width, a3 =
// height. Frame of 32: s0-s4 at +0 to +16, ra +20. s0 = the stream, s1 = rows, s2 = the row
// step, s3 = the row, s4 = the width; t0 = x, t1 = rows done, t2 = the write cursor; v0 = the
// command byte; a run keeps its count in t3, its colour in t4 and what is left in t5.
KIT_ENTRIES(gelib_bmp_rle8_decode, inner(0x0890b230), inner(0x0890b24c), inner(0x0890b288), inner(0x0890b294),
            inner(0x0890b298), inner(0x0890b2f8), inner(0x0890b310), inner(0x0890b324), inner(0x0890b340));
KIT_BODY(gelib_bmp_rle8_decode) {
  KIT_BEGIN(gelib_bmp_rle8_decode);
  KIT_FRAME_OPEN(FRAME32);
  for (int i = 0; i < 5; ++i) kit::save(R_S0 + i, 4 * i);
  kit::save(R_RA, 20);
  reg(R_S0) = reg(R_A1);
  reg(R_S4) = reg(R_A2);
  rle_setup((reg(R_S4) + 15) & ~15u);
  KIT_LABEL(0x0890b230);  // clear, then the first command
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, memset);
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = reg(R_S3);
  if (!kit::slt(0, reg(R_S1))) goto leave;
  reg(R_V0) = next_byte();
  for (;;) {
    KIT_LABEL(0x0890b24c);  // the command head
    if (reg(R_V0) != 0) {
      reg(R_T3) = min_signed(reg(R_V0), reg(R_S4) - reg(R_T0));
      reg(R_T4) = psp_load_u8(reg(R_S0));
      reg(R_T5) = reg(R_T3);
      while (kit::slt(0, reg(R_T5))) {
        KIT_LABEL(0x0890b2f8);  // the fill
        psp_store_u8(reg(R_T2), reg(R_T4));
        reg(R_T2) += 1;
        reg(R_T5) -= 1;
      }
      KIT_LABEL(0x0890b310);  // x moves by the run, the colour is skipped
      reg(R_S0) += 1;
      reg(R_T0) += reg(R_T3);
    } else {
      reg(R_V1) = next_byte();  // the escape
      if (reg(R_V1) == 0) {
        reg(R_T1) += 1;
        reg(R_S3) -= reg(R_S2);
        reg(R_T2) = reg(R_S3);
        reg(R_T0) = 0;
      } else if (reg(R_V1) == 1) {
        goto leave;
      } else if (reg(R_V1) == 2) {
        const u32 dx = next_byte();
        const u32 dy = next_byte();
        reg(R_T1) += dy;
        reg(R_S3) -= dy * reg(R_S2);
        reg(R_T0) += dx;
        reg(R_T2) = reg(R_S3) + reg(R_T0);
      } else {
        reg(R_T3) = min_signed(reg(R_V1), reg(R_S4) - reg(R_T0));
        reg(R_T5) = reg(R_T3);
        while (kit::slt(0, reg(R_T5))) {
          KIT_LABEL(0x0890b324);  // the copy
          psp_store_u8(reg(R_T2), psp_load_u8(reg(R_S0)));
          reg(R_T2) += 1;
          reg(R_S0) += 1;
          reg(R_T5) -= 1;
        }
        KIT_LABEL(0x0890b340);  // the pad byte of an odd run
        reg(R_S0) += reg(R_T3) & 1;
        reg(R_T0) += reg(R_T3);
      }
    }
    KIT_LABEL(0x0890b288);  // the loop test
    if (!kit::slt(reg(R_T1), reg(R_S1))) break;
    reg(R_V0) = next_byte();
  }
leave:
  KIT_LABEL(0x0890b294);  // ra from the frame
  kit::restore(R_RA, 20);
  KIT_LABEL(0x0890b298);  // the saved registers back
  for (int i = 0; i < 5; ++i) kit::restore(R_S0 + i, 4 * i);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890afdc gelib_bmp_rle4_decode: as the 8-bit decoder for 4-bit pixels, two a byte; the
// write cursor is the row plus x / 2. A run keeps its index in t3, its count in t4, its colour
// byte in t5 and the pixel in v1.
KIT_ENTRIES(gelib_bmp_rle4_decode, inner(0x0890b038), inner(0x0890b054), inner(0x0890b090), inner(0x0890b09c),
            inner(0x0890b0a0), inner(0x0890b108), inner(0x0890b12c), inner(0x0890b13c), inner(0x0890b160),
            inner(0x0890b170), inner(0x0890b184), inner(0x0890b194));
KIT_BODY(gelib_bmp_rle4_decode) {
  KIT_BEGIN(gelib_bmp_rle4_decode);
  KIT_FRAME_OPEN(FRAME32);
  for (int i = 0; i < 5; ++i) kit::save(R_S0 + i, 4 * i);
  kit::save(R_RA, 20);
  reg(R_S0) = reg(R_A1);
  reg(R_S4) = reg(R_A2);
  rle_setup((half(reg(R_S4) + 1) + 15) & ~15u);
  KIT_LABEL(0x0890b038);  // clear, then the first command
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, memset);
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = reg(R_S3);
  if (!kit::slt(0, reg(R_S1))) goto leave;
  reg(R_V0) = next_byte();
  for (;;) {
    KIT_LABEL(0x0890b054);  // the command head
    if (reg(R_V0) != 0) {
      reg(R_T4) = min_signed(reg(R_V0), reg(R_S4) - reg(R_T0));
      reg(R_T5) = psp_load_u8(reg(R_S0));
      reg(R_T3) = 0;
      while (kit::slt(reg(R_T3), reg(R_T4))) {
        KIT_LABEL(0x0890b108);  // one pixel, high nibble first
        reg(R_V1) = (reg(R_T3) & 1) != 0 ? reg(R_T5) & 0xF : reg(R_T5) >> 4;
        put_nibble(reg(R_V1));
        KIT_LABEL(0x0890b12c);  // the next pixel
        reg(R_T3) += 1;
      }
      KIT_LABEL(0x0890b13c);  // the colour byte skipped
      reg(R_S0) += 1;
    } else {
      reg(R_V1) = next_byte();  // the escape
      if (reg(R_V1) == 0) {
        reg(R_T1) += 1;
        reg(R_S3) -= reg(R_S2);
        reg(R_T2) = reg(R_S3);
        reg(R_T0) = 0;
      } else if (reg(R_V1) == 1) {
        goto leave;
      } else if (reg(R_V1) == 2) {
        const u32 dx = next_byte();
        const u32 dy = next_byte();
        reg(R_T1) += dy;
        reg(R_S3) -= dy * reg(R_S2);
        reg(R_T0) += dx;
        reg(R_T2) = reg(R_S3) + half(reg(R_T0));
      } else {
        reg(R_T4) = min_signed(reg(R_V1), reg(R_S4) - reg(R_T0));
        reg(R_T3) = 0;
        while (kit::slt(reg(R_T3), reg(R_T4))) {
          KIT_LABEL(0x0890b160);  // one pixel: the high nibble, then the low one and the next byte
          reg(R_T5) = psp_load_u8(reg(R_S0));
          if ((reg(R_T3) & 1) != 0) {
            reg(R_V1) = reg(R_T5) & 0xF;
            reg(R_S0) += 1;
          } else {
            reg(R_V1) = reg(R_T5) >> 4;
          }
          KIT_LABEL(0x0890b170);  // store the nibble in v1
          put_nibble(reg(R_V1));
          KIT_LABEL(0x0890b184);  // the next pixel
          reg(R_T3) += 1;
        }
        KIT_LABEL(0x0890b194);  // the rest of an odd run's byte and the word pad
        reg(R_S0) += (reg(R_T4) & 1) + (half(reg(R_T4) + 1) & 1);
      }
    }
    KIT_LABEL(0x0890b090);  // the loop test
    if (!kit::slt(reg(R_T1), reg(R_S1))) break;
    reg(R_V0) = next_byte();
  }
leave:
  KIT_LABEL(0x0890b09c);  // ra from the frame
  kit::restore(R_RA, 20);
  KIT_LABEL(0x0890b0a0);  // the saved registers back
  for (int i = 0; i < 5; ++i) kit::restore(R_S0 + i, 4 * i);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890b78c gelib_read_u8: a0 = source, a1 = destination; v0 = a0 + 1.
KIT_BODY(gelib_read_u8) {
  KIT_ENTER(gelib_read_u8);
  psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A0)));
  reg(R_V0) = reg(R_A0) + 1;
  KIT_RETURN();
}

// 0x0890b79c gelib_tga_read_u16le: a0 = source (any alignment), a1 = destination; v0 = a0 + 2.
KIT_ENTRIES(gelib_tga_read_u16le, inner(0x0890b7bc));
KIT_BODY(gelib_tga_read_u16le) {
  KIT_BEGIN(gelib_tga_read_u16le);
  psp_store_u16(reg(R_A1), psp_load_u8(reg(R_A0)) | (psp_load_u8(reg(R_A0) + 1) << 8));
  KIT_LABEL(0x0890b7bc);  // v0 = a0 + 2
  reg(R_V0) = reg(R_A0) + 2;
  KIT_RETURN();
  KIT_END();
}

// 0x0890b6d8 gelib_tga_header_read: a0 = the file, a1 = TgaHeaderRecord; v0 = the byte after the
// header and the image ID. Frame of 16: s0 (the record) +0, ra +4.
constexpr kit::frame_layout GELIB_TGA_HEADER_READ_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(gelib_tga_header_read) {
  KIT_BEGIN(gelib_tga_header_read);
  KIT_FRAME_OPEN(GELIB_TGA_HEADER_READ_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_ID_LENGTH;
  KIT_CALL_NOADDR(1, gelib_read_u8);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_MAP_TYPE;
  KIT_CALL_NOADDR(2, gelib_read_u8);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_IMAGE_TYPE;
  KIT_CALL_NOADDR(3, gelib_read_u8);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_MAP_FIRST;
  KIT_CALL_NOADDR(4, gelib_tga_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_MAP_LENGTH;
  KIT_CALL_NOADDR(5, gelib_tga_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_MAP_ENTRY_BITS;
  KIT_CALL_NOADDR(6, gelib_read_u8);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_X_ORIGIN;
  KIT_CALL_NOADDR(7, gelib_tga_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_Y_ORIGIN;
  KIT_CALL_NOADDR(8, gelib_tga_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_WIDTH;
  KIT_CALL_NOADDR(9, gelib_tga_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_HEIGHT;
  KIT_CALL_NOADDR(10, gelib_tga_read_u16le);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_DEPTH;
  KIT_CALL_NOADDR(11, gelib_read_u8);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + TGA_HEADER_RECORD_DESCRIPTOR;
  KIT_CALL_NOADDR(12, gelib_read_u8);
  reg(R_V0) += psp_load_u8(reg(R_S0) + TGA_HEADER_RECORD_ID_LENGTH);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890b7cc gelib_tga_pixels: a0 = destination, a1 = source, a2 = count, a3 = source bytes a
// pixel, t0 = repeat (one source pixel written count times). The loops keep the source step
// in v0.
KIT_ENTRIES(gelib_tga_pixels, inner(0x0890b7fc), inner(0x0890b80c), inner(0x0890b84c), inner(0x0890b88c),
            inner(0x0890b8d0), inner(0x0890b910));
KIT_BODY(gelib_tga_pixels) {
  KIT_BEGIN(gelib_tga_pixels);
  reg(R_V0) = (reg(R_T0) & 0xFF) != 0 ? 0 : reg(R_A3);
  if (kit::slt(reg(R_A2), 1)) goto early;
  if (reg(R_A3) == 1) goto one;
  if (reg(R_A3) == 2) goto two;
  if (reg(R_A3) == 3) goto three;
  if (reg(R_A3) == 4) goto four;
early:
  KIT_LABEL(0x0890b7fc);  // nothing to write
  KIT_RETURN();

one:
  do {
    KIT_LABEL(0x0890b80c);  // 1 byte: copied
    psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A1)));
    reg(R_A0) += 1;
    reg(R_A1) += reg(R_V0);
    reg(R_A2) -= 1;
  } while (reg(R_A2) != 0);
  goto done;

four:
  do {
    KIT_LABEL(0x0890b84c);  // 4 bytes: B, G, R, A to R, G, B, A
    psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A1) + 2));
    psp_store_u8(reg(R_A0) + 1, psp_load_u8(reg(R_A1) + 1));
    psp_store_u8(reg(R_A0) + 2, psp_load_u8(reg(R_A1)));
    psp_store_u8(reg(R_A0) + 3, psp_load_u8(reg(R_A1) + 3));
    reg(R_A0) += 4;
    reg(R_A1) += reg(R_V0);
    reg(R_A2) -= 1;
  } while (reg(R_A2) != 0);
  goto done;

three:
  do {
    KIT_LABEL(0x0890b88c);  // 3 bytes: B, G, R to R, G, B, 0xFF
    psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A1) + 2));
    psp_store_u8(reg(R_A0) + 1, psp_load_u8(reg(R_A1) + 1));
    psp_store_u8(reg(R_A0) + 2, psp_load_u8(reg(R_A1)));
    psp_store_u8(reg(R_A0) + 3, 0xFF);
    reg(R_A0) += 4;
    reg(R_A1) += reg(R_V0);
    reg(R_A2) -= 1;
  } while (reg(R_A2) != 0);
  goto done;

two:
  do {
    KIT_LABEL(0x0890b8d0);  // 2 bytes: A-R-G-B 1-5-5-5 to the GE's 5-5-5-1, alpha set
    {
      const u32 p = psp_load_u8(reg(R_A1)) | (psp_load_u8(reg(R_A1) + 1) << 8);
      psp_store_u16(reg(R_A0), 0x8000 | (p & 0x03E0) | ((p & 0x001F) << 10) | ((p >> 10) & 0x001F));
    }
    reg(R_A0) += 2;
    reg(R_A1) += reg(R_V0);
    reg(R_A2) -= 1;
  } while (reg(R_A2) != 0);

done:
  KIT_LABEL(0x0890b910);  // return
  KIT_RETURN();
  KIT_END();
}

// 0x0890b35c gelib_tga_load: a0 = object, a1 = file; v0 = 1 or 0. Types 1 and 2 and their
// run-length forms 9 and 10. Frame of 96: the header record at +0, the source and destination
// bytes a pixel at +32 and +36, the height at +40, s0-s7 at +48 to +76, fp +80, ra +84. s0 = the
// object, s1 = the source, s2 = the row or write cursor, s3 = the row step, s4 = the width,
// s5 = rows done, s6 = x, s7 = the packet's pixels left, fp = the run flag; v1 is the result.
// The colour-map loops keep the entry in t0 and the palette cursor in t1.
constexpr kit::frame_layout GELIB_TGA_LOAD_FRAME{
    96, {{R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_S3, 60}, {R_S4, 64}, {R_S5, 68}, {R_S6, 72}, {R_S7, 76}, {R_FP, 80},
         {R_RA, 84}}};
KIT_ENTRIES(gelib_tga_load, inner(0x0890b3d4), inner(0x0890b4d4), inner(0x0890b4fc), inner(0x0890b508),
            inner(0x0890b548), inner(0x0890b564), inner(0x0890b5d8), inner(0x0890b64c), inner(0x0890b688),
            inner(0x0890b69c));
KIT_BODY(gelib_tga_load) {
  KIT_BEGIN(gelib_tga_load);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(GELIB_TGA_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, gelib_image_reset);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(2, gelib_tga_header_read);
  reg(R_S1) = reg(R_V0);
  reg(R_V1) = 0;
  if ((psp_load_u8(reg(R_SP) + TGA_HEADER_RECORD_IMAGE_TYPE) & ~8u) - 1 >= 2) goto leave;
  if (psp_load_u8(reg(R_SP) + TGA_HEADER_RECORD_MAP_TYPE) == 0) goto pixel_stage;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  reg(R_A2) = psp_load_u16(reg(R_SP) + TGA_HEADER_RECORD_MAP_LENGTH);
  reg(R_A3) = 1;
  reg(R_T0) = 1;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(3, gelib_image_create_palette);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, gelib_image_palette);
  reg(R_V1) = 0;
  if (reg(R_V0) == 0) goto leave;
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = 0;
  if (psp_load_u8(reg(R_SP) + TGA_HEADER_RECORD_MAP_ENTRY_BITS) == 24) {
    while (reg(R_T0) < psp_load_u16(reg(R_SP) + TGA_HEADER_RECORD_MAP_LENGTH)) {
      KIT_LABEL(0x0890b69c);  // a 3-byte entry B, G, R
      psp_store_u32(reg(R_T1), 0xFF000000 | (psp_load_u8(reg(R_S1)) << 16) | (psp_load_u8(reg(R_S1) + 1) << 8) |
                                   psp_load_u8(reg(R_S1) + 2));
      reg(R_S1) += 3;
      reg(R_T1) += 4;
      reg(R_T0) += 1;
    }
  } else {
    while (reg(R_T0) < psp_load_u16(reg(R_SP) + TGA_HEADER_RECORD_MAP_LENGTH)) {
      KIT_LABEL(0x0890b64c);  // a 4-byte entry B, G, R, A
      psp_store_u32(reg(R_T1), (psp_load_u8(reg(R_S1) + 3) << 24) | (psp_load_u8(reg(R_S1)) << 16) |
                                   (psp_load_u8(reg(R_S1) + 1) << 8) | psp_load_u8(reg(R_S1) + 2));
      reg(R_S1) += 4;
      reg(R_T1) += 4;
      reg(R_T0) += 1;
    }
  }
  KIT_LABEL(0x0890b688);  // the source is past the entries
  goto pixel_stage;

pixel_stage:
  KIT_LABEL(0x0890b3d4);  // the depth class and the pixel storage
  {
    const u32 depth = psp_load_u8(reg(R_SP) + TGA_HEADER_RECORD_DEPTH);
    u32 format = 3, src = 4, dst = 4;
    if (depth <= 8) {
      format = 5;
      src = dst = 1;
    } else if (depth <= 16) {
      format = 1;
      src = dst = 2;
    } else if (depth <= 24) {
      src = 3;
    }
    psp_store_u32(reg(R_SP) + 32, src);
    psp_store_u32(reg(R_SP) + 36, dst);
    psp_store_u32(reg(R_SP) + 40, psp_load_u16(reg(R_SP) + TGA_HEADER_RECORD_HEIGHT));
    reg(R_S4) = psp_load_u16(reg(R_SP) + TGA_HEADER_RECORD_WIDTH);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = format;
  }
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = psp_load_u32(reg(R_SP) + 40);
  reg(R_T0) = 1;
  reg(R_T1) = 1;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(5, gelib_image_create_pixels);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(6, gelib_image_pixels);
  reg(R_V1) = 0;
  if (reg(R_V0) == 0) goto leave;
  {
    const u32 pitch = (psp_load_u32(reg(R_SP) + 36) * reg(R_S4) + 15) & ~15u;
    if ((psp_load_u8(reg(R_SP) + TGA_HEADER_RECORD_DESCRIPTOR) & TGA_HEADER_RECORD_TOP_DOWN) != 0) {
      reg(R_S2) = reg(R_V0);
      reg(R_S3) = pitch;
    } else {
      reg(R_S2) = reg(R_V0) + pitch * (psp_load_u32(reg(R_SP) + 40) - 1);
      reg(R_S3) = 0u - pitch;
    }
  }
  reg(R_S5) = 0;
  if ((psp_load_u8(reg(R_SP) + TGA_HEADER_RECORD_IMAGE_TYPE) & 8) != 0) goto run_length;
  while (reg(R_S5) < psp_load_u32(reg(R_SP) + 40)) {
    KIT_LABEL(0x0890b4d4);  // one uncompressed row
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = psp_load_u32(reg(R_SP) + 32);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(7, gelib_tga_pixels);
    reg(R_S1) += psp_load_u32(reg(R_SP) + 32) * reg(R_S4);
    reg(R_S2) += reg(R_S3);
    reg(R_S5) += 1;
  }
  goto done;

run_length:
  reg(R_S6) = 0;
  while (reg(R_S5) < psp_load_u32(reg(R_SP) + 40)) {
    KIT_LABEL(0x0890b548);  // a packet head
    reg(R_V0) = psp_load_u8(reg(R_S1));
    reg(R_S1) += 1;
    reg(R_FP) = (reg(R_V0) & 0x80) != 0 ? 1 : 0;
    reg(R_S7) = (reg(R_V0) & 0x7F) + 1;
    do {
      KIT_LABEL(0x0890b564);  // a segment within the row
      reg(R_A2) = min_signed(reg(R_S7), reg(R_S4) - reg(R_S6));
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = reg(R_S1);
      reg(R_A3) = psp_load_u32(reg(R_SP) + 32);
      reg(R_T0) = reg(R_FP);
      psp_store_u32(reg(R_SP) + 44, reg(R_A2));  // k, in the frame's spare word across the call
      KIT_CALL_NOADDR(8, gelib_tga_pixels);
      {
        const u32 k = psp_load_u32(reg(R_SP) + 44);
        reg(R_S6) += k;
        if (reg(R_FP) == 0) reg(R_S1) += psp_load_u32(reg(R_SP) + 32) * k;
        reg(R_S2) += psp_load_u32(reg(R_SP) + 36) * k;
        reg(R_S7) -= k;
      }
      if (reg(R_S6) == reg(R_S4)) {
        reg(R_S5) += 1;
        reg(R_S2) += reg(R_S3) - psp_load_u32(reg(R_SP) + 36) * reg(R_S6);
        reg(R_S6) = 0;
        // A packet that runs on past the last row would write beyond the storage.
        if (reg(R_S5) >= psp_load_u32(reg(R_SP) + 40)) break;
      }
    } while (kit::slt(0, reg(R_S7)));
    KIT_LABEL(0x0890b5d8);  // the packet's end: a run packet's value is skipped
    if (reg(R_FP) != 0) reg(R_S1) += psp_load_u32(reg(R_SP) + 32);
  }

done:
  KIT_LABEL(0x0890b4fc);  // the completion
  KIT_IMPORT_NOADDR(9, sceKernelDcacheWritebackAll);
  reg(R_V1) = 1;
leave:
  KIT_LABEL(0x0890b508);  // the exit
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();
  KIT_END();
}

// 0x0890bb58 gelib_tim2_copy_texels: a0 = destination, a1 = source, a2 = width, a3 = height,
// t0 = texel type; jumps with t3 = destination and t1 = source to the copy routine the table at
// 0x08933170 holds for types 0-5; other types copy nothing.
KIT_BODY(gelib_tim2_copy_texels) {
  KIT_ENTER(gelib_tim2_copy_texels);
  reg(R_T3) = reg(R_A0);
  reg(R_T1) = reg(R_A1);
  if (reg(R_T0) >= 6) KIT_RETURN();
  KIT_JUMP(psp_load_u32(TIM2_COPIERS + 4 * reg(R_T0)));
}

// 0x0890b918 gelib_tim2_load: a0 = object, a1 = file, a3 = picture index; v0 = 1 or 0. Frame of
// 48: s0-s7 at +0 to +28 (object, file, the picture header, levels, width, height, the level,
// the texel data), ra +32; v1 is the result.
constexpr kit::frame_layout GELIB_TIM2_LOAD_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_RA, 32}}};
KIT_ENTRIES(gelib_tim2_load, inner(0x0890b978), inner(0x0890b9bc), inner(0x0890b9cc), inner(0x0890b9d8),
            inner(0x0890b9dc), inner(0x0890bae8));
KIT_BODY(gelib_tim2_load) {
  KIT_BEGIN(gelib_tim2_load);
  KIT_FRAME_OPEN(GELIB_TIM2_LOAD_FRAME);
  reg(R_V1) = 0;
  if (reg(R_A0) == 0) goto leave;
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S6) = reg(R_A3);
  KIT_CALL_NOADDR(1, gelib_image_reset);
  reg(R_V1) = 0;
  if (kit::slt(reg(R_S6), 0) || !kit::slt(reg(R_S6), kit::sext16(psp_load_u16(reg(R_S1) + 6)))) goto leave;
  reg(R_S2) = reg(R_S1) + (psp_load_u8(reg(R_S1) + 5) != 0 ? 128 : 16);
  while (reg(R_S6) != 0) {
    KIT_LABEL(0x0890b9bc);  // skip a picture
    reg(R_S2) += psp_load_u32(reg(R_S2));
    reg(R_S6) -= 1;
  }
  KIT_LABEL(0x0890b9cc);  // the picture's texels
  reg(R_S3) = kit::sext8(psp_load_u8(reg(R_S2) + 17));
  if (reg(R_S3) == 0) goto palette_stage;
  reg(R_S4) = kit::sext16(psp_load_u16(reg(R_S2) + 20));
  reg(R_S5) = kit::sext16(psp_load_u16(reg(R_S2) + 22));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(TIM2_FORMATS + 4 * psp_load_u8(reg(R_S2) + 19));
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = reg(R_S5);
  reg(R_T0) = reg(R_S3);
  reg(R_T1) = 1;
  reg(R_T2) = 0;
  KIT_CALL_NOADDR(2, gelib_image_create_pixels);
  reg(R_V1) = 0;
  if (reg(R_V0) == 0) goto leave;
  reg(R_S7) = reg(R_S2) + kit::sext16(psp_load_u16(reg(R_S2) + 12));
  reg(R_S6) = 0;
  while (kit::slt(reg(R_S6), kit::sext8(psp_load_u8(reg(R_S2) + 17)))) {
    KIT_LABEL(0x0890bae8);  // one level
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S6);
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(3, gelib_image_pixels);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S7);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = reg(R_S5);
    reg(R_T0) = kit::sext8(psp_load_u8(reg(R_S2) + 19));
    KIT_CALL_NOADDR(4, gelib_tim2_copy_texels);
    if (kit::slt(1, reg(R_S3))) {
      reg(R_S7) += psp_load_u32(reg(R_S2) + 64 + 4 * reg(R_S6));
      reg(R_S4) = half(reg(R_S4) + 1);
      reg(R_S5) = half(reg(R_S5) + 1);
    }
    reg(R_S6) += 1;
  }
palette_stage:
  KIT_LABEL(0x0890b9d8);  // the palette type
  reg(R_V0) = psp_load_u8(reg(R_S2) + 18);
  KIT_LABEL(0x0890b9dc);  // the palette, with its type in v0
  if ((reg(R_V0) & 7) != 0) {
    reg(R_S3) = reg(R_V0);
    reg(R_S4) = psp_load_u32(TIM2_FORMATS + 4 * (reg(R_V0) & 7));
    reg(R_S5) = kit::sext16(psp_load_u16(reg(R_S2) + 14));
    reg(R_S7) = reg(R_S2) + kit::sext16(psp_load_u16(reg(R_S2) + 12)) + psp_load_u32(reg(R_S2) + 8);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = reg(R_S5);
    reg(R_A3) = 1;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(5, gelib_image_create_palette);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(6, gelib_image_palette);
    reg(R_V1) = 0;
    if (reg(R_V0) == 0) goto leave;
    reg(R_S6) = reg(R_V0);
    reg(R_A0) = reg(R_S6);
    reg(R_A1) = reg(R_S7);
    reg(R_A2) = reg(R_S5);
    reg(R_A3) = 1;
    reg(R_T0) = reg(R_S3) & 7;
    KIT_CALL_NOADDR(7, gelib_tim2_copy_texels);
    if ((reg(R_S3) & 0x80) == 0) {
      reg(R_A0) = reg(R_S6);
      reg(R_A1) = reg(R_S4);
      reg(R_A2) = reg(R_S5);
      KIT_CALL_NOADDR(8, gelib_clut_reorder);
    }
  }
  KIT_IMPORT_NOADDR(9, sceKernelDcacheWritebackAll);
  reg(R_V1) = 1;
leave:
  KIT_LABEL(0x0890b978);  // the exit
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot

namespace game::eboot {

// One copy case of gelib_tim2_copy_16bit: the destination stride from the width, then for each
// of the a3 rows: UNITS units from the source cursor t1 to the destination row t3 (cursor t4,
// units left t5), t3 moving on by the stride in t2. Every case returns through 0x0890bbd0.
#define GELIB_TIM2_CASE(HEAD, UNIT, ADVANCE, UNITS, STRIDE, SRC_STEP, DST_STEP, CONVERT) \
  reg(R_T2) = (STRIDE);                                                                  \
  if (kit::slt(reg(R_A3), 1)) goto done;                                                 \
  for (;;) {                                                                             \
    KIT_LABEL(HEAD); /* one row */                                                       \
    reg(R_T4) = reg(R_T3);                                                               \
    reg(R_T5) = (UNITS);                                                                 \
    if (kit::slt(0, reg(R_A2))) {                                                        \
      while (kit::slt(0, reg(R_T5))) {                                                   \
        KIT_LABEL(UNIT); /* one unit */                                                  \
        CONVERT;                                                                         \
        reg(R_T1) += (SRC_STEP);                                                         \
        reg(R_T4) += (DST_STEP);                                                         \
        reg(R_T5) -= 1;                                                                  \
      }                                                                                  \
    }                                                                                    \
    KIT_LABEL(ADVANCE); /* the next row */                                               \
    reg(R_T3) += reg(R_T2);                                                              \
    reg(R_A3) -= 1;                                                                      \
    if (reg(R_A3) == 0) goto done;                                                       \
  }

// 0x0890bb84 gelib_tim2_copy_16bit: the copy cases gelib_tim2_copy_texels jumps to with t3 =
// the destination, t1 = the source, a2 = width, a3 = rows; source rows are packed, destination
// rows padded to 16 bytes. The entry itself copies 2-byte texels; 0x0890bbe0 3-byte ones with
// an opaque alpha, 0x0890bc44 4-byte ones with their 0-128 alpha scaled to 0-255, 0x0890bcc8
// 4-bit and 0x0890bd20 8-bit ones unchanged, 0x0890bbd8 nothing.
KIT_ENTRIES(gelib_tim2_copy_16bit, inner(0x0890bb98), inner(0x0890bba4), inner(0x0890bbc4), inner(0x0890bbd0),
            inner(0x0890bbd8), inner(0x0890bbe0), inner(0x0890bbf4), inner(0x0890bc04), inner(0x0890bc30),
            inner(0x0890bc44), inner(0x0890bc58), inner(0x0890bc64), inner(0x0890bcb4), inner(0x0890bcc8),
            inner(0x0890bce8), inner(0x0890bcf4), inner(0x0890bd0c), inner(0x0890bd20), inner(0x0890bd30),
            inner(0x0890bd3c), inner(0x0890bd54));
KIT_BODY(gelib_tim2_copy_16bit) {
  KIT_BEGIN(gelib_tim2_copy_16bit);
  GELIB_TIM2_CASE(0x0890bb98, 0x0890bba4, 0x0890bbc4, 2 * reg(R_A2), (2 * reg(R_A2) + 15) & ~15u, 1, 1,
                  psp_store_u8(reg(R_T4), psp_load_u8(reg(R_T1))))

  KIT_LABEL(0x0890bbe0);  // 3-byte texels
  GELIB_TIM2_CASE(0x0890bbf4, 0x0890bc04, 0x0890bc30, reg(R_A2), (4 * reg(R_A2) + 15) & ~15u, 3, 4, {
    psp_store_u8(reg(R_T4), psp_load_u8(reg(R_T1)));
    psp_store_u8(reg(R_T4) + 1, psp_load_u8(reg(R_T1) + 1));
    psp_store_u8(reg(R_T4) + 2, psp_load_u8(reg(R_T1) + 2));
    psp_store_u8(reg(R_T4) + 3, 0xFF);
  })

  KIT_LABEL(0x0890bc44);  // 4-byte texels
  GELIB_TIM2_CASE(0x0890bc58, 0x0890bc64, 0x0890bcb4, reg(R_A2), (4 * reg(R_A2) + 15) & ~15u, 4, 4, {
    psp_store_u8(reg(R_T4), psp_load_u8(reg(R_T1)));
    psp_store_u8(reg(R_T4) + 1, psp_load_u8(reg(R_T1) + 1));
    psp_store_u8(reg(R_T4) + 2, psp_load_u8(reg(R_T1) + 2));
    const u32 alpha = (psp_load_u8(reg(R_T1) + 3) * 255) >> 7;
    psp_store_u8(reg(R_T4) + 3, alpha < 255 ? alpha : 255);
  })

  KIT_LABEL(0x0890bcc8);  // 4-bit texels, two a byte
  GELIB_TIM2_CASE(0x0890bce8, 0x0890bcf4, 0x0890bd0c, half(reg(R_A2) + 1), (half(reg(R_A2) + 1) + 15) & ~15u, 1, 1,
                  psp_store_u8(reg(R_T4), psp_load_u8(reg(R_T1))))

  KIT_LABEL(0x0890bd20);  // 8-bit texels
  GELIB_TIM2_CASE(0x0890bd30, 0x0890bd3c, 0x0890bd54, reg(R_A2), (reg(R_A2) + 15) & ~15u, 1, 1,
                  psp_store_u8(reg(R_T4), psp_load_u8(reg(R_T1))))

  KIT_LABEL(0x0890bbd8);  // no texels
  goto done;
done:
  KIT_LABEL(0x0890bbd0);  // return
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
