// The download task's PNG decoder over its inflate stream: the start of a decode (the stream's
// start, the chunk walk up to the image data and the header checks), the row reader that feeds
// the IDAT data to the inflater one filtered row at a time, the row count with the stream's reset
// after the last row, and the end of the stream. The inflater itself is the host's zlib, kept
// beside the stream record by its guest address; the record's own words are kept as the library
// keeps them. Runs on the task's guest thread, one picture at a time.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "kit_gen/eboot.h"

#include "game_records/download_task/dl_inflate_stream.h"
#include "game_records/download_task/dl_png_decoder.h"
#include "game_records/download_task/dl_png_row_info.h"
#include "game_records/download_task/globals.h"
#include "host/core/game_hooks.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 STREAM = DL_PNG_DECODER + DL_PNG_DECODER_STREAM;
constexpr u32 ROW_INFO = DL_PNG_DECODER + DL_PNG_DECODER_ROW_INFO;
constexpr u32 ZBUF_BYTES = 8448;
constexpr u32 SIGNATURE_BYTES = 8, WORD_BYTES = 4, IHDR_BYTES = 13;
constexpr u32 MAX_SIDE = 256;
constexpr u32 PARTIAL_FLUSH = 1;
constexpr u32 FAILED = 0xFFFFFFFF;  // -1
// The library's version error, for a version text or record size it does not know.
constexpr u32 VERSION_ERROR = 0xFFFFFFFA;
// The stream's state as the guest sees it: one small block from the stream's own allocator,
// which the stream's end gives back through its release callback; the inflater's real state
// lives on the host.
constexpr u32 STATE_BYTES = 16;

u32 field(u32 offset) { return psp_load_u32(DL_PNG_DECODER + offset); }
u32 stream_word(u32 offset) { return psp_load_u32(STREAM + offset); }
bool decode_failed() { return psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_ERROR) != 0; }
u32 taken() { return field(DL_PNG_DECODER_TAKE_ADDRESS); }

u32 big_endian_word(u32 at) {
  return (psp_load_u8(at) << 24) | (psp_load_u8(at + 1) << 16) | (psp_load_u8(at + 2) << 8) | psp_load_u8(at + 3);
}

// Advances one of the record's address/count pairs and its running total by `bytes`.
void advance(u32 next, u32 avail, u32 total, u32 bytes) {
  psp_store_u32(STREAM + next, kit::add(stream_word(next), bytes));
  psp_store_u32(STREAM + avail, kit::sub(stream_word(avail), bytes));
  psp_store_u32(STREAM + total, kit::add(stream_word(total), bytes));
}

// inflate(stream, flush) on the record's input and output words, as the library checks them.
u32 stream_inflate(u32 flush) {
  if (stream_word(DL_INFLATE_STREAM_STATE) == 0 || stream_word(DL_INFLATE_STREAM_NEXT_OUT) == 0 ||
      (stream_word(DL_INFLATE_STREAM_NEXT_IN) == 0 && stream_word(DL_INFLATE_STREAM_AVAIL_IN) != 0)) {
    return INFLATE_STREAM_ERROR;
  }
  inflate_progress progress{};
  const u32 result = inflate_stream_step(STREAM, stream_word(DL_INFLATE_STREAM_NEXT_IN),
                                         stream_word(DL_INFLATE_STREAM_AVAIL_IN), stream_word(DL_INFLATE_STREAM_NEXT_OUT),
                                         stream_word(DL_INFLATE_STREAM_AVAIL_OUT), flush, &progress);
  advance(DL_INFLATE_STREAM_NEXT_IN, DL_INFLATE_STREAM_AVAIL_IN, DL_INFLATE_STREAM_TOTAL_IN, progress.consumed);
  advance(DL_INFLATE_STREAM_NEXT_OUT, DL_INFLATE_STREAM_AVAIL_OUT, DL_INFLATE_STREAM_TOTAL_OUT, progress.produced);
  return result;
}

// inflateReset(stream): the totals and message cleared, the inflater started over.
u32 stream_reset() {
  if (stream_word(DL_INFLATE_STREAM_STATE) == 0) return INFLATE_STREAM_ERROR;
  psp_store_u32(STREAM + DL_INFLATE_STREAM_TOTAL_IN, 0);
  psp_store_u32(STREAM + DL_INFLATE_STREAM_TOTAL_OUT, 0);
  psp_store_u32(STREAM + DL_INFLATE_STREAM_MSG, 0);
  return inflate_stream_restart(STREAM);
}

// Samples per pixel by colour type; 0 for a type the decoder does not know (the field keeps its
// value).
u32 channels_of(u32 colour_type) {
  if (colour_type == 6) return 4;
  if (colour_type == 4) return 2;
  if (colour_type == 2) return 3;
  if (colour_type == 3 || colour_type == 0) return 1;
  return 0;
}

// The IHDR fields from the 13 bytes at the last take.
void store_header() {
  const u32 at = taken();
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_WIDTH, big_endian_word(at));
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_HEIGHT, big_endian_word(at + 4));
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_BIT_DEPTH, psp_load_u8(at + 8));
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_COLOUR_TYPE, psp_load_u8(at + 9));
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_COMPRESSION, psp_load_u8(at + 10));
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_FILTER_METHOD, psp_load_u8(at + 11));
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_INTERLACE, psp_load_u8(at + 12));
}

// Channels, pixel depth and row bytes from the header fields.
void derive_row_shape() {
  const u32 channels = channels_of(psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_COLOUR_TYPE));
  if (channels != 0) psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_CHANNELS, channels);
  const u32 depth = kit::mul(psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_CHANNELS),
                             psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_BIT_DEPTH)) & 0xFF;
  psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH, depth);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_BYTES,
                kit::srl(kit::add(kit::mul(depth, field(DL_PNG_DECODER_WIDTH)), 7), 3));
}

// The header checks after the chunk walk, in their order.
bool header_accepted() {
  if (decode_failed()) return false;
  if (field(DL_PNG_DECODER_WIDTH) > MAX_SIDE || field(DL_PNG_DECODER_HEIGHT) > MAX_SIDE) return false;
  const u32 bits = psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_BIT_DEPTH);
  if (bits != 8 && bits != 4) return false;
  const u32 type = psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_COLOUR_TYPE) & 7;
  if (type != 2 && type != 3) return false;
  const u32 depth = psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH);
  return depth == 24 || depth == 8 || depth == 4;
}

// The row description the unfilter reads, from the header fields and the row width.
void describe_row() {
  const u32 width = field(DL_PNG_DECODER_ROW_WIDTH);
  const u32 depth = psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_PIXEL_DEPTH);
  psp_store_u8(ROW_INFO + DL_PNG_ROW_INFO_COLOUR_TYPE, psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_COLOUR_TYPE));
  psp_store_u32(ROW_INFO + DL_PNG_ROW_INFO_WIDTH, width);
  psp_store_u8(ROW_INFO + DL_PNG_ROW_INFO_CHANNELS, psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_CHANNELS));
  psp_store_u8(ROW_INFO + DL_PNG_ROW_INFO_BIT_DEPTH, psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_BIT_DEPTH));
  psp_store_u8(ROW_INFO + DL_PNG_ROW_INFO_PIXEL_DEPTH, depth);
  psp_store_u32(ROW_INFO + DL_PNG_ROW_INFO_ROW_BYTES, kit::srl(kit::add(kit::mul(depth, width), 7), 3));
}

// dl_png_begin's frame (chosen here): s0 (a chunk's length) +0, ra +12.
constexpr u32 BEGIN_FRAME = 16, BEGIN_S0 = 0, BEGIN_RA = 12;
// dl_png_read_row's frame (chosen here): s0 (the destination) +0, ra +12.
constexpr u32 ROW_FRAME = 16, ROW_S0 = 0, ROW_RA = 12;
// dl_inflate_end's frame (chosen here): s0 (the stream record) +0, ra +12.
constexpr u32 END_FRAME = 16, END_S0 = 0, END_RA = 12;

}  // namespace

// 0x09a639d8 dl_png_begin
constexpr kit::frame_layout DL_PNG_BEGIN_FRAME{BEGIN_FRAME, {{R_RA, BEGIN_RA}, {R_S0, BEGIN_S0}}};
KIT_ENTRIES(dl_png_begin, inner(0x09a63a94), inner(0x09a63f50));
KIT_BODY(dl_png_begin) {
  KIT_BEGIN(dl_png_begin);
  KIT_FRAME_OPEN(DL_PNG_BEGIN_FRAME);
  reg(R_S0) = reg(R_A0);  // the file, until its address is the input base
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ZBUF_SIZE, ZBUF_BYTES);
  reg(R_A0) = ZBUF_BYTES;
  KIT_CALL_NOADDR(1, dl_pool_alloc_zeroed);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ZBUF, reg(R_V0));
  psp_store_u32(STREAM + DL_INFLATE_STREAM_OPAQUE, DL_PNG_DECODER);
  // inflateInit_(stream, version, record size): the stream's allocation pair defaults to the
  // task's pool, its state block comes from it and the host's inflater starts beside it.
  reg(R_A0) = STREAM;
  reg(R_A1) = DL_ZLIB_VERSION;
  reg(R_A2) = DL_INFLATE_STREAM_SIZE;
  if (psp_load_u8(reg(R_A1)) != '1' || reg(R_A2) != DL_INFLATE_STREAM_SIZE) {
    reg(R_V0) = VERSION_ERROR;
  } else {
    psp_store_u32(STREAM + DL_INFLATE_STREAM_MSG, 0);
    if (stream_word(DL_INFLATE_STREAM_ZALLOC) == 0) psp_store_u32(STREAM + DL_INFLATE_STREAM_ZALLOC, dl_zalloc::address);
    if (stream_word(DL_INFLATE_STREAM_ZFREE) == 0) psp_store_u32(STREAM + DL_INFLATE_STREAM_ZFREE, dl_zfree::address);
    reg(R_A0) = stream_word(DL_INFLATE_STREAM_OPAQUE);
    reg(R_A1) = 1;
    reg(R_A2) = STATE_BYTES;
    KIT_CALL_TO_NOADDR(2, stream_word(DL_INFLATE_STREAM_ZALLOC));
    if (reg(R_V0) == 0) {
      reg(R_V0) = INFLATE_MEM_ERROR;
    } else {
      psp_store_u32(STREAM + DL_INFLATE_STREAM_STATE, reg(R_V0));
      psp_store_u32(STREAM + DL_INFLATE_STREAM_TOTAL_IN, 0);
      psp_store_u32(STREAM + DL_INFLATE_STREAM_TOTAL_OUT, 0);
      reg(R_V0) = inflate_stream_open(STREAM);
      if (reg(R_V0) != INFLATE_STREAM_OK) {
        reg(R_A0) = stream_word(DL_INFLATE_STREAM_OPAQUE);
        reg(R_A1) = stream_word(DL_INFLATE_STREAM_STATE);
        KIT_CALL_TO_NOADDR(3, stream_word(DL_INFLATE_STREAM_ZFREE));
        psp_store_u32(STREAM + DL_INFLATE_STREAM_STATE, 0);
        reg(R_V0) = INFLATE_MEM_ERROR;
      }
    }
  }
  if (reg(R_V0) != 0) {
    reg(R_V0) = FAILED;
    goto leave;
  }
  psp_store_u32(STREAM + DL_INFLATE_STREAM_NEXT_OUT, field(DL_PNG_DECODER_ZBUF));
  psp_store_u32(STREAM + DL_INFLATE_STREAM_AVAIL_OUT, ZBUF_BYTES);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_INPUT_BASE, reg(R_S0));
  // The signature, already compared by the caller, is only stepped over.
  reg(R_A0) = DL_PNG_DECODER;
  reg(R_A1) = SIGNATURE_BYTES;
  KIT_CALL(0x09a63a8c, dl_png_input_take);
  for (;;) {
    KIT_CALL_NOADDR_WITH(4, dl_png_input_take, DL_PNG_DECODER, WORD_BYTES);
    reg(R_S0) = big_endian_word(taken());
    KIT_CALL_NOADDR_WITH(5, dl_png_input_take, DL_PNG_DECODER, WORD_BYTES);
    KIT_CALL_NOADDR_WITH(6, eboot::memcmp, taken(), DL_PNG_CHUNK_IHDR, WORD_BYTES);
    if (reg(R_V0) == 0) {
      // Thirteen bytes whatever the length says.
      KIT_CALL_NOADDR_WITH(7, dl_png_input_take, DL_PNG_DECODER, IHDR_BYTES);
      store_header();
      KIT_CALL_NOADDR_WITH(8, dl_png_input_take, DL_PNG_DECODER, WORD_BYTES);
      derive_row_shape();
    } else {
      KIT_CALL_NOADDR_WITH(9, eboot::memcmp, taken(), DL_PNG_CHUNK_TRNS, WORD_BYTES);
      if (reg(R_V0) == 0) {
        const u32 type = psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_COLOUR_TYPE);
        if (type == 2) {
          KIT_CALL_NOADDR_WITH(10, dl_png_input_take, DL_PNG_DECODER, reg(R_S0));
          psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_HAS_TRNS, 1);
          psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_KEY_RED, psp_load_u8(taken() + 1));
          psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_KEY_GREEN, psp_load_u8(taken() + 3));
          psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_KEY_BLUE, psp_load_u8(taken() + 5));
        } else if (type == 3) {
          psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_TRNS_TABLE, kit::add(taken(), WORD_BYTES));
          psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_HAS_TRNS, 1);
          KIT_CALL_NOADDR_WITH(11, dl_png_input_take, DL_PNG_DECODER, reg(R_S0));
          psp_store_u16(DL_PNG_DECODER + DL_PNG_DECODER_TRNS_COUNT, reg(R_S0) & 0xFFFF);
        }
        KIT_CALL_NOADDR_WITH(12, dl_png_input_take, DL_PNG_DECODER, WORD_BYTES);
      } else {
        KIT_CALL_NOADDR_WITH(13, eboot::memcmp, taken(), DL_PNG_CHUNK_IEND, WORD_BYTES);
        if (reg(R_V0) == 0) break;
        KIT_CALL_NOADDR_WITH(14, eboot::memcmp, taken(), DL_PNG_CHUNK_IDAT, WORD_BYTES);
        if (reg(R_V0) == 0) {
          // The input now stands at the chunk's first data byte.
          psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_IDAT_LEFT, reg(R_S0));
          break;
        }
        KIT_CALL_NOADDR_WITH(15, eboot::memcmp, taken(), DL_PNG_CHUNK_PLTE, WORD_BYTES);
        if (reg(R_V0) == 0) {
          psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_PALETTE, kit::add(taken(), WORD_BYTES));
          KIT_CALL_NOADDR_WITH(16, dl_png_input_take, DL_PNG_DECODER, reg(R_S0));
          psp_store_u16(DL_PNG_DECODER + DL_PNG_DECODER_PALETTE_COUNT, (reg(R_S0) / 3) & 0xFFFF);
          KIT_CALL_NOADDR_WITH(17, dl_png_input_take, DL_PNG_DECODER, WORD_BYTES);
        } else {
          KIT_CALL_NOADDR_WITH(18, dl_png_input_take, DL_PNG_DECODER, reg(R_S0));
          KIT_CALL_NOADDR_WITH(19, dl_png_input_take, DL_PNG_DECODER, WORD_BYTES);
        }
      }
    }
    if (decode_failed()) break;
  }
  if (!header_accepted()) {
    reg(R_V0) = FAILED;
    goto leave;
  }
  reg(R_A0) = field(DL_PNG_DECODER_HEIGHT);
  KIT_CALL_NOADDR(20, dl_tex_dim_round32);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_TEX_HEIGHT, reg(R_V0));
  reg(R_A0) = field(DL_PNG_DECODER_WIDTH);
  KIT_CALL_NOADDR(21, dl_tex_dim_round32);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_TEX_WIDTH, reg(R_V0));
  reg(R_V0) = 0;
leave:
  KIT_LABEL(0x09a63f50);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a63668 dl_png_finish_row
KIT_BODY(dl_png_finish_row) {
  KIT_ENTER(dl_png_finish_row);
  const u32 row = kit::add(field(DL_PNG_DECODER_ROW_NUMBER), 1);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_ROW_NUMBER, row);
  // After the last row the stream is started over; its result is not looked at.
  if (row >= field(DL_PNG_DECODER_ROW_COUNT)) stream_reset();
  KIT_RETURN();
}

// 0x09a636b0 dl_png_read_row
constexpr kit::frame_layout DL_PNG_READ_ROW_FRAME{ROW_FRAME, {{R_RA, ROW_RA}, {R_S0, ROW_S0}}};
KIT_ENTRIES(dl_png_read_row, inner(0x09a636f4), inner(0x09a6371c), inner(0x09a637f8), inner(0x09a6387c),
            inner(0x09a638b8), inner(0x09a639b8));
KIT_BODY(dl_png_read_row) {
  KIT_BEGIN(dl_png_read_row);
  KIT_FRAME_OPEN(DL_PNG_READ_ROW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(DL_PNG_DECODER + DL_PNG_DECODER_ROWS_READY) == 0) KIT_CALL_NOADDR(1, dl_png_rows_init);
  // The inflater writes exactly one filtered row (its filter byte and row bytes) per call.
  psp_store_u32(STREAM + DL_INFLATE_STREAM_NEXT_OUT, field(DL_PNG_DECODER_ROW_BUFFER));
  psp_store_u32(STREAM + DL_INFLATE_STREAM_AVAIL_OUT, field(DL_PNG_DECODER_FILTERED_ROW_SIZE));
decompress:
  KIT_LABEL(0x09a636f4);
  if (stream_word(DL_INFLATE_STREAM_AVAIL_IN) != 0) goto inflate_step;
  if (field(DL_PNG_DECODER_IDAT_LEFT) != 0) goto refill;
next_chunk:
  KIT_LABEL(0x09a6371c);
  // The CRC of the chunk used up, the next chunk's length and its type.
  KIT_CALL_NOADDR_WITH(2, dl_png_input_take, DL_PNG_DECODER, WORD_BYTES);
  KIT_CALL_NOADDR_WITH(3, dl_png_input_take, DL_PNG_DECODER, WORD_BYTES);
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_IDAT_LEFT, big_endian_word(taken()));
  KIT_CALL_NOADDR_WITH(4, dl_png_input_take, DL_PNG_DECODER, WORD_BYTES);
  KIT_CALL_NOADDR_WITH(5, eboot::memcmp, taken(), DL_PNG_CHUNK_IDAT, WORD_BYTES);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(6, eboot::memcmp, taken(), DL_PNG_CHUNK_IEND, WORD_BYTES);
    if (reg(R_V0) == 0) goto row_end;
    // Any other chunk between the image data chunks is stepped over.
    KIT_CALL_NOADDR_WITH(7, dl_png_input_take, DL_PNG_DECODER, field(DL_PNG_DECODER_IDAT_LEFT));
    psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_IDAT_LEFT, 0);
  }
  if (decode_failed()) goto row_end;
  if (field(DL_PNG_DECODER_IDAT_LEFT) == 0) goto next_chunk;
refill:
  KIT_LABEL(0x09a637f8);
  {
    const u32 left = field(DL_PNG_DECODER_IDAT_LEFT), room = field(DL_PNG_DECODER_ZBUF_SIZE);
    psp_store_u32(STREAM + DL_INFLATE_STREAM_NEXT_IN, field(DL_PNG_DECODER_ZBUF));
    psp_store_u32(STREAM + DL_INFLATE_STREAM_AVAIL_IN, left < room ? left : room);
  }
  reg(R_A0) = DL_PNG_DECODER;
  reg(R_A1) = field(DL_PNG_DECODER_ZBUF);
  reg(R_A2) = stream_word(DL_INFLATE_STREAM_AVAIL_IN);
  KIT_CALL_NOADDR(8, dl_png_input_read);
  if (decode_failed()) goto row_end;
  psp_store_u32(DL_PNG_DECODER + DL_PNG_DECODER_IDAT_LEFT,
                kit::sub(field(DL_PNG_DECODER_IDAT_LEFT), stream_word(DL_INFLATE_STREAM_AVAIL_IN)));
inflate_step:
  KIT_LABEL(0x09a6387c);
  reg(R_A0) = STREAM;
  reg(R_A1) = PARTIAL_FLUSH;
  reg(R_V0) = stream_inflate(reg(R_A1));
  if (reg(R_V0) == INFLATE_STREAM_END) goto row_end;
  if (kit::as_signed(reg(R_V0)) < 0) {
    // A broken stream: the row is neither unfiltered nor delivered nor counted.
    psp_store_u8(DL_PNG_DECODER + DL_PNG_DECODER_ERROR, reg(R_V0) & 0xFF);
    goto leave;
  }
  if (stream_word(DL_INFLATE_STREAM_AVAIL_OUT) != 0) goto decompress;
row_end:
  KIT_LABEL(0x09a638b8);
  describe_row();
  // A row of filter type 0 needs no unfilter; any other type byte goes over sign-extended.
  reg(R_A3) = kit::sext8(psp_load_u8(field(DL_PNG_DECODER_ROW_BUFFER)));
  if (reg(R_A3) != 0) {
    reg(R_A0) = ROW_INFO;
    reg(R_A1) = kit::add(field(DL_PNG_DECODER_ROW_BUFFER), 1);
    reg(R_A2) = kit::add(field(DL_PNG_DECODER_PREV_ROW), 1);
    KIT_CALL_NOADDR(9, dl_png_unfilter_row);
  }
  reg(R_A0) = field(DL_PNG_DECODER_PREV_ROW);
  reg(R_A1) = field(DL_PNG_DECODER_ROW_BUFFER);
  reg(R_A2) = kit::add(field(DL_PNG_DECODER_ROW_BYTES), 1);
  KIT_CALL_NOADDR(10, eboot::memcpy);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::add(field(DL_PNG_DECODER_ROW_BUFFER), 1);
  reg(R_A2) = kit::srl(kit::add(kit::mul(field(DL_PNG_DECODER_WIDTH), psp_load_u8(ROW_INFO + DL_PNG_ROW_INFO_PIXEL_DEPTH)), 7), 3);
  KIT_CALL_NOADDR(11, eboot::memcpy);
  KIT_CALL(0x09a639b0, dl_png_finish_row);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a61a50 dl_inflate_end
constexpr kit::frame_layout DL_INFLATE_END_FRAME{END_FRAME, {{R_RA, END_RA}, {R_S0, END_S0}}};
KIT_BODY(dl_inflate_end) {
  KIT_BEGIN(dl_inflate_end);
  if (reg(R_A0) == 0 || psp_load_u32(reg(R_A0) + DL_INFLATE_STREAM_STATE) == 0 ||
      psp_load_u32(reg(R_A0) + DL_INFLATE_STREAM_ZFREE) == 0) {
    reg(R_V0) = INFLATE_STREAM_ERROR;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(DL_INFLATE_END_FRAME);
  reg(R_S0) = reg(R_A0);
  inflate_stream_close(reg(R_S0));
  reg(R_A0) = psp_load_u32(reg(R_S0) + DL_INFLATE_STREAM_OPAQUE);
  reg(R_A1) = psp_load_u32(reg(R_S0) + DL_INFLATE_STREAM_STATE);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(reg(R_S0) + DL_INFLATE_STREAM_ZFREE));
  psp_store_u32(reg(R_S0) + DL_INFLATE_STREAM_STATE, 0);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
