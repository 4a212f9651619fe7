// The download task's scratch pool and the PNG decoder's input side: the pool's set-up and the
// inflater's allocation pair on it, the reader and taker of the file bytes, the rounding of
// picture sides to texture sides and the un-filtering of one row. Everything runs on the task's
// guest thread, one picture at a time; the pool takes no lock.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game/download_task/pool_descriptor.h"
#include "game_records/download_task/dl_inflate_stream.h"
#include "game_records/download_task/dl_png_decoder.h"
#include "game_records/download_task/dl_png_row_info.h"
#include "game_records/download_task/globals.h"
#include "game_records/eboot/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// The pool's memory: the main executable's JPEG decoder uses the same 64 KiB.
constexpr u32 POOL_GRANULE = 16, POOL_BYTES = 0x10000, POOL_RECORD_COUNT = 64, POOL_FLAG = 2;
constexpr u32 ROW_BUFFER_OFFSET = 32;  // the row buffer inside the big row block
constexpr u32 INPUT_ERROR = 0xFD;  // -3, the inflater's data error, as the signed error byte

// The read position: the bytes before it were read or taken.
u32 input_position(u32 d) {
  const u32 consumed = kit::sub(psp_load_u32(d + DL_PNG_DECODER_INPUT_SIZE), psp_load_u32(d + DL_PNG_DECODER_INPUT_LEFT));
  return kit::add(psp_load_u32(d + DL_PNG_DECODER_INPUT_BASE), consumed);
}

// The count cut to what is left; a count of 2^31 or more is simply more than is left.
u32 input_count(u32 d, u32 wanted) {
  const u32 left = psp_load_u32(d + DL_PNG_DECODER_INPUT_LEFT);
  return wanted < left ? wanted : left;
}

// dl_zalloc's frame (chosen here): s0 (the byte count) +0, s1 (the block) +4, ra +12.
constexpr u32 ZALLOC_FRAME = 16, ZALLOC_S0 = 0, ZALLOC_S1 = 4, ZALLOC_RA = 12;
// dl_png_input_read's frame (chosen here): s0 (the decoder) +0, s1 (the count) +4, ra +12.
constexpr u32 READ_FRAME = 16, READ_S0 = 0, READ_S1 = 4, READ_RA = 12;

}  // namespace

// 0x09a62d08 dl_pool_init
KIT_BODY(dl_pool_init) {
  KIT_ENTER(dl_pool_init);
  describe_pool(DL_POOL, {POOL_GRANULE, JPEG_POOL_MEMORY, POOL_BYTES, DL_POOL_RECORDS, POOL_RECORD_COUNT, 0, POOL_FLAG});
  reg(R_A0) = DL_POOL;
  KIT_TAIL(eboot::block_pool_init);
}

// 0x09a62d70 dl_zalloc
constexpr kit::frame_layout DL_ZALLOC_FRAME{ZALLOC_FRAME, {{R_RA, ZALLOC_RA}, {R_S0, ZALLOC_S0}, {R_S1, ZALLOC_S1}}};
KIT_BODY(dl_zalloc) {
  KIT_BEGIN(dl_zalloc);
  KIT_FRAME_OPEN(DL_ZALLOC_FRAME);
  reg(R_S0) = kit::mul(reg(R_A1), reg(R_A2));
  reg(R_A0) = DL_POOL;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, eboot::block_pool_alloc);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::memset);
    reg(R_V0) = reg(R_S1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a62dd0 dl_zfree
KIT_BODY(dl_zfree) {
  KIT_ENTER(dl_zfree);
  reg(R_A0) = DL_POOL;
  KIT_TAIL(eboot::block_pool_free);
}

// 0x09a62de0 dl_pool_alloc_zeroed
KIT_BODY(dl_pool_alloc_zeroed) {
  KIT_ENTER(dl_pool_alloc_zeroed);
  reg(R_A2) = reg(R_A0);
  reg(R_A1) = 1;
  reg(R_A0) = 0;
  KIT_TAIL(dl_zalloc);
}

// 0x09a62df0 dl_pool_release_all
KIT_BODY(dl_pool_release_all) {
  KIT_ENTER(dl_pool_release_all);
  KIT_TAIL(dl_pool_init);
}

// 0x09a62df8 dl_png_input_read
constexpr kit::frame_layout DL_PNG_INPUT_READ_FRAME{READ_FRAME, {{R_RA, READ_RA}, {R_S0, READ_S0}, {R_S1, READ_S1}}};
KIT_BODY(dl_png_input_read) {
  KIT_BEGIN(dl_png_input_read);
  if (psp_load_u32(reg(R_A0) + DL_PNG_DECODER_INPUT_LEFT) == 0) {
    psp_store_u8(reg(R_A0) + DL_PNG_DECODER_ERROR, INPUT_ERROR);
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(DL_PNG_INPUT_READ_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = input_count(reg(R_S0), reg(R_A2));
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = input_position(reg(R_S0));
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::memcpy);
  psp_store_u32(reg(R_S0) + DL_PNG_DECODER_INPUT_LEFT,
                kit::sub(psp_load_u32(reg(R_S0) + DL_PNG_DECODER_INPUT_LEFT), reg(R_S1)));
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a62e78 dl_png_input_take
KIT_BODY(dl_png_input_take) {
  KIT_ENTER(dl_png_input_take);
  const u32 d = reg(R_A0);
  if (psp_load_u32(d + DL_PNG_DECODER_INPUT_LEFT) == 0) {
    psp_store_u8(d + DL_PNG_DECODER_ERROR, INPUT_ERROR);
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  const u32 n = input_count(d, reg(R_A1));
  psp_store_u32(d + DL_PNG_DECODER_TAKE_ADDRESS, input_position(d));
  psp_store_u32(d + DL_PNG_DECODER_INPUT_LEFT, kit::sub(psp_load_u32(d + DL_PNG_DECODER_INPUT_LEFT), n));
  reg(R_V0) = n;
  KIT_RETURN();
}

// 0x09a62ed0 dl_png_unfilter_row
KIT_BODY(dl_png_unfilter_row) {
  KIT_ENTER(dl_png_unfilter_row);
  const u32 info = reg(R_A0), row = reg(R_A1), prev = reg(R_A2);
  const s32 type = kit::as_signed(reg(R_A3));
  const u32 n = psp_load_u32(info + DL_PNG_ROW_INFO_ROW_BYTES);
  const u32 bpp = (psp_load_u8(info + DL_PNG_ROW_INFO_PIXEL_DEPTH) + 7) >> 3;
  auto at = [](u32 base, u32 i) { return psp_load_u8(base + i); };
  auto put = [](u32 base, u32 i, u32 v) { psp_store_u8(base + i, v & 0xFF); };
  if (type == 1) {
    for (u32 i = bpp; i < n; ++i) put(row, i, at(row, i) + at(row, i - bpp));
  } else if (type == 2) {
    for (u32 i = 0; i < n; ++i) put(row, i, at(row, i) + at(prev, i));
  } else if (type == 3 || type == 4) {
    // A row shorter than one pixel (a picture 0 pixels wide) is left as it is: the passes
    // below would reach past its bytes.
    if (n >= bpp) {
      for (u32 i = 0; i < bpp; ++i) put(row, i, at(row, i) + (type == 3 ? at(prev, i) >> 1 : at(prev, i)));
      for (u32 i = bpp; i < n; ++i) {
        const u32 a = at(row, i - bpp), b = at(prev, i);
        if (type == 3) {
          put(row, i, at(row, i) + ((a + b) >> 1));
          continue;
        }
        const u32 c = at(prev, i - bpp);
        const s32 p = kit::as_signed(kit::sub(b, c)), q = kit::as_signed(kit::sub(a, c));
        const s32 pq = kit::as_signed(kit::add(p, q));
        const u32 pa = p < 0 ? kit::neg(p) : u32(p), pb = q < 0 ? kit::neg(q) : u32(q);
        const u32 pc = pq < 0 ? kit::neg(pq) : u32(pq);
        const u32 predictor = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
        put(row, i, at(row, i) + predictor);
      }
    }
  } else if (type != 0) {
    psp_store_u8(row, 0);
  }
  KIT_RETURN();
}

// 0x09a63588 dl_png_rows_init
// Its frame (chosen here): ra +12; the decoder is the one global record, read again after each
// call.
constexpr kit::frame_layout DL_PNG_ROWS_INIT_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_png_rows_init) {
  KIT_BEGIN(dl_png_rows_init);
  KIT_FRAME_OPEN(DL_PNG_ROWS_INIT_FRAME);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_STREAM + DL_INFLATE_STREAM_AVAIL_IN, 0);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_COUNT, psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_HEIGHT));
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_WIDTH, psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_WIDTH));
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_FILTERED_ROW_SIZE,
                kit::add(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES), 1));
  {
    // Room for a row of the width rounded up to 8 pixels, the filter byte, one pixel more and 64.
    const u32 depth = psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH);
    const u32 padded = kit::add(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_WIDTH), 7) & ~7u;
    reg(R_A0) = kit::add(kit::add(kit::srl(kit::add(kit::mul(depth, padded), 7), 3), 1), kit::add((depth + 7) >> 3, 64));
  }
  KIT_CALL_NOADDR(1, dl_pool_alloc_zeroed);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_BIG_ROW_BUFFER, reg(R_V0));
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BUFFER, kit::add(reg(R_V0), ROW_BUFFER_OFFSET));
  reg(R_A0) = kit::add(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES), 1);
  KIT_CALL_NOADDR(2, dl_pool_alloc_zeroed);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_PREV_ROW, reg(R_V0));
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = 0;
  reg(R_A2) = kit::add(psp_load_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES), 1);
  KIT_CALL_NOADDR(3, eboot::memset);
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_ROWS_READY, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a639c8 dl_tex_dim_round32
KIT_BODY(dl_tex_dim_round32) {
  KIT_ENTER(dl_tex_dim_round32);
  reg(R_V0) = kit::add(reg(R_A0), 31) & 0x3E0;
  KIT_RETURN();
}

}  // namespace game::download_task
