// The GE command library's image objects: the chunk walk of "MIG." picture files, the three
// replaceable memory classes, reference-counted GeLibImage objects with their pixel blocks, the
// storage creators and the derived texture parameters, and the import of a picture chunk.
// Game code only, with the CPU token; no locking (one thread per object).
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <bit>

#include "game_records/eboot/ge_lib_pixel_block.h"
#include "game_records/eboot/ge_lib_sequence_block.h"
#include "game_records/eboot/ge_image.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/image_chunk.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MALLOC = 0x0880b6b4;
constexpr u32 FREE = 0x0880b6e0;

constexpr u32 MIG_MAGIC = 0x2E47494D;  // "MIG."
constexpr u32 MIG_VERSION = 0x312E3030;  // "00.1"
constexpr u32 MIG_PLATFORM = 0x00505350;  // "PSP\0"
constexpr u32 MIG_ROOT = 16;


// The next sibling of a chunk, or `end` for a malformed size that would not move the walk on
// (0, or wrapping back), so that every walk ends.
u32 next_chunk(u32 child, u32 end) {
  const u32 next = child + psp_load_u32(child + IMAGE_CHUNK_SIZE);
  return next <= child ? end : next;
}

// A signed division by 8 or 2 truncated toward zero, as the guest's shift sequences give it.
u32 div8(u32 x) { return kit::sra(x + (kit::sra(x, 31) >> 29), 3); }
u32 half(u32 x) { return kit::sra(x + (x >> 31), 1); }

// Bytes of one row of n entries of b bits, padded to 16 bytes.
u32 row_bytes(u32 n, u32 b) { return (div8(n * b + 7) + 15) & ~15u; }

// The smallest power of two not below x (1 for 0 and 1).
u32 pow2_ceil(u32 x) { return kit::sll(1, (32 - static_cast<u32>(std::countl_zero(x - 1))) & 31); }

// The 48-byte header of a created block; the caller writes the level table.
void write_block_header(u32 block, u32 format, u32 width, u32 height, u32 bits, u32 table_bytes, u32 data,
                        u32 level_type, u32 levels, u32 frames) {
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_HEADER_SIZE, GE_LIB_PIXEL_BLOCK_HEADER_BYTES);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_REFS, 1);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_FORMAT, format);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_ORDER, 0);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_WIDTH, width);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_HEIGHT, height);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_BITS, bits);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_ROW_ALIGN, 16);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_HEIGHT_ALIGN, 1);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_DIMENSIONS, 2);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_HALF_20, 0);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_HALF_22, 0);
  psp_store_u32(block + GE_LIB_PIXEL_BLOCK_LEVEL_TABLE, GE_LIB_PIXEL_BLOCK_HEADER_BYTES);
  psp_store_u32(block + GE_LIB_PIXEL_BLOCK_TEXELS, table_bytes);
  psp_store_u32(block + GE_LIB_PIXEL_BLOCK_END, table_bytes + data);
  psp_store_u32(block + GE_LIB_PIXEL_BLOCK_PLANE_MASK, 0);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_LEVEL_TYPE, level_type);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_LEVEL_COUNT, levels);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_FRAME_TYPE, 3);
  psp_store_u16(block + GE_LIB_PIXEL_BLOCK_FRAME_COUNT, frames);
}

// The padded header size of a created block: 48 bytes and the level table of L x F words.
u32 header_bytes(u32 entries) { return (4 * entries + 63) & ~15u; }

}  // namespace

// 0x08908a04 gelib_image_check: a0 = file, a1 = size (0 = unknown); v0 = 1 for a "MIG." "00.1"
// "PSP" header.
KIT_ENTRIES(gelib_image_check, inner(0x08908a30));
KIT_BODY(gelib_image_check) {
  KIT_BEGIN(gelib_image_check);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0 || reg(R_A1) - 1 < 31) goto done;
  if (psp_load_u32(reg(R_A0)) != MIG_MAGIC || psp_load_u32(reg(R_A0) + 4) != MIG_VERSION) goto done;
  reg(R_V0) = psp_load_u32(reg(R_A0) + 8) == MIG_PLATFORM ? 1 : 0;
done:
  KIT_LABEL(0x08908a30);  // v0 is the answer
  KIT_RETURN();
  KIT_END();
}

// 0x08908a8c gelib_image_root: a0 = file; v0 = its root chunk, or 0.
KIT_BODY(gelib_image_root) {
  KIT_ENTER(gelib_image_root);
  reg(R_V0) = reg(R_A0) == 0 ? 0 : reg(R_A0) + MIG_ROOT;
  KIT_RETURN();
}

// 0x08908a98 gelib_image_chunk_count: a0 = chunk, a1 = type (0 = any); v0 = matching children.
// The loop keeps the child in v1 and the end in a2.
KIT_ENTRIES(gelib_image_chunk_count, inner(0x08908abc));
KIT_BODY(gelib_image_chunk_count) {
  KIT_BEGIN(gelib_image_chunk_count);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0) KIT_RETURN();
  reg(R_A2) = reg(R_A0) + psp_load_u32(reg(R_A0) + IMAGE_CHUNK_SIZE);
  reg(R_V1) = reg(R_A0) + psp_load_u32(reg(R_A0) + IMAGE_CHUNK_CHILDREN);
  while (reg(R_V1) < reg(R_A2)) {
    KIT_LABEL(0x08908abc);  // one child
    if (reg(R_A1) == 0 || psp_load_u16(reg(R_V1) + IMAGE_CHUNK_TYPE) == reg(R_A1)) reg(R_V0) += 1;
    reg(R_V1) = next_chunk(reg(R_V1), reg(R_A2));
  }
  KIT_RETURN();
  KIT_END();
}

// 0x08908af0 gelib_image_chunk_find: a0 = chunk, a1 = type (0 = any), a2 = n; v0 = the n-th
// matching child, or 0. The loop keeps the child in v1 and the end in t0.
KIT_ENTRIES(gelib_image_chunk_find, inner(0x08908b18), inner(0x08908b2c), inner(0x08908b40));
KIT_BODY(gelib_image_chunk_find) {
  KIT_BEGIN(gelib_image_chunk_find);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0) goto done;
  reg(R_T0) = reg(R_A0) + psp_load_u32(reg(R_A0) + IMAGE_CHUNK_SIZE);
  reg(R_V1) = reg(R_A0) + psp_load_u32(reg(R_A0) + IMAGE_CHUNK_CHILDREN);
  while (reg(R_V1) < reg(R_T0)) {
    KIT_LABEL(0x08908b18);  // the type test
    if (reg(R_A1) == 0 || psp_load_u16(reg(R_V1) + IMAGE_CHUNK_TYPE) == reg(R_A1)) {
      KIT_LABEL(0x08908b2c);  // a match counts down
      reg(R_A2) -= 1;
      if (reg(R_A2) == 0xFFFFFFFFu) {
        reg(R_V0) = reg(R_V1);
        goto done;
      }
    }
    reg(R_V1) = next_chunk(reg(R_V1), reg(R_T0));
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x08908b40);  // v0 is the answer
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x08908a58 gelib_image_picture_find: a0 = file, a2 = n; v0 = its n-th picture chunk, or 0.
// Frame of 16: s0 (n) +0, ra +4.
KIT_BODY(gelib_image_picture_find) {
  KIT_BEGIN(gelib_image_picture_find);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A2);
  KIT_CALL_NOADDR(1, gelib_image_root);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = IMAGE_CHUNK_PICTURE;
  reg(R_A2) = reg(R_S0);
  KIT_FRAME_CLOSE();
  KIT_TAIL(gelib_image_chunk_find);
  KIT_END();
}

// 0x08908b58 gelib_mem_hooks_set: a0 = allocation, a1 = release function (0: malloc, free) for
// classes 0 and 1.
KIT_ENTRIES(gelib_mem_hooks_set, inner(0x08908b6c), inner(0x08908b74));
KIT_BODY(gelib_mem_hooks_set) {
  KIT_BEGIN(gelib_mem_hooks_set);
  if (reg(R_A0) == 0) reg(R_A0) = MALLOC;
  KIT_LABEL(0x08908b6c);  // the release function's default
  if (reg(R_A1) == 0) reg(R_A1) = FREE;
  KIT_LABEL(0x08908b74);  // the stores
  psp_store_u32(ALLOC_HOOKS + 4, reg(R_A0));
  psp_store_u32(ALLOC_HOOKS, reg(R_A0));
  psp_store_u32(FREE_HOOKS + 4, reg(R_A1));
  psp_store_u32(FREE_HOOKS, reg(R_A1));
  KIT_RETURN();
  KIT_END();
}

// 0x08908b9c gelib_mem_hooks_set_class1: the same for class 1 only.
KIT_ENTRIES(gelib_mem_hooks_set_class1, inner(0x08908ba4), inner(0x08908bac));
KIT_BODY(gelib_mem_hooks_set_class1) {
  KIT_BEGIN(gelib_mem_hooks_set_class1);
  if (reg(R_A0) == 0) reg(R_A0) = MALLOC;
  KIT_LABEL(0x08908ba4);  // the release function's default
  if (reg(R_A1) == 0) reg(R_A1) = FREE;
  KIT_LABEL(0x08908bac);  // the stores
  psp_store_u32(ALLOC_HOOKS + 4, reg(R_A0));
  psp_store_u32(FREE_HOOKS + 4, reg(R_A1));
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 0}}};

// 0x08908cc4 gelib_mem_alloc: a0 = class, a1 = size; v0 = the block or 0. The pool words of
// the classes are never set by the program, so allocation goes straight to the class's hook.
// Frame of 16, ra at +0; the exit returns t0.
KIT_ENTRIES(gelib_mem_alloc, inner(0x08908d38));
KIT_BODY(gelib_mem_alloc) {
  KIT_BEGIN(gelib_mem_alloc);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_T0) = 0;
  if (reg(R_A1) != 0) {
    reg(R_V1) = psp_load_u32(ALLOC_HOOKS + 4 * reg(R_A0));
    reg(R_A0) = reg(R_A1);
    KIT_CALL_TO_NOADDR(1, reg(R_V1));
    reg(R_T0) = reg(R_V0);
  }
  KIT_LABEL(0x08908d38);  // v0 = t0
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_T0);
  KIT_RETURN();
  KIT_END();
}

// 0x08908d5c gelib_mem_free: a0 = class, a1 = block (0 ignored). With no pool ever set up the
// pool search finds nothing and the class's release hook takes the block. Frame of 16, ra +0.
constexpr kit::frame_layout GELIB_MEM_FREE_FRAME{16, {{R_RA, 0}}};
KIT_ENTRIES(gelib_mem_free, inner(0x08908d98), inner(0x08908dd8), inner(0x08908ddc), inner(0x08908e00));
KIT_BODY(gelib_mem_free) {
  KIT_BEGIN(gelib_mem_free);
  KIT_FRAME_OPEN(GELIB_MEM_FREE_FRAME);
  if (reg(R_A1) == 0) goto leave;
  KIT_LABEL(0x08908d98);  // the pool search: no pool holds the block
  reg(R_V1) = psp_load_u32(FREE_HOOKS + 4 * reg(R_A0));
  reg(R_A0) = reg(R_A1);
  KIT_CALL_TO_NOADDR(1, reg(R_V1));
returned:
  KIT_LABEL(0x08908dd8);  // ra from the frame
  KIT_FRAME_RELOAD_RA();
leave:
  KIT_LABEL(0x08908ddc);  // the frame released
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_LABEL(0x08908e00);  // the release into a pool: with no pool ever set up there is none
  goto returned;
  KIT_END();
}

// 0x08908bd0 gelib_mem_alloc_class0: a0 = size; gelib_mem_alloc(0, a0), 0 for 0 bytes.
KIT_BODY(gelib_mem_alloc_class0) {
  KIT_ENTER(gelib_mem_alloc_class0);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0) KIT_RETURN();
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = 0;
  KIT_TAIL(gelib_mem_alloc);
}

// 0x08908c08 gelib_mem_alloc_class1: a0 = size; gelib_mem_alloc(1, a0), 0 for 0 bytes.
KIT_BODY(gelib_mem_alloc_class1) {
  KIT_ENTER(gelib_mem_alloc_class1);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0) KIT_RETURN();
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = 1;
  KIT_TAIL(gelib_mem_alloc);
}

// 0x08908c40 gelib_mem_free_class0: a0 = block or 0.
KIT_BODY(gelib_mem_free_class0) {
  KIT_ENTER(gelib_mem_free_class0);
  if (reg(R_A0) == 0) KIT_RETURN();
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = 0;
  KIT_TAIL(gelib_mem_free);
}

// 0x08908c6c gelib_mem_free_class1: a0 = block or 0.
KIT_BODY(gelib_mem_free_class1) {
  KIT_ENTER(gelib_mem_free_class1);
  if (reg(R_A0) == 0) KIT_RETURN();
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = 1;
  KIT_TAIL(gelib_mem_free);
}

// 0x08908c98 gelib_mem_free_class2: a0 = block or 0.
KIT_BODY(gelib_mem_free_class2) {
  KIT_ENTER(gelib_mem_free_class2);
  if (reg(R_A0) == 0) KIT_RETURN();
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = 2;
  KIT_TAIL(gelib_mem_free);
}

// 0x08908e1c gelib_stub_zero: v0 = 0; 0x08908e24 (gelib_stub_return) returns at once. Reached
// only through guest function pointers in the game's data.
KIT_ENTRIES(gelib_stub_zero, inner(0x08908e24));
KIT_BODY(gelib_stub_zero) {
  KIT_BEGIN(gelib_stub_zero);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_LABEL(0x08908e24);  // gelib_stub_return
  KIT_RETURN();
  KIT_END();
}

// 0x08908f58 gelib_image_release: a0 = object or 0; drops a reference and frees the object at
// zero. Frame of 16: s0 (the object) +0, ra +4.
KIT_ENTRIES(gelib_image_release, inner(0x08908f80));
KIT_BODY(gelib_image_release) {
  KIT_BEGIN(gelib_image_release);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u32(reg(R_S0) + GE_IMAGE_REFS);
  psp_store_u32(reg(R_S0) + GE_IMAGE_REFS, reg(R_V0) - 1);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, gelib_image_reset);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, gelib_mem_free_class0);
  }
  KIT_LABEL(0x08908f80);  // gelib_image_release_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x0890931c gelib_image_reset: a0 = object or 0; drops its prepared lists, blocks and
// sequences, keeping the object. Frame of 16: s0 (the object) +0, s1 (sequence index) +4, ra +8.
KIT_ENTRIES(gelib_image_reset, inner(0x08909360), inner(0x08909384), inner(0x08909394), inner(0x089093bc));
KIT_BODY(gelib_image_reset) {
  KIT_BEGIN(gelib_image_reset);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, gelib_image_lists_free);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GE_IMAGE_PIXELS);
  if (reg(R_A0) != 0) {
    psp_store_u16(reg(R_A0) + GE_LIB_PIXEL_BLOCK_REFS, psp_load_u16(reg(R_A0) + GE_LIB_PIXEL_BLOCK_REFS) - 1);
    if (psp_load_u16(reg(R_A0) + GE_LIB_PIXEL_BLOCK_REFS) == 0) KIT_CALL_NOADDR(2, gelib_mem_free_class1);
  }
  psp_store_u32(reg(R_S0) + GE_IMAGE_PIXELS, 0);
  KIT_LABEL(0x08909360);  // gelib_image_reset_palette
  reg(R_A0) = psp_load_u32(reg(R_S0) + GE_IMAGE_PALETTE);
  if (reg(R_A0) != 0) {
    psp_store_u16(reg(R_A0) + GE_LIB_PIXEL_BLOCK_REFS, psp_load_u16(reg(R_A0) + GE_LIB_PIXEL_BLOCK_REFS) - 1);
    if (psp_load_u16(reg(R_A0) + GE_LIB_PIXEL_BLOCK_REFS) == 0) KIT_CALL_NOADDR(3, gelib_mem_free_class1);
  }
  psp_store_u32(reg(R_S0) + GE_IMAGE_PALETTE, 0);
  KIT_LABEL(0x08909384);  // gelib_image_reset_sequences
  reg(R_S1) = 0;
  goto sequence_test;
  KIT_LABEL(0x08909394);  // gelib_image_reset_sequence: block s1
sequence:
  reg(R_A0) = psp_load_u32(psp_load_u32(reg(R_S0) + GE_IMAGE_SEQUENCES) + 4 * reg(R_S1));
  psp_store_u16(reg(R_A0) + GE_LIB_SEQUENCE_BLOCK_REFS, psp_load_u16(reg(R_A0) + GE_LIB_SEQUENCE_BLOCK_REFS) - 1);
  if (psp_load_u16(reg(R_A0) + GE_LIB_SEQUENCE_BLOCK_REFS) == 0) KIT_CALL_NOADDR(4, gelib_mem_free_class0);
  reg(R_S1) += 1;
sequence_test:
  KIT_LABEL(0x089093bc);  // gelib_image_reset_sequence_test: the count is read again each time
  if (kit::slt(reg(R_S1), psp_load_u32(reg(R_S0) + GE_IMAGE_SEQUENCE_COUNT))) goto sequence;
  reg(R_A0) = psp_load_u32(reg(R_S0) + GE_IMAGE_SEQUENCES);
  KIT_CALL_NOADDR(5, gelib_mem_free_class0);
  psp_store_u32(reg(R_S0) + GE_IMAGE_SEQUENCE_COUNT, 0);
  psp_store_u32(reg(R_S0) + GE_IMAGE_SEQUENCES, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The texel address of level a1, frame a2 of a block (gelib_image_pixels, gelib_image_palette):
// 0 for a level outside the block; the frame is reduced by the frame count with the processor's
// remainder, a count of 0 reporting the division trap of the guest code.
static u32 block_level_address(u32 function, u32 block, u32 level, u32 frame) {
  const u32 levels = psp_load_u16(block + GE_LIB_PIXEL_BLOCK_LEVEL_COUNT);
  if (kit::slt(level, 0) || !kit::slt(level, levels)) return 0;
  const u32 frames = psp_load_u16(block + GE_LIB_PIXEL_BLOCK_FRAME_COUNT);
  kit::div(frame, frames);
  if (frames == 0) psp_unimplemented_instruction(function, "break");
  u32 f = guest_regs.hi;
  if (kit::slt(f, 0)) f += frames;
  return psp_load_u32(block + psp_load_u32(block + GE_LIB_PIXEL_BLOCK_LEVEL_TABLE) + 4 * (f * levels + level));
}

// 0x089095fc gelib_image_pixels: a0 = object, a1 = level, a2 = frame; v0 = the texels or 0.
KIT_BODY(gelib_image_pixels) {
  KIT_ENTER(gelib_image_pixels);
  reg(R_V0) = 0;
  if (reg(R_A0) != 0 && psp_load_u32(reg(R_A0) + GE_IMAGE_PIXELS) != 0) {
    reg(R_V0) = block_level_address(kit_self::address, psp_load_u32(reg(R_A0) + GE_IMAGE_PIXELS), reg(R_A1),
                                    reg(R_A2));
  }
  KIT_RETURN();
}

// 0x08909674 gelib_image_palette: a0 = object, a1 = level, a2 = frame; v0 = the entries or 0.
KIT_BODY(gelib_image_palette) {
  KIT_ENTER(gelib_image_palette);
  reg(R_V0) = 0;
  if (reg(R_A0) != 0 && psp_load_u32(reg(R_A0) + GE_IMAGE_PALETTE) != 0) {
    reg(R_V0) = block_level_address(kit_self::address, psp_load_u32(reg(R_A0) + GE_IMAGE_PALETTE), reg(R_A1),
                                    reg(R_A2));
  }
  KIT_RETURN();
}

// 0x089096ec gelib_image_plane_select: a0 = object or 0, a1 = plane n; the CLUT index comes
// from the n-th run of equal bits of the image block's plane mask. Frame of 16, ra at +0; the
// boundary walk keeps the bit b in v0, the boundaries in v1 and the planes left in t0.
KIT_ENTRIES(gelib_image_plane_select, inner(0x08909724), inner(0x08909738), inner(0x08909750),
            resume(0x08909758));
KIT_BODY(gelib_image_plane_select) {
  KIT_BEGIN(gelib_image_plane_select);
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA);
  psp_store_u32(reg(R_A0) + GE_IMAGE_PLANE, reg(R_A1));
  if (psp_load_u32(reg(R_A0) + GE_IMAGE_PIXELS) == 0) goto leave;
  {
    const u32 m = psp_load_u32(psp_load_u32(reg(R_A0) + GE_IMAGE_PIXELS) + GE_LIB_PIXEL_BLOCK_PLANE_MASK);
    if (m == 0) {
      reg(R_A1) = 0;
      reg(R_A2) = 255;
      goto store;
    }
    reg(R_V1) = m ^ (m >> 1);
  }
  reg(R_V0) = 1;
  reg(R_T0) = reg(R_A1);
  KIT_LABEL(0x08909724);  // gelib_image_plane_select_loop
  while (kit::slt(0, reg(R_T0))) {
    reg(R_V0) = reg(R_V0) + ((reg(R_V1) - reg(R_V0)) ^ reg(R_V1));
    reg(R_T0) -= 1;
  }
  KIT_LABEL(0x08909738);  // gelib_image_plane_select_field
  {
    const u32 r = (reg(R_V1) - reg(R_V0)) ^ reg(R_V1);
    reg(R_A1) = static_cast<u32>(std::countr_zero(r));
    reg(R_A2) = kit::srl(r, reg(R_A1));
  }
store:
  KIT_LABEL(0x08909750);  // gelib_image_plane_select_store
  reg(R_A3) = 0;
  KIT_CALL(0x08909750, gelib_image_clut_index_set);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08909770 gelib_image_clut_index_set: a0 = object or 0, a1 = shift, a2 = mask, a3 = start.
KIT_BODY(gelib_image_clut_index_set) {
  KIT_ENTER(gelib_image_clut_index_set);
  if (reg(R_A0) != 0) {
    psp_store_u32(reg(R_A0) + GE_IMAGE_CLUT_SHIFT, reg(R_A1));
    psp_store_u32(reg(R_A0) + GE_IMAGE_CLUT_MASK, reg(R_A2));
    psp_store_u32(reg(R_A0) + GE_IMAGE_CLUT_START, reg(R_A3));
  }
  KIT_RETURN();
}

// 0x0890978c gelib_image_lists_free: a0 = object; both prepared records go.
KIT_BODY(gelib_image_lists_free) {
  KIT_ENTER(gelib_image_lists_free);
  reg(R_A1) = 0xFFFF;
  KIT_TAIL(gelib_image_lists_drop);
}

// 0x089097a8 gelib_image_lists_drop: a0 = object or 0, a1 = bits (1 the prepared list, 2 the
// override record, which takes the prepared list with it). Frame of 16: s0 (the object) +0,
// s1 (the bits) +4, ra +8.
KIT_ENTRIES(gelib_image_lists_drop, inner(0x089097f0));
KIT_BODY(gelib_image_lists_drop) {
  KIT_BEGIN(gelib_image_lists_drop);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) == 0) goto leave;
  if ((reg(R_S1) & 2) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + GE_IMAGE_OVERRIDE);
    if (reg(R_A0) != 0) reg(R_S1) |= 1;
    KIT_CALL_NOADDR(1, gelib_mem_free_class2);
    psp_store_u32(reg(R_S0) + GE_IMAGE_OVERRIDE, 0);
  }
  if ((reg(R_S1) & 1) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + GE_IMAGE_PREPARED_LIST);
    KIT_CALL_NOADDR(2, gelib_mem_free_class1);
    psp_store_u32(reg(R_S0) + GE_IMAGE_PREPARED_LIST, 0);
  }
leave:
  KIT_LABEL(0x089097f0);  // gelib_image_lists_drop_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890941c gelib_image_derive: a0 = object; flags, U/V scale, buffer width and CLUT load
// size from the blocks, then the plane selection again (a tail into it with a1 = +96).
KIT_ENTRIES(gelib_image_derive, inner(0x089095a8), inner(0x089095b0), inner(0x089095b4), inner(0x089095d8));
KIT_BODY(gelib_image_derive) {
  KIT_BEGIN(gelib_image_derive);
  {
    const u32 o = reg(R_A0);
    u32 flags = 0;
    const u32 image = psp_load_u32(o + GE_IMAGE_PIXELS);
    if (image != 0) {
      if (psp_load_u16(image + GE_LIB_PIXEL_BLOCK_LEVEL_COUNT) >= 2) flags |= GE_IMAGE_FLAG_LEVELS;
      if (psp_load_u16(image + GE_LIB_PIXEL_BLOCK_FRAME_COUNT) >= 2) flags |= GE_IMAGE_FLAG_FRAMES;
      const u32 w = psp_load_u16(image + GE_LIB_PIXEL_BLOCK_WIDTH);
      const u32 h = psp_load_u16(image + GE_LIB_PIXEL_BLOCK_HEIGHT);
      const u32 pw = pow2_ceil(w);
      const u32 ph = pow2_ceil(h);
      if (w != pw || h != ph) {
        psp_store_u32(o + GE_IMAGE_U_OFFSET, 0);
        psp_store_u32(o + GE_IMAGE_V_OFFSET, 0);
        flags |= GE_IMAGE_FLAG_SCALED;
        psp_store_float(o + GE_IMAGE_U_SCALE, static_cast<f32>(static_cast<s32>(w)) / static_cast<f32>(static_cast<s32>(pw)));
        psp_store_float(o + GE_IMAGE_V_SCALE, static_cast<f32>(static_cast<s32>(h)) / static_cast<f32>(static_cast<s32>(ph)));
      }
      const u32 bits = psp_load_u16(image + GE_LIB_PIXEL_BLOCK_BITS);
      kit::div(psp_load_u16(image + GE_LIB_PIXEL_BLOCK_ROW_ALIGN) * 8, bits);
      if (bits == 0) psp_unimplemented_instruction(kit_self::address, "break");
      const u32 q = guest_regs.lo;
      psp_store_u16(o + GE_IMAGE_BUFFER_WIDTH, (w + q - 1) & ~(q - 1));
    }
    const u32 palette = psp_load_u32(o + GE_IMAGE_PALETTE);
    if (palette != 0) {
      const u32 levels = psp_load_u16(palette + GE_LIB_PIXEL_BLOCK_LEVEL_COUNT);
      if (levels >= 2) flags |= GE_IMAGE_FLAG_PALETTE_LEVELS;
      if (psp_load_u16(palette + GE_LIB_PIXEL_BLOCK_FRAME_COUNT) >= 2) flags |= GE_IMAGE_FLAG_PALETTE_FRAMES;
      u32 c = (psp_load_u16(palette + GE_LIB_PIXEL_BLOCK_WIDTH) >> 4) * levels;
      if (psp_load_u16(palette + GE_LIB_PIXEL_BLOCK_FORMAT) == 3) c *= 2;
      psp_store_u16(o + GE_IMAGE_CLUT_BLOCKS, kit::slt(c, 32) ? c : 32);
    }
    psp_store_u32(o + GE_IMAGE_FLAGS, flags);
  }
  if ((psp_load_u32(reg(R_A0) + GE_IMAGE_FLAGS) & (GE_IMAGE_FLAG_FRAMES | GE_IMAGE_FLAG_PALETTE_FRAMES)) != 0) {
    goto animated;
  }
  reg(R_V1) = 0;
  KIT_LABEL(0x089095d8);  // the sequence blocks, v1 = the index
  while (kit::slt(reg(R_V1), psp_load_u32(reg(R_A0) + GE_IMAGE_SEQUENCE_COUNT))) {
    if (psp_load_u16(psp_load_u32(psp_load_u32(reg(R_A0) + GE_IMAGE_SEQUENCES) + 4 * reg(R_V1)) +
                     GE_LIB_SEQUENCE_BLOCK_ANIMATED) != 0) {
      goto animated;
    }
    reg(R_V1) += 1;
  }
  goto plane;
animated:
  KIT_LABEL(0x089095a8);  // gelib_image_derive_animated
  psp_store_u32(reg(R_A0) + GE_IMAGE_FLAGS, psp_load_u32(reg(R_A0) + GE_IMAGE_FLAGS) | GE_IMAGE_FLAG_ANIMATED);
plane:
  KIT_LABEL(0x089095b0);  // gelib_image_derive_plane
  reg(R_A1) = psp_load_u32(reg(R_A0) + GE_IMAGE_PLANE);
  KIT_LABEL(0x089095b4);  // gelib_image_derive_tail
  KIT_TAIL(gelib_image_plane_select);
  KIT_END();
}

// 0x0890a310 gelib_image_create_pixels: a0 = object, a1 = format, a2 = width, a3 = height,
// t0 = levels L, t1 = frames F, t2 = the caller's texel storage (0: inside the block); v0 = 1,
// or 0 on refusal or allocation failure. Frame of 96: the level sizes at +0 to +28, the padded
// header size at +32, L x F at +36, s0-s7 at +48 to +76 (object, format, width, height, L, F,
// storage, data size), ra +80. The size loop keeps the level in t3, the width in t4 and the
// height in t5; the table loop keeps the entry in t3 and the address in t4.
constexpr kit::frame_layout GELIB_IMAGE_CREATE_PIXELS_FRAME{
    96, {{R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_S3, 60}, {R_S4, 64}, {R_S5, 68}, {R_S6, 72}, {R_S7, 76}, {R_RA, 80}}};
KIT_ENTRIES(gelib_image_create_pixels, inner(0x0890a3f4), inner(0x0890a510));
KIT_BODY(gelib_image_create_pixels) {
  KIT_BEGIN(gelib_image_create_pixels);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0 || kit::slt(reg(R_A2), 1) || kit::slt(512, reg(R_A2)) || kit::slt(reg(R_A3), 1) ||
      kit::slt(512, reg(R_A3)) || reg(R_T0) - 1 >= 8 || kit::slt(reg(R_T1), 1)) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(GELIB_IMAGE_CREATE_PIXELS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2);
  reg(R_S7) = 0;
  reg(R_T3) = 0;
  reg(R_T4) = reg(R_S2);
  reg(R_T5) = reg(R_S3);
  do {
    KIT_LABEL(0x0890a3f4);  // the size of level t3
    {
      const u32 b = kit::sext8(psp_load_u8(TEXEL_BITS + (reg(R_S1) & 7)));
      const u32 size = reg(R_T5) * row_bytes(reg(R_T4), b);
      psp_store_u32(reg(R_SP) + 4 * reg(R_T3), size);
      reg(R_S7) += size;
      reg(R_T4) = half(reg(R_T4) + 1);
      reg(R_T5) = half(reg(R_T5) + 1);
    }
    reg(R_T3) += 1;
  } while (reg(R_T3) < reg(R_S4));
  reg(R_S7) *= reg(R_S5);
  psp_store_u32(reg(R_SP) + 36, reg(R_S4) * reg(R_S5));
  psp_store_u32(reg(R_SP) + 32, header_bytes(reg(R_S4) * reg(R_S5)));
  reg(R_A0) = psp_load_u32(reg(R_S0) + GE_IMAGE_PIXELS);
  if (reg(R_A0) != 0) KIT_CALL_NOADDR(1, gelib_mem_free_class1);
  reg(R_A0) = psp_load_u32(reg(R_SP) + 32) + (reg(R_S6) != 0 ? 0 : reg(R_S7));
  KIT_CALL_NOADDR(2, gelib_mem_alloc_class1);
  psp_store_u32(reg(R_S0) + GE_IMAGE_PIXELS, reg(R_V0));
  if (reg(R_V0) == 0) goto leave;
  write_block_header(reg(R_V0), reg(R_S1), reg(R_S2), reg(R_S3),
                     kit::sext8(psp_load_u8(TEXEL_BITS + (reg(R_S1) & 7))), psp_load_u32(reg(R_SP) + 32),
                     reg(R_S6) != 0 ? 0 : reg(R_S7), 1, reg(R_S4), reg(R_S5));
  reg(R_T4) = reg(R_S6) != 0 ? reg(R_S6) : reg(R_V0) + psp_load_u32(reg(R_SP) + 32);
  reg(R_T3) = 0;
  do {
    KIT_LABEL(0x0890a510);  // level-table entry t3, frame-major
    {
      const u32 block = psp_load_u32(reg(R_S0) + GE_IMAGE_PIXELS);
      psp_store_u32(block + GE_LIB_PIXEL_BLOCK_HEADER_BYTES + 4 * reg(R_T3), reg(R_T4));
      kit::divu(reg(R_T3), reg(R_S4));
      reg(R_T4) += psp_load_u32(reg(R_SP) + 4 * guest_regs.hi);
    }
    reg(R_T3) += 1;
  } while (reg(R_T3) < psp_load_u32(reg(R_SP) + 36));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, gelib_image_derive);
  reg(R_V0) = 1;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890a588 gelib_image_create_palette: a0 = object, a1 = format, a2 = entries n, a3 =
// levels L, t0 = frames F, t1 = the caller's entry storage (0: inside the block); v0 = 1 or 0.
// Frame of 64: s0-s5 at +16 to +36 (object, format, n, L, F, storage), ra +40. The table loop
// keeps the entry in t3.
constexpr kit::frame_layout GELIB_IMAGE_CREATE_PALETTE_FRAME{
    64, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_RA, 40}}};
KIT_ENTRIES(gelib_image_create_palette, inner(0x0890a70c));
KIT_BODY(gelib_image_create_palette) {
  KIT_BEGIN(gelib_image_create_palette);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0 || kit::slt(reg(R_A2), 1) || kit::slt(256, reg(R_A2)) || reg(R_A3) - 1 >= 8 ||
      kit::slt(reg(R_T0), 1)) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(GELIB_IMAGE_CREATE_PALETTE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GE_IMAGE_PALETTE);
  if (reg(R_A0) != 0) KIT_CALL_NOADDR(1, gelib_mem_free_class1);
  reg(R_A0) = header_bytes(reg(R_S3) * reg(R_S4));
  if (reg(R_S5) == 0) {
    reg(R_A0) += row_bytes(reg(R_S2), kit::sext8(psp_load_u8(PALETTE_BITS + (reg(R_S1) & 7)))) * reg(R_S3) *
                 reg(R_S4);
  }
  KIT_CALL_NOADDR(2, gelib_mem_alloc_class1);
  psp_store_u32(reg(R_S0) + GE_IMAGE_PALETTE, reg(R_V0));
  if (reg(R_V0) == 0) goto leave;
  {
    const u32 b = kit::sext8(psp_load_u8(PALETTE_BITS + (reg(R_S1) & 7)));
    const u32 h = header_bytes(reg(R_S3) * reg(R_S4));
    write_block_header(reg(R_V0), reg(R_S1), reg(R_S2), 1, b, h,
                       reg(R_S5) != 0 ? 0 : row_bytes(reg(R_S2), b) * reg(R_S3) * reg(R_S4), 2, reg(R_S3),
                       reg(R_S4));
  }
  reg(R_T3) = 0;
  do {
    KIT_LABEL(0x0890a70c);  // level-table entry t3
    {
      const u32 block = psp_load_u32(reg(R_S0) + GE_IMAGE_PALETTE);
      const u32 start = reg(R_S5) != 0 ? reg(R_S5) : block + header_bytes(reg(R_S3) * reg(R_S4));
      const u32 row = row_bytes(reg(R_S2), kit::sext8(psp_load_u8(PALETTE_BITS + (reg(R_S1) & 7))));
      psp_store_u32(block + GE_LIB_PIXEL_BLOCK_HEADER_BYTES + 4 * reg(R_T3), start + reg(R_T3) * row);
    }
    reg(R_T3) += 1;
  } while (reg(R_T3) < reg(R_S3) * reg(R_S4));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, gelib_image_derive);
  reg(R_V0) = 1;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08908e2c gelib_image_create: a0 = a picture chunk or 0; v0 = a new object (filled from the
// picture) or 0. Frame of 16: s0 (the object) +0, s1 (the chunk) +4, ra +8.
KIT_ENTRIES(gelib_image_create, inner(0x08908f34));
KIT_BODY(gelib_image_create) {
  KIT_BEGIN(gelib_image_create);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = GE_IMAGE_SIZE;
  KIT_CALL_NOADDR(1, gelib_mem_alloc_class0);
  if (reg(R_V0) == 0) goto leave;
  reg(R_S0) = reg(R_V0);
  {
    const u32 o = reg(R_S0);
    psp_store_u32(o + GE_IMAGE_REFS, 1);
    for (u32 off = GE_IMAGE_FLAGS; off <= GE_IMAGE_OVERRIDE; off += 4) psp_store_u32(o + off, 0);
    psp_store_u16(o + GE_IMAGE_BUFFER_WIDTH, 0);
    psp_store_u16(o + GE_IMAGE_CLUT_BLOCKS, 0);
    psp_store_u32(o + GE_IMAGE_U_OFFSET, 0);
    psp_store_u32(o + GE_IMAGE_V_OFFSET, 0);
    psp_store_u32(o + GE_IMAGE_U_SCALE, psp_load_u32(GE_IMAGE_DEFAULT_SCALE));
    psp_store_u32(o + GE_IMAGE_V_SCALE, psp_load_u32(GE_IMAGE_DEFAULT_SCALE));
    for (u32 i = 0; i < 3; ++i) psp_store_u32(o + GE_IMAGE_SPARE_FLOATS + 4 * i, psp_load_u32(SPARE_FLOATS + 4 * i));
    for (u32 off = GE_IMAGE_WORD_60; off <= GE_IMAGE_SEQUENCE_COUNT; off += 4) psp_store_u32(o + off, 0);
    psp_store_u32(o + GE_IMAGE_WORD_92, 0xFFFFFFFFu);
    psp_store_u32(o + GE_IMAGE_PLANE, 0);
    psp_store_u32(o + GE_IMAGE_CLUT_SHIFT, 0);
    psp_store_u32(o + GE_IMAGE_CLUT_MASK, 255);
    psp_store_u32(o + GE_IMAGE_CLUT_START, 0);
    psp_store_u32(o + GE_IMAGE_BLEND_PRESET, 1);
    psp_store_u32(o + GE_IMAGE_TEX_FUNCTION, 0);
    psp_store_u32(o + GE_IMAGE_TEX_FUNCTION_HIGH, 1);
    psp_store_u32(o + GE_IMAGE_MAG_FILTER, 1);
    psp_store_u32(o + GE_IMAGE_MIN_FILTER, 7);
    psp_store_u32(o + GE_IMAGE_WRAP_U, 0);
    psp_store_u32(o + GE_IMAGE_WRAP_V, 0);
  }
  reg(R_V0) = reg(R_S0);
  if (reg(R_S1) == 0) goto leave;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, gelib_image_from_picture);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, gelib_image_release);
    reg(R_V0) = 0;
  } else {
    reg(R_V0) = reg(R_S0);
  }
leave:
  KIT_LABEL(0x08908f34);  // v0 is the result
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089090a0 gelib_image_from_picture: a0 = object, a1 = picture chunk; v0 = 1 or 0. Copies
// the first image and palette children into class-1 blocks (their level tables turned into
// addresses) and every sequence child into class 0. What was attached before a failure stays.
// Frame of 32: s0-s6 at +0 to +24 (object, chunk, child, end, block, data, data size), ra +28;
// v1 carries the result. The relocation loops keep the entry in t0 and the count in t1.
constexpr kit::frame_layout GELIB_IMAGE_FROM_PICTURE_FRAME{32, {}};
KIT_ENTRIES(gelib_image_from_picture, inner(0x0890912c), inner(0x0890915c), inner(0x08909160),
            inner(0x08909170), inner(0x08909184), inner(0x08909188), inner(0x08909200), inner(0x0890921c),
            inner(0x089092e8), inner(0x08909304));
KIT_BODY(gelib_image_from_picture) {
  KIT_BEGIN(gelib_image_from_picture);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0 || reg(R_A1) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(GELIB_IMAGE_FROM_PICTURE_FRAME);
  for (int i = 0; i < 7; ++i) kit::save(R_S0 + i, 4 * i);
  kit::save(R_RA, 28);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_V1) = 0;
  KIT_CALL_NOADDR(1, gelib_image_reset);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = IMAGE_CHUNK_SEQUENCE;
  KIT_CALL_NOADDR(2, gelib_image_chunk_count);
  if (kit::slt(0, reg(R_V0))) {
    reg(R_A0) = 4 * reg(R_V0);
    KIT_CALL_NOADDR(3, gelib_mem_alloc_class0);
    psp_store_u32(reg(R_S0) + GE_IMAGE_SEQUENCES, reg(R_V0));
    reg(R_V1) = 0;
    if (reg(R_V0) == 0) goto returned;
  }
  reg(R_S3) = reg(R_S1) + psp_load_u32(reg(R_S1) + IMAGE_CHUNK_SIZE);
  reg(R_S2) = reg(R_S1) + psp_load_u32(reg(R_S1) + IMAGE_CHUNK_CHILDREN);
  if (reg(R_S2) >= reg(R_S3)) goto done;

  KIT_LABEL(0x0890912c);  // gelib_image_from_picture_chunk: child s2
chunk:
  reg(R_S5) = reg(R_S2) + psp_load_u32(reg(R_S2) + IMAGE_CHUNK_DATA);
  reg(R_S6) = psp_load_u32(reg(R_S2) + IMAGE_CHUNK_CHILDREN) - psp_load_u32(reg(R_S2) + IMAGE_CHUNK_DATA);
  reg(R_V0) = psp_load_u16(reg(R_S2) + IMAGE_CHUNK_TYPE);
  if (reg(R_V0) == IMAGE_CHUNK_PALETTE && psp_load_u32(reg(R_S0) + GE_IMAGE_PALETTE) == 0) goto palette;
  if (reg(R_V0) == IMAGE_CHUNK_IMAGE && psp_load_u32(reg(R_S0) + GE_IMAGE_PIXELS) == 0) goto image;
  if (reg(R_V0) == IMAGE_CHUNK_SEQUENCE) goto sequence;

skip:
  KIT_LABEL(0x0890915c);  // gelib_image_from_picture_skip
  reg(R_V0) = psp_load_u32(reg(R_S2) + IMAGE_CHUNK_SIZE);
  KIT_LABEL(0x08909160);  // gelib_image_from_picture_next
  {
    // A size that would not move the walk on (0, or wrapping back) ends it.
    const u32 next = reg(R_S2) + reg(R_V0);
    reg(R_S2) = next <= reg(R_S2) ? reg(R_S3) : next;
  }
  if (reg(R_S2) < reg(R_S3)) goto chunk;

done:
  KIT_LABEL(0x08909170);  // gelib_image_from_picture_done
  KIT_IMPORT_NOADDR(4, sceKernelDcacheWritebackAll);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, gelib_image_derive);
  reg(R_V1) = 1;
returned:
  KIT_LABEL(0x08909184);  // gelib_image_from_picture_return
  kit::restore(R_RA, 28);
  KIT_LABEL(0x08909188);  // gelib_image_from_picture_exit
  for (int i = 0; i < 7; ++i) kit::restore(R_S0 + i, 4 * i);
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();

image:
  reg(R_A0) = reg(R_S6);
  KIT_CALL_NOADDR(6, gelib_mem_alloc_class1);
  psp_store_u32(reg(R_S0) + GE_IMAGE_PIXELS, reg(R_V0));
  reg(R_V1) = 0;
  if (reg(R_V0) == 0) goto returned;
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = reg(R_S6);
  KIT_CALL_NOADDR(7, memcpy);
  psp_store_u16(reg(R_S4) + GE_LIB_PIXEL_BLOCK_REFS, 1);
  reg(R_T0) = 0;
  reg(R_T1) = psp_load_u16(reg(R_S4) + GE_LIB_PIXEL_BLOCK_LEVEL_COUNT) * psp_load_u16(reg(R_S4) + GE_LIB_PIXEL_BLOCK_FRAME_COUNT);
  while (kit::slt(reg(R_T0), reg(R_T1))) {
    KIT_LABEL(0x08909200);  // gelib_image_from_picture_relocate: entry t0 becomes an address
    {
      const u32 at = reg(R_S4) + psp_load_u32(reg(R_S4) + GE_LIB_PIXEL_BLOCK_LEVEL_TABLE) + 4 * reg(R_T0);
      psp_store_u32(at, psp_load_u32(at) + reg(R_S4));
    }
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x0890921c);  // gelib_image_from_picture_image_check
  reg(R_V1) = 0;
  if (psp_load_u16(reg(R_S4) + GE_LIB_PIXEL_BLOCK_WIDTH) > 512 || psp_load_u16(reg(R_S4) + GE_LIB_PIXEL_BLOCK_HEIGHT) > 512) {
    goto returned;
  }
  goto skip;

palette:
  reg(R_A0) = reg(R_S6);
  KIT_CALL_NOADDR(8, gelib_mem_alloc_class1);
  psp_store_u32(reg(R_S0) + GE_IMAGE_PALETTE, reg(R_V0));
  reg(R_V1) = 0;
  if (reg(R_V0) == 0) goto returned;
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = reg(R_S6);
  KIT_CALL_NOADDR(9, memcpy);
  psp_store_u16(reg(R_S4) + GE_LIB_PIXEL_BLOCK_REFS, 1);
  reg(R_T0) = 0;
  reg(R_T1) = psp_load_u16(reg(R_S4) + GE_LIB_PIXEL_BLOCK_LEVEL_COUNT) * psp_load_u16(reg(R_S4) + GE_LIB_PIXEL_BLOCK_FRAME_COUNT);
  while (kit::slt(reg(R_T0), reg(R_T1))) {
    KIT_LABEL(0x089092e8);  // gelib_image_from_picture_relocate_palette
    {
      const u32 at = reg(R_S4) + psp_load_u32(reg(R_S4) + GE_LIB_PIXEL_BLOCK_LEVEL_TABLE) + 4 * reg(R_T0);
      psp_store_u32(at, psp_load_u32(at) + reg(R_S4));
    }
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x08909304);  // gelib_image_from_picture_palette_check
  reg(R_V1) = 0;
  if (psp_load_u16(reg(R_S4) + GE_LIB_PIXEL_BLOCK_WIDTH) > 256) goto returned;
  goto skip;

sequence:
  reg(R_A0) = reg(R_S6);
  KIT_CALL_NOADDR(10, gelib_mem_alloc_class0);
  reg(R_V1) = 0;
  if (reg(R_V0) == 0) goto returned;
  reg(R_S4) = reg(R_V0);
  psp_store_u32(psp_load_u32(reg(R_S0) + GE_IMAGE_SEQUENCES) + 4 * psp_load_u32(reg(R_S0) + GE_IMAGE_SEQUENCE_COUNT),
                reg(R_S4));
  psp_store_u32(reg(R_S0) + GE_IMAGE_SEQUENCE_COUNT, psp_load_u32(reg(R_S0) + GE_IMAGE_SEQUENCE_COUNT) + 1);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = reg(R_S6);
  KIT_CALL_NOADDR(11, memcpy);
  psp_store_u16(reg(R_S4) + GE_LIB_SEQUENCE_BLOCK_REFS, 1);
  goto skip;
  KIT_END();
}

}  // namespace game::eboot
