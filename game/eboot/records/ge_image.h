// The GE command library's image objects: GeLibImage (144 bytes, memory class 0), the pixel
// block both its image and its palette are kept in (GeLibPixelBlock, class 1) and the sequence
// blocks copied from a picture (class 0). Offsets from the record's address.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/ge_image.h"

// GeLibPixelBlock: header, level table (absolute addresses, frame-major), texels. Halfwords.
constexpr u32 GE_BLOCK_HEADER_SIZE = 0;
constexpr u32 GE_BLOCK_REFS = 2;
constexpr u32 GE_BLOCK_FORMAT = 4;  // GE texture format, or CLUT format for a palette
constexpr u32 GE_BLOCK_ORDER = 6;   // 0 linear, 1 swizzled
constexpr u32 GE_BLOCK_WIDTH = 8;   // texels, or palette entries
constexpr u32 GE_BLOCK_HEIGHT = 10;
constexpr u32 GE_BLOCK_BITS = 12;
constexpr u32 GE_BLOCK_ROW_ALIGN = 14;
constexpr u32 GE_BLOCK_HEIGHT_ALIGN = 16;
constexpr u32 GE_BLOCK_DIMENSIONS = 18;
constexpr u32 GE_BLOCK_HALF_20 = 20;
constexpr u32 GE_BLOCK_HALF_22 = 22;
constexpr u32 GE_BLOCK_LEVEL_TABLE = 24;  // u32 offsets from the block's start
constexpr u32 GE_BLOCK_TEXELS = 28;
constexpr u32 GE_BLOCK_END = 32;
constexpr u32 GE_BLOCK_PLANE_MASK = 36;  // u32
constexpr u32 GE_BLOCK_LEVEL_TYPE = 40;  // 1: each level half the one before
constexpr u32 GE_BLOCK_LEVEL_COUNT = 42;
constexpr u32 GE_BLOCK_FRAME_TYPE = 44;
constexpr u32 GE_BLOCK_FRAME_COUNT = 46;
constexpr u32 GE_BLOCK_HEADER_BYTES = 48;

// GeLibSequenceBlock: a picture's sequence chunk, copied.
constexpr u32 GE_SEQUENCE_REFS = 2;
constexpr u32 GE_SEQUENCE_ANIMATED = 14;  // non-zero marks the image animated
