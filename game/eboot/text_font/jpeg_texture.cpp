// JPEG texture decoding: a JPEG image in guest memory becomes a 32-bit RGBA texture with
// power-of-two sides, decoded on a short-lived thread that the request waits for.
#include "game/kit/prelude.h"

#include "game/eboot/text_font/jpeg_decode.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 THREAD_PRIORITY = 32;
constexpr u32 THREAD_STACK = 0x1000;
constexpr u32 POLL_MICROSECONDS = 1000;
// sceKernelGetThreadExitStatus while the thread has not ended yet.
constexpr u32 THREAD_NOT_DORMANT = 0x800201A2;
constexpr u32 THREAD_STILL_RUNNING = 0x800201A4;
constexpr u32 TEXTURE_RGBA8888 = 3;
constexpr u32 OPAQUE_BLACK = 0xFF000000;  // R, G, B = 0, A = 255 as one little-endian word

}  // namespace

// 0x088ef55c texture_size_round_up: a0 = a side (signed); v0 = the power of two from 32 to 512
// that holds it (0 and negatives 32, above 512 cut to 512).
KIT_BODY(texture_size_round_up) {
  KIT_ENTER(texture_size_round_up);
  const u32 side = reg(R_A0);
  u32 size = 512;
  for (u32 s = 32; s <= 256; s *= 2) {
    if (side == s || kit::slt(side, s)) {
      size = s;
      break;
    }
  }
  reg(R_V0) = size;
  KIT_RETURN();
}

// 0x088ef5ec jpeg_rows_to_texture: a0 = the decompression record (decompression started), a1 =
// the job, a2 = the texture's level-0 pixels. Decodes one scanline per texture row into a
// one-row sample buffer and converts it in place; columns and rows the image does not cover are
// opaque black. s0 record, s1 job, s2 the pixel cursor, s3 the row array, s4 the row number;
// 32-byte frame, s0-s4 at +0..+16, ra at +20.
constexpr kit::frame_layout JPEG_ROWS_TO_TEXTURE_FRAME{
    32, {{R_RA, 20}, {R_S4, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(jpeg_rows_to_texture) {
  KIT_BEGIN(jpeg_rows_to_texture);
  KIT_FRAME_OPEN(JPEG_ROWS_TO_TEXTURE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A1) = JPEG_MEMORY_MANAGER_POOL_IMAGE;
  reg(R_A2) = kit::mul(psp_load_u16(reg(R_S1) + JPEG_DECODE_JOB_IMAGE_W), 3);
  reg(R_A3) = 1;
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_MEM) + JPEG_MEMORY_MANAGER_ALLOC_SARRAY));
  reg(R_S3) = reg(R_V0);
  for (reg(R_S4) = 0; reg(R_S4) < psp_load_u16(reg(R_S1) + JPEG_DECODE_JOB_TEX_H); reg(R_S4) += 1) {
    if (psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SCANLINE) < psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_OUTPUT_H)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = 1;
      KIT_CALL_NOADDR(2, jpeg_read_scanlines);
      const u32 row = psp_load_u32(reg(R_S3));
      const u32 tex_w = psp_load_u16(reg(R_S1) + JPEG_DECODE_JOB_TEX_W);
      const u32 image_w = psp_load_u16(reg(R_S1) + JPEG_DECODE_JOB_IMAGE_W);
      for (u32 x = 0; x < tex_w; ++x) {
        const u32 px = reg(R_S2) + 4 * x;
        if (x < image_w) {
          psp_store_u8(px, static_cast<u8>(psp_load_u8(row + 3 * x)));
          psp_store_u8(px + 1, static_cast<u8>(psp_load_u8(row + 3 * x + 1)));
          psp_store_u8(px + 2, static_cast<u8>(psp_load_u8(row + 3 * x + 2)));
          psp_store_u8(px + 3, 255);
        } else {
          psp_store_u32(px, OPAQUE_BLACK);
        }
      }
    } else {
      const u32 tex_w = psp_load_u16(reg(R_S1) + JPEG_DECODE_JOB_TEX_W);
      for (u32 x = 0; x < tex_w; ++x) psp_store_u32(reg(R_S2) + 4 * x, OPAQUE_BLACK);
    }
    reg(R_S2) += 4 * psp_load_u16(reg(R_S1) + JPEG_DECODE_JOB_TEX_W);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ef75c jpeg_decode_thread: a0 = 4, a1 = the argument block holding the job's address.
// Decodes the job's JPEG into its texture and ends the thread with the decode status; a library
// error ends it earlier, in the error manager. The 432-byte decompression record lies at sp+16
// of a 464-byte frame; s0 the record, s1 the job, ra at +460, s0 +456, s1 +452.
constexpr kit::frame_layout JPEG_DECODE_THREAD_FRAME{464, {{R_RA, 460}, {R_S0, 456}, {R_S1, 452}}};
KIT_BODY(jpeg_decode_thread) {
  KIT_BEGIN(jpeg_decode_thread);
  KIT_FRAME_OPEN(JPEG_DECODE_THREAD_FRAME);
  reg(R_S1) = psp_load_u32(reg(R_A1));
  reg(R_S0) = reg(R_SP) + 16;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, jpeg_error_setup);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = JPEG_LIBRARY_VERSION;
  reg(R_A2) = JPEG_DECOMPRESS_SIZE;
  KIT_CALL_NOADDR(2, jpeg_CreateDecompress);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, jpeg_source_setup);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, jpeg_read_header);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, jpeg_start_decompress);
  psp_store_u16(reg(R_S1) + JPEG_DECODE_JOB_IMAGE_W, static_cast<u16>(psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_OUTPUT_W)));
  psp_store_u16(reg(R_S1) + JPEG_DECODE_JOB_IMAGE_H, static_cast<u16>(psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_OUTPUT_H)));
  reg(R_A0) = psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_OUTPUT_W);
  KIT_CALL_NOADDR(6, texture_size_round_up);
  psp_store_u16(reg(R_S1) + JPEG_DECODE_JOB_TEX_W, static_cast<u16>(reg(R_V0)));
  reg(R_A0) = psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_OUTPUT_H);
  KIT_CALL_NOADDR(7, texture_size_round_up);
  psp_store_u16(reg(R_S1) + JPEG_DECODE_JOB_TEX_H, static_cast<u16>(reg(R_V0)));
  if (psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_COMPONENTS) != 3) {
    psp_store_u32(JPEG_DECODE_STATUS, JPEG_STATUS_NOT_RGB);
  } else {
    reg(R_A0) = psp_load_u32(reg(R_S1) + JPEG_DECODE_JOB_TEXTURE);
    KIT_CALL_NOADDR(8, gelib_image_reset);  // texture_free_data
    reg(R_A0) = psp_load_u32(reg(R_S1) + JPEG_DECODE_JOB_TEXTURE);
    reg(R_A1) = TEXTURE_RGBA8888;
    reg(R_A2) = psp_load_u16(reg(R_S1) + JPEG_DECODE_JOB_TEX_W);
    reg(R_A3) = psp_load_u16(reg(R_S1) + JPEG_DECODE_JOB_TEX_H);
    reg(R_T0) = 1;
    reg(R_T1) = 1;
    reg(R_T2) = 0;
    KIT_CALL_NOADDR(9, gelib_image_create_pixels);  // texture_alloc
    if ((reg(R_V0) & 0xFF) == 0) {
      psp_store_u32(JPEG_DECODE_STATUS, JPEG_STATUS_NO_PIXELS);
    } else {
      reg(R_A0) = psp_load_u32(reg(R_S1) + JPEG_DECODE_JOB_TEXTURE);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(10, gelib_image_pixels);  // texture_level_address
      if (reg(R_V0) == 0) {
        psp_store_u32(JPEG_DECODE_STATUS, JPEG_STATUS_NO_PIXELS);
      } else {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = reg(R_V0);
        KIT_CALL_NOADDR(11, jpeg_rows_to_texture);
      }
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(12, jpeg_finish_decompress);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(13, jpeg_destroy_decompress);
  KIT_IMPORT_NOADDR(14, sceKernelDcacheWritebackAll);
  reg(R_A0) = psp_load_u32(JPEG_DECODE_STATUS);
  KIT_IMPORT_NOADDR(15, sceKernelExitThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ef894 jpeg_texture_decode: a0 = texture record (0: nothing is decoded), a1 = JPEG data,
// a2 = its size, a3 = u16 for the image width, t0 = u16 for the image height. Runs the decode on
// its own thread and waits for it, polling every millisecond; v0 = 0, or minus the decode
// status when the thread ended with one (the sizes are then not written). A thread that cannot
// be created or started gives 0 and leaves everything as it was. 48-byte frame: the thread's
// argument word at +16, s0 the thread id +20, s1 a3 +24, s2 t0 +28, s3 the exit status +32,
// ra +44.
constexpr kit::frame_layout JPEG_TEXTURE_DECODE_FRAME{48, {{R_RA, 44}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_BODY(jpeg_texture_decode) {
  KIT_BEGIN(jpeg_texture_decode);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(JPEG_TEXTURE_DECODE_FRAME);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_T0);
  psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA, reg(R_A1));
  psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA_SIZE, reg(R_A2));
  psp_store_u32(JPEG_JOB + JPEG_DECODE_JOB_TEXTURE, reg(R_A0));
  reg(R_A0) = JPEG_TEXTURE_THREAD_NAME;
  reg(R_A1) = jpeg_decode_thread::address;
  reg(R_A2) = THREAD_PRIORITY;
  reg(R_A3) = THREAD_STACK;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelCreateThread);
  reg(R_S0) = reg(R_V0);
  reg(R_V0) = 0;
  if (kit::slt(reg(R_S0), 1)) goto done;
  psp_store_u32(reg(R_SP) + 16, JPEG_JOB);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  reg(R_A2) = reg(R_SP) + 16;
  KIT_IMPORT_NOADDR(2, sceKernelStartThread);
  if (reg(R_V0) != 0) {
    // A thread that never ran is released, so failed requests do not use up thread records.
    reg(R_A0) = reg(R_S0);
    KIT_IMPORT_NOADDR(3, sceKernelDeleteThread);
    reg(R_V0) = 0;
    goto done;
  }
  for (;;) {
    reg(R_A0) = reg(R_S0);
    KIT_IMPORT_NOADDR(4, sceKernelGetThreadExitStatus);
    if (reg(R_V0) != THREAD_NOT_DORMANT && reg(R_V0) != THREAD_STILL_RUNNING) break;
    reg(R_A0) = POLL_MICROSECONDS;
    KIT_IMPORT_NOADDR(5, sceKernelDelayThread);
  }
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_IMPORT_NOADDR(6, sceKernelDeleteThread);
  if (reg(R_S3) != 0) {
    reg(R_V0) = kit::neg(psp_load_u32(JPEG_DECODE_STATUS));
  } else {
    psp_store_u16(reg(R_S1), static_cast<u16>(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_IMAGE_W)));
    psp_store_u16(reg(R_S2), static_cast<u16>(psp_load_u16(JPEG_JOB + JPEG_DECODE_JOB_IMAGE_H)));
    reg(R_V0) = 0;
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
