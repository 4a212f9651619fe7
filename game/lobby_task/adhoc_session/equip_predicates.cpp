// The lobby equipment screens' queries about the own character and the GameState: the option
// menu's entry count and row bits, whether a worn or offered piece carries an attribute value,
// whether the worn colour-mode pieces' extra bytes agree, the filter selection's slot, and the
// clamped adjustment of a colour entry's three bytes. Pure queries apart from the adjustment;
// run on the calling screen's thread.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 OPTION_ROW_BIT = 0x01, OPTION_EXTRA_BIT = 0x04;
constexpr u32 ANY_SLOT = 5, SLOT_COUNT = 5;
// The attribute of the pieces whose colour bytes must agree, and the mode (high nibble of an
// entry's byte 0) that makes them disagree by itself.
constexpr u32 COLOUR_ATTRIBUTE = 3, SEPARATE_MODE = 1;
constexpr u32 COLOUR_ENTRY_BYTES = 4;

u32 options() { return psp_load_u8(game_state() + GAME_STATE_MAKE_NOTICES); }

// own_piece_attr_equals's 32-byte frame (chosen here): s0 (the value) +12, s1 (the slot
// argument) +16, s2 (the own player slot) +20, s3 (the slot looked at) +24, ra +28.
constexpr u32 ATTR_FRAME = 32, ATTR_S0 = 12, ATTR_S1 = 16, ATTR_S2 = 20, ATTR_S3 = 24, ATTR_RA = 28;

// own_slot_extras_agree's 40-byte frame (chosen here): s0 (a0) +8, s1 (the slot) +12, s2 (found)
// +16, s3..s5 (the reference bytes 1..3) +20..+28, ra +36.
constexpr u32 AGREE_FRAME = 40, AGREE_S0 = 8, AGREE_S1 = 12, AGREE_S2 = 16, AGREE_S3 = 20, AGREE_S4 = 24,
              AGREE_S5 = 28, AGREE_RA = 36;

}  // namespace

// 0x09aee278 state_6ac3d_count
KIT_BODY(state_6ac3d_count) {
  KIT_ENTER(state_6ac3d_count);
  const u32 b = options();
  u32 count = 4;
  if ((b & OPTION_ROW_BIT) != 0) count = (count + 1) & 0xFF;
  if ((b & OPTION_EXTRA_BIT) != 0) count = (count + 1) & 0xFF;
  reg(R_V0) = count;
  KIT_RETURN();
}

// 0x09aee2d0 state_6ac3d_bits
KIT_BODY(state_6ac3d_bits) {
  KIT_ENTER(state_6ac3d_bits);
  const u32 b = options();
  reg(R_V0) = (b & OPTION_ROW_BIT) + ((b & OPTION_EXTRA_BIT) != 0 ? 2 : 0);
  KIT_RETURN();
}

// Slot s1's attribute: equipment code of slot (the low byte of) a1, then the piece's byte.
#define SLOT_ATTRIBUTE(N, SLOT)                    \
  reg(R_A1) = (SLOT);                              \
  KIT_CALL_NOADDR(N##0, eboot::slot_to_equip_code); \
  reg(R_A2) = reg(R_V0) & 0xFF;                    \
  reg(R_A0) = game_state();                        \
  reg(R_A1) = reg(R_S2);                           \
  KIT_CALL_NOADDR(N##1, eboot::char_equip_attr)

// 0x09aee320 own_piece_attr_equals
constexpr kit::frame_layout OWN_PIECE_ATTR_EQUALS_FRAME{
    ATTR_FRAME, {{R_RA, ATTR_RA}, {R_S0, ATTR_S0}, {R_S1, ATTR_S1}, {R_S2, ATTR_S2}, {R_S3, ATTR_S3}}};
KIT_ENTRIES(own_piece_attr_equals, inner(0x09aee370), inner(0x09aee3bc), inner(0x09aee3f8));
KIT_BODY(own_piece_attr_equals) {
  KIT_BEGIN(own_piece_attr_equals);
  KIT_FRAME_OPEN(OWN_PIECE_ATTR_EQUALS_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFF;
  reg(R_S1) = reg(R_A2) & 0xFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S2) = psp_load_u16(reg(R_V0) + PLAYER_CHARACTER_PLAYER_INDEX);
  if (reg(R_S1) != ANY_SLOT) goto one_slot;
  reg(R_S3) = 0;
  KIT_LABEL(0x09aee370);  // the any-slot loop's head
any_slot:
  SLOT_ATTRIBUTE(2, reg(R_S3));
  if ((reg(R_V0) & 0xFF) == reg(R_S0)) {
    reg(R_V0) = 1;
    goto leave;
  }
  reg(R_S3) = kit::add(reg(R_S3), 1);
  if (reg(R_S3) < SLOT_COUNT) goto any_slot;
  reg(R_V0) = 0;
  goto leave;
  KIT_LABEL(0x09aee3bc);  // one slot
one_slot:
  SLOT_ATTRIBUTE(3, reg(R_S1));
  reg(R_V0) = (reg(R_V0) & 0xFF) == reg(R_S0) ? 1 : 0;
  KIT_LABEL(0x09aee3f8);  // the shared return
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aee410 item_attr_equals
constexpr kit::frame_layout ITEM_ATTR_EQUALS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(item_attr_equals) {
  KIT_BEGIN(item_attr_equals);
  KIT_FRAME_OPEN(ITEM_ATTR_EQUALS_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFF;
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_A2) & 0xFF;
  reg(R_A2) = reg(R_A3);
  KIT_CALL_NOADDR(1, eboot::own_equip_attr);
  reg(R_V0) = (reg(R_V0) & 0xFF) == reg(R_S0) ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aee458 own_slot_extras_agree
constexpr kit::frame_layout OWN_SLOT_EXTRAS_AGREE_FRAME{
    AGREE_FRAME, {{R_RA, AGREE_RA}, {R_S0, AGREE_S0}, {R_S1, AGREE_S1}, {R_S2, AGREE_S2}, {R_S3, AGREE_S3},
                  {R_S4, AGREE_S4}, {R_S5, AGREE_S5}}};
KIT_ENTRIES(own_slot_extras_agree, inner(0x09aee494), inner(0x09aee51c));
KIT_BODY(own_slot_extras_agree) {
  KIT_BEGIN(own_slot_extras_agree);
  KIT_FRAME_OPEN(OWN_SLOT_EXTRAS_AGREE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  KIT_LABEL(0x09aee494);  // the slot loop's head
next_slot:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = COLOUR_ATTRIBUTE;
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(1, own_piece_attr_equals);
  if ((reg(R_V0) & 0xFF) == 1) {
    const u32 entry = game_state() + GAME_STATE_LOCAL_COLOURS + COLOUR_ENTRY_BYTES * reg(R_S1);
    if (reg(R_S2) == 0) {
      reg(R_S3) = psp_load_u8(entry + 1);
      reg(R_S4) = psp_load_u8(entry + 2);
      reg(R_S5) = psp_load_u8(entry + 3);
      reg(R_S2) = 1;
    }
    if (psp_load_u8(entry + 1) != reg(R_S3) || psp_load_u8(entry + 2) != reg(R_S4) ||
        psp_load_u8(entry + 3) != reg(R_S5) || (psp_load_u8(entry) >> 4) == SEPARATE_MODE) {
      reg(R_V0) = 0;
      goto leave;
    }
  }
  KIT_LABEL(0x09aee51c);  // on to the next slot
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < SLOT_COUNT) goto next_slot;
  reg(R_V0) = 1;
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aee5a8 map6_by_table
KIT_ENTRIES(map6_by_table, inner(0x09aee5d4), inner(0x09aee5dc), inner(0x09aee5e4), inner(0x09aee5ec),
            inner(0x09aee5f4), inner(0x09aee5fc), inner(0x09aee608));
KIT_BODY(map6_by_table) {
  KIT_BEGIN(map6_by_table);
  {
    const u32 k = reg(R_A1) & 0xFF;
    if (k < 6) KIT_JUMP(psp_load_u32(SLOT_FILTER_CASES + 4 * k));
  }
  reg(R_V0) = ANY_SLOT;
  goto done;
  KIT_LABEL(0x09aee5d4);
  reg(R_V0) = ANY_SLOT;
  goto done;
  KIT_LABEL(0x09aee5dc);
  reg(R_V0) = 1;
  goto done;
  KIT_LABEL(0x09aee5e4);
  reg(R_V0) = 2;
  goto done;
  KIT_LABEL(0x09aee5ec);
  reg(R_V0) = 3;
  goto done;
  KIT_LABEL(0x09aee5f4);
  reg(R_V0) = 4;
  goto done;
  KIT_LABEL(0x09aee5fc);
  reg(R_V0) = 0;
  KIT_LABEL(0x09aee608);  // the return
done:
  KIT_RETURN();
  KIT_END();
}

// 0x09aee610 byte_triple_add_clamped
KIT_BODY(byte_triple_add_clamped) {
  KIT_ENTER(byte_triple_add_clamped);
  const u32 amounts[3] = {reg(R_A2), reg(R_A3), reg(R_T0)};
  u32 landed = 0;
  for (u32 k = 0; k < 3; ++k) {
    if (amounts[k] == 0) continue;
    const u32 at = reg(R_A1) + 1 + k;
    const u32 sum = kit::add(psp_load_u8(at), amounts[k]);
    if (kit::as_signed(sum) >= 256) {
      psp_store_u8(at, 255);
    } else if (kit::as_signed(sum) < 0) {
      psp_store_u8(at, 0);
    } else {
      psp_store_u8(at, sum);
      landed = 1;
    }
  }
  reg(R_V0) = landed;
  KIT_RETURN();
}

}  // namespace game::lobby_task
