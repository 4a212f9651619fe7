// The equipment box as the shop and the lobby's screens use it: the sale list of every usable box
// slot (entry i is slot i), the equipped set made current with its shown copy and a rebuild
// request, the own character's values refreshed from its equipment, and the count of matching box
// slots. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/player_character.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 ENTRY_FREE = 0, ENTRY_EQUIPPED = 1, ENTRY_EMPTY = 2;
constexpr u32 EQUIPPED_PIECES = 6;

u32 equipment_data() { return psp_load_u32(EQUIPMENT_DATA_PTR); }

}  // namespace

// 0x09aa0268 box_list_build: a0 = the EquipShopScreen, a1 = 0 to start on the first page, else
// the page and row kept; the box list with its title, entry count, page count, list kind and flag.
// The slot loop 0x09aa02f0 (box_list_fill) and its end 0x09aa0394 (box_list_finish) run with s0 =
// the record, s1 = the usable slots, s2 = the box record, s3 = the entry, s4 = the slot. 32-byte
// frame: s0 +8, s1 +12, s2 +16, s3 +20, s4 +24, ra +28.
constexpr kit::frame_layout BOX_LIST_BUILD_FRAME{
    32, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(box_list_build, inner(0x09aa02f0), inner(0x09aa0394));
KIT_BODY(box_list_build) {
  KIT_BEGIN(box_list_build);
  KIT_FRAME_OPEN(BOX_LIST_BUILD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S4) = reg(R_A1);  // the keep flag until the loop takes s4 for the slot
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::equip_box_capacity);
  reg(R_S1) = kit::sext16(reg(R_V0) & 0xFFFF);
  LOBBY_SET_PROMPT(2, R_S0, BOX_LIST_TITLE_ID);
  if (reg(R_S4) == 0) {
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_BOX_PAGE, 0);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, 0);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGE, 0);
  }
  reg(R_A0) = kit::add(reg(R_S0), ITEM_SCREEN_ENTRY_ARRAY);
  reg(R_A1) = 0;
  reg(R_A2) = ITEM_SCREEN_MAX_ENTRIES * ITEM_LIST_ENTRY_SIZE;
  KIT_CALL_NOADDR(3, eboot::memset);
  reg(R_S4) = 0;
  reg(R_S2) = game_state() + GAME_STATE_EQUIP_BOX;
  reg(R_S3) = kit::add(reg(R_S0), ITEM_SCREEN_ENTRY_ARRAY);
  KIT_LABEL(0x09aa02f0);  // box_list_fill
  while (kit::as_signed(reg(R_S4)) < kit::as_signed(reg(R_S1))) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(4, eboot::equip_box_slot_empty);
    if ((reg(R_V0) & 0xFF) == 1) {
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_MARK, ENTRY_EMPTY);
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_KIND, 0);
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_ITEM, 0);
    } else {
      reg(R_A0) = equipment_data();
      reg(R_A1) = psp_load_u8(reg(R_S2) + EQUIP_ENTRY_KIND);
      reg(R_A2) = psp_load_u16(reg(R_S2) + EQUIP_ENTRY_ID);
      KIT_CALL_NOADDR(5, eboot::equip_text_record);
      psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
      reg(R_A0) = equipment_data();
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(6, eboot::equip_trade_value);
      psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_PRICE, reg(R_V0));
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S4);
      KIT_CALL_NOADDR(7, eboot::equip_slot_is_referenced);
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_MARK, (reg(R_V0) & 0xFF) == 1 ? ENTRY_EQUIPPED : ENTRY_FREE);
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_KIND, psp_load_u8(reg(R_S2) + EQUIP_ENTRY_KIND));
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_ITEM, psp_load_u16(reg(R_S2) + EQUIP_ENTRY_ID));
    }
    reg(R_S4) = kit::add(reg(R_S4), 1);
    reg(R_S2) = kit::add(reg(R_S2), EQUIP_ENTRY_SIZE);
    reg(R_S3) = kit::add(reg(R_S3), ITEM_LIST_ENTRY_SIZE);
  }
  KIT_LABEL(0x09aa0394);  // box_list_finish
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_COUNT, reg(R_S1));
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(8, eboot::equip_box_page_count);
  psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGES, reg(R_V0) & 0xFFFF);
  psp_store_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE, ITEM_SCREEN_LIST_BOX);
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS, psp_load_u32(reg(R_S0) + ITEM_SCREEN_FLAGS) | ITEM_SCREEN_FLAG_BOX_LIST);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa1438 equipment_apply: the equipped set rebuilt from the equipped box slots, copied to the
// shown set, and a rebuild request posted to the request slot block. 16-byte frame: ra +12.
constexpr kit::frame_layout EQUIPMENT_APPLY_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(equipment_apply);
KIT_BODY(equipment_apply) {
  KIT_BEGIN(equipment_apply);
  KIT_FRAME_OPEN(EQUIPMENT_APPLY_FRAME);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::equipped_copies_rebuild);
  for (u32 k = 0; k < EQUIPPED_PIECES; ++k) {
    const u32 from = game_state() + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE * k;
    const u32 to = game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE * k;
    psp_store_u8(to + EQUIP_ENTRY_IN_USE, psp_load_u8(from + EQUIP_ENTRY_IN_USE));
    psp_store_u8(to + EQUIP_ENTRY_KIND, psp_load_u8(from + EQUIP_ENTRY_KIND));
    psp_store_u16(to + EQUIP_ENTRY_ID, psp_load_u16(from + EQUIP_ENTRY_ID));
    psp_store_u16(to + EQUIP_ENTRY_VALUE, psp_load_u16(from + EQUIP_ENTRY_VALUE));
    for (u32 s = 0; s < EQUIP_ENTRY_SLOT_COUNT; ++s) psp_store_u16(to + EQUIP_ENTRY_SLOTS + 2 * s, psp_load_u16(from + EQUIP_ENTRY_SLOTS + 2 * s));
  }
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(2, char_queue_add_rebuild);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa15e8 own_character_refresh: the own character's values that follow its equipment
// recomputed. 16-byte frame: s0 the character +8, ra +12.
constexpr kit::frame_layout OWN_CHARACTER_REFRESH_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(own_character_refresh);
KIT_BODY(own_character_refresh) {
  KIT_BEGIN(own_character_refresh);
  KIT_FRAME_OPEN(OWN_CHARACTER_REFRESH_FRAME);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::character_equipment_from_save);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::player_skill_slots_reset);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::player_stat_from_equip);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_GAUGE_MAX));
  KIT_CALL_NOADDR(5, eboot::equip_threshold_level);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_GAUGE_LEVEL, reg(R_V0) & 0xFF);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, eboot::actor_byte1554_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_STATE_BYTE);
  KIT_CALL_NOADDR(7, eboot::object_record_list_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa1660 box_count_item: a1 = the kind, a2 = the id (both as u16); v0 = the usable box slots
// whose record has that kind and id (the in-use byte is not read). The loop head 0x09aa16a4 and
// the return 0x09aa16d0 run with s0 = the kind, s1 = the id, s2 = the count, a1 = the slot and
// a2 = the usable slots. 16-byte frame: s0 +0, s1 +4, s2 +8, ra +12.
constexpr kit::frame_layout BOX_COUNT_ITEM_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(box_count_item, inner(0x09aa16a4), inner(0x09aa16d0));
KIT_BODY(box_count_item) {
  KIT_BEGIN(box_count_item);
  KIT_FRAME_OPEN(BOX_COUNT_ITEM_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, eboot::equip_box_capacity);
  reg(R_A2) = kit::sext16(reg(R_V0) & 0xFFFF);
  reg(R_A1) = 0;
  reg(R_S2) = 0;
  KIT_LABEL(0x09aa16a4);  // the slot loop
  while (kit::as_signed(reg(R_A1)) < kit::as_signed(reg(R_A2))) {
    const u32 box = game_state() + GAME_STATE_EQUIP_BOX + EQUIP_ENTRY_SIZE * reg(R_A1);
    if (psp_load_u8(box + EQUIP_ENTRY_KIND) == reg(R_S0) && psp_load_u16(box + EQUIP_ENTRY_ID) == reg(R_S1)) {
      reg(R_S2) = kit::add(reg(R_S2), 1);
    }
    reg(R_A1) = kit::add(reg(R_A1), 1);
  }
  KIT_LABEL(0x09aa16d0);  // the return
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
