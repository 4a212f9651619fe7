// Giving items to the local player's pouch and taking them out: stack limits, the first empty
// slot for a new stack, the obtained-item record, and the upkeep of the character's bound and
// second selected pouch slots.
#include "game/kit/prelude.h"

#include "game/eboot/character_state/player_character.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 item_record(u32 item) { return ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * (item & 0xFFFF); }

constexpr u32 ITEM_NEVER_GIVEN = 128;
constexpr u32 GIVE_PLACED = 0;
constexpr u32 GIVE_ADDED = 1;
constexpr u32 GIVE_CUT = 2;
constexpr u32 GIVE_FULL = 3;
constexpr u32 GIVE_EMPTIED = 4;
constexpr u32 GIVE_NO_SLOT = 5;
constexpr u32 SELECT_BOUND = 2;
constexpr u32 FLAG_KEEP_SECOND = 1;

}  // namespace

// 0x088d722c pouch_has_free_slot
// s0 the GameState, s1 the slot index; 0x088d7294 is the return with v0 set.
constexpr kit::frame_layout POUCH_HAS_FREE_SLOT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(pouch_has_free_slot, inner(0x088d7260), inner(0x088d7294));
KIT_BODY(pouch_has_free_slot) {
  KIT_BEGIN(pouch_has_free_slot);
  KIT_FRAME_OPEN(POUCH_HAS_FREE_SLOT_FRAME);
  reg(R_V0) = 1;
  if (!player_character_is_local(reg(R_A0))) goto done;
  reg(R_S0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_S1) = 0;
  KIT_LABEL(0x088d7260);  // one slot
  for (; reg(R_S1) < POUCH_USED_SLOTS; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) == 0) {
      reg(R_V0) = 1;
      goto done;
    }
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x088d7294);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088d72a4 item_give_local
// Across the calls: s0 the character, s1 the item as asked, s2 the count (sign-extended; 255 for
// an item given as a full stack), s3 the stack limit, s4 the quiet byte, s5 the pouch slot's
// address, s6 the slot index, s7 the result. 0x088d7378 and 0x088d7524 start the new-stack and
// existing-stack paths; 0x088d7708 answers 0 and 0x088d770c returns with v0 set.
constexpr kit::frame_layout ITEM_GIVE_LOCAL_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_RA, 32}}};
KIT_ENTRIES(item_give_local, inner(0x088d7378), inner(0x088d7524), inner(0x088d7708), inner(0x088d770c));
KIT_BODY(item_give_local) {
  KIT_BEGIN(item_give_local);
  KIT_FRAME_OPEN(ITEM_GIVE_LOCAL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = kit::sext16(reg(R_A2));
  reg(R_S4) = reg(R_A3) & 0xFF;
  if (!player_character_is_local(reg(R_S0))) goto answer_zero;
  if ((reg(R_S1) & 0xFFFF) >= ITEM_ID_LIMIT || (reg(R_S1) & 0xFFFF) == ITEM_NEVER_GIVEN) goto answer_zero;
  reg(R_S3) = psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_STACK_LIMIT);
  if (reg(R_S3) == ITEM_DATA_TABLE_SINGLE_PIECE) reg(R_S2) = ITEM_DATA_TABLE_SINGLE_PIECE;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, pouch_count_item);
  if (kit::sext16(reg(R_V0)) != 0) goto existing;

  KIT_LABEL(0x088d7378);  // a new stack in the first empty slot
  for (reg(R_S6) = 0; reg(R_S6) < POUCH_USED_SLOTS; reg(R_S6) += 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S6);
    KIT_CALL_NOADDR(2, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) != 0 || kit::as_signed(reg(R_S2)) <= 0) continue;
    psp_store_u16(reg(R_V0), reg(R_S1) & 0xFFFF);
    psp_store_u16(reg(R_V0) + ITEM_STACK_COUNT, kit::slt(reg(R_S3), reg(R_S2)) ? reg(R_S3) : reg(R_S2));
    if (reg(R_S4) == 0) {
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(3, item_obtained_mark);
    }
    if (psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_KIND) == ITEM_DATA_TABLE_BOUND_KIND) {
      if (reg(R_S6) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT)) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT);
        reg(R_A2) = SELECT_BOUND;
        KIT_CALL_NOADDR(4, pouch_category_slot_select);
        psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT, reg(R_V0));
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(5, player_bound_slot_refresh);
        psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK_COPY,
                      psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK));
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAP_COPY,
                     psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_CAPACITY));
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL_MIRROR, 0);
      } else if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 1 ||
                 psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 5) {
        if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT) == NO_POUCH_SLOT) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = 0;
          reg(R_A2) = SELECT_BOUND;
          KIT_CALL_NOADDR(6, pouch_category_slot_select);
          psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT, reg(R_V0));
          reg(R_A0) = reg(R_S0);
          KIT_CALL_NOADDR(7, player_bound_slot_refresh);
        } else {
          reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
          reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT);
          KIT_CALL_NOADDR(8, pouch_slot_item_data);
          if (psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_KIND) != ITEM_DATA_TABLE_BOUND_KIND) {
            reg(R_A0) = reg(R_S0);
            reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT);
            reg(R_A2) = 0;
            KIT_CALL_NOADDR(9, pouch_category_slot_select);
            psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT, reg(R_V0));
            reg(R_A0) = reg(R_S0);
            KIT_CALL_NOADDR(10, player_bound_slot_refresh);
          }
        }
      }
    }
    // The second selected slot moves on unless its item is one that keeps it.
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT);
    KIT_CALL_NOADDR(11, pouch_slot_item_data);
    if (psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_USE_BITS) != FLAG_KEEP_SECOND) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(12, pouch_next_flagged_slot);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT, reg(R_V0));
    }
    goto answer_zero;  // placed
  }
  reg(R_V0) = GIVE_NO_SLOT;
  goto done;

existing:
  KIT_LABEL(0x088d7524);  // the stack already in the pouch
  for (reg(R_S6) = 0; reg(R_S6) < POUCH_USED_SLOTS; reg(R_S6) += 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S6);
    KIT_CALL_NOADDR(13, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) == (reg(R_S1) & 0xFFFF)) break;
  }
  // The count found it, so a slot holds it; were none to, nothing is changed.
  if (reg(R_S6) >= POUCH_USED_SLOTS) {
    reg(R_V0) = GIVE_NO_SLOT;
    goto done;
  }
  reg(R_S5) = reg(R_V0);
  if (kit::as_signed(reg(R_S2)) > 0 &&
      kit::as_signed(kit::sext16(psp_load_u16(reg(R_S5) + 2))) >= kit::as_signed(reg(R_S3))) {
    psp_store_u16(reg(R_S5) + 2, reg(R_S3));
    reg(R_S7) = GIVE_FULL;
  } else {
    psp_store_u16(reg(R_S5) + 2, psp_load_u16(reg(R_S5) + 2) + reg(R_S2));
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S5) + 2))) <= 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S6);
      KIT_CALL_NOADDR(14, pouch_slot_clear_local);
      psp_store_u16(reg(R_S5), 0);
      psp_store_u16(reg(R_S5) + 2, 0);
      reg(R_S7) = GIVE_EMPTIED;
      goto bound_stock;
    }
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S5) + 2))) > kit::as_signed(reg(R_S3))) {
      psp_store_u16(reg(R_S5) + 2, reg(R_S3));
      reg(R_S7) = GIVE_CUT;
    } else {
      reg(R_S7) = GIVE_ADDED;
    }
  }
  if (reg(R_S4) == 0) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(15, item_obtained_mark);
  }
bound_stock:
  if (psp_load_u8(item_record(reg(R_S1)) + ITEM_DATA_TABLE_KIND) == ITEM_DATA_TABLE_BOUND_KIND &&
      reg(R_S6) == psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT)) {
    const u32 c = kit::sext16(psp_load_u16(reg(R_S5) + 2));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK, c);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_STOCK_COPY, c);
    if (kit::as_signed(c) < kit::as_signed(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL))) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL, c & 0xFF);
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL_MIRROR, c & 0xFF);
    }
  }
  reg(R_V0) = reg(R_S7);
  goto done;

answer_zero:
  KIT_LABEL(0x088d7708);
  reg(R_V0) = GIVE_PLACED;
done:
  KIT_LABEL(0x088d770c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
