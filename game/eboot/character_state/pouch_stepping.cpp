// Stepping the local player's second selected pouch slot to the next or previous slot whose
// item is marked, and the saved copy of pouch slots 0 to 23.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ITEM_FLAG_STOP = 0x1;
constexpr u32 POUCH_COPY_BYTES = 96;

// The slot at v0 passes when it holds an item marked with the stop flag.
bool slot_marked() {
  const u32 item = psp_load_u16(reg(R_V0));
  return item != 0 && (psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_USE_BITS) & ITEM_FLAG_STOP) != 0;
}

}  // namespace

// 0x088d81fc pouch_next_flagged_slot
// Across the calls: s0 the GameState, s1 the slot s, s2 the tests made, s3 the answer.
// 0x088d8268 steps forward, 0x088d82e8 sets the backward steps up and 0x088d82f4 steps back;
// 0x088d836c answers 0 after 24 tests, 0x088d8370 answers s3 and 0x088d8380 returns.
constexpr kit::frame_layout POUCH_NEXT_FLAGGED_SLOT_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(pouch_next_flagged_slot, inner(0x088d8268), inner(0x088d82e8), inner(0x088d82f4),
            inner(0x088d836c), inner(0x088d8370), inner(0x088d8380));
KIT_BODY(pouch_next_flagged_slot) {
  KIT_BEGIN(pouch_next_flagged_slot);
  KIT_FRAME_OPEN(POUCH_NEXT_FLAGGED_SLOT_FRAME);
  reg(R_S3) = 0;
  if (!player_character_is_local(reg(R_A0))) goto answer;
  reg(R_S3) = reg(R_A1);
  if ((reg(R_A1) & 0xFFFF) >= POUCH_USED_SLOTS) goto answer;
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_S2) = 0;
  if ((reg(R_A2) & 0xFF) != 0) goto backward;
  for (;;) {
    KIT_LABEL(0x088d8268);  // one step forward
    reg(R_S1) += 1;
    if (kit::as_signed(reg(R_S1)) >= static_cast<s32>(POUCH_USED_SLOTS)) reg(R_S1) = 0;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    if (slot_marked()) goto found;
    reg(R_S2) += 1;
    if (reg(R_S2) >= POUCH_USED_SLOTS) goto none;
  }
backward:
  KIT_LABEL(0x088d82e8);
  reg(R_S2) = 0;
  for (;;) {
    KIT_LABEL(0x088d82f4);  // one step back
    reg(R_S1) = reg(R_S1) == 0 ? POUCH_USED_SLOTS - 1 : reg(R_S1) - 1;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, pouch_slot_ptr);
    if (slot_marked()) goto found;
    reg(R_S2) += 1;
    if (reg(R_S2) >= POUCH_USED_SLOTS) goto none;
  }
none:
  KIT_LABEL(0x088d836c);
  reg(R_S1) = 0;
found:
  KIT_LABEL(0x088d8370);
  reg(R_S3) = reg(R_S1);
answer:
  reg(R_V0) = reg(R_S3);
  KIT_LABEL(0x088d8380);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x088d8900 pouch_save_copy
// s0 the GameState across the calls.
KIT_ENTRIES(pouch_save_copy);
KIT_BODY(pouch_save_copy) {
  KIT_BEGIN(pouch_save_copy);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  reg(R_A0) = reg(R_S0) + GAME_STATE_SAVED_POUCH;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = POUCH_COPY_BYTES;
  KIT_CALL_NOADDR(2, memcpy);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d893c pouch_load_copy
// s0 the GameState across the calls.
KIT_ENTRIES(pouch_load_copy);
KIT_BODY(pouch_load_copy) {
  KIT_BEGIN(pouch_load_copy);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + GAME_STATE_SAVED_POUCH;
  reg(R_A2) = POUCH_COPY_BYTES;
  KIT_CALL_NOADDR(2, memcpy);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
