// The GE command library's image objects: GeLibImage (144 bytes, memory class 0), the pixel
// block both its image and its palette are kept in (GeLibPixelBlock, class 1) and the sequence
// blocks copied from a picture (class 0). Offsets from the record's address.
#pragma once

#include "host/core/types.h"

// GeLibImage.
constexpr u32 GE_IMAGE_REFS = 0;            // s32 reference count
constexpr u32 GE_IMAGE_FLAGS = 4;           // derived flags, below
constexpr u32 GE_IMAGE_OPTIONS = 8;         // the caller's option bits, below
constexpr u32 GE_IMAGE_PIXELS = 12;         // image block, 0 = none
constexpr u32 GE_IMAGE_PALETTE = 16;        // palette block, 0 = none
constexpr u32 GE_IMAGE_PREPARED_LIST = 20;  // texture commands prepared earlier (class 1), called
constexpr u32 GE_IMAGE_OVERRIDE = 24;       // class-2 record {image block, palette block}
constexpr u32 GE_IMAGE_BUFFER_WIDTH = 28;   // u16, in texels
constexpr u32 GE_IMAGE_CLUT_BLOCKS = 30;    // s16, CLUT load size in 32-byte blocks
constexpr u32 GE_IMAGE_U_OFFSET = 32;       // f32 x 4: U, V offset, U, V scale
constexpr u32 GE_IMAGE_V_OFFSET = 36;
constexpr u32 GE_IMAGE_U_SCALE = 40;
constexpr u32 GE_IMAGE_V_SCALE = 44;
constexpr u32 GE_IMAGE_SPARE_FLOATS = 48;  // f32 x 3, copied at creation, not read
constexpr u32 GE_IMAGE_WORD_60 = 60;
constexpr u32 GE_IMAGE_LEVEL_BIAS = 64;  // f32
constexpr u32 GE_IMAGE_FRAME_A = 68;
constexpr u32 GE_IMAGE_FRAME_B = 72;
constexpr u32 GE_IMAGE_PALETTE_FRAME_A = 76;
constexpr u32 GE_IMAGE_PALETTE_FRAME_B = 80;
constexpr u32 GE_IMAGE_SEQUENCES = 84;       // array of sequence blocks (class 0)
constexpr u32 GE_IMAGE_SEQUENCE_COUNT = 88;
constexpr u32 GE_IMAGE_WORD_92 = 92;  // -1 at creation, not read
constexpr u32 GE_IMAGE_PLANE = 96;
constexpr u32 GE_IMAGE_CLUT_SHIFT = 100;
constexpr u32 GE_IMAGE_CLUT_MASK = 104;
constexpr u32 GE_IMAGE_CLUT_START = 108;
constexpr u32 GE_IMAGE_BLEND_PRESET = 112;
constexpr u32 GE_IMAGE_TEX_FUNCTION = 116;
constexpr u32 GE_IMAGE_TEX_FUNCTION_HIGH = 120;  // bits 8 up of the texture-function command
constexpr u32 GE_IMAGE_MAG_FILTER = 124;
constexpr u32 GE_IMAGE_MIN_FILTER = 128;
constexpr u32 GE_IMAGE_WRAP_U = 132;
constexpr u32 GE_IMAGE_WRAP_V = 136;
constexpr u32 GE_IMAGE_SIZE = 144;

// Derived flags (GE_IMAGE_FLAGS).
constexpr u32 GE_IMAGE_FLAG_LEVELS = 0x01;          // image of 2 or more levels
constexpr u32 GE_IMAGE_FLAG_FRAMES = 0x02;          // image of 2 or more frames
constexpr u32 GE_IMAGE_FLAG_PALETTE_LEVELS = 0x04;
constexpr u32 GE_IMAGE_FLAG_PALETTE_FRAMES = 0x08;
constexpr u32 GE_IMAGE_FLAG_ANIMATED = 0x10;
constexpr u32 GE_IMAGE_FLAG_SCALED = 0x60;  // size not a power of two: own U/V scale and offset

// Option bits (GE_IMAGE_OPTIONS).
constexpr u32 GE_IMAGE_OPTION_BLEND_FRAMES = 0x001;
constexpr u32 GE_IMAGE_OPTION_LEVEL = 0x002;
constexpr u32 GE_IMAGE_OPTION_UV = 0x004;
constexpr u32 GE_IMAGE_OPTION_BLEND_PRESET = 0x100;
constexpr u32 GE_IMAGE_OPTION_TEX_FUNCTION = 0x200;
constexpr u32 GE_IMAGE_OPTION_FILTERS = 0x400;
constexpr u32 GE_IMAGE_OPTION_WRAP = 0x800;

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
