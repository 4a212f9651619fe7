// The carried-item list: each character's own 24 item pairs, filled from the restored pouch and
// drawn down by the part of a consumption that the pouch's surplus over it does not cover.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/item_stack.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 TAKE_NOTHING = 255;
constexpr u32 TAKE_COVERED = 5;
constexpr u32 TAKE_REDUCED = 1;
constexpr u32 TAKE_EMPTIED = 4;

}  // namespace

// 0x088d6924 pouch_restore_to_character
// s0 the character, s1 the slot index, s2 the GameState across the loop.
constexpr kit::frame_layout POUCH_RESTORE_TO_CHARACTER_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(pouch_restore_to_character, inner(0x088d6958));
KIT_BODY(pouch_restore_to_character) {
  KIT_BEGIN(pouch_restore_to_character);
  KIT_FRAME_OPEN(POUCH_RESTORE_TO_CHARACTER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = psp_load_u32(GAME_STATE_PTR);
  reg(R_S1) = 0;
  KIT_LABEL(0x088d6958);  // one slot
  for (; reg(R_S1) < POUCH_USED_SLOTS; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    psp_store_u16(reg(R_V0), psp_load_u16(reg(R_S2) + GAME_STATE_SAVED_POUCH + ITEM_STACK_SIZE * reg(R_S1)));
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, pouch_slot_ptr);
    psp_store_u16(reg(R_V0) + 2, psp_load_u16(reg(R_S2) + GAME_STATE_SAVED_POUCH + ITEM_STACK_SIZE * reg(R_S1) + ITEM_STACK_COUNT));
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_PLAYER_INDEX) == psp_load_u8(reg(R_S2) + GAME_STATE_PLAYER_INDEX)) {
      const u32 saved = reg(R_S2) + GAME_STATE_SAVED_POUCH + ITEM_STACK_SIZE * reg(R_S1);
      const u32 pair = reg(R_S0) + PLAYER_CHARACTER_CARRIED_ITEMS + ITEM_STACK_SIZE * reg(R_S1);
      psp_store_u16(pair, psp_load_u16(saved));
      psp_store_u16(pair + ITEM_STACK_COUNT, psp_load_u16(saved + ITEM_STACK_COUNT));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d777c carried_item_take
// s0 the character, s1 the item id, s2 the count to take (sign-extended), s3 the carried count;
// the pair search keeps its index in v1. 0x088d78e0 answers 255, 0x088d78e4 is the shared return
// with v0 set.
constexpr kit::frame_layout CARRIED_ITEM_TAKE_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(carried_item_take, inner(0x088d788c), inner(0x088d78e0), inner(0x088d78e4));
KIT_BODY(carried_item_take) {
  KIT_BEGIN(carried_item_take);
  KIT_FRAME_OPEN(CARRIED_ITEM_TAKE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = kit::sext16(reg(R_A2));
  if (!player_character_is_local(reg(R_S0))) goto nothing;
  if (kit::as_signed(reg(R_S2)) > 0) goto nothing;
  if (psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * reg(R_S1) + ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE)
    goto nothing;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, carried_item_count);
  reg(R_S3) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, pouch_count_item);
  reg(R_V0) &= 0xFFFF;
  if (reg(R_S3) == 0 && reg(R_V0) == 0) goto nothing;
  if (reg(R_S3) < reg(R_V0)) {
    // Units gained since the restore are taken first; only the rest comes off the list.
    const u32 surplus = kit::sext16(reg(R_V0) - reg(R_S3));
    if (kit::as_signed(surplus) >= kit::as_signed(kit::neg(reg(R_S2)))) {
      reg(R_V0) = TAKE_COVERED;
      goto done;
    }
    reg(R_S2) = kit::sext16(reg(R_S2) + surplus);
  }
  reg(R_V1) = 0;
  KIT_LABEL(0x088d788c);  // the pair search: v1 the index
  for (; reg(R_V1) < PLAYER_CHARACTER_CARRIED_COUNT; reg(R_V1) += 1) {
    const u32 pair = reg(R_S0) + PLAYER_CHARACTER_CARRIED_ITEMS + ITEM_STACK_SIZE * reg(R_V1);
    if (psp_load_u16(pair) != reg(R_S1)) continue;
    const u32 count = (psp_load_u16(pair + ITEM_STACK_COUNT) + reg(R_S2)) & 0xFFFF;
    psp_store_u16(pair + ITEM_STACK_COUNT, count);
    if (kit::as_signed(kit::sext16(count)) > 0) {
      reg(R_V0) = TAKE_REDUCED;
    } else {
      psp_store_u16(pair, 0);
      psp_store_u16(pair + ITEM_STACK_COUNT, 0);
      reg(R_V0) = TAKE_EMPTIED;
    }
    goto done;
  }
  // The item is carried nowhere: the only caller never asks then; nothing is taken.
nothing:
  KIT_LABEL(0x088d78e0);
  reg(R_V0) = TAKE_NOTHING;
done:
  KIT_LABEL(0x088d78e4);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
