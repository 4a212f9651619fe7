// The JPEG texture decoder's static records: the decode job (whose first 28 bytes are the
// decompressor's data source), the decode status, the error manager and the block pool that
// serves the decompressor's memory.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/block_pool.h"
#include "game_records/eboot/jpeg_decode_job.h"
#include "game_records/eboot/jpeg_decompress.h"
#include "game_records/eboot/jpeg_error_manager.h"
#include "game_records/eboot/jpeg_large_block.h"
#include "game_records/eboot/jpeg_memory_manager.h"
#include "game_records/eboot/jpeg_source.h"

// Written by the decoding thread: 0 decoded, 1 no pixel memory, 2 decompressor error, 3 not
// three colour components. It is also the thread's exit status.
constexpr u32 JPEG_STATUS_NO_PIXELS = 1;
constexpr u32 JPEG_STATUS_LIBRARY_ERROR = 2;
constexpr u32 JPEG_STATUS_NOT_RGB = 3;

// The block-pool descriptor over the decompressor's private 64 KB: a BlockPool.
constexpr u32 JPEG_POOL_BYTES = 0x10000;
constexpr u32 JPEG_POOL_ENTRIES = 1024;

// The library's version.
constexpr u32 JPEG_LIBRARY_VERSION = 62;

// Values of the decompression record's global state and the header reader's results.
constexpr u32 JPEG_STATE_START = 200;
constexpr u32 JPEG_STATE_IN_HEADER = 201;
constexpr u32 JPEG_STATE_READY = 202;
constexpr u32 JPEG_STATE_SCANNING = 205;
constexpr u32 JPEG_HEADER_OK = 1;
constexpr u32 JPEG_SUSPENDED = 0;

// The memory manager's pools are JpegMemoryManager values.
constexpr u32 JPEG_MAX_ALLOC = 1000000000;     // the most one allocation may ask for
