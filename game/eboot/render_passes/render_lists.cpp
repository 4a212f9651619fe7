// The render-pass controller's list handling: one sub-list open at a time at the shared list
// cursor, linked into its draw chain when it is closed; the default render state written into
// five chains every frame; the dither preset; and the one-shot screen copy as a block transfer.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/graphics_system.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/render_system.h"
#include "game_records/eboot/texture_slot.h"

namespace game::eboot {

using kit::reg;

namespace {


constexpr u32 DITHER_ON = 0x20000001;
constexpr u32 WORLD_MATRIX_START = 0x3A000000;
constexpr u32 WORLD_MATRIX_DATA = 0x3B000000;

// VFPU registers: C(m)(c)0 = m * 4 + c, the quad that lv.q and sv.q move to and from one memory
// row; bit 0x20 reads a matrix transposed; S(m)(c)(r) = m * 4 + c + 32 * r.
constexpr u32 VFPU_M0 = 0x00, VFPU_M1 = 0x04, VFPU_M2 = 0x08, VFPU_TRANSPOSED = 0x20;
constexpr u32 VFPU_S000 = 0x00, VFPU_S011 = 0x21, VFPU_S022 = 0x42;

// A 4 x 4 matrix between memory and a VFPU matrix, one row per quad.
void load_matrix(u32 matrix, u32 address) {
  for (u32 r = 0; r < 4; ++r) psp_vfpu_lv_q(matrix + r, address + 16 * r);
}
void store_matrix(u32 matrix, u32 address) {
  for (u32 r = 0; r < 4; ++r) psp_vfpu_sv_q(matrix + r, address + 16 * r);
}

constexpr u32 CHAIN1_STATE[] = {0x23000001, 0xDE000005, 0x22000001, 0xC0000000, 0xC6000107, 0xC9000100,
                                0xC7000000, 0x4A000000, 0x4B000000, 0x1C000001, 0x1D000000, 0x1F000001,
                                0x50000001, 0x5C000000, 0x5D0000FF, 0xE0FFFFFF, 0xE1FFFFFF};
constexpr u32 CHAIN2_STATE[] = {0xDBFF4007, 0x21000001, 0xDF000032, 0x17000000};
constexpr u32 CHAIN5_STATE[] = {0xDBFFC007, 0x21000000, 0x17000001};
constexpr u32 CHAIN6_STATE[] = {0xDBFF8007, 0x21000001, 0xDF000032, 0x17000000};
constexpr u32 CHAIN18_STATE[] = {0x23000001, 0xDE000005, 0x22000001, 0xC0000000, 0xC6000101, 0xC9000100,
                                 0xC7000000, 0x4A000000, 0x4B000000, 0x1C000001, 0x1D000000, 0x17000000};
struct ChainState {
  u32 chain;
  const u32* words;
  u32 count;
};
constexpr ChainState DEFAULT_STATE[] = {
    {1, CHAIN1_STATE, 17}, {2, CHAIN2_STATE, 4}, {5, CHAIN5_STATE, 3}, {6, CHAIN6_STATE, 4}, {18, CHAIN18_STATE, 12},
};

void emit(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};

// 0x0884c89c render_list_begin: a0 RenderSystem, a1 chain; v0 1 when a sub-list is open
// afterwards. An open sub-list is closed (linked) first. Frame of 16: s0 (object) +0, s1
// (chain) +4, ra +8.
KIT_BODY(render_list_begin) {
  KIT_BEGIN(render_list_begin);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(reg(R_S0) + RENDER_SYSTEM_LIST_OPEN) != 0) KIT_CALL_NOADDR(1, render_list_end);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(2, gfx_list_ptr_get);
  psp_store_u32(GE_LIST_CURSOR_PTR, reg(R_V0));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + RENDER_SYSTEM_LIST_OPEN, 1);
    psp_store_u32(reg(R_S0) + RENDER_SYSTEM_LIST_START, reg(R_V0));
    psp_store_u8(reg(R_S0) + RENDER_SYSTEM_LIST_CHAIN, reg(R_S1));
  }
  reg(R_V0) = psp_load_u8(reg(R_S0) + RENDER_SYSTEM_LIST_OPEN) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884c914 render_list_end: a0 RenderSystem. Links the open sub-list (with two words reserved
// for the link) into its chain and moves the list memory's free pointer past it; an empty one
// is only closed. Frame of 16: s0 (object) +0, ra +4.
constexpr kit::frame_layout RENDER_LIST_END_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
KIT_BODY(render_list_end) {
  KIT_BEGIN(render_list_end);
  if (psp_load_u8(reg(R_A0) + RENDER_SYSTEM_LIST_OPEN) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(RENDER_LIST_END_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = static_cast<u32>(static_cast<s32>(psp_load_u32(GE_LIST_CURSOR_PTR) - psp_load_u32(reg(R_S0) + RENDER_SYSTEM_LIST_START)) / 4);
  if (reg(R_A2) != 0) {
    psp_store_u32(GE_LIST_CURSOR_PTR, psp_load_u32(GE_LIST_CURSOR_PTR) + 8);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = psp_load_u32(reg(R_S0) + RENDER_SYSTEM_LIST_START);
    reg(R_A2) += 2;
    reg(R_A3) = psp_load_u8(reg(R_S0) + RENDER_SYSTEM_LIST_CHAIN);
    KIT_CALL_NOADDR(1, gfx_chain_append);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = psp_load_u32(GE_LIST_CURSOR_PTR);
    KIT_CALL_NOADDR(2, gfx_list_ptr_set);
  }
  psp_store_u32(GE_LIST_CURSOR_PTR, 0);
  psp_store_u32(reg(R_S0) + RENDER_SYSTEM_LIST_START, 0);
  psp_store_u8(reg(R_S0) + RENDER_SYSTEM_LIST_OPEN, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884c22c render_frame_setup: a0 RenderSystem. The default render state into the chains 1,
// 2, 5, 6 and 18; a chain whose list cannot be opened is skipped. Frame of 16: s0 (object) +0,
// s1 (the chain's index in the table) +4, ra +8.
KIT_BODY(render_frame_setup) {
  KIT_BEGIN(render_frame_setup);
  KIT_FRAME_OPEN(FRAME16_S0_S1_RA);
  reg(R_S0) = reg(R_A0);
  for (reg(R_S1) = 0; reg(R_S1) < std::size(DEFAULT_STATE); reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = DEFAULT_STATE[reg(R_S1)].chain;
    KIT_CALL_NOADDR(1, render_list_begin);
    if (reg(R_V0) == 1) {
      for (u32 i = 0; i < DEFAULT_STATE[reg(R_S1)].count; ++i) emit(DEFAULT_STATE[reg(R_S1)].words[i]);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, render_list_end);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884c7c0 ge_write_preset: a1 preset index (modulo 64); emits dither enable and the entry's
// four words at the cursor.
KIT_BODY(ge_write_preset) {
  KIT_ENTER(ge_write_preset);
  const u32 entry = RENDER_LISTS_PRESET_TABLE + 4 * (((reg(R_A1) & 0xFF) * 4) & 0xFF);
  emit(DITHER_ON);
  for (u32 i = 0; i < 4; ++i) emit(psp_load_u32(entry + 4 * i));
  KIT_RETURN();
}

// 0x0884cde4 ge_load_world_matrix: a1 the 4 x 4 matrix A; emits the GE world matrix A x S x V
// (S the world scale on the diagonal, V the camera's view), its four rows of three. The products
// are formed in the 64-byte frame with VFPU matrices 0 to 2, which keep intermediate values.
constexpr kit::frame_layout GE_LOAD_WORLD_MATRIX_FRAME{64, {}};
KIT_BODY(ge_load_world_matrix) {
  KIT_ENTER(ge_load_world_matrix);
  KIT_FRAME_OPEN(GE_LOAD_WORLD_MATRIX_FRAME);
  {
    const u32 bits = psp_load_u32(psp_load_u32(GRAPHICS_SYSTEM_PTR));
    psp_vfpu_vmidt(VFPU_M0, 4);
    psp_vfpu_write_reg(VFPU_S000, bits);
    psp_vfpu_write_reg(VFPU_S011, bits);
    psp_vfpu_write_reg(VFPU_S022, bits);
    store_matrix(VFPU_M0, reg(R_SP));  // S
    load_matrix(VFPU_M1, reg(R_A1));   // A
    // vmmul d, s, t forms t x s^T (S is symmetric).
    psp_vfpu_vmmul(VFPU_M2, VFPU_M0, VFPU_M1, 4);
    store_matrix(VFPU_M2, reg(R_SP));  // A x S over S
    load_matrix(VFPU_M0, reg(R_SP));
    load_matrix(VFPU_M1, psp_load_u32(CAMERA_PTR) + CAMERA_VIEW_MATRIX);
    psp_vfpu_vmmul(VFPU_M2, VFPU_M1 | VFPU_TRANSPOSED, VFPU_M0, 4);  // (A x S) x V
    store_matrix(VFPU_M2, reg(R_SP));  // A x S x V
    emit(WORLD_MATRIX_START);
    for (u32 r = 0; r < 4; ++r) {
      for (u32 c = 0; c < 3; ++c) emit(WORLD_MATRIX_DATA | (psp_load_u32(reg(R_SP) + 16 * r + 4 * c) >> 8));
    }
  }
  KIT_FRAME_RETURN();
}

// 0x0884cdbc screen_copy_request: a0 RenderSystem, a1 destination, a2 chain; v0 1 when armed,
// 0 when a copy is already pending (nothing changes then).
KIT_BODY(screen_copy_request) {
  KIT_ENTER(screen_copy_request);
  if (psp_load_u8(reg(R_A0) + RENDER_SYSTEM_COPY_PENDING) != 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  psp_store_u8(reg(R_A0) + RENDER_SYSTEM_COPY_CHAIN, reg(R_A2));
  psp_store_u32(reg(R_A0) + RENDER_SYSTEM_COPY_DESTINATION, reg(R_A1));
  psp_store_u8(reg(R_A0) + RENDER_SYSTEM_COPY_PENDING, 1);
  reg(R_V0) = psp_load_u8(reg(R_A0) + RENDER_SYSTEM_COPY_PENDING);
  KIT_RETURN();
}

// 0x0884c128 screen_copy_emit: a0 RenderSystem. The block transfer of the display buffer not
// shown (256 x 272 pixels of 32 bits, from the image of its texture slot) to the destination,
// copied into the copy's chain. Frame of 96: the slot record +0 (24 bytes), the twelve words
// +32, s0 (object) +80, ra +84.
constexpr kit::frame_layout SCREEN_COPY_EMIT_FRAME{96, {{R_S0, 80}, {R_RA, 84}}};
KIT_BODY(screen_copy_emit) {
  KIT_BEGIN(screen_copy_emit);
  KIT_FRAME_OPEN(SCREEN_COPY_EMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
  reg(R_A1) = (psp_load_u32(psp_load_u32(GRAPHICS_SYSTEM_PTR) + GRAPHICS_SYSTEM_BUFFER_INDEX) ^ 1) & 0xFF;
  reg(R_A2) = reg(R_SP);
  KIT_CALL_NOADDR(1, texture_slot_get);
  {
    const u32 src = psp_load_u32(reg(R_SP) + TEXTURE_SLOT_ADDRESS);
    const u32 dst = psp_load_u32(reg(R_S0) + RENDER_SYSTEM_COPY_DESTINATION);
    const u32 words[12] = {0xCC000000,
                           0xB2000000 | (src & 0xFFFFFF),
                           0xB3000100 | ((src >> 8) & 0xFF0000),
                           0xB4000000 | (dst & 0xFFFFFF),
                           0xB5000100 | ((dst >> 8) & 0xFF0000),
                           0xEB000000,
                           0xEC000000,
                           0xEE043CFF,
                           0xEA000001,
                           0xCC000000,
                           0x10000000,
                           0x08000000};
    for (u32 i = 0; i < 12; ++i) psp_store_u32(reg(R_SP) + 32 + 4 * i, words[i]);
  }
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_SP) + 32;
  reg(R_A2) = 12;
  reg(R_A3) = psp_load_u8(reg(R_S0) + RENDER_SYSTEM_COPY_CHAIN);
  KIT_CALL_NOADDR(2, gfx_copy_to_chain);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
