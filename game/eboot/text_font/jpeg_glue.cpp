// The JPEG decompressor's system side: a memory back end on a private 64 KB block pool, a data
// source that reads the decode job's buffer straight from guest memory, and an error manager
// that prints nothing and ends the decoding thread on the first error.
#include "game/kit/prelude.h"

#include "game/eboot/text_font/jpeg_decode.h"

namespace game::eboot {
// 0x088ef2c0 spin_forever: a branch to itself. Only the floating-point IDCT's table set-up calls
// it, and the decoder never selects that method; a thread that got here would stay hung, so the
// run goes on only until the host's time limit ends it. (The read is volatile only so that the
// loop is one the compiler must keep.)
KIT_BODY(spin_forever) {
  KIT_ENTER(spin_forever);
  volatile u32 spin = kit_self::address;
  for (;;) (void)spin;
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088ef2c8 jpeg_mem_pool_init: a0 = the decompression record (not used). Sets the block pool
// up anew (every decode starts with an empty pool) and answers the most memory the library may
// plan to use. 16-byte frame, ra at +12.
KIT_BODY(jpeg_mem_pool_init) {
  KIT_BEGIN(jpeg_mem_pool_init);
  KIT_FRAME_OPEN(FRAME16_RA);
  psp_store_u32(JPEG_BLOCK_POOL + BLOCK_POOL_GRANULE, 16);
  psp_store_u32(JPEG_BLOCK_POOL + BLOCK_POOL_ARENA, JPEG_POOL_MEMORY);
  psp_store_u32(JPEG_BLOCK_POOL + BLOCK_POOL_ARENA_SIZE, JPEG_POOL_BYTES);
  psp_store_u32(JPEG_BLOCK_POOL + BLOCK_POOL_NODES, JPEG_POOL_TABLE);
  psp_store_u32(JPEG_BLOCK_POOL + BLOCK_POOL_NODE_COUNT, JPEG_POOL_ENTRIES);
  psp_store_u16(JPEG_BLOCK_POOL + BLOCK_POOL_LOCKED, 1);
  psp_store_u16(JPEG_BLOCK_POOL + BLOCK_POOL_ID, 3);
  reg(R_A0) = JPEG_BLOCK_POOL;
  KIT_CALL_NOADDR(1, block_pool_init);
  reg(R_V0) = JPEG_POOL_BYTES;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ef348 jpeg_mem_alloc_small: a1 = size; the pool's block (0 when it has no room).
KIT_BODY(jpeg_mem_alloc_small) {
  KIT_ENTER(jpeg_mem_alloc_small);
  reg(R_A0) = JPEG_BLOCK_POOL;
  KIT_TAIL(block_pool_alloc);
}

// 0x088ef354 jpeg_mem_free_small: a1 = block (a2, its size, is not needed).
KIT_BODY(jpeg_mem_free_small) {
  KIT_ENTER(jpeg_mem_free_small);
  reg(R_A0) = JPEG_BLOCK_POOL;
  KIT_TAIL(block_pool_free);
}

// 0x088ef360 jpeg_mem_alloc_large: large requests come from the same pool.
KIT_BODY(jpeg_mem_alloc_large) {
  KIT_ENTER(jpeg_mem_alloc_large);
  reg(R_A0) = JPEG_BLOCK_POOL;
  KIT_TAIL(block_pool_alloc);
}

// 0x088ef36c jpeg_mem_free_large
KIT_BODY(jpeg_mem_free_large) {
  KIT_ENTER(jpeg_mem_free_large);
  reg(R_A0) = JPEG_BLOCK_POOL;
  KIT_TAIL(block_pool_free);
}

// 0x088ef378 jpeg_source_start: the whole stream is already in memory.
KIT_BODY(jpeg_source_start) {
  KIT_ENTER(jpeg_source_start);
  KIT_RETURN();
}

// 0x088ef380 jpeg_source_refill: a0 = the decompression record. The data is used up: hand the
// library the whole buffer again from its first byte (no end-of-image marker is made up) and
// report data supplied.
KIT_BODY(jpeg_source_refill) {
  KIT_ENTER(jpeg_source_refill);
  const u32 source = psp_load_u32(reg(R_A0) + JPEG_DECOMPRESS_SRC);
  psp_store_u32(source + JPEG_SOURCE_BYTES_LEFT, psp_load_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA_SIZE));
  psp_store_u32(source + JPEG_SOURCE_NEXT_BYTE, psp_load_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA));
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x088ef3a8 jpeg_source_skip: a0 = the record, a1 = bytes to skip (signed); nothing for a count
// of 0 or below. A count beyond the bytes left is cut to them, so the next-byte address never
// leaves the buffer and the count left never goes below zero (the library then asks for more
// data and the refill starts the stream over).
KIT_BODY(jpeg_source_skip) {
  KIT_ENTER(jpeg_source_skip);
  if (kit::as_signed(reg(R_A1)) > 0) {
    const u32 source = psp_load_u32(reg(R_A0) + JPEG_DECOMPRESS_SRC);
    const u32 left = psp_load_u32(source + JPEG_SOURCE_BYTES_LEFT);
    const u32 count = reg(R_A1) > left ? left : reg(R_A1);
    psp_store_u32(source + JPEG_SOURCE_NEXT_BYTE, psp_load_u32(source + JPEG_SOURCE_NEXT_BYTE) + count);
    psp_store_u32(source + JPEG_SOURCE_BYTES_LEFT, left - count);
  }
  KIT_RETURN();
}

// 0x088ef3d8 jpeg_source_end
KIT_BODY(jpeg_source_end) {
  KIT_ENTER(jpeg_source_end);
  KIT_RETURN();
}

// 0x088ef3e0 jpeg_source_setup: a0 = the decompression record; its data source becomes the
// decode job, reading the job's buffer from its start.
KIT_BODY(jpeg_source_setup) {
  KIT_ENTER(jpeg_source_setup);
  psp_store_u32(reg(R_A0) + JPEG_DECOMPRESS_SRC, JPEG_JOB);
  psp_store_u32(JPEG_JOB + JPEG_SOURCE_INIT, jpeg_source_start::address);
  psp_store_u32(JPEG_JOB + JPEG_SOURCE_FILL, jpeg_source_refill::address);
  psp_store_u32(JPEG_JOB + JPEG_SOURCE_SKIP_DATA, jpeg_source_skip::address);
  psp_store_u32(JPEG_JOB + JPEG_SOURCE_RESYNC, jpeg_resync_to_restart::address);
  psp_store_u32(JPEG_JOB + JPEG_SOURCE_TERM, jpeg_source_end::address);
  psp_store_u32(JPEG_JOB + JPEG_SOURCE_BYTES_LEFT, psp_load_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA_SIZE));
  psp_store_u32(JPEG_JOB + JPEG_SOURCE_NEXT_BYTE, psp_load_u32(JPEG_JOB + JPEG_DECODE_JOB_DATA));
  KIT_RETURN();
}

// 0x088ef460 jpeg_error_exit: a0 = the record. Keeps a status already set (1 or 3), else records
// a library error, and ends the decoding thread with it: it never returns into the library.
// 16-byte frame, ra at +12.
KIT_BODY(jpeg_error_exit) {
  KIT_BEGIN(jpeg_error_exit);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (psp_load_u32(JPEG_DECODE_STATUS) == 0) psp_store_u32(JPEG_DECODE_STATUS, JPEG_STATUS_LIBRARY_ERROR);
  reg(R_A0) = psp_load_u32(JPEG_DECODE_STATUS);
  KIT_IMPORT_NOADDR(1, sceKernelExitThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ef488 jpeg_msg_emit_nop: warnings and trace messages are dropped.
KIT_BODY(jpeg_msg_emit_nop) {
  KIT_ENTER(jpeg_msg_emit_nop);
  KIT_RETURN();
}

// 0x088ef490 jpeg_msg_output_nop
KIT_BODY(jpeg_msg_output_nop) {
  KIT_ENTER(jpeg_msg_output_nop);
  KIT_RETURN();
}

// 0x088ef498 jpeg_msg_format_nop: the library's text buffer is left as it is.
KIT_BODY(jpeg_msg_format_nop) {
  KIT_ENTER(jpeg_msg_format_nop);
  KIT_RETURN();
}

// 0x088ef4a0 jpeg_error_reset_nop
KIT_BODY(jpeg_error_reset_nop) {
  KIT_ENTER(jpeg_error_reset_nop);
  KIT_RETURN();
}

// 0x088ef4a8 jpeg_error_setup: a0 = the decompression record; its error manager becomes the
// decoder's, and the decode status starts at 0.
KIT_BODY(jpeg_error_setup) {
  KIT_ENTER(jpeg_error_setup);
  psp_store_u32(reg(R_A0) + JPEG_DECOMPRESS_ERR, JPEG_ERROR_MGR);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_ERROR_EXIT, jpeg_error_exit::address);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_EMIT_MESSAGE, jpeg_msg_emit_nop::address);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_OUTPUT_MESSAGE, jpeg_msg_output_nop::address);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_FORMAT_MESSAGE, jpeg_msg_format_nop::address);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_RESET, jpeg_error_reset_nop::address);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_MSG_CODE, 0);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_TRACE_LEVEL, 0);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_NUM_WARNINGS, 0);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_MESSAGE_TABLE, JPEG_MESSAGE_TABLE);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_LAST_MESSAGE, 1);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_ADDON_TABLE, 0);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_FIRST_ADDON, 0);
  psp_store_u32(JPEG_ERROR_MGR + JPEG_ERROR_MANAGER_LAST_ADDON, 0);
  psp_store_u32(JPEG_DECODE_STATUS, 0);
  KIT_RETURN();
}

}  // namespace game::eboot
