// The inner lists of the slot-item workshop: entering a box record (its copy, then the list of
// items that could be attached, or of the items attached), and the two builders with the scans
// that fill them. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/equip_entry.h"
#include "game/lobby_task/talk_window/slot_lists.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 MAKE = 0;
constexpr u32 ATTACH = 1;
constexpr u32 REMOVE = 2;
constexpr u32 LIST_PAGED = 3;
constexpr u32 ITEM_IDS = 1261;
constexpr u32 REMOVE_COST = 10;

// Reasons of the attach list's entries.
constexpr u32 ATTACH_KIND_REFUSED = 1;
constexpr u32 ATTACH_NO_SLOTS = 2;
constexpr u32 ATTACH_FUNDS_LOW = 3;

u32 mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_CURSOR_B)); }
// The list end of both scans: the count and the pages of eight rows.
void list_end(u32 screen, u32 entries) {
  psp_store_u32(screen + ITEM_SCREEN_COUNT, entries);
  psp_store_u16(screen + ITEM_SCREEN_PAGES, slot_lists::pages_of(entries) & 0xFFFF);
}
void greyed(u32 entry, u32 reason) {
  psp_store_u16(entry + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);
  psp_store_u16(entry + ITEM_LIST_ENTRY_HALF_14, reason);
}

}  // namespace

// 0x09aa8110 equip_list_enter_record: a0 the screen; mode 1 and 2: the confirmed box position
// remembered and copied, the inner list of the mode built and shown from its start (mode 2 with
// its help line); mode 0: the recipe's help line only. 16-byte frame (ours): s0 the screen +0,
// ra +4.
constexpr kit::frame_layout EQUIP_LIST_ENTER_RECORD_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(equip_list_enter_record) {
  KIT_BEGIN(equip_list_enter_record);
  KIT_FRAME_OPEN(EQUIP_LIST_ENTER_RECORD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (mode(reg(R_S0)) == MAKE) {
    LOBBY_SET_PROMPT(1, R_S0, MAKE_NOTICE_TEXT_ID);
  } else if (mode(reg(R_S0)) == ATTACH || mode(reg(R_S0)) == REMOVE) {
    if (mode(reg(R_S0)) == REMOVE) LOBBY_SET_PROMPT(2, R_S0, REMOVE_HELP_TEXT_ID);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, LIST_PAGED);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX));
    equip_entry_copy(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX,
                              kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX), EQUIP_ENTRY_SIZE)),
                     reg(R_S0) + ITEM_SCREEN_CHOSEN_RECORD);
    reg(R_A0) = reg(R_S0);
    if (mode(reg(R_S0)) == REMOVE) {
      KIT_CALL_NOADDR(3, slot_item_remove_list_build);
    } else {
      KIT_CALL_NOADDR(4, slot_item_attach_list_build);
    }
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX, 0);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, 0);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa7630 slot_item_attach_list_build: a0 the screen; the inner list cleared and active, the
// chosen record's free slots in s1, then its scan (0x09aa768c) with s2 the entries made, s3 the
// item id from 1, s4 the next entry and s5 the screen: an entry per owned item with a slot
// record, greyed with its first failing reason (kind, slots, funds).
KIT_ENTRIES(slot_item_attach_list_build, inner(0x09aa768c));
KIT_BODY(slot_item_attach_list_build) {
  KIT_BEGIN(slot_item_attach_list_build);
  KIT_FRAME_OPEN(slot_lists::LIST_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = reg(R_S5) + ITEM_SCREEN_INNER_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = slot_lists::LIST_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u32(reg(R_S5) + ITEM_SCREEN_ENTRIES, reg(R_S5) + ITEM_SCREEN_INNER_LIST);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = reg(R_S5) + ITEM_SCREEN_CHOSEN_RECORD;
  KIT_CALL_NOADDR(2, eboot::equip_record_free_slots);
  reg(R_S1) = reg(R_V0);
  reg(R_S2) = 0;
  reg(R_S3) = 1;
  reg(R_S4) = reg(R_S5) + ITEM_SCREEN_INNER_LIST;
  KIT_LABEL(0x09aa768c);
  for (; reg(R_S3) < ITEM_IDS; reg(R_S3) = kit::add(reg(R_S3), 1)) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(3, eboot::item_has_slot_record);
    if (reg(R_V0) != 1) continue;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(4, item_owned_at_least);
    if (reg(R_V0) != 1) continue;
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(5, eboot::slot_item_record_get);
    psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE, psp_load_u32(reg(R_V0) + SLOT_ITEM_RECORD_COST));
    psp_store_u32(reg(R_SP) + 24, psp_load_u8(reg(R_V0) + SLOT_ITEM_RECORD_SLOTS_TAKEN));  // the slots it takes
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(6, eboot::game_data_table1_record);
    psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_KIND, 0);
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM, reg(R_S3) & 0xFFFF);
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, 0);
    psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_HALF_14, 0);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S5) + ITEM_SCREEN_CHOSEN_RECORD;
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(7, eboot::slot_item_fits_record);
    if (reg(R_V0) == 0) {
      greyed(reg(R_S4), ATTACH_KIND_REFUSED);
    } else if (kit::slt(reg(R_S1), psp_load_u32(reg(R_SP) + 24)) != 0) {
      greyed(reg(R_S4), ATTACH_NO_SLOTS);
    } else {
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = psp_load_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE);
      KIT_CALL_NOADDR(8, player_value_at_least);
      if (reg(R_V0) == 0) greyed(reg(R_S4), ATTACH_FUNDS_LOW);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_S4) = kit::add(reg(R_S4), ITEM_LIST_ENTRY_SIZE);
  }
  list_end(reg(R_S5), reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa77f0 slot_item_remove_list_build: a0 the screen; the inner list cleared and active, then
// its scan (0x09aa783c) with s1 the screen advanced by 2 a position, s2 the entries made, s3 the
// position, s4 the next entry and s5 the screen: an entry per attached item, greyed when the item
// box has no room for it or the funds are below its cost of 10.
KIT_ENTRIES(slot_item_remove_list_build, inner(0x09aa783c));
KIT_BODY(slot_item_remove_list_build) {
  KIT_BEGIN(slot_item_remove_list_build);
  KIT_FRAME_OPEN(slot_lists::LIST_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = reg(R_S5) + ITEM_SCREEN_INNER_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = slot_lists::LIST_BYTES;
  KIT_CALL_NOADDR(1, eboot::memset);
  psp_store_u32(reg(R_S5) + ITEM_SCREEN_ENTRIES, reg(R_S5) + ITEM_SCREEN_INNER_LIST);
  reg(R_S1) = reg(R_S5);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_S4) = reg(R_S5) + ITEM_SCREEN_INNER_LIST;
  KIT_LABEL(0x09aa783c);
  for (; reg(R_S3) < EQUIP_ENTRY_SLOT_COUNT; reg(R_S3) = kit::add(reg(R_S3), 1)) {
    if (psp_load_u16(reg(R_S1) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_SLOTS) != 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S1) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_SLOTS);
      KIT_CALL_NOADDR(2, eboot::game_data_table1_record);
      psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
      psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE, REMOVE_COST);
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_KIND, 0);
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM, psp_load_u16(reg(R_S1) + ITEM_SCREEN_CHOSEN_RECORD + EQUIP_ENTRY_SLOTS));
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, 0);
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_HALF_14, reg(R_S3) & 0xFFFF);
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM);
      KIT_CALL_NOADDR(3, eboot::item_box_room);
      if (reg(R_V0) == 0) {
        psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);
      } else {
        reg(R_A0) = reg(R_S5);
        reg(R_A1) = psp_load_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE);
        KIT_CALL_NOADDR(4, player_value_at_least);
        if (reg(R_V0) == 0) psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);
      }
      reg(R_S2) = kit::add(reg(R_S2), 1);
      reg(R_S4) = kit::add(reg(R_S4), ITEM_LIST_ENTRY_SIZE);
    }
    reg(R_S1) = kit::add(reg(R_S1), 2);
  }
  list_end(reg(R_S5), reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
