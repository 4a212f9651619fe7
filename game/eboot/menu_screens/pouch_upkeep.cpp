// The item pouch's upkeep for the menus: closing its gaps in a fixed order while the local
// character's slot references follow their items, the selected slot kept on an item, the
// combination checks of two pouch slots, and the hand-over of pending item gifts.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

// PlayerCharacter fields (the character-state header's, which cannot share a unit with the
// MenuContext header) and the item tables.
constexpr u32 NO_POUCH_SLOT = 255;
constexpr u32 POUCH_SLOTS = 25, POUCH_USED_SLOTS = 24;
constexpr u32 POUCH_FLAG_COPY = 0x1;       // of GameState +0x6AF14: the pouch copy follows it
constexpr u32 POUCH_FLAG_KEEP_REFS = 0x8;  // of GameState +0x6AF14: references not re-pointed

u32 game_flags() { return psp_load_u32(game_state() + GAME_STATE_FLAGS); }

// The item id of live pouch slot k, the slot taken as pouch_slot_ptr takes it (one not below 25
// reads slot 0).
u32 live_item(u32 k) {
  const u32 slot = kit::slt(k, POUCH_SLOTS) != 0 ? k : 0;
  return psp_load_u16(game_state() + GAME_STATE_POUCH + ITEM_STACK_SIZE * slot);
}

// The first of the 24 live slots that holds `item` (24 when none does); t0 = the slot.
#define POUCH_FIND(LOOP, item)                                                   \
  for (reg(R_T0) = 0; reg(R_T0) < POUCH_USED_SLOTS; ++reg(R_T0)) {               \
    KIT_LABEL(LOOP);                                                             \
    if (live_item(reg(R_T0)) == (item)) break;                                   \
  }

}  // namespace

// 0x088292ac pouch_compact_keep_selection: a0 passed on, a1 source (low byte): 0 the live
// pouch, else the saved copy. Frame 48: s0 +0 .. s6 +24, ra +28. s0 = the character, s1 = the
// list, s2 = the source, s3/s4/s5 = the items of +1608, +1670 and +1526, s6 = a0 and then the
// filled count. The compaction runs with t0 = slot i, t1 = filled slots, t2 = the scan's slot;
// the re-finds with t0 = the slot.
constexpr kit::frame_layout POUCH_COMPACT_KEEP_SELECTION_FRAME{
    48, {{R_RA, 28}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}}};
KIT_ENTRIES(pouch_compact_keep_selection, inner(0x08829410), inner(0x08829428), inner(0x0882945c), inner(0x088294cc),
            inner(0x08829508), inner(0x08829558), inner(0x08829598));
KIT_BODY(pouch_compact_keep_selection) {
  KIT_BEGIN(pouch_compact_keep_selection);
  KIT_FRAME_OPEN(POUCH_COMPACT_KEEP_SELECTION_FRAME);
  reg(R_S6) = reg(R_A0);
  reg(R_S2) = reg(R_A1) & 0xFF;
  reg(R_S3) = 0;
  reg(R_S4) = 0;
  reg(R_S5) = 0;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S2) != 0) {
    reg(R_S1) = game_state() + GAME_STATE_SAVED_POUCH;
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, pouch_slot_ptr);
    reg(R_S1) = reg(R_V0);
  }
  if ((game_flags() & (POUCH_FLAG_COPY | POUCH_FLAG_KEEP_REFS)) == 0) {
    reg(R_A0) = reg(R_S6);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, player_pouch_selection_fix);
    if (kit::slt(reg(R_V0), 0) != 0) goto done;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT);
    reg(R_A2) = 2;
    KIT_CALL_NOADDR(4, player_state_value_get);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT, static_cast<u16>(reg(R_V0) & 0xFF));
    reg(R_S3) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL);
    reg(R_S4) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, player_item_state_refresh);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_FILL, static_cast<u8>(reg(R_S3)));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY, static_cast<u8>(reg(R_S4)));
    reg(R_S3) = live_item(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT));
    {
      const u32 b = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT);
      reg(R_S4) = b == NO_POUCH_SLOT ? 0 : live_item(b);
      const u32 c = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY);
      reg(R_S5) = c == NO_POUCH_SLOT ? 0 : live_item(c);
    }
  }
  // Compaction: each empty slot takes the nearest filled one after it; order is kept.
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  do {
    KIT_LABEL(0x08829410);
    if (psp_load_u16(reg(R_S1) + ITEM_STACK_SIZE * reg(R_T0)) != 0) {
      reg(R_T1) += 1;
      goto step;
    }
    reg(R_T2) = reg(R_T0) + 1;
    for (;;) {
      KIT_LABEL(0x08829428);
      if (reg(R_T2) >= POUCH_USED_SLOTS) goto compacted;
      if (psp_load_u16(reg(R_S1) + ITEM_STACK_SIZE * reg(R_T2)) != 0) break;
      reg(R_T2) += 1;
    }
    {
      const u32 to = reg(R_S1) + ITEM_STACK_SIZE * reg(R_T0), from = reg(R_S1) + ITEM_STACK_SIZE * reg(R_T2);
      psp_store_u16(to, psp_load_u16(from));
      psp_store_u16(to + ITEM_STACK_COUNT, psp_load_u16(from + ITEM_STACK_COUNT));
      psp_store_u16(from + ITEM_STACK_COUNT, 0);
      psp_store_u16(from, 0);
    }
    reg(R_T1) += 1;
  step:
    KIT_LABEL(0x0882945c);
    reg(R_T0) += 1;
  } while (reg(R_T0) < POUCH_USED_SLOTS);
compacted:
  reg(R_S6) = reg(R_T1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S6);
  KIT_CALL_NOADDR(6, pouch_sort);
  if ((game_flags() & (POUCH_FLAG_COPY | POUCH_FLAG_KEEP_REFS)) == 0) {
    if (reg(R_S2) != 0) goto done;
    POUCH_FIND(0x088294cc, reg(R_S3));
    if (reg(R_T0) < POUCH_USED_SLOTS) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT, static_cast<u16>(reg(R_T0)));
    POUCH_FIND(0x08829508, reg(R_S4));
    if (reg(R_T0) < POUCH_USED_SLOTS) psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_BOUND_SLOT, static_cast<u16>(reg(R_T0)));
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY) != NO_POUCH_SLOT) {
      POUCH_FIND(0x08829558, reg(R_S5));
      if (reg(R_T0) < POUCH_USED_SLOTS) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BOUND_COPY, static_cast<u8>(reg(R_T0)));
    }
  } else if (reg(R_S2) != 0 && reg(R_S0) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7, pouch_load_copy);
  }
done:
  KIT_LABEL(0x08829598);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088295c0 player_pouch_selection_fix: a0 not read, a1 character; v0 = the selected slot
// (+1608), moved on to the next filled one when it is empty, or -1 when all 24 are. Frame 32:
// s0 +12 .. s3 +24, ra +28; s0 = the character, s1 = the slot tried, s2 = the tries.
constexpr kit::frame_layout PLAYER_POUCH_SELECTION_FIX_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(player_pouch_selection_fix, inner(0x08829604), inner(0x08829658));
KIT_BODY(player_pouch_selection_fix) {
  KIT_BEGIN(player_pouch_selection_fix);
  KIT_FRAME_OPEN(PLAYER_POUCH_SELECTION_FIX_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT);
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  if (psp_load_u16(reg(R_V0)) != 0) {
    reg(R_V0) = reg(R_S1);
    goto done;
  }
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x08829604);
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) != 0) {
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_POUCH_SLOT, static_cast<u16>(reg(R_S1)));
      reg(R_V0) = reg(R_S1);
      goto done;
    }
    reg(R_S1) += 1;
    if (reg(R_S1) == POUCH_USED_SLOTS) reg(R_S1) = 0;
    reg(R_S2) += 1;
  } while (reg(R_S2) < POUCH_USED_SLOTS);
  reg(R_V0) = 0xFFFFFFFF;
done:
  KIT_LABEL(0x08829658);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088286e4 pouch_slot_holds_available_item: a1 pouch slot (255 = none), a2 item id; v0 = 1
// when the slot holds a non-zero count of that item and the item store's query of it answers.
// Frame 16: s0 +0, ra +4; s0 = the slot's address.
constexpr kit::frame_layout POUCH_SLOT_HOLDS_AVAILABLE_ITEM_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(pouch_slot_holds_available_item) {
  KIT_ENTER(pouch_slot_holds_available_item);
  if ((reg(R_A1) & 0xFF) == NO_POUCH_SLOT) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(POUCH_SLOT_HOLDS_AVAILABLE_ITEM_FRAME);
  reg(R_S0) = reg(R_A2) & 0xFFFF;  // the item until the slot is known
  reg(R_A0) = game_state();
  reg(R_A1) &= 0xFF;
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  if (psp_load_u16(reg(R_V0) + ITEM_STACK_COUNT) == 0 || psp_load_u16(reg(R_V0)) != reg(R_S0)) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_V0)));
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(2, item_storage_item_query);
    reg(R_V0) = (reg(R_V0) & 0xFF) != 0 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S2_S1_S0{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x08828784 menu_combine_lookup: a0 MenuContext, a1 and a2 pouch slots; v0 = 1 when the two
// items form a combination record (stored at +1448, its product or -1 when not usable at
// +1460), else 0 with nothing written. Frame 16: s0 +0, s1 +4, s2 +8, ra +12; s0 = the
// context, s1 = slot b, then the record; s2 = item a.
KIT_BODY(menu_combine_lookup) {
  KIT_ENTER(menu_combine_lookup);
  if ((reg(R_A1) & 0xFF) == NO_POUCH_SLOT || (reg(R_A2) & 0xFF) == (reg(R_A1) & 0xFF)) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2) & 0xFF;
  reg(R_A0) = game_state();
  reg(R_A1) &= 0xFF;
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  if (psp_load_u16(reg(R_V0) + ITEM_STACK_COUNT) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  reg(R_S2) = kit::sext16(psp_load_u16(reg(R_V0)));
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, pouch_slot_ptr);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_V0)));
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(3, combine_record_find);
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PENDING_RECORD, reg(R_V0));
  if (reg(R_V0) == 0) goto done;
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, combine_record_usable);
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_COMBINE_RESULT,
                static_cast<u16>(reg(R_V0) == 0 ? 0xFFFF : psp_load_u16(reg(R_S1) + ITEM_STACK_COUNT)));
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
}

// 0x08828eec menu_pending_items_both_set: v0 = 1 when both gift ids are set.
KIT_BODY(menu_pending_items_both_set) {
  KIT_ENTER(menu_pending_items_both_set);
  reg(R_V0) = psp_load_u16(reg(R_A0) + MENU_CONTEXT_GIFT_A) != 0xFFFF &&
                      psp_load_u16(reg(R_A0) + MENU_CONTEXT_GIFT_B) != 0xFFFF
                  ? 1
                  : 0;
  KIT_RETURN();
}

// 0x08828f14 menu_byte_pair_contains: a1 value (low 16 bits); v0 = 1 when it is byte +1456 or
// byte +1457.
KIT_BODY(menu_byte_pair_contains) {
  KIT_ENTER(menu_byte_pair_contains);
  {
    const u32 v = reg(R_A1) & 0xFFFF;
    reg(R_V0) = v == psp_load_u8(reg(R_A0) + MENU_CONTEXT_PAIR_VALUE_A) ||
                        v == psp_load_u8(reg(R_A0) + MENU_CONTEXT_PAIR_VALUE_B)
                    ? 1
                    : 0;
  }
  KIT_RETURN();
}

// 0x08828f3c menu_combine_fit_check: a0 MenuContext, a1 a PouchSlot; v0 = -1 when the entry is
// not the usable product of the current combination, 0 when it has no room, 1 when its room is
// below the combination's yield, else 2. Frame 16: s0 +0, s1 +4, ra +8; s0 = the record,
// s1 = the entry.
constexpr kit::frame_layout MENU_COMBINE_FIT_CHECK_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(menu_combine_fit_check) {
  KIT_ENTER(menu_combine_fit_check);
  {
    const u32 record = psp_load_u32(reg(R_A0) + MENU_CONTEXT_PENDING_RECORD);
    if (record == 0 || psp_load_u16(reg(R_A1)) != psp_load_u16(record + 2)) {
      reg(R_V0) = 0xFFFFFFFF;
      KIT_RETURN();
    }
  }
  KIT_FRAME_OPEN(MENU_COMBINE_FIT_CHECK_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A0) + MENU_CONTEXT_PENDING_RECORD);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, combine_record_usable);
  if (reg(R_V0) == 0) {
    reg(R_V0) = 0xFFFFFFFF;
    goto done;
  }
  {
    const u32 item = psp_load_u16(reg(R_S1));
    const u32 room = kit::sub(psp_load_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_STACK_LIMIT),
                              kit::sext16(psp_load_u16(reg(R_S1) + ITEM_STACK_COUNT)));
    if (kit::slt(room, 1) != 0) {
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_S1) = room;
  }
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(2, combine_record_yield);
  reg(R_V0) = kit::slt(reg(R_S1), reg(R_V0)) != 0 ? 1 : 2;
done:
  KIT_FRAME_RETURN();
}

// 0x08828884 menu_pending_items_flush: a0 MenuContext; while flag 0x8 of +1320 is set, gives
// each pending gift (+1452, +1454, not 0xFFFF) to the local character, copies the pouch in lobby
// mode and clears the flag. Frame 16: s0 +0, s1 +4, s2 +8, ra +12; s0 = the context, s1 = the
// gift index at the loop head (0x088288b0), s2 = the character.
KIT_ENTRIES(menu_pending_items_flush, inner(0x088288b0));
KIT_BODY(menu_pending_items_flush) {
  KIT_BEGIN(menu_pending_items_flush);
  if ((psp_load_u32(reg(R_A0) + MENU_CONTEXT_UI_FLAGS) & MENU_FLAG_PENDING_GIFTS) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME16_RA_S2_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x088288b0);
    {
      const u32 item = psp_load_u16(reg(R_S0) + MENU_CONTEXT_GIFT_A + 2 * reg(R_S1));
      if (item != 0xFFFF) {
        reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
        reg(R_A1) = item;
        reg(R_A2) = 1;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(1, item_give_local);
      }
    }
    reg(R_S1) += 1;
  } while (reg(R_S1) < 2);
  if ((game_flags() & POUCH_FLAG_COPY) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
    KIT_CALL_NOADDR(2, pouch_save_copy);
  }
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS,
                psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & ~MENU_FLAG_PENDING_GIFTS);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef POUCH_FIND

}  // namespace game::eboot
