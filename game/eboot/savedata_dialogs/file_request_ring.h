// The FileSystem's ring of LoaderRequest slots (FILE_SYSTEM_REQUEST_RING), served one at a time by
// the loader thread.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"

constexpr u32 FILE_REQUEST_SLOTS = 128;
constexpr u32 FILE_REQUEST_MASK = 127;
constexpr u32 FILE_REQUEST_COPIED = 29;   // bytes of a LoaderRequest moved when the ring is compacted
constexpr u32 FILE_REQUEST_QUEUED = 1;    // LOADER_REQUEST_STATE of a queued request
