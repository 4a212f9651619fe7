// The combination recipe list: the rebuild that counts the recipes the ingredient-pair table
// has and fills the cursor's page, the page refresh that moves the cursor, the list page's
// per-frame update, the step through the 62-bit set, the reset of the selection fields; and the
// pouch quantity chooser, the step back out of a pouch choice and two pouch slot queries.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PAIR_TABLE_SIZE = 172;
constexpr u32 NOT_LEARNED = 0x4000, MARKED = 0x8000;

u32 storage() { return psp_load_u32(ITEM_STORAGE_PTR); }
void set_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) | bits); }
void clear_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) & ~bits); }

}  // namespace

// The page list entry at `out` for the record `rec` (kept in a callee-saved register): its result
// id, bit 14 when not learned, bit 15 when learned and marked.
#define PAGE_ENTRY(N, out, rec)                                                              \
  psp_store_u16((out), psp_load_u16((rec) + 2));                                             \
  reg(R_A0) = storage();                                                                     \
  reg(R_A1) = (rec);                                                                         \
  reg(R_A2) = 1;                                                                             \
  reg(R_A3) = 0;                                                                             \
  KIT_CALL_NOADDR(N, item_combination_known);                                                \
  if ((reg(R_V0) & 0xFF) == 1) {                                                             \
    if ((psp_load_u8((rec) + 7) & 1) != 0) psp_store_u16((out), psp_load_u16(out) | MARKED); \
  } else {                                                                                   \
    psp_store_u16((out), psp_load_u16(out) | NOT_LEARNED);                                   \
  }
// The selected entry: its record, list position and ingredient pair.
#define SELECT_ENTRY(rec, position, ids)                                          \
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_PENDING_RECORD, (rec));                  \
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_RECIPE_POSITION, psp_load_u8(position));  \
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_FIRST_ITEM, psp_load_u16(ids));          \
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_SECOND_ITEM, psp_load_u16((ids) + 2))

// 0x088262b0 storage_list_rebuild: a0 the MenuContext. Counts the listed recipes, clamps the index
// to them, fills the page list of the index's page and the cursor's page fields. 64-byte frame:
// the page +12, the position +16, the pair +18, s0 +24 .. s7 +52, fp +56, ra +60. s0 the
// context, s1 the entries per page, s2 the page's first entry, s3 its end, s4 the last position
// seen, s5 the count, s6 the page list position, s7 the record; fp the walk's steps. 0x088262f8
// is the clearing loop (v1 counting), 0x08826378 the counting loop.
constexpr kit::frame_layout STORAGE_LIST_REBUILD_FRAME{
    64, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_S6, 48}, {R_S7, 52}, {R_FP, 56},
         {R_RA, 60}}};
KIT_ENTRIES(storage_list_rebuild, inner(0x088262f8), inner(0x08826378));
KIT_BODY(storage_list_rebuild) {
  KIT_BEGIN(storage_list_rebuild);
  KIT_FRAME_OPEN(STORAGE_LIST_REBUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_LIST_PER_PAGE);
  reg(R_V1) = 0;
  KIT_LABEL(0x088262f8);  // the page list cleared
  for (; kit::slt(reg(R_V1), reg(R_S1)) != 0; reg(R_V1) = reg(R_V1) + 1)
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_PAGE_LIST + 2 * reg(R_V1), 0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_WALK_START, 0);
  KIT_CALL_NOADDR_WITH(1, combination_list_next, storage(), reg(R_S0) + MENU_CONTEXT_WALK_START, 0xFFFFFFFF, reg(R_SP) + 18, (reg(R_SP) + 18) + 2, 1);
  if (reg(R_V0) == 0) {
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_PENDING_RECORD, 0);
    goto out;
  }
  kit::div(psp_load_u16(reg(R_S0) + MENU_CONTEXT_LIST_INDEX), reg(R_S1));
  psp_store_u32(reg(R_SP) + 12, guest_regs.lo);
  reg(R_S2) = kit::mul(guest_regs.lo, reg(R_S1));
  reg(R_S3) = reg(R_S2) + reg(R_S1);
  psp_store_u8(reg(R_SP) + 16, psp_load_u8(reg(R_S0) + MENU_CONTEXT_WALK_START));
  reg(R_S4) = 0xFFFFFFFF;
  reg(R_S5) = 0;
  reg(R_S6) = reg(R_S0) + MENU_CONTEXT_PAGE_LIST;
  reg(R_FP) = 0;
  KIT_LABEL(0x08826378);  // the counting loop
  for (; reg(R_FP) < PAIR_TABLE_SIZE; reg(R_FP) = reg(R_FP) + 1) {
    KIT_CALL_NOADDR_WITH(2, combination_list_next, storage(), reg(R_SP) + 16, 1, reg(R_SP) + 18, (reg(R_SP) + 18) + 2, 1);
    reg(R_S7) = reg(R_V0);
    if (kit::slt(reg(R_S4), psp_load_u8(reg(R_SP) + 16)) == 0) break;  // wrapped past the end
    reg(R_S4) = psp_load_u8(reg(R_SP) + 16);
    if (kit::slt(reg(R_S5), reg(R_S2)) == 0 && kit::slt(reg(R_S5), reg(R_S3)) != 0) {
      if (reg(R_S5) == psp_load_u16(reg(R_S0) + MENU_CONTEXT_LIST_INDEX)) {
        SELECT_ENTRY(reg(R_S7), reg(R_SP) + 16, reg(R_SP) + 18);
      }
      PAGE_ENTRY(3, reg(R_S6), reg(R_S7));
      reg(R_S6) = reg(R_S6) + 2;
    }
    reg(R_S5) = reg(R_S5) + 1;
  }
  if (kit::slt(psp_load_u16(reg(R_S0) + MENU_CONTEXT_LIST_INDEX), reg(R_S5)) == 0)
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_LIST_INDEX, reg(R_S5) - 1);
  kit::div(reg(R_S5) + reg(R_S1) - 1, reg(R_S1));
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_LIST_PAGES, guest_regs.lo);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_LIST_LAST_COUNT, reg(R_S5) - kit::mul(guest_regs.lo - 1, reg(R_S1)));
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_LIST_PAGE, psp_load_u32(reg(R_SP) + 12));
  kit::div(psp_load_u16(reg(R_S0) + MENU_CONTEXT_LIST_INDEX), reg(R_S1));
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_LIST_ROW, guest_regs.hi);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088264f4 storage_list_page_refresh: a0 the MenuContext, a1 the buttons. Moves the cursor and
// refills the page list of its page. 48-byte frame: the position +8, the pair +10, s0 +16 .. s6
// +40, ra +44; s0 the context, s1 the entries per page, s2 the page's first entry, s3 its end,
// s4 the entry k, s5 the page list position, s6 the record. 0x08826544 is the clearing loop (v1
// counting), 0x08826594 the filling loop. A walk that finds no record leaves its place empty.
constexpr kit::frame_layout STORAGE_LIST_PAGE_REFRESH_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_RA, 44}}};
KIT_ENTRIES(storage_list_page_refresh, inner(0x08826544), inner(0x08826594));
KIT_BODY(storage_list_page_refresh) {
  KIT_BEGIN(storage_list_page_refresh);
  KIT_FRAME_OPEN(STORAGE_LIST_PAGE_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_S0) + MENU_CONTEXT_LIST_CURSOR;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(1, menu_grid_cursor_input);
  reg(R_S1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_LIST_PER_PAGE);
  reg(R_V1) = 0;
  KIT_LABEL(0x08826544);  // the page list cleared
  for (; kit::slt(reg(R_V1), reg(R_S1)) != 0; reg(R_V1) = reg(R_V1) + 1)
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_PAGE_LIST + 2 * reg(R_V1), 0);
  reg(R_S2) = kit::mul(psp_load_u8(reg(R_S0) + MENU_CONTEXT_LIST_PAGE), reg(R_S1));
  reg(R_S3) = reg(R_S2) + (kit::slt(psp_load_u8(reg(R_S0) + MENU_CONTEXT_LIST_PAGE), psp_load_u8(reg(R_S0) + MENU_CONTEXT_LIST_PAGES) - 1) == 0
                               ? psp_load_u8(reg(R_S0) + MENU_CONTEXT_LIST_LAST_COUNT)
                               : reg(R_S1));
  psp_store_u8(reg(R_SP) + 8, psp_load_u8(reg(R_S0) + MENU_CONTEXT_WALK_START));
  reg(R_S4) = 0;
  reg(R_S5) = reg(R_S0) + MENU_CONTEXT_PAGE_LIST;
  KIT_LABEL(0x08826594);  // the filling loop
  for (; kit::slt(reg(R_S4), reg(R_S3)) != 0; reg(R_S4) = reg(R_S4) + 1) {
    KIT_CALL_NOADDR_WITH(2, combination_list_next, storage(), reg(R_SP) + 8, 1, reg(R_SP) + 10, (reg(R_SP) + 10) + 2, 1);
    reg(R_S6) = reg(R_V0);
    if (kit::slt(reg(R_S4), reg(R_S2)) != 0) continue;
    if (reg(R_S4) == psp_load_u16(reg(R_S0) + MENU_CONTEXT_LIST_INDEX)) {
      SELECT_ENTRY(reg(R_S6), reg(R_SP) + 8, reg(R_SP) + 10);
    }
    if (reg(R_S6) != 0) {
      PAGE_ENTRY(3, reg(R_S5), reg(R_S6));
    }
    reg(R_S5) = reg(R_S5) + 2;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SELECT_ENTRY
#undef PAGE_ENTRY

// 0x0882619c storage_list_update: a0 the MenuContext, a1 the buttons. The page refresh, then the
// list's help: group 1, message 24 while the button that turned the page is held, else the
// selected result's item help (learned) or message 9. 16-byte frame: s2 +0 (the page before), s0
// +4 (the context), s1 +8 (the buttons), ra +12.
constexpr kit::frame_layout STORAGE_LIST_UPDATE_FRAME{16, {{R_S2, 0}, {R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(storage_list_update);
KIT_BODY(storage_list_update) {
  KIT_BEGIN(storage_list_update);
  if (psp_load_u32(reg(R_A0) + MENU_CONTEXT_PENDING_RECORD) == 0) {
    clear_bits(reg(R_A0) + MENU_CONTEXT_MENU_FLAGS, 0x4);
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(STORAGE_LIST_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_LIST_PAGE);
  KIT_CALL_NOADDR(1, storage_list_page_refresh);
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_LIST_PAGE) != reg(R_S2))
    psp_store_u16(reg(R_S0) + MENU_CONTEXT_PAGE_TURN_BUTTONS, reg(R_S1) & (PAD_RIGHT | PAD_LEFT));
  set_bits(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, 0x4);
  set_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, 0x800);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_KIND, 1);
  if (psp_load_u16(reg(R_S0) + MENU_CONTEXT_PAGE_TURN_BUTTONS) != 0) {
    if ((psp_load_u32(PAD_HELD_PTR) & psp_load_u16(reg(R_S0) + MENU_CONTEXT_PAGE_TURN_BUTTONS)) == 0) {
      psp_store_u16(reg(R_S0) + MENU_CONTEXT_PAGE_TURN_BUTTONS, 0);
    } else {
      psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, 24);
      goto out;
    }
  }
  reg(R_A0) = storage();
  reg(R_A1) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PENDING_RECORD);
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(2, item_combination_known);
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE,
                (reg(R_V0) & 0xFF) == 1 ? psp_load_u16(psp_load_u32(reg(R_S0) + MENU_CONTEXT_PENDING_RECORD) + 2) + 24
                                        : 9);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088260d4 bitset62_select_update: a0 the MenuContext, a1 the buttons. Left or right steps the
// selection +1497 through the game state's 62-bit set (left wins), with the cursor sound when it
// moved; an empty set selects none (-1). 32-byte frame: s0 +20 (the context), s1 +24 (the
// buttons), ra +28.
constexpr kit::frame_layout BITSET62_SELECT_UPDATE_FRAME{32, {{R_S0, 20}, {R_S1, 24}, {R_RA, 28}}};
KIT_ENTRIES(bitset62_select_update);
KIT_BODY(bitset62_select_update) {
  KIT_BEGIN(bitset62_select_update);
  KIT_FRAME_OPEN(BITSET62_SELECT_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  clear_bits(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, 0x4);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, flag62_count);
  if (reg(R_V0) == 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_SET_SELECTION, 0xFF);
    goto out;
  }
  if ((reg(R_S1) & (PAD_RIGHT | PAD_LEFT)) == 0) goto out;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_SET_SELECTION));
  reg(R_A2) = (reg(R_S1) & PAD_LEFT) == 0 ? 1 : 0xFFFFFFFF;
  KIT_CALL_NOADDR(2, flag62_step);
  if (kit::sext8(reg(R_V0)) == kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_SET_SELECTION))) goto out;
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_SET_SELECTION, reg(R_V0));
  KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08826688 menu_selection_reset: a0 the MenuContext. The combination page to state 0 with
// nothing picked, no recipe, the pouch cursor on slot 0; clears bit 0x4 of +1320.
KIT_BODY(menu_selection_reset) {
  KIT_ENTER(menu_selection_reset);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_POUCH_STEP, 0);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_POUCH_CURSOR, 0);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_CONFIRM_CURSOR, 0);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_SECOND_SLOT, 255);
  psp_store_u8(reg(R_A0) + MENU_CONTEXT_FIRST_SLOT, 255);
  psp_store_u16(reg(R_A0) + MENU_CONTEXT_SECOND_ITEM, 0xFFFF);
  psp_store_u16(reg(R_A0) + MENU_CONTEXT_FIRST_ITEM, 0xFFFF);
  psp_store_u16(reg(R_A0) + MENU_CONTEXT_COMBINE_RESULT, 0xFFFF);
  psp_store_u32(reg(R_A0) + MENU_CONTEXT_PENDING_RECORD, 0);
  clear_bits(reg(R_A0) + MENU_CONTEXT_UI_FLAGS, 0x4);
  KIT_RETURN();
}

// 0x0882675c pouch_quantity_select: a0 the MenuContext, a1 the buttons. Left 1, right the slot's
// count (its low byte), up +1 and down -1 within 1 .. that count; a bound hit sounds 21, a change
// 23; +1419 = 1 at the maximum. 32-byte frame: s0 +12 (the context), s1 +16 (the buttons), s2
// +20 (the maximum), s3 +24 (the quantity before), ra +28.
constexpr kit::frame_layout POUCH_QUANTITY_SELECT_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(pouch_quantity_select);
KIT_BODY(pouch_quantity_select) {
  KIT_BEGIN(pouch_quantity_select);
  KIT_FRAME_OPEN(POUCH_QUANTITY_SELECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  reg(R_S2) = psp_load_u8(reg(R_V0) + 4 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR) + 2);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY_FULL, 0);
  reg(R_S3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY);
  {
    bool bound = false;
    if ((reg(R_S1) & PAD_LEFT) != 0) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY, 1);
      bound = reg(R_S3) < 2;
    } else if ((reg(R_S1) & PAD_RIGHT) != 0) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY, reg(R_S2));
      bound = reg(R_S3) >= reg(R_S2);
    } else if ((reg(R_S1) & PAD_UP) != 0) {
      bound = reg(R_S3) >= reg(R_S2);
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY, bound ? reg(R_S2) : reg(R_S3) + 1);
    } else if ((reg(R_S1) & PAD_DOWN) != 0) {
      bound = reg(R_S3) < 2;
      if (!bound) psp_store_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY, reg(R_S3) - 1);
    }
    if (bound) {
      KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY) != reg(R_S3)) {
      KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY) >= reg(R_S2)) psp_store_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY_FULL, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08825e78 menu_pouch_step_back: a0 the MenuContext. One menu stage back, the back sound, and
// the chosen pouch item's help. 32-byte frame: s0 +24 (the context), ra +28.
constexpr kit::frame_layout MENU_POUCH_STEP_BACK_FRAME{32, {{R_S0, 24}, {R_RA, 28}}};
KIT_ENTRIES(menu_pouch_step_back);
KIT_BODY(menu_pouch_step_back) {
  KIT_BEGIN(menu_pouch_step_back);
  KIT_FRAME_OPEN(MENU_POUCH_STEP_BACK_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_ACTION_STATE, psp_load_u8(reg(R_S0) + MENU_CONTEXT_ACTION_STATE) - 1);
  KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR);
  KIT_CALL_NOADDR(2, pouch_slot_item_id);
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, reg(R_V0) + 24);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08826734 pouch_slot_item_id: a1 a pouch slot (its low byte); v0 = the slot's item id,
// sign-extended. 16-byte frame, ra +12.
constexpr kit::frame_layout POUCH_SLOT_ITEM_ID_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(pouch_slot_item_id);
KIT_BODY(pouch_slot_item_id) {
  KIT_BEGIN(pouch_slot_item_id);
  KIT_FRAME_OPEN(POUCH_SLOT_ITEM_ID_FRAME);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_A1) & 0xFF;
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  reg(R_V0) = kit::sext16(psp_load_u16(reg(R_V0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882693c pouch_slot_type1_test: a1 a pouch slot (low 16 bits); v0 = 1 when it holds items
// whose item record byte +1 is 1. 16-byte frame: s0 +8 (the slot), ra +12.
constexpr kit::frame_layout POUCH_SLOT_TYPE1_TEST_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(pouch_slot_type1_test);
KIT_BODY(pouch_slot_type1_test) {
  KIT_BEGIN(pouch_slot_type1_test);
  KIT_FRAME_OPEN(POUCH_SLOT_TYPE1_TEST_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  if (kit::slt(kit::sext16(psp_load_u16(reg(R_V0) + 2)), 1) != 0 || psp_load_u16(reg(R_V0)) == 0) {
    reg(R_V0) = 0;
  } else {
    reg(R_A0) = storage();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, pouch_slot_item_data);
    reg(R_V0) = psp_load_u8(reg(R_V0) + 1) == 1 ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
