// The JPEG texture decoder's static records: the decode job (whose first 28 bytes are the
// decompressor's data source), the decode status, the error manager and the block pool that
// serves the decompressor's memory.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/block_pool.h"

// JpegDecodeJob, 48 bytes.
constexpr u32 JPEG_JOB_NEXT_BYTE = 0;     // u32 guest address of the next byte to decode
constexpr u32 JPEG_JOB_BYTES_LEFT = 4;    // u32
constexpr u32 JPEG_JOB_INIT_SOURCE = 8;   // u32 routine addresses of the data source
constexpr u32 JPEG_JOB_FILL_BUFFER = 12;
constexpr u32 JPEG_JOB_SKIP_DATA = 16;
constexpr u32 JPEG_JOB_RESYNC = 20;
constexpr u32 JPEG_JOB_TERM_SOURCE = 24;
constexpr u32 JPEG_JOB_DATA = 28;         // u32 guest address of the JPEG data
constexpr u32 JPEG_JOB_DATA_SIZE = 32;    // u32 bytes
constexpr u32 JPEG_JOB_TEX_W = 36;        // u16 texture width (power of two, 32..512)
constexpr u32 JPEG_JOB_TEX_H = 38;        // u16
constexpr u32 JPEG_JOB_IMAGE_W = 40;      // u16 decoded image width
constexpr u32 JPEG_JOB_IMAGE_H = 42;      // u16
constexpr u32 JPEG_JOB_TEXTURE = 44;      // u32 texture record to fill

// Written by the decoding thread: 0 decoded, 1 no pixel memory, 2 decompressor error, 3 not
// three colour components. It is also the thread's exit status.
constexpr u32 JPEG_STATUS_NO_PIXELS = 1;
constexpr u32 JPEG_STATUS_LIBRARY_ERROR = 2;
constexpr u32 JPEG_STATUS_NOT_RGB = 3;

// The error manager, 132 bytes in the library's layout, directly before the status word.
constexpr u32 JPEG_ERR_ERROR_EXIT = 0;
constexpr u32 JPEG_ERR_EMIT_MESSAGE = 4;
constexpr u32 JPEG_ERR_OUTPUT_MESSAGE = 8;
constexpr u32 JPEG_ERR_FORMAT_MESSAGE = 12;
constexpr u32 JPEG_ERR_RESET = 16;
constexpr u32 JPEG_ERR_MSG_CODE = 20;
constexpr u32 JPEG_ERR_TRACE_LEVEL = 104;
constexpr u32 JPEG_ERR_NUM_WARNINGS = 108;
constexpr u32 JPEG_ERR_MESSAGE_TABLE = 112;
constexpr u32 JPEG_ERR_LAST_MESSAGE = 116;
constexpr u32 JPEG_ERR_ADDON_TABLE = 120;
constexpr u32 JPEG_ERR_FIRST_ADDON = 124;
constexpr u32 JPEG_ERR_LAST_ADDON = 128;

// The block-pool descriptor over the decompressor's private 64 KB: a BlockPool.
constexpr u32 JPEG_POOL_BYTES = 0x10000;
constexpr u32 JPEG_POOL_ENTRIES = 1024;

// The decompression record (the library's, 432 bytes): the fields the decoder reads.
constexpr u32 JPEG_RECORD_SIZE = 432;
constexpr u32 JPEG_LIBRARY_VERSION = 62;
constexpr u32 JPEG_REC_ERR = 0;           // u32 error manager
constexpr u32 JPEG_REC_MEM = 4;           // u32 memory manager; its +8 allocates sample arrays
constexpr u32 JPEG_MEM_ALLOC_SARRAY = 8;
constexpr u32 JPEG_REC_SRC = 24;          // u32 data source
constexpr u32 JPEG_REC_OUTPUT_W = 92;     // u32
constexpr u32 JPEG_REC_OUTPUT_H = 96;     // u32
constexpr u32 JPEG_REC_COMPONENTS = 104;  // u32 output components
constexpr u32 JPEG_REC_SCANLINE = 120;    // u32 output scanline
constexpr u32 JPEG_POOL_IMAGE = 1;

// The rest of the decompression record as the library keeps it (one-byte booleans).
constexpr u32 JPEG_REC_CLIENT_DATA = 12;       // u32, kept by record creation
constexpr u32 JPEG_REC_IS_DECOMPRESSOR = 16;   // u8
constexpr u32 JPEG_REC_GLOBAL_STATE = 20;      // u32, one of JPEG_STATE_*
constexpr u32 JPEG_REC_IMAGE_W = 28;           // u32, from the frame header
constexpr u32 JPEG_REC_IMAGE_H = 32;           // u32
constexpr u32 JPEG_REC_NUM_COMPONENTS = 36;    // u32
constexpr u32 JPEG_REC_JPEG_COLOR_SPACE = 40;  // u32
constexpr u32 JPEG_REC_OUT_COLOR_SPACE = 44;   // u32
constexpr u32 JPEG_REC_SCALE_NUM = 48;         // u32
constexpr u32 JPEG_REC_SCALE_DENOM = 52;       // u32
constexpr u32 JPEG_REC_OUTPUT_GAMMA = 56;      // f64
constexpr u32 JPEG_REC_DCT_METHOD = 68;        // u32, 0 = integer
constexpr u32 JPEG_REC_FANCY_UPSAMPLING = 72;  // u8
constexpr u32 JPEG_REC_BLOCK_SMOOTHING = 73;   // u8
constexpr u32 JPEG_REC_DESIRED_COLORS = 84;    // u32
constexpr u32 JPEG_REC_OUT_COLOR_COMPONENTS = 100;  // u32
constexpr u32 JPEG_REC_OUTBUF_HEIGHT = 108;    // u32, rows one read is best given
constexpr u32 JPEG_STATE_START = 200;
constexpr u32 JPEG_STATE_IN_HEADER = 201;
constexpr u32 JPEG_STATE_READY = 202;
constexpr u32 JPEG_STATE_SCANNING = 205;
constexpr u32 JPEG_HEADER_OK = 1;
constexpr u32 JPEG_SUSPENDED = 0;

// A data source (the decode job's first 28 bytes are one).
constexpr u32 JPEG_SRC_NEXT_BYTE = 0;
constexpr u32 JPEG_SRC_BYTES_LEFT = 4;
constexpr u32 JPEG_SRC_INIT = 8;
constexpr u32 JPEG_SRC_FILL = 12;
constexpr u32 JPEG_SRC_TERM = 24;

// The memory manager, 80 bytes from the back end's small allocator: the library's eleven
// routines and its limit, then the block lists of its two pools.
constexpr u32 JPEG_MEM_MAX_TO_USE = 44;        // u32, what the back end's set-up answered
constexpr u32 JPEG_MEM_LARGE_LIST = 56;        // u32 per pool: the newest block, 0 for none
constexpr u32 JPEG_MEM_TOTAL = 72;             // u32 bytes held, headers included
constexpr u32 JPEG_MEM_LAST_ROWS = 76;         // u32 rows per chunk of the last sample array
constexpr u32 JPEG_MEM_SIZE = 80;
constexpr u32 JPEG_POOL_PERMANENT = 0;
constexpr u32 JPEG_POOL_COUNT = 2;
// A block of the large lists: a 16-byte header {next block, bytes after the header}.
constexpr u32 JPEG_BLOCK_NEXT = 0;
constexpr u32 JPEG_BLOCK_BYTES = 4;
constexpr u32 JPEG_BLOCK_HEADER = 16;
constexpr u32 JPEG_MAX_ALLOC = 1000000000;     // the most one allocation may ask for
