// The download task's GIF stream readers: the header, the logical screen and image descriptors
// and the extension blocks read into DlGifDecoder, and the LZW raster's sub-block reader, code
// reader and string tracer. Every reader takes a cursor pointer (the guest address of a word
// holding the next unread byte's address) and trusts the stream to be complete.
// The block and raster readers keep values in caller-saved registers across their calls to the
// leaf readers here (the header's decoder in t1, the code reader's state in t5, the line
// decoder's tables and stack depth in t6-t9), so those leaves write only v0/v1, t0 and a3.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/download_task/dl_gif_decoder.h"
#include "game_records/download_task/dl_gif_lzw_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

constexpr u32 IMAGE_SEPARATOR = 0x2C, EXTENSION = 0x21, GRAPHIC_CONTROL = 0xF9;
// 4096 is 2 to the power 12, so codes of the greatest width index exactly the whole table.
constexpr u32 MAX_CODES = 4096, MAX_WIDTH = 12;
// Marks a prefix entry that is not defined yet, and also a previous code that does not exist, as
// after a clear code.
constexpr u32 NO_CODE = DL_GIF_LZW_STATE_NO_CODE;

// The byte at the cursor; the cursor moves past it.
u32 next_stream_byte(u32 cursor_ptr) {
  // The new cursor is stored in guest memory straight away, so readers that follow one another
  // share the position through that word and pass no address back.
  const u32 at = psp_load_u32(cursor_ptr);
  psp_store_u32(cursor_ptr, kit::add(at, 1));
  return psp_load_u8(at);
}
void skip_stream(u32 cursor_ptr, u32 count) { psp_store_u32(cursor_ptr, kit::add(psp_load_u32(cursor_ptr), count)); }

u32 lzw(u32 state, u32 field) { return psp_load_u32(state + field); }
void set_lzw(u32 state, u32 field, u32 v) { psp_store_u32(state + field, v); }

// The frame of the readers that call dl_gif_read_u16 (chosen here): s0 (the cursor pointer) +0,
// s1 (the decoder) +4, ra +12.
constexpr u32 READER_FRAME = 16, READER_S0 = 0, READER_S1 = 4, READER_RA = 12;

// dl_gif_decode_line's frame.
constexpr u32 LINE_FRAME = 48, LINE_S0 = 12, LINE_S1 = 16, LINE_S2 = 20, LINE_S3 = 24, LINE_S4 = 28, LINE_S5 = 32,
              LINE_S6 = 36, LINE_S7 = 40, LINE_RA = 44;

}  // namespace

constexpr kit::frame_layout READER_LAYOUT{READER_FRAME, {{R_RA, READER_RA}, {R_S0, READER_S0}, {R_S1, READER_S1}}};

// A 16-bit field through dl_gif_read_u16 into the decoder's word at OFFSET.
#define READ_U16_INTO(N, OFFSET)               \
  reg(R_A0) = reg(R_S0);                       \
  KIT_CALL_NOADDR(N, dl_gif_read_u16);         \
  psp_store_u32(reg(R_S1) + (OFFSET), reg(R_V0))

// 0x09a65140 dl_gif_read_u16
KIT_BODY(dl_gif_read_u16) {
  // Low byte first: 0x40 0x01 gives 0x0140, or 320. Two byte loads are used because a field can
  // start at an odd address. The pointer in a0 is left as it was.
  KIT_ENTER(dl_gif_read_u16);
  const u32 at = psp_load_u32(reg(R_A0));
  reg(R_V0) = psp_load_u8(at) | (psp_load_u8(at + 1) << 8);
  psp_store_u32(reg(R_A0), kit::add(at, 2));
  KIT_RETURN();
}

// 0x09a65168 dl_gif_read_image_desc
KIT_BODY(dl_gif_read_image_desc) {
  // Reads four 16-bit fields, the packed byte and an optional colour table, in stream order. The
  // cursor pointer and the decoder are kept in s0 and s1 because a0 is set up again for each
  // field.
  KIT_BEGIN(dl_gif_read_image_desc);
  KIT_FRAME_OPEN(READER_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  READ_U16_INTO(1, DL_GIF_DECODER_IMAGE_LEFT);
  READ_U16_INTO(2, DL_GIF_DECODER_IMAGE_TOP);
  READ_U16_INTO(3, DL_GIF_DECODER_IMAGE_WIDTH);
  READ_U16_INTO(4, DL_GIF_DECODER_IMAGE_HEIGHT);
  {
    const u32 d = reg(R_S1), packed = next_stream_byte(reg(R_S0));
    psp_store_u32(d + DL_GIF_DECODER_LOCAL_TABLE, (packed >> 7) & 1);
    psp_store_u32(d + DL_GIF_DECODER_INTERLACED, (packed >> 6) & 1);
    psp_store_u32(d + DL_GIF_DECODER_LOCAL_SORT, (packed >> 5) & 1);
    psp_store_u32(d + DL_GIF_DECODER_IMAGE_RESERVED, (packed >> 4) & 1);
    psp_store_u32(d + DL_GIF_DECODER_LOCAL_SIZE, (packed & 7) + 1);
    // A local table replaces the count and address that the screen descriptor stored in the same
    // two fields; without one, the global table stays in use. For a packed byte of 0x87 the count
    // is 1 << 8 = 256 and 768 bytes are skipped. The table is left in the stream and only its
    // address is kept.
    if ((packed & 0x80) != 0) {
      const u32 count = 1u << ((packed & 7) + 1);
      psp_store_u32(d + DL_GIF_DECODER_COLOUR_COUNT, count);
      psp_store_u32(d + DL_GIF_DECODER_COLOUR_TABLE, psp_load_u32(reg(R_S0)));
      skip_stream(reg(R_S0), 3 * count);
    }
    // Must come after the table has been skipped: it marks where the raster data begins, with the
    // minimum code size that dl_gif_lzw_init reads first.
    psp_store_u32(d + DL_GIF_DECODER_DATA_CURSOR, psp_load_u32(reg(R_S0)));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65238 dl_gif_read_block
KIT_ENTRIES(dl_gif_read_block, inner(0x09a65324));
// Reads one block and leaves its introducer in the decoder, which is how dl_gif_read_header
// decides whether to go on. An introducer that is neither an image nor an extension uses up its
// one byte and nothing more.
KIT_BODY(dl_gif_read_block) {
  KIT_BEGIN(dl_gif_read_block);
  KIT_FRAME_OPEN(READER_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S1) + DL_GIF_DECODER_INTRODUCER, next_stream_byte(reg(R_S0)));
  if (psp_load_u32(reg(R_S1) + DL_GIF_DECODER_INTRODUCER) == IMAGE_SEPARATOR) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, dl_gif_read_image_desc);
  } else if (psp_load_u32(reg(R_S1) + DL_GIF_DECODER_INTRODUCER) == EXTENSION) {
    psp_store_u32(reg(R_S1) + DL_GIF_DECODER_LABEL, next_stream_byte(reg(R_S0)));
    if (psp_load_u32(reg(R_S1) + DL_GIF_DECODER_LABEL) == GRAPHIC_CONTROL) {
      skip_stream(reg(R_S0), 1);  // the block size, whatever it says
      {
        const u32 d = reg(R_S1), packed = next_stream_byte(reg(R_S0));
        // From the top, the packed byte holds three reserved bits, three of disposal, one for user
        // input and one for transparency. For 0x09 that means disposal 2, no user input and a
        // transparent index.
        psp_store_u32(d + DL_GIF_DECODER_CONTROL_RESERVED, (packed >> 5) & 7);
        psp_store_u32(d + DL_GIF_DECODER_DISPOSAL, (packed >> 2) & 7);
        psp_store_u32(d + DL_GIF_DECODER_USER_INPUT, (packed >> 1) & 1);
        psp_store_u32(d + DL_GIF_DECODER_HAS_TRANSPARENT, packed & 1);
      }
      READ_U16_INTO(2, DL_GIF_DECODER_DELAY);
      psp_store_u32(reg(R_S1) + DL_GIF_DECODER_TRANSPARENT_INDEX, next_stream_byte(reg(R_S0)));
      skip_stream(reg(R_S0), 1);  // the block terminator
    } else {
      // Any other extension: its data sub-blocks, a1 the length just read.
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = next_stream_byte(reg(R_A0));
      KIT_LABEL(0x09a65324);
      // Lengths and data alternate until a zero length. For 3 a b c 0 the loop skips three bytes,
      // reads the 0 and stops with the cursor just past it.
      while (reg(R_A1) != 0) {
        skip_stream(reg(R_A0), reg(R_A1));
        reg(R_A1) = next_stream_byte(reg(R_A0));
      }
    }
  }
  // The header's loop sets a1 again but counts on a0 still being the cursor pointer, so both are
  // copied back before the frame return restores the caller's s0 and s1.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65350 dl_gif_read_screen_desc
KIT_BODY(dl_gif_read_screen_desc) {
  // Same scheme as the image descriptor. A packed byte of 0xF7 means a global table is present,
  // colour resolution 7 + 1 = 8, no sort flag and size 7 + 1 = 8, which gives 256 colours.
  KIT_BEGIN(dl_gif_read_screen_desc);
  KIT_FRAME_OPEN(READER_LAYOUT);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  READ_U16_INTO(1, DL_GIF_DECODER_SCREEN_WIDTH);
  READ_U16_INTO(2, DL_GIF_DECODER_SCREEN_HEIGHT);
  {
    const u32 d = reg(R_S1), packed = next_stream_byte(reg(R_S0));
    psp_store_u32(d + DL_GIF_DECODER_GLOBAL_TABLE, (packed >> 7) & 1);
    psp_store_u32(d + DL_GIF_DECODER_COLOUR_RESOLUTION, ((packed >> 4) & 7) + 1);
    psp_store_u32(d + DL_GIF_DECODER_GLOBAL_SORT, (packed >> 3) & 1);
    psp_store_u32(d + DL_GIF_DECODER_GLOBAL_SIZE, (packed & 7) + 1);
    // Background and aspect lie between the packed byte and the colour table, so both must be read
    // before the table's address is taken from the cursor.
    psp_store_u32(d + DL_GIF_DECODER_BACKGROUND, next_stream_byte(reg(R_S0)));
    psp_store_u32(d + DL_GIF_DECODER_ASPECT, next_stream_byte(reg(R_S0)));
    if ((packed & 0x80) != 0) {
      const u32 count = 1u << ((packed & 7) + 1);
      psp_store_u32(d + DL_GIF_DECODER_COLOUR_COUNT, count);
      psp_store_u32(d + DL_GIF_DECODER_COLOUR_TABLE, psp_load_u32(reg(R_S0)));
      skip_stream(reg(R_S0), 3 * count);
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a65428 dl_gif_read_header
// Its frame (chosen here): ra +12.
constexpr kit::frame_layout DL_GIF_READ_HEADER_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_gif_read_header, inner(0x09a65444));
// Reads up to and including the first image descriptor and returns 1, with the data cursor then
// set. If another introducer ends the loop, such as the trailer 0x3B, the result is 0.
KIT_BODY(dl_gif_read_header) {
  KIT_BEGIN(dl_gif_read_header);
  KIT_FRAME_OPEN(DL_GIF_READ_HEADER_FRAME);
  // The decoder is parked in t1, which the block reader and its callees leave alone, so no saved
  // register is needed.
  reg(R_T1) = reg(R_A1);
  skip_stream(reg(R_A0), 6);  // signature and version: the caller compared the signature
  KIT_CALL_NOADDR(1, dl_gif_read_screen_desc);
  do {
    KIT_LABEL(0x09a65444);  // the block loop: the decoder in t1, the cursor pointer in a0
    reg(R_A1) = reg(R_T1);
    KIT_CALL_NOADDR(2, dl_gif_read_block);
  } while (psp_load_u32(reg(R_T1) + DL_GIF_DECODER_INTRODUCER) == EXTENSION);
  reg(R_V0) = psp_load_u32(reg(R_T1) + DL_GIF_DECODER_INTRODUCER) == IMAGE_SEPARATOR ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64868 dl_gif_read_bytes
KIT_ENTRIES(dl_gif_read_bytes, inner(0x09a648a4), inner(0x09a64960));
// Copies a2 bytes from the stream to a1 and moves the cursor past them; a count of zero or less
// copies nothing. Neither a1 nor a2 is changed.
KIT_BODY(dl_gif_read_bytes) {
  KIT_BEGIN(dl_gif_read_bytes);
  reg(R_T0) = 0;
  if (kit::slt(0, reg(R_A2))) {
    // The fast loop runs while more than eight bytes remain, so the last one to eight are left to
    // the byte loop. A count of 17 takes two fast passes and one single byte; a count of 16 takes
    // one fast pass and eight single bytes.
    reg(R_A3) = kit::sub(reg(R_A2), 8);
    if (kit::slt(8, reg(R_A2))) {
      do {
        KIT_LABEL(0x09a648a4);  // eight bytes a pass
        for (u32 k = 0; k < 8; ++k) psp_store_u8(kit::add(reg(R_A1), reg(R_T0) + k), next_stream_byte(reg(R_A0)));
        reg(R_T0) = kit::add(reg(R_T0), 8);
      } while (kit::slt(reg(R_T0), reg(R_A3)));
    }
    KIT_LABEL(0x09a64960);  // one byte a pass
    while (kit::slt(reg(R_T0), reg(R_A2))) {
      psp_store_u8(kit::add(reg(R_A1), reg(R_T0)), next_stream_byte(reg(R_A0)));
      reg(R_T0) = kit::add(reg(R_T0), 1);
    }
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09a64990 dl_gif_skip_blocks
constexpr kit::frame_layout DL_GIF_SKIP_BLOCKS_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_gif_skip_blocks, inner(0x09a649ac), inner(0x09a649e0));
// Moves the cursor past the rest of the raster data by reading sub-blocks over the state's buffer
// until a zero length. A stored length of 0 means that the end was already reached or that no
// block has been read yet, and then nothing is done. After a skip a1 points at the buffer, not at
// the state.
KIT_BODY(dl_gif_skip_blocks) {
  KIT_BEGIN(dl_gif_skip_blocks);
  KIT_FRAME_OPEN(DL_GIF_SKIP_BLOCKS_FRAME);
  if (lzw(reg(R_A1), DL_GIF_LZW_STATE_BLOCK_LENGTH) != 0) {
    reg(R_T4) = reg(R_A1);
    reg(R_A1) = kit::add(reg(R_T4), DL_GIF_LZW_STATE_BLOCK_DATA);
    reg(R_A2) = psp_load_u32(reg(R_A0));
    for (;;) {
      KIT_LABEL(0x09a649ac);  // t4 the state, a1 its sub-block data, a2 the cursor's value
      set_lzw(reg(R_T4), DL_GIF_LZW_STATE_BLOCK_LENGTH, psp_load_u8(reg(R_A2)));
      psp_store_u32(reg(R_A0), kit::add(reg(R_A2), 1));
      if (lzw(reg(R_T4), DL_GIF_LZW_STATE_BLOCK_LENGTH) == 0) {
        set_lzw(reg(R_T4), DL_GIF_LZW_STATE_AT_END, 1);
        break;
      }
      reg(R_A2) = lzw(reg(R_T4), DL_GIF_LZW_STATE_BLOCK_LENGTH);
      KIT_CALL_NOADDR(1, dl_gif_read_bytes);
      reg(R_A1) = kit::add(reg(R_T4), DL_GIF_LZW_STATE_BLOCK_DATA);
      // The copy moved the cursor in memory, so the next length byte has to be found through a
      // fresh load.
      reg(R_A2) = psp_load_u32(reg(R_A0));
    }
  }
  // Loading ra and releasing the frame are separate steps because the inner entry at 0x09a649e0
  // lies between them.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a649e0);
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a649f0 dl_gif_prefix_char
// The link counter lives in v1 (chosen here).
KIT_ENTRIES(dl_gif_prefix_char, inner(0x09a649f8));
// Follows the prefix links from code a1 down to a value not above the clear code a2, which is the
// first pixel of the string. With clear code 4, prefix[7] = 6 and prefix[6] = 2, code 7 gives 2.
// The counter ends the walk after 4096 links even if the chain loops.
KIT_BODY(dl_gif_prefix_char) {
  KIT_BEGIN(dl_gif_prefix_char);
  reg(R_V1) = 0;
  KIT_LABEL(0x09a649f8);
  while (kit::slt(reg(R_A2), reg(R_A1)) && kit::slt(reg(R_V1), MAX_CODES)) {
    reg(R_A1) = psp_load_u32(kit::add(reg(R_A0), kit::sll(reg(R_A1), 2)));
    reg(R_V1) = kit::add(reg(R_V1), 1);
  }
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
  KIT_END();
}

// 0x09a64a30 dl_gif_next_byte
// Its frame (chosen here): s0 (the state) +0, ra +12.
constexpr kit::frame_layout DL_GIF_NEXT_BYTE_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
// Hands out the raster data one byte at a time and hides the sub-block boundaries. The frame is
// opened only on the path that makes a call, so the three returns above it must stay ahead of
// KIT_FRAME_OPEN.
KIT_BODY(dl_gif_next_byte) {
  KIT_BEGIN(dl_gif_next_byte);
  if (lzw(reg(R_A1), DL_GIF_LZW_STATE_AT_END) == 1) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  // Position equal to length means the buffer is used up. Both start at 0, so the first request
  // after dl_gif_lzw_init goes straight to loading a sub-block.
  if (lzw(reg(R_A1), DL_GIF_LZW_STATE_BLOCK_POSITION) != lzw(reg(R_A1), DL_GIF_LZW_STATE_BLOCK_LENGTH)) {
    const u32 position = lzw(reg(R_A1), DL_GIF_LZW_STATE_BLOCK_POSITION);
    // The byte comes back sign-extended, 0x80 as 0xFFFFFF80, so the caller has to mask it before
    // merging it into the bit buffer.
    reg(R_V0) = kit::sext8(psp_load_u8(reg(R_A1) + DL_GIF_LZW_STATE_BLOCK_DATA + position));
    set_lzw(reg(R_A1), DL_GIF_LZW_STATE_BLOCK_POSITION, kit::add(position, 1));
    KIT_RETURN();
  }
  set_lzw(reg(R_A1), DL_GIF_LZW_STATE_BLOCK_LENGTH, next_stream_byte(reg(R_A0)));
  if (lzw(reg(R_A1), DL_GIF_LZW_STATE_BLOCK_LENGTH) == 0) {
    set_lzw(reg(R_A1), DL_GIF_LZW_STATE_AT_END, 1);
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(DL_GIF_NEXT_BYTE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A2) = lzw(reg(R_S0), DL_GIF_LZW_STATE_BLOCK_LENGTH);
  reg(R_A1) = reg(R_S0) + DL_GIF_LZW_STATE_BLOCK_DATA;
  KIT_CALL_NOADDR(1, dl_gif_read_bytes);
  // Position 1, not 0, because the first byte of the new sub-block is returned by this same call.
  set_lzw(reg(R_S0), DL_GIF_LZW_STATE_BLOCK_POSITION, 1);
  reg(R_V0) = kit::sext8(psp_load_u8(reg(R_S0) + DL_GIF_LZW_STATE_BLOCK_DATA));
  reg(R_A1) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a64ab8 dl_gif_get_code
// Its frame (chosen here): ra +12.
constexpr kit::frame_layout DL_GIF_GET_CODE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(dl_gif_get_code, inner(0x09a64ad4));
// Takes the next code from the bit buffer, lowest bits first, and then decides the width of the
// code after it. Past the end of the data dl_gif_next_byte supplies zeros, so this still returns a
// code.
KIT_BODY(dl_gif_get_code) {
  KIT_BEGIN(dl_gif_get_code);
  KIT_FRAME_OPEN(DL_GIF_GET_CODE_FRAME);
  reg(R_T5) = reg(R_A1);
  KIT_LABEL(0x09a64ad4);  // refill: t5 the state
  // New bytes go in above the bits already held. At width 9 with an empty buffer two bytes are
  // read, 9 of the 16 bits are used and 7 stay for the next code. At most 11 + 8 = 19 bits are
  // held, which fits the word.
  while (kit::slt(lzw(reg(R_T5), DL_GIF_LZW_STATE_BITS_HELD), lzw(reg(R_T5), DL_GIF_LZW_STATE_CODE_WIDTH))) {
    reg(R_A1) = reg(R_T5);
    KIT_CALL_NOADDR(1, dl_gif_next_byte);
    {
      const u32 held = lzw(reg(R_T5), DL_GIF_LZW_STATE_BITS_HELD);
      set_lzw(reg(R_T5), DL_GIF_LZW_STATE_BIT_BUFFER,
              lzw(reg(R_T5), DL_GIF_LZW_STATE_BIT_BUFFER) | kit::sll(reg(R_V0) & 0xFF, held));
      set_lzw(reg(R_T5), DL_GIF_LZW_STATE_BITS_HELD, kit::add(held, 8));
    }
  }
  {
    const u32 s = reg(R_T5), width = lzw(s, DL_GIF_LZW_STATE_CODE_WIDTH);
    const u32 buffer = lzw(s, DL_GIF_LZW_STATE_BIT_BUFFER);
    reg(R_V0) = buffer & psp_load_u32(kit::add(DL_GIF_CODE_MASKS, kit::sll(width, 2)));
    set_lzw(s, DL_GIF_LZW_STATE_BIT_BUFFER, kit::srl(buffer, width));
    set_lzw(s, DL_GIF_LZW_STATE_BITS_HELD, kit::sub(lzw(s, DL_GIF_LZW_STATE_BITS_HELD), width));
    // The counter runs two ahead of the table entry that the current code defines. With minimum
    // size 2 it is 6 after a clear, with width 3 and limit 8; the third code makes it 9, so the
    // fourth is read with 4 bits. At width 12 the width stops growing.
    const u32 counter = kit::add(lzw(s, DL_GIF_LZW_STATE_CODE_COUNTER), 1);
    set_lzw(s, DL_GIF_LZW_STATE_CODE_COUNTER, counter);
    if (kit::slt(lzw(s, DL_GIF_LZW_STATE_WIDTH_LIMIT), counter) && kit::slt(width, MAX_WIDTH)) {
      set_lzw(s, DL_GIF_LZW_STATE_WIDTH_LIMIT, kit::sll(lzw(s, DL_GIF_LZW_STATE_WIDTH_LIMIT), 1));
      set_lzw(s, DL_GIF_LZW_STATE_CODE_WIDTH, kit::add(width, 1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A pixel onto the stack (t6) at depth t9.
#define PUSH_PIXEL(V)                                                   \
  psp_store_u8(kit::add(reg(R_T6), reg(R_T9)), (V) & 0xFF);             \
  reg(R_T9) = kit::add(reg(R_T9), 1)

// The top stack pixel into the line (s4) at s2.
#define POP_PIXEL()                                                     \
  reg(R_T9) = kit::sub(reg(R_T9), 1);                                   \
  psp_store_u8(kit::add(reg(R_S4), reg(R_S2)), psp_load_u8(kit::add(reg(R_T6), reg(R_T9)))); \
  reg(R_S2) = kit::add(reg(R_S2), 1)

// The prefix table (t8) filled with NO_CODE, eight words a pass; v1 walks it up to a2 (chosen
// here).
#define CLEAR_PREFIXES(HEAD)                                            \
  reg(R_V1) = reg(R_T8);                                                \
  reg(R_A2) = kit::add(reg(R_T8), 4 * MAX_CODES);                       \
  KIT_LABEL(HEAD);                                                      \
  while (reg(R_V1) != reg(R_A2)) {                                      \
    for (u32 k = 0; k < 8; ++k) psp_store_u32(reg(R_V1) + 4 * k, NO_CODE); \
    reg(R_V1) = kit::add(reg(R_V1), 32);                                \
  }

// 0x09a64b98 dl_gif_decode_line
constexpr kit::frame_layout DL_GIF_DECODE_LINE_FRAME{
    LINE_FRAME, {{R_RA, LINE_RA}, {R_S7, LINE_S7}, {R_S6, LINE_S6}, {R_S5, LINE_S5}, {R_S4, LINE_S4}, {R_S3, LINE_S3},
                 {R_S2, LINE_S2}, {R_S1, LINE_S1}, {R_S0, LINE_S0}}};
KIT_ENTRIES(dl_gif_decode_line, inner(0x09a64c00), inner(0x09a64c38), inner(0x09a64c8c), inner(0x09a64cec),
            inner(0x09a64d74), inner(0x09a64d90), inner(0x09a64dec), inner(0x09a64e00), inner(0x09a64e14),
            inner(0x09a64e18), inner(0x09a64e90), inner(0x09a64ea4), inner(0x09a64ea8));
// Decodes one line of a3 pixels into a2. A string can run past the line's end, so the stack, its
// depth and the previous code live in the state and the next call continues from them. During the
// call s2 is the pixel index, s0 the previous code, t9 the stack depth, and t6, t7 and t8 point to
// the stack, suffixes and prefixes.
KIT_BODY(dl_gif_decode_line) {
  KIT_BEGIN(dl_gif_decode_line);
  KIT_FRAME_OPEN(DL_GIF_DECODE_LINE_FRAME);
  reg(R_S5) = reg(R_A1);
  reg(R_S6) = reg(R_A0);
  reg(R_S4) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S2) = 0;
  reg(R_S1) = lzw(reg(R_S5), DL_GIF_LZW_STATE_CLEAR_CODE);
  reg(R_S7) = lzw(reg(R_S5), DL_GIF_LZW_STATE_END_CODE);
  reg(R_S0) = lzw(reg(R_S5), DL_GIF_LZW_STATE_PREVIOUS_CODE);
  reg(R_T9) = lzw(reg(R_S5), DL_GIF_LZW_STATE_STACK_DEPTH);
  reg(R_T6) = reg(R_S5) + DL_GIF_LZW_STATE_STACK;
  reg(R_T7) = reg(R_S5) + DL_GIF_LZW_STATE_SUFFIXES;
  reg(R_T8) = reg(R_S5) + DL_GIF_LZW_STATE_PREFIXES;
  KIT_LABEL(0x09a64c00);  // the pixels left from the line before
  // If a string of four pixels started at pixel 8 of a 10-pixel line, two were written then and
  // the other two come out here first.
  while (reg(R_T9) != 0 && kit::slt(reg(R_S2), reg(R_S3))) {
    POP_PIXEL();
  }
  goto line_test;

next_code:
  KIT_LABEL(0x09a64c38);
  // The stack is empty whenever control gets here, because popping stops early only when the line
  // is full, and a full line reads no further code.
  reg(R_A0) = reg(R_S6);
  reg(R_A1) = reg(R_S5);
  KIT_CALL_NOADDR(1, dl_gif_get_code);
  reg(R_T0) = reg(R_V0);
  if (reg(R_T0) == reg(R_S7)) {
    // The end code only at the line's last pixel, which stays unwritten.
    if (reg(R_S2) == kit::sub(reg(R_S3), 1) && lzw(reg(R_S5), DL_GIF_LZW_STATE_PIXEL_COUNTER) == 0) {
      // Counting the pixel as done makes the line test fail, so the function leaves by the normal
      // exit and saves its state.
      reg(R_S2) = kit::add(reg(R_S2), 1);
      goto line_test;
    }
    goto error_exit;
  }
  if (reg(R_T0) == reg(R_S1)) {
    CLEAR_PREFIXES(0x09a64c8c);
    set_lzw(reg(R_S5), DL_GIF_LZW_STATE_CODE_COUNTER, kit::add(lzw(reg(R_S5), DL_GIF_LZW_STATE_END_CODE), 1));
    // The width has to be stored before the limit, which is worked out from it. For minimum size 8
    // the reset gives counter 258, width 9 and limit 512, the same values as dl_gif_lzw_init. It
    // also undoes a width step that reading the clear code itself may have caused.
    set_lzw(reg(R_S5), DL_GIF_LZW_STATE_CODE_WIDTH, kit::add(lzw(reg(R_S5), DL_GIF_LZW_STATE_MIN_CODE_SIZE), 1));
    set_lzw(reg(R_S5), DL_GIF_LZW_STATE_WIDTH_LIMIT, kit::sll(1, lzw(reg(R_S5), DL_GIF_LZW_STATE_CODE_WIDTH)));
    reg(R_S0) = NO_CODE;
    set_lzw(reg(R_S5), DL_GIF_LZW_STATE_PREVIOUS_CODE, NO_CODE);
    goto line_test;
  }
  KIT_LABEL(0x09a64cec);
  // A code below the clear code is its own pixel, so it is written directly without passing
  // through the stack.
  if (kit::slt(reg(R_T0), reg(R_S1))) {
    psp_store_u8(kit::add(reg(R_S4), reg(R_S2)), reg(R_T0) & 0xFF);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    KIT_LABEL(0x09a64e14);
    goto table_update;
  }
  if (psp_load_u32(kit::add(reg(R_T8), kit::sll(reg(R_T0), 2))) == NO_CODE) {
    // Only the code that the next table entry will define: the previous string plus its first
    // pixel.
    if (reg(R_T0) != kit::sub(lzw(reg(R_S5), DL_GIF_LZW_STATE_CODE_COUNTER), 2)) goto error_exit;
    reg(R_A3) = reg(R_S0);
    if (kit::slt(kit::sub(lzw(reg(R_S5), DL_GIF_LZW_STATE_CODE_COUNTER), 2), MAX_CODES)) {
      reg(R_A0) = reg(R_T8);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_S1);
      // The string is the previous one followed by its own first pixel. That last pixel is pushed
      // first because the stack reverses the order: for a previous string A B, the pushes A, B, A
      // pop as A B A.
      KIT_CALL_NOADDR(2, dl_gif_prefix_char);
      PUSH_PIXEL(reg(R_V0));
      psp_store_u8(kit::add(reg(R_T7), kit::sub(lzw(reg(R_S5), DL_GIF_LZW_STATE_CODE_COUNTER), 2)), reg(R_V0) & 0xFF);
      reg(R_A3) = reg(R_S0);
    }
  } else {
    reg(R_A3) = reg(R_T0);
  }
  reg(R_A1) = 0;
  goto trace_test;
trace_step:
  KIT_LABEL(0x09a64d74);
  // Strings are stored from the end, so each step pushes the last pixel of what remains and moves
  // on to the prefix.
  PUSH_PIXEL(psp_load_u8(kit::add(reg(R_T7), reg(R_A3))));
  reg(R_A3) = psp_load_u32(kit::add(reg(R_T8), kit::sll(reg(R_A3), 2)));
trace_test:
  KIT_LABEL(0x09a64d90);
  {
    // The braces end the scope of this constant, since C++ does not let a goto jump past an
    // initialised variable into its scope.
    const bool room = kit::slt(reg(R_A1), MAX_CODES);
    reg(R_A1) = kit::add(reg(R_A1), 1);
    if (room && kit::slt(reg(R_S1), reg(R_A3)) && kit::slt(reg(R_A3), MAX_CODES)) goto trace_step;
  }
  // The counter has gone one past the number of links followed. A chain that is too long, or one
  // that leaves the table, ends the line through the error exit.
  if (!kit::slt(reg(R_A1), MAX_CODES - 1) || !kit::slt(reg(R_A3), MAX_CODES)) goto error_exit;
  // What remains is the root pixel, the first of the string, pushed last so that it is popped
  // first.
  PUSH_PIXEL(reg(R_A3));
  goto pop_test;
pop_step:
  KIT_LABEL(0x09a64dec);
  POP_PIXEL();
pop_test:
  KIT_LABEL(0x09a64e00);
  if (reg(R_T9) != 0 && kit::slt(reg(R_S2), reg(R_S3))) goto pop_step;
table_update:
  KIT_LABEL(0x09a64e18);
  // The first code after a clear has no previous code and defines nothing, and a full table takes
  // no more entries. After a clear with minimum size 2, codes 1, 2, 6 define entry 6 as prefix 1
  // with suffix 2, then entry 7 as prefix 2 with suffix 1.
  if (reg(R_S0) != NO_CODE && kit::slt(kit::sub(lzw(reg(R_S5), DL_GIF_LZW_STATE_CODE_COUNTER), 2), MAX_CODES)) {
    {
      const u32 entry = kit::sub(lzw(reg(R_S5), DL_GIF_LZW_STATE_CODE_COUNTER), 2);
      psp_store_u32(kit::add(reg(R_T8), kit::sll(entry, 2)), reg(R_S0));
      // The suffix is the first pixel of the current string. If the current code is the entry
      // being defined, that string begins like the previous one, so the walk starts from the
      // previous code.
      reg(R_A1) = reg(R_T0) == entry ? reg(R_S0) : reg(R_T0);
    }
    reg(R_A0) = reg(R_T8);
    reg(R_A2) = reg(R_S1);
    KIT_CALL_NOADDR(3, dl_gif_prefix_char);
    psp_store_u8(kit::add(reg(R_T7), kit::sub(lzw(reg(R_S5), DL_GIF_LZW_STATE_CODE_COUNTER), 2)), reg(R_V0) & 0xFF);
  }
  reg(R_S0) = reg(R_T0);
line_test:
  KIT_LABEL(0x09a64e90);
  if (kit::slt(reg(R_S2), reg(R_S3))) goto next_code;
  // Only the normal exit stores these two; the error exit jumps past them and leaves the values of
  // the last finished line.
  set_lzw(reg(R_S5), DL_GIF_LZW_STATE_PREVIOUS_CODE, reg(R_S0));
  set_lzw(reg(R_S5), DL_GIF_LZW_STATE_STACK_DEPTH, reg(R_T9));
error_exit:
  KIT_LABEL(0x09a64ea4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a64ea8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a64ed0 dl_gif_lzw_init
KIT_ENTRIES(dl_gif_lzw_init, inner(0x09a64f3c));
// Reads the minimum code size and prepares the state for the first line. For size 8 the clear code
// is 256, the end code 257, the first free entry 258, the width 9 and the limit 512.
KIT_BODY(dl_gif_lzw_init) {
  KIT_BEGIN(dl_gif_lzw_init);
  {
    const u32 s = reg(R_A1), m = next_stream_byte(reg(R_A0));
    set_lzw(s, DL_GIF_LZW_STATE_MIN_CODE_SIZE, m);
    set_lzw(s, DL_GIF_LZW_STATE_CLEAR_CODE, kit::sll(1, m));
    set_lzw(s, DL_GIF_LZW_STATE_END_CODE, kit::add(kit::sll(1, m), 1));
    set_lzw(s, DL_GIF_LZW_STATE_CODE_COUNTER, kit::add(kit::sll(1, m), 2));
    set_lzw(s, DL_GIF_LZW_STATE_CODE_WIDTH, kit::add(m, 1));
    set_lzw(s, DL_GIF_LZW_STATE_WIDTH_LIMIT, kit::sll(1, kit::add(m, 1)));
    set_lzw(s, DL_GIF_LZW_STATE_PREVIOUS_CODE, NO_CODE);
    // Zero bits held makes the first code fetch read a byte, and equal position and length make
    // that read load a sub-block.
    for (u32 f : {DL_GIF_LZW_STATE_STACK_DEPTH, DL_GIF_LZW_STATE_BITS_HELD, DL_GIF_LZW_STATE_BIT_BUFFER,
                  DL_GIF_LZW_STATE_AT_END, DL_GIF_LZW_STATE_BLOCK_POSITION, DL_GIF_LZW_STATE_BLOCK_LENGTH}) {
      set_lzw(s, f, 0);
    }
    psp_store_u8(s + DL_GIF_LZW_STATE_BLOCK_DATA, 0);
  }
  // CLEAR_PREFIXES takes the table's address from t8, so this must be set first.
  reg(R_T8) = reg(R_A1) + DL_GIF_LZW_STATE_PREFIXES;
  // Takes 512 passes of eight words. The loop ends when the pointer equals the end address, so the
  // number of entries must stay a multiple of eight.
  CLEAR_PREFIXES(0x09a64f3c);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
