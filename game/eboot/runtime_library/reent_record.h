// The run-time library's shared records in guest memory: the per-user state record, the stream
// record, the glue that chains further streams behind a record and the block of exit handlers,
// with the three guest words every part of the library reaches.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

// Guest words.
constexpr u32 THREAD_REENT_SLOT = 4;         // k0 + 4: the thread's record, 0 until start-up

// ReentRecord (896 bytes).
constexpr u32 REENT_ERRNO = 0;
constexpr u32 REENT_STDIN = 4;
constexpr u32 REENT_STDOUT = 8;
constexpr u32 REENT_STDERR = 12;
constexpr u32 REENT_TEXT = 52;
constexpr u32 REENT_STDIO_READY = 56;
constexpr u32 REENT_CLEANUP = 60;
constexpr u32 REENT_RESULT = 64;        // BigIntRecord of the last decimal conversion
constexpr u32 REENT_RESULT_K = 68;
constexpr u32 REENT_POW5_CACHE = 72;
constexpr u32 REENT_BIGINT_POOL = 76;
constexpr u32 REENT_RAND = 168;         // u64, low word first
constexpr u32 REENT_RAND48 = 176;       // 7 halfwords
constexpr u32 REENT_EXIT_HEAD = 328;
constexpr u32 REENT_EXIT_FIRST = 332;   // embedded ExitHandlerBlock
constexpr u32 REENT_SIGNALS = 600;
constexpr u32 REENT_GLUE = 604;         // embedded StreamGlue
constexpr u32 REENT_STREAMS = 616;      // three embedded StreamRecords
constexpr u32 REENT_KEY = 892;
constexpr u32 REENT_SIZE = 896;

// StreamRecord (92 bytes).
constexpr u32 STREAM_POS = 0;
constexpr u32 STREAM_READ_LEFT = 4;
constexpr u32 STREAM_WRITE_ROOM = 8;
constexpr u32 STREAM_FLAGS = 12;  // u16
constexpr u32 STREAM_FILE = 14;   // s16
constexpr u32 STREAM_BASE = 16;
constexpr u32 STREAM_SIZE = 20;
constexpr u32 STREAM_LINE_SIZE = 24;
constexpr u32 STREAM_COOKIE = 28;
constexpr u32 STREAM_READ_HOOK = 32;
constexpr u32 STREAM_WRITE_HOOK = 36;
constexpr u32 STREAM_SEEK_HOOK = 40;
constexpr u32 STREAM_CLOSE_HOOK = 44;
constexpr u32 STREAM_PUSHBACK = 48;
constexpr u32 STREAM_OWN_PUSHBACK = 64;
constexpr u32 STREAM_ONE_BYTE = 67;
constexpr u32 STREAM_BLOCK_SIZE = 76;
constexpr u32 STREAM_OFFSET = 80;
constexpr u32 STREAM_RECORD_SIZE = 92;

constexpr u32 STREAM_LINE_BUFFERED = 0x0001;
constexpr u32 STREAM_UNBUFFERED = 0x0002;
constexpr u32 STREAM_READ = 0x0004;
constexpr u32 STREAM_WRITE = 0x0008;
constexpr u32 STREAM_READ_WRITE = 0x0010;
constexpr u32 STREAM_READ_STATE = 0x0020;
constexpr u32 STREAM_ERROR = 0x0040;
constexpr u32 STREAM_HEAP_BUFFER = 0x0080;
constexpr u32 STREAM_APPEND = 0x0100;
constexpr u32 STREAM_STRING = 0x0200;
constexpr u32 STREAM_SEEK_OPT = 0x0400;
constexpr u32 STREAM_NO_SEEK_OPT = 0x0800;
constexpr u32 STREAM_OFFSET_VALID = 0x1000;

// The library's default stream hooks over the low-level file routines.

// StreamGlue (12-byte header, then its streams).
constexpr u32 GLUE_NEXT = 0;
constexpr u32 GLUE_COUNT = 4;
constexpr u32 GLUE_STREAMS = 8;
constexpr u32 GLUE_HEADER_SIZE = 12;

// ExitHandlerBlock (268 bytes).
constexpr u32 EXIT_NEXT = 0;
constexpr u32 EXIT_COUNT = 4;
constexpr u32 EXIT_HANDLERS = 8;
constexpr u32 EXIT_ARGS = 136;
constexpr u32 EXIT_MASK = 264;
constexpr u32 EXIT_BLOCK_SIZE = 268;
constexpr u32 EXIT_BLOCK_SLOTS = 32;

}  // namespace game::eboot
