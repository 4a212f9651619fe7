// The FileSystem's ring of file requests (from its second word), served one at a time by the
// loader thread.
#pragma once

#include "host/core/types.h"

constexpr u32 FILE_REQUESTS = 4;          // 128 FileRequest records of 32 bytes
constexpr u32 FILE_REQUEST_READ = 4100;   // s32 the request being served or next
constexpr u32 FILE_REQUEST_WRITE = 4104;  // s32 the slot the next request takes
constexpr u32 FILE_REQUEST_STEP = 4108;   // s32 progress of the served request, 0 = not started
constexpr u32 FILE_REQUEST_SLOTS = 128;
constexpr u32 FILE_REQUEST_MASK = 127;

// FileRequest, 32 bytes.
constexpr u32 FILE_REQUEST_SIZE = 32;
constexpr u32 FILE_REQUEST_STATE = 0;     // u16: 0 free, 1 queued, else the loader's
constexpr u32 FILE_REQUEST_ID = 2;        // u16
constexpr u32 FILE_REQUEST_DONE_PTR = 20; // u32 the requester's completion word, or 0
constexpr u32 FILE_REQUEST_KEY = 24;      // byte: the requester's group
constexpr u32 FILE_REQUEST_COPIED = 29;   // bytes moved when the ring is compacted
constexpr u32 FILE_REQUEST_QUEUED = 1;
