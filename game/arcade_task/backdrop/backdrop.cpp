// The arcade screens' full-screen backdrop: one picture of the task's picture pack (registry
// block 15) drawn 1:1 as a textured sprite, by four GE command blocks built in the guest frame,
// copied into the current display list and linked into draw chain 2. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/eboot/graphics_base/graphics_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/pack_image_info.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }

constexpr u32 FRAME = 240;
constexpr u32 PICTURE_PACK_BLOCK = 15;
constexpr u32 DRAW_CHAIN = 2;

// The blocks in the frame: {s32 data words, s32 command words, the data, then the commands}.
constexpr u32 DEPTH_BLOCK = 20, BLEND_BLOCK = 52, SPRITE_BLOCK = 84, TEXTURE_BLOCK = 152;
constexpr u32 BLOCK_WORDS = 8;
constexpr u32 PICTURE = 216;  // the PackImageInfo

constexpr u32 GE_BASE = 0x10000000, GE_JUMP = 0x08000000;
constexpr u32 BLEND_ON = 0x21000001, BLEND_MODE = 0xDF000032;
constexpr u32 DEPTH_TEST_OFF = 0x23000000, DEPTH_FUNC = 0xDE000000;
constexpr u32 TEX_MODE = 0xC2000001, TEX_FORMAT = 0xC3000000, TEX_ADDRESS = 0xA0000000,
              TEX_WIDTH = 0xA8000000, TEX_SIZE = 0xB8000000, PALETTE_MODE = 0xC500FF00,
              PALETTE_ADDRESS = 0xB0000000, PALETTE_HIGH = 0xB1000000, PALETTE_LOAD = 0xC4000020,
              TEX_FLUSH = 0xCB000000;
constexpr u32 TEXTURE_ON = 0x1E000001, TEX_FUNCTION = 0xC9000100, GOURAUD = 0x50000001,
              VERTEX_TYPE = 0x12800116, VERTEX_ADDRESS = 0x01000000, TWO_SPRITES = 0x04060002;
constexpr u32 SPRITE_DATA = 6, SPRITE_COMMANDS = 9;
constexpr u32 WHITE_TOP = 0x0000FFFF, DEPTH_WORD = 0xFFF00000;  // colour 0xFFFF, z 0xFFF0
constexpr u32 SCREEN_RIGHT_WHITE = 0x01E0FFFF, SCREEN_BOTTOM = 272;

void put(u32 block, u32 word, u32 value) { psp_store_u32(stack(block + BLOCK_WORDS + 4 * word), value); }

// A block's counts (`data` of its `count` words are data) and its words.
void put_words(u32 block, u32 data, const u32* words, u32 count) {
  psp_store_u32(stack(block), data);
  psp_store_u32(stack(block + 4), count - data);
  for (u32 i = 0; i < count; ++i) put(block, i, words[i]);
}

// The fit test of the block at `block`: v0 the display list's write pointer (the block's start),
// t1 its data words, a2 its command words, a0 the GraphicsSystem; 1 when it fits the buffer.
bool block_fits(u32 block) {
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_T1) = psp_load_u32(stack(block));
  reg(R_A2) = psp_load_u32(stack(block + 4));
  const u32 area = kit::add(kit::add(reg(R_A0), GRAPHICS_SYSTEM_LIST_AREAS),
                            kit::mul(psp_load_u32(kit::add(reg(R_A0), GRAPHICS_SYSTEM_BUFFER_INDEX)), GRAPHICS_SYSTEM_LIST_AREA_SIZE));
  reg(R_V0) = psp_load_u32(kit::add(reg(R_A0), GRAPHICS_SYSTEM_LIST_FREE));
  const u32 used = static_cast<u32>(kit::as_signed(kit::sub(reg(R_V0), area)) / 4);
  return kit::add(kit::add(used, reg(R_T1)), reg(R_A2)) < GRAPHICS_SYSTEM_LIST_AREA_WORDS;
}

// The copy loop's start: t2 the block's first word, t3 the words done, t0 the words to copy.
void copy_start(u32 block) {
  reg(R_T2) = stack(block + BLOCK_WORDS);
  reg(R_T3) = 0;
  reg(R_T0) = kit::add(reg(R_T1), reg(R_A2));
}

// The copy loop: one word at a time to the write pointer, which moves on after each.
void copy_words() {
  while (kit::slt(reg(R_T3), reg(R_T0)) != 0) {
    const u32 at = psp_load_u32(kit::add(reg(R_A0), GRAPHICS_SYSTEM_LIST_FREE));
    psp_store_u32(at, psp_load_u32(reg(R_T2)));
    psp_store_u32(kit::add(reg(R_A0), GRAPHICS_SYSTEM_LIST_FREE), kit::add(at, 4));
    reg(R_T2) = kit::add(reg(R_T2), 4);
    reg(R_T3) = kit::add(reg(R_T3), 1);
  }
}

// The arguments of the chain append of a copied block that started at `start`.
void chain_arguments(u32 start) {
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = kit::add(start, kit::sll(reg(R_T1), 2));
  reg(R_A3) = DRAW_CHAIN;
}

}  // namespace

// 0x09a6b790 arcade_backdrop_draw: a1 the picture (low byte). 240-byte frame: ra +12, s1 +8 (the
// picture), s0 +4 (the pack); the blocks at +20 (depth), +52 (blend), +84 (sprite), +152
// (texture), the picture's descriptor at +216. Each block is built, copied into the list when it
// fits and linked, one after the other; 0x09a6bde4 arcade_backdrop_return, the routine's
// epilogue, reloads ra and frees the frame. The calls are numbered by piece: 100 c + n.
constexpr kit::frame_layout ARCADE_BACKDROP_DRAW_FRAME{FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(arcade_backdrop_draw, inner(0x09a6b934), inner(0x09a6b974), inner(0x09a6b988), inner(0x09a6ba4c),
            inner(0x09a6ba8c), resume(0x09a6ba9c), inner(0x09a6bc4c), inner(0x09a6bc8c), inner(0x09a6bca0),
            inner(0x09a6bd90), inner(0x09a6bdd0), resume(0x09a6bde4));
KIT_BODY(arcade_backdrop_draw) {
  KIT_BEGIN(arcade_backdrop_draw);
  KIT_FRAME_OPEN(ARCADE_BACKDROP_DRAW_FRAME);
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = PICTURE_PACK_BLOCK;
  KIT_CALL_NOADDR(101, eboot::res_registry_find);
  reg(R_S0) = reg(R_V0);
  {
    const u32 blend[] = {BLEND_ON, BLEND_MODE, GE_BASE, GE_JUMP};
    put_words(BLEND_BLOCK, 0, blend, 4);
    const u32 depth[] = {DEPTH_TEST_OFF, DEPTH_FUNC, GE_BASE, GE_JUMP};
    put_words(DEPTH_BLOCK, 0, depth, 4);
    const u32 texture[] = {TEX_MODE, TEX_FORMAT, TEX_ADDRESS, TEX_WIDTH, TEX_SIZE, PALETTE_MODE,
                           PALETTE_ADDRESS, PALETTE_HIGH, PALETTE_LOAD, TEX_FLUSH, GE_BASE, GE_JUMP};
    put_words(TEXTURE_BLOCK, 0, texture, 12);
    const u32 sprite[] = {0, WHITE_TOP, DEPTH_WORD, 0, SCREEN_RIGHT_WHITE, DEPTH_WORD | SCREEN_BOTTOM,
                          TEXTURE_ON, TEX_FUNCTION, GOURAUD, VERTEX_TYPE, GE_BASE, VERTEX_ADDRESS,
                          TWO_SPRITES, GE_BASE, GE_JUMP};
    put_words(SPRITE_BLOCK, SPRITE_DATA, sprite, SPRITE_DATA + SPRITE_COMMANDS);
  }
  if (!block_fits(BLEND_BLOCK)) {
    reg(R_V0) = DEPTH_TEST_OFF;
    goto depth_block;
  }
  copy_start(BLEND_BLOCK);

  // 0x09a6b934 arcade_backdrop_copy_blend: a0 the GraphicsSystem, t2 the source word, t3 the
  // words done, t0 the words to copy, v0 the start.
  KIT_LABEL(0x09a6b934);  // arcade_backdrop_copy_blend
  copy_words();

  // 0x09a6b974 arcade_backdrop_link_blend: v0 the start, t1 the data words, a2 the commands.
  KIT_LABEL(0x09a6b974);  // arcade_backdrop_link_blend
  chain_arguments(reg(R_V0));
  KIT_CALL_NOADDR(301, eboot::gfx_chain_append);
  reg(R_V0) = DEPTH_TEST_OFF;

  // 0x09a6b988 arcade_backdrop_depth_block: v0 the depth block's first command.
  KIT_LABEL(0x09a6b988);  // arcade_backdrop_depth_block
depth_block:
  put(DEPTH_BLOCK, 0, reg(R_V0));
  if (!block_fits(DEPTH_BLOCK)) goto texture_block;
  copy_start(DEPTH_BLOCK);

  // 0x09a6ba4c arcade_backdrop_copy_depth: as the blend block's copy.
  KIT_LABEL(0x09a6ba4c);  // arcade_backdrop_copy_depth
  copy_words();

  // 0x09a6ba8c arcade_backdrop_link_depth: v0 the start, t1 the data words, a2 the commands.
  KIT_LABEL(0x09a6ba8c);  // arcade_backdrop_link_depth
  chain_arguments(reg(R_V0));
  KIT_CALL(0x09a6ba94, eboot::gfx_chain_append);  // resumes at 0x09a6ba9c, the texture block

  // 0x09a6ba9c arcade_backdrop_texture_block: s0 the pack, s1 the picture. The lookup's answer is
  // not tested: a picture it does not find leaves the descriptor as the frame held it, so the
  // descriptor is cleared first and such a picture draws an empty texture of size 1 x 1.
texture_block:
  for (u32 i = 0; i < PACK_IMAGE_INFO_SIZE; i += 4) psp_store_u32(stack(PICTURE + i), 0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = stack(PICTURE);
  KIT_CALL_NOADDR(701, eboot::tagged_pack_entry_lookup);
  reg(R_V1) = psp_load_u32(stack(PICTURE + PACK_IMAGE_INFO_PIXELS));
  put(TEXTURE_BLOCK, 1, TEX_FORMAT | psp_load_u32(stack(PICTURE + PACK_IMAGE_INFO_FORMAT)));
  put(TEXTURE_BLOCK, 2, TEX_ADDRESS | (reg(R_V1) & 0xFFFFFF));
  put(TEXTURE_BLOCK, 3, TEX_WIDTH | (kit::srl(reg(R_V1), 8) & 0xFF0000) |
                            psp_load_u16(stack(PICTURE + PACK_IMAGE_INFO_WIDTH)));
  reg(R_A1) = psp_load_u16(stack(PICTURE + PACK_IMAGE_INFO_HEIGHT));
  KIT_CALL_NOADDR(702, eboot::pow2_exponent_ceil);
  put(TEXTURE_BLOCK, 4, TEX_SIZE | kit::sll(reg(R_V0), 8));  // the height's exponent first
  reg(R_A1) = psp_load_u16(stack(PICTURE + PACK_IMAGE_INFO_WIDTH));
  KIT_CALL_NOADDR(703, eboot::pow2_exponent_ceil);
  put(TEXTURE_BLOCK, 4, psp_load_u32(stack(TEXTURE_BLOCK + BLOCK_WORDS + 16)) | reg(R_V0));
  reg(R_V1) = psp_load_u32(stack(PICTURE + PACK_IMAGE_INFO_PALETTE));
  put(TEXTURE_BLOCK, 5, PALETTE_MODE | psp_load_u32(stack(PICTURE + PACK_IMAGE_INFO_PALETTE_FORMAT)));
  put(TEXTURE_BLOCK, 6, PALETTE_ADDRESS | (reg(R_V1) & 0xFFFFFF));
  put(TEXTURE_BLOCK, 7, PALETTE_HIGH | kit::srl(reg(R_V1) & 0xFF000000, 8));
  if (!block_fits(TEXTURE_BLOCK)) {
    reg(R_V1) = 0xFFFF;
    goto sprite_block;
  }
  copy_start(TEXTURE_BLOCK);

  // 0x09a6bc4c arcade_backdrop_copy_texture: as the blend block's copy; the start moves to t0.
  KIT_LABEL(0x09a6bc4c);  // arcade_backdrop_copy_texture
  copy_words();
  reg(R_T0) = reg(R_V0);

  // 0x09a6bc8c arcade_backdrop_link_texture: t0 the start, t1 the data words, a2 the commands.
  KIT_LABEL(0x09a6bc8c);  // arcade_backdrop_link_texture
  chain_arguments(reg(R_T0));
  KIT_CALL_NOADDR(901, eboot::gfx_chain_append);
  reg(R_V1) = 0xFFFF;

  // 0x09a6bca0 arcade_backdrop_sprite_block: v1 0xFFFF. The second vertex's texture corner is the
  // picture's size; the vertex address is where the block's data land in the list.
  KIT_LABEL(0x09a6bca0);  // arcade_backdrop_sprite_block
sprite_block:
  put(SPRITE_BLOCK, 3, kit::sll(psp_load_u16(stack(PICTURE + PACK_IMAGE_INFO_HEIGHT)), 16) |
                           psp_load_u16(stack(PICTURE + PACK_IMAGE_INFO_WIDTH)));
  if (!block_fits(SPRITE_BLOCK)) goto leave;
  if (kit::slt(0, reg(R_T1)) != 0) {
    put(SPRITE_BLOCK, SPRITE_DATA + 4, gfx_link_base(reg(R_V0)));
    put(SPRITE_BLOCK, SPRITE_DATA + 5, VERTEX_ADDRESS | (reg(R_V0) & 0xFFFFFF));
  }
  copy_start(SPRITE_BLOCK);

  // 0x09a6bd90 arcade_backdrop_copy_sprite: as the blend block's copy; the start moves to t0.
  KIT_LABEL(0x09a6bd90);  // arcade_backdrop_copy_sprite
  copy_words();
  reg(R_T0) = reg(R_V0);

  // 0x09a6bdd0 arcade_backdrop_link_sprite: t0 the start, t1 the data words, a2 the commands; the
  // chain runs the commands after the data. 0x09a6bde4 arcade_backdrop_return, the routine's
  // epilogue, reloads ra and frees the frame.
  KIT_LABEL(0x09a6bdd0);  // arcade_backdrop_link_sprite
  chain_arguments(reg(R_T0));
  KIT_CALL(0x09a6bddc, eboot::gfx_chain_append);  // resumes at 0x09a6bde4 arcade_backdrop_return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
