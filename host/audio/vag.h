// PlayStation ADPCM ("VAG") block decoding: 16 bytes carry a shift/filter byte, a flags byte and
// 28 four-bit samples. Pure code with no shared state; callers keep the two history samples.
#pragma once

#include "host/core/types.h"

constexpr int VAG_BLOCK_BYTES = 16;
constexpr int VAG_BLOCK_SAMPLES = 28;

// Flag bits of byte 1. The value 7 as a whole marks the end of the data.
constexpr u32 VAG_FLAG_END = 0x1;        // end of a loop or of the data
constexpr u32 VAG_FLAG_REPEAT = 0x2;     // with END: jump back to the loop start
constexpr u32 VAG_FLAG_LOOP_START = 0x4;
constexpr u32 VAG_FLAGS_STOP = 7;

// Decodes the 28 samples of one block, updating the history pair (history1 = the newer), and
// returns the block's flags byte. The shift is the low 4 bits of byte 0 and the filter its high 4
// bits, where a byte of 0x50 or more selects filter 0.
u32 vag_decode_block(const u8* block, s32* history1, s32* history2, s16* out);
