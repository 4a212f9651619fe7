// The JPEG decompressor's entry points over the host's decoder. The compressed bytes come through
// the record's data source (its next-byte address and byte count, its routines called by address
// as the library calls them); the decoded image stays on the host, kept by the record's address,
// and one row at a time is copied into guest memory. The record's memory manager and the sample
// arrays come from the program's memory back end, and every error goes to the record's error
// manager, whose exit routine does not come back.
#include "game/kit/prelude.h"

#include "game/eboot/text_font/jpeg_decode.h"
#include "host/core/game_hooks.h"

namespace game::eboot {
namespace {

// How often the library asks its data source for more bytes while the stream still has no end.
constexpr u32 JPEG_MAX_REFILLS = 8;
constexpr u32 JCS_RGB = 2;

}  // namespace

// Raises a library error on the record in s0 through its error manager's exit routine; were
// that routine to come back, the entry point returns at once.
#define JPEG_RAISE(N)                                                                           \
  do {                                                                                          \
    reg(R_A0) = reg(R_S0);                                                                      \
    KIT_CALL_TO_NOADDR(N, psp_load_u32(psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_ERR) + JPEG_ERROR_MANAGER_ERROR_EXIT)); \
    goto out;                                                                                   \
  } while (0)

// Releases the blocks of one pool of the record in s0 (its memory manager in s1) through the
// back end's large free; s2 walks the list.
#define JPEG_FREE_POOL(N, POOL)                                                                 \
  do {                                                                                          \
    for (reg(R_S2) = psp_load_u32(reg(R_S1) + JPEG_MEMORY_MANAGER_LARGE_LIST + 4 * (POOL)); reg(R_S2) != 0;) { \
      reg(R_A0) = reg(R_S0);                                                                    \
      reg(R_A1) = reg(R_S2);                                                                    \
      reg(R_A2) = psp_load_u32(reg(R_S2) + JPEG_LARGE_BLOCK_BYTES) + JPEG_LARGE_BLOCK_HEADER;               \
      psp_store_u32(reg(R_S1) + JPEG_MEMORY_MANAGER_TOTAL, psp_load_u32(reg(R_S1) + JPEG_MEMORY_MANAGER_TOTAL) - reg(R_A2)); \
      reg(R_S2) = psp_load_u32(reg(R_S2) + JPEG_LARGE_BLOCK_NEXT);                                    \
      KIT_CALL_NOADDR(N, jpeg_mem_free_large);                                                  \
    }                                                                                           \
    psp_store_u32(reg(R_S1) + JPEG_MEMORY_MANAGER_LARGE_LIST + 4 * (POOL), 0);                             \
  } while (0)

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// 0x088de8ec jpeg_CreateDecompress: a0 = record, a1 = interface version, a2 = record size. Checks
// both, clears the record but for its error manager and client data, and starts its memory
// manager (which sets the back end up anew). s0 record, s1 the back end's memory limit; 16-byte
// frame, s1 +4, s0 +8, ra +12.
KIT_BODY(jpeg_CreateDecompress) {
  KIT_BEGIN(jpeg_CreateDecompress);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + JPEG_DECOMPRESS_MEM, 0);
  if (reg(R_A1) != JPEG_LIBRARY_VERSION) JPEG_RAISE(1);
  if (reg(R_A2) != JPEG_DECOMPRESS_SIZE) JPEG_RAISE(2);
  for (u32 at = 4; at < JPEG_DECOMPRESS_SIZE; at += 4) {
    if (at != JPEG_DECOMPRESS_CLIENT_DATA) psp_store_u32(reg(R_S0) + at, 0);
  }
  psp_store_u8(reg(R_S0) + JPEG_DECOMPRESS_IS_DECOMPRESSOR, 1);
  jpeg_stream_release(reg(R_S0));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, jpeg_mem_pool_init);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = JPEG_MEMORY_MANAGER_SIZE;
  KIT_CALL_NOADDR(4, jpeg_mem_alloc_small);
  if (reg(R_V0) == 0) JPEG_RAISE(5);
  for (u32 at = 0; at < JPEG_MEMORY_MANAGER_SIZE; at += 4) psp_store_u32(reg(R_V0) + at, 0);
  psp_store_u32(reg(R_V0) + JPEG_MEMORY_MANAGER_ALLOC_SARRAY, alloc_sarray::address);
  psp_store_u32(reg(R_V0) + JPEG_MEMORY_MANAGER_MAX_TO_USE, reg(R_S1));
  psp_store_u32(reg(R_S0) + JPEG_DECOMPRESS_MEM, reg(R_V0));
  psp_store_u32(reg(R_S0) + JPEG_DECOMPRESS_GLOBAL_STATE, JPEG_STATE_START);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};

// 0x088dea14 jpeg_destroy_decompress: a0 = record. Releases the memory manager's blocks and the
// manager itself through the back end, and forgets the decoded image; the record is then
// unusable (state 0). s0 record, s1 manager, s2 block; 16-byte frame, s2 +0, s1 +4, s0 +8, ra +12.
KIT_BODY(jpeg_destroy_decompress) {
  KIT_BEGIN(jpeg_destroy_decompress);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_MEM);
  if (reg(R_S1) != 0) {
    JPEG_FREE_POOL(1, JPEG_MEMORY_MANAGER_POOL_IMAGE);
    JPEG_FREE_POOL(2, JPEG_MEMORY_MANAGER_POOL_PERMANENT);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = JPEG_MEMORY_MANAGER_SIZE;
    KIT_CALL_NOADDR(3, jpeg_mem_free_small);
  }
  psp_store_u32(reg(R_S0) + JPEG_DECOMPRESS_MEM, 0);
  psp_store_u32(reg(R_S0) + JPEG_DECOMPRESS_GLOBAL_STATE, 0);
  jpeg_stream_release(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dec48 jpeg_read_header: a0 = record, a1 = 1 when an image is required (a stream of tables
// alone is then an error). Starts the data source, then takes its bytes until the stream is
// complete, asking it for more (its refill routine) whenever its count is used up, at most
// JPEG_MAX_REFILLS times; decodes the stream and sets the image's parameters and the library's
// default output parameters. The source is left just behind the end-of-image marker. v0 = 1, or
// 0 when the source has no data to give now. s0 record, s1 refills so far; 16-byte frame, s1 +4,
// s0 +8, ra +12.
KIT_BODY(jpeg_read_header) {
  KIT_BEGIN(jpeg_read_header);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = JPEG_SUSPENDED;
  if (psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_GLOBAL_STATE) == JPEG_STATE_START) {
    jpeg_stream_release(reg(R_S0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SRC) + JPEG_SOURCE_INIT));
    psp_store_u32(reg(R_S0) + JPEG_DECOMPRESS_GLOBAL_STATE, JPEG_STATE_IN_HEADER);
  }
  if (psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_GLOBAL_STATE) != JPEG_STATE_IN_HEADER) JPEG_RAISE(2);
  for (reg(R_S1) = 0;; reg(R_S1) += 1) {
    if (psp_load_u32(psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SRC) + JPEG_SOURCE_BYTES_LEFT) == 0) {
      if (reg(R_S1) > JPEG_MAX_REFILLS) JPEG_RAISE(3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SRC) + JPEG_SOURCE_FILL));
      if ((reg(R_V0) & 0xFF) == 0) {
        reg(R_V0) = JPEG_SUSPENDED;
        goto out;
      }
    }
    const u32 source = psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SRC);
    const u32 next = psp_load_u32(source + JPEG_SOURCE_NEXT_BYTE);
    const u32 left = psp_load_u32(source + JPEG_SOURCE_BYTES_LEFT);
    if (jpeg_stream_append(reg(R_S0), next, left) != JPEG_STREAM_OK) JPEG_RAISE(5);
    const u32 status = jpeg_stream_decode(reg(R_S0));
    const u32 unread = status == JPEG_STREAM_OK ? jpeg_stream_info(reg(R_S0), JPEG_INFO_UNREAD) : 0;
    const u32 kept = unread < left ? unread : left;
    psp_store_u32(source + JPEG_SOURCE_NEXT_BYTE, next + (left - kept));
    psp_store_u32(source + JPEG_SOURCE_BYTES_LEFT, kept);
    if (status == JPEG_STREAM_TRUNCATED) continue;
    if (status != JPEG_STREAM_OK && status != JPEG_STREAM_BAD_DATA) JPEG_RAISE(6);
    break;
  }
  {
    const u32 r = reg(R_S0);
    const u32 components = jpeg_stream_info(r, JPEG_INFO_COMPONENTS);
    psp_store_u32(r + JPEG_DECOMPRESS_IMAGE_W, jpeg_stream_info(r, JPEG_INFO_WIDTH));
    psp_store_u32(r + JPEG_DECOMPRESS_IMAGE_H, jpeg_stream_info(r, JPEG_INFO_HEIGHT));
    psp_store_u32(r + JPEG_DECOMPRESS_NUM_COMPONENTS, components);
    psp_store_u32(r + JPEG_DECOMPRESS_JPEG_COLOR_SPACE, jpeg_stream_info(r, JPEG_INFO_SOURCE_SPACE));
    psp_store_u32(r + JPEG_DECOMPRESS_OUT_COLOR_SPACE, jpeg_stream_info(r, JPEG_INFO_OUTPUT_SPACE));
    psp_store_u32(r + JPEG_DECOMPRESS_SCALE_NUM, 1);
    psp_store_u32(r + JPEG_DECOMPRESS_SCALE_DENOM, 1);
    psp_store_u32(r + JPEG_DECOMPRESS_OUTPUT_GAMMA, 0);  // 1.0 as a little-endian double
    psp_store_u32(r + JPEG_DECOMPRESS_OUTPUT_GAMMA + 4, 0x3FF00000);
    psp_store_u32(r + JPEG_DECOMPRESS_DCT_METHOD, 0);
    psp_store_u8(r + JPEG_DECOMPRESS_FANCY_UPSAMPLING, 1);
    psp_store_u8(r + JPEG_DECOMPRESS_BLOCK_SMOOTHING, 1);
    psp_store_u32(r + JPEG_DECOMPRESS_DESIRED_COLORS, 256);
    psp_store_u32(r + JPEG_DECOMPRESS_GLOBAL_STATE, JPEG_STATE_READY);
  }
  reg(R_V0) = JPEG_HEADER_OK;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088dee1c jpeg_finish_decompress: a0 = record, after every scanline has been read (else the
// library's error for too little data); a stream that does not decode to its end is an error
// here too. Ends the data source (its end routine), releases the
// image pool and the decoded image, and makes the record ready for a new stream. v0 = 1. s0
// record, s1 manager, s2 block; 16-byte frame, s2 +0, s1 +4, s0 +8, ra +12.
KIT_BODY(jpeg_finish_decompress) {
  KIT_BEGIN(jpeg_finish_decompress);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_GLOBAL_STATE) != JPEG_STATE_SCANNING) JPEG_RAISE(1);
  if (psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SCANLINE) < psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_OUTPUT_H)) JPEG_RAISE(2);
  // Image data that broke off after the last row: the library meets it reading on to the end.
  if (jpeg_stream_info(reg(R_S0), JPEG_INFO_FAILED) != 0) JPEG_RAISE(5);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SRC) + JPEG_SOURCE_TERM));
  reg(R_S1) = psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_MEM);
  JPEG_FREE_POOL(4, JPEG_MEMORY_MANAGER_POOL_IMAGE);
  jpeg_stream_release(reg(R_S0));
  psp_store_u32(reg(R_S0) + JPEG_DECOMPRESS_GLOBAL_STATE, JPEG_STATE_START);
  reg(R_V0) = 1;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088def50 jpeg_start_decompress: a0 = record, its header read. Sets the output sizes and
// components and output scanline 0. v0 = 1. s0 record; 16-byte frame, s0 +8, ra +12.
constexpr kit::frame_layout JPEG_START_DECOMPRESS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(jpeg_start_decompress) {
  KIT_BEGIN(jpeg_start_decompress);
  KIT_FRAME_OPEN(JPEG_START_DECOMPRESS_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_GLOBAL_STATE) != JPEG_STATE_READY) JPEG_RAISE(1);
  {
    const u32 r = reg(R_S0);
    const u32 components = jpeg_stream_info(r, JPEG_INFO_COMPONENTS);
    psp_store_u32(r + JPEG_DECOMPRESS_OUTPUT_W, jpeg_stream_info(r, JPEG_INFO_WIDTH));
    psp_store_u32(r + JPEG_DECOMPRESS_OUTPUT_H, jpeg_stream_info(r, JPEG_INFO_HEIGHT));
    psp_store_u32(r + JPEG_DECOMPRESS_OUT_COLOR_COMPONENTS, components);
    psp_store_u32(r + JPEG_DECOMPRESS_COMPONENTS, components);
    psp_store_u32(r + JPEG_DECOMPRESS_OUTBUF_HEIGHT, 1);
    psp_store_u32(r + JPEG_DECOMPRESS_SCANLINE, 0);
    psp_store_u32(r + JPEG_DECOMPRESS_GLOBAL_STATE, JPEG_STATE_SCANNING);
  }
  reg(R_V0) = 1;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME24_RA_S0_S1_S2_S3{24, {{R_RA, 20}, {R_S0, 12}, {R_S1, 8}, {R_S2, 4}, {R_S3, 0}}};

// 0x088df1c0 jpeg_read_scanlines: a0 = record, a1 = array of row addresses, a2 = most rows to
// read. Copies the next decoded rows (output-components samples per pixel) and advances the
// output scanline; v0 = rows read. Past the last row it reads none and emits the library's
// warning (message level -1) through the error manager; image data that could not be decoded is
// the library's error. s0 record, s1 rows, s2 most rows, s3 rows read; 24-byte frame, s3 +0 ..
// s0 +12, ra +20.
KIT_ENTRIES(jpeg_read_scanlines, inner(0x088e16e8));
KIT_BODY(jpeg_read_scanlines) {
  KIT_BEGIN(jpeg_read_scanlines);
  KIT_FRAME_OPEN(FRAME24_RA_S0_S1_S2_S3);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = 0;
  if (psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_GLOBAL_STATE) != JPEG_STATE_SCANNING) JPEG_RAISE(1);
  if (psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SCANLINE) >= psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_OUTPUT_H)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0xFFFFFFFF;
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_ERR) + JPEG_ERROR_MANAGER_EMIT_MESSAGE));
    goto out;
  }
  while (reg(R_S3) < reg(R_S2) &&
         psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SCANLINE) < psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_OUTPUT_H)) {
    const u32 scanline = psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_SCANLINE);
    if (jpeg_stream_copy_row(reg(R_S0), scanline, psp_load_u32(reg(R_S1) + 4 * reg(R_S3))) == 0) JPEG_RAISE(3);
    psp_store_u32(reg(R_S0) + JPEG_DECOMPRESS_SCANLINE, scanline + 1);
    reg(R_S3) += 1;
  }
out:
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  // The floating-point IDCT's table set-up at its call of spin_forever: this decompressor has
  // no such IDCT, so only a stray dispatch lands here, and it ends as that call would.
  KIT_LABEL(0x088e16e8);
  KIT_TAIL(spin_forever);
  KIT_END();
}

// 0x088e6164 jpeg_resync_to_restart: a0 = record, a1 = the restart number wanted. The host's
// decoder resynchronises at restart markers itself, so a call here has nothing left to do: v0 = 1
// (resynchronised).
KIT_BODY(jpeg_resync_to_restart) {
  KIT_ENTER(jpeg_resync_to_restart);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x088eb35c alloc_sarray: a0 = record, a1 = pool (0 permanent, 1 image), a2 = samples per row,
// a3 = rows. One block from the back end's large allocator holds the array of row addresses and
// the rows after it, on the pool's list; v0 = the array. A bad pool, a row of no samples or more
// than the library allocates at once, or a back end with no room is the library's error. s0
// record, s1 pool, s2 samples per row, s3 rows; 24-byte frame, s3 +0 .. s0 +12, ra +20.
KIT_BODY(alloc_sarray) {
  KIT_BEGIN(alloc_sarray);
  KIT_FRAME_OPEN(FRAME24_RA_S0_S1_S2_S3);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_V0) = 0;
  if (reg(R_S1) >= JPEG_MEMORY_MANAGER_POOL_COUNT) JPEG_RAISE(1);
  if (reg(R_S2) == 0) JPEG_RAISE(2);
  {
    const u64 bytes = u64{reg(R_S3)} * (4 + u64{reg(R_S2)}) + JPEG_LARGE_BLOCK_HEADER;
    if (bytes > JPEG_MAX_ALLOC) JPEG_RAISE(3);
    reg(R_A1) = static_cast<u32>(bytes);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, jpeg_mem_alloc_large);
  if (reg(R_V0) == 0) JPEG_RAISE(5);
  {
    const u32 block = reg(R_V0);
    const u32 mem = psp_load_u32(reg(R_S0) + JPEG_DECOMPRESS_MEM);
    const u32 list = mem + JPEG_MEMORY_MANAGER_LARGE_LIST + 4 * reg(R_S1);
    const u32 bytes = reg(R_S3) * (4 + reg(R_S2));
    psp_store_u32(block + JPEG_LARGE_BLOCK_NEXT, psp_load_u32(list));
    psp_store_u32(block + JPEG_LARGE_BLOCK_BYTES, bytes);
    psp_store_u32(block + JPEG_LARGE_BLOCK_SPARE, 0);
    psp_store_u32(block + JPEG_LARGE_BLOCK_SPARE + 4, 0);
    psp_store_u32(list, block);
    psp_store_u32(mem + JPEG_MEMORY_MANAGER_TOTAL, psp_load_u32(mem + JPEG_MEMORY_MANAGER_TOTAL) + bytes + JPEG_LARGE_BLOCK_HEADER);
    psp_store_u32(mem + JPEG_MEMORY_MANAGER_LAST_ROWS, reg(R_S3));
    const u32 array = block + JPEG_LARGE_BLOCK_HEADER;
    const u32 first_row = array + 4 * reg(R_S3);
    for (u32 i = 0; i < reg(R_S3); ++i) psp_store_u32(array + 4 * i, first_row + i * reg(R_S2));
    reg(R_V0) = array;
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
