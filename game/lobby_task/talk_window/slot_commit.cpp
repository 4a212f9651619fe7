// Carrying out a confirmed action of the slot-item workshop: the charge, then by the mode the
// make from a recipe, the attach of a slot item into a box record or its removal, and after a
// change of a record the follow-up by whether it is equipped and still usable. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

constexpr u32 MAKE = 0;
constexpr u32 ATTACH = 1;
constexpr u32 REMOVE = 2;
constexpr u32 KIND_PAYMENT = 8;
constexpr u32 KIND_MADE = 16;
constexpr u32 KIND_ATTACHED = 17;
constexpr u32 KIND_REMOVED = 18;
constexpr u32 NOTICE_TO_ITEM_BOX = 16;
constexpr u32 NO_PREFERRED_SLOT = 0xFFFF;
constexpr u32 KIND_MAIN_A = 5;
constexpr u32 KIND_MAIN_B = 6;

// Verdicts.
constexpr u32 DONE = 0;
constexpr u32 UNUSABLE = 1;
constexpr u32 DONE_WITH_NOTICE = 2;

u32 selected(u32 screen) {
  return kit::add(psp_load_u32(screen + ITEM_SCREEN_ENTRIES),
                  kit::mul(psp_load_u32(screen + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
}
u32 box_record(u32 screen) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX,
                  kit::mul(psp_load_u32(screen + ITEM_SCREEN_BOX_INDEX), EQUIP_ENTRY_SIZE));
}
void set_verdict(u32 screen, u32 verdict) { psp_store_u8(screen + ITEM_SCREEN_DRAW_STATE_B, verdict); }

}  // namespace

// The 16-byte frame of a routine that keeps the screen in s0 (ours): s0 +0, ra +4.
constexpr kit::frame_layout SCREEN_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x09aa8270 equip_list_commit: a0 the screen; the cost times the quantity charged, then the
// action of the mode +37; the verdict in +42 (other modes: only the charge).
KIT_BODY(equip_list_commit) {
  KIT_BEGIN(equip_list_commit);
  KIT_FRAME_OPEN(SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_PAYMENT);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = kit::neg(kit::mul(psp_load_u32(selected(reg(R_S0)) + ITEM_LIST_ENTRY_PRICE),
                                psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY)));
  KIT_CALL_NOADDR(2, eboot::counter_696f0_add_capped);
  if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) == MAKE) {
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_HOLD);
    KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MADE);
    KIT_CALL_NOADDR_WITH(4, recipe_materials_consume, kit::reg(R_S0));
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM);
    reg(R_A2) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY) & 0xFFFF;
    reg(R_A3) = NO_PREFERRED_SLOT;
    KIT_CALL_NOADDR(5, eboot::item_box_add);
    reg(R_A0) = lobby_context();
    reg(R_A1) = NOTICE_TO_ITEM_BOX;
    KIT_CALL_NOADDR(6, lobby_post_msg);
    set_verdict(reg(R_S0), DONE);
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) == ATTACH) {
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, 0);
    KIT_CALL_NOADDR_WITH(7, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_ATTACHED);
    KIT_CALL_NOADDR_WITH(8, slot_item_attach_apply, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(9, equip_record_after_change, kit::reg(R_S0));
  } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) == REMOVE) {
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, 0);
    KIT_CALL_NOADDR_WITH(10, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_REMOVED);
    KIT_CALL_NOADDR_WITH(11, slot_item_remove_apply, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(12, equip_record_after_change, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa83a0 recipe_materials_consume: a0 the screen; each material line of the selected recipe
// entry's ITEM_RECIPES record, times the quantity, taken from the pouch first. 16-byte frame
// (ours): s0 the screen +0, s1 the line +4, s2 the lines left +8, ra +12.
constexpr kit::frame_layout RECIPE_MATERIALS_CONSUME_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(recipe_materials_consume) {
  KIT_BEGIN(recipe_materials_consume);
  KIT_FRAME_OPEN(RECIPE_MATERIALS_CONSUME_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(ITEM_RECIPES + EQUIP_RECIPE_MATERIAL_ITEM,
                       kit::mul(psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_14), EQUIP_RECIPE_SIZE));
  for (reg(R_S2) = EQUIP_RECIPE_LINES; reg(R_S2) != 0; reg(R_S2) = kit::sub(reg(R_S2), 1)) {
    if (psp_load_u16(reg(R_S1)) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(reg(R_S1));
      reg(R_A2) = kit::mul(kit::sext16(psp_load_u16(reg(R_S1) + 2)), psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY));
      KIT_CALL_NOADDR(1, item_take_pouch_first);
    }
    reg(R_S1) = kit::add(reg(R_S1), EQUIP_RECIPE_LINE_SIZE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa8440 slot_item_attach_apply: a0 the screen; the selected item into the first empty slot
// of box record +28, and one of it taken from the player.
KIT_BODY(slot_item_attach_apply) {
  KIT_BEGIN(slot_item_attach_apply);
  KIT_FRAME_OPEN(SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = box_record(reg(R_S0));
  reg(R_A2) = psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM);
  KIT_CALL_NOADDR(1, eboot::equip_record_slot_insert);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(2, item_take_pouch_first);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa84b8 slot_item_remove_apply: a0 the screen; the selected item back into the item box
// (notice 16), its slot position +14 of box record +28 emptied.
KIT_BODY(slot_item_remove_apply) {
  KIT_BEGIN(slot_item_remove_apply);
  KIT_FRAME_OPEN(SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM);
  reg(R_A2) = 1;
  reg(R_A3) = NO_PREFERRED_SLOT;
  KIT_CALL_NOADDR(1, eboot::item_box_add);
  reg(R_A0) = lobby_context();
  reg(R_A1) = NOTICE_TO_ITEM_BOX;
  KIT_CALL_NOADDR(2, lobby_post_msg);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = box_record(reg(R_S0));
  reg(R_A2) = psp_load_u16(selected(reg(R_S0)) + ITEM_LIST_ENTRY_HALF_14);
  KIT_CALL_NOADDR(3, eboot::equip_record_slot_remove);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa8fb0 equip_record_after_change: a0 the screen; an equipped record refreshes the equipped
// set and the player (verdict 0); an unusable preview gives verdict 1; otherwise the notice text
// and the equipped record of the kind in the copy (verdict 2).
KIT_BODY(equip_record_after_change) {
  KIT_BEGIN(equip_record_after_change);
  KIT_FRAME_OPEN(SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX);
  KIT_CALL_NOADDR(1, eboot::equip_box_index_equipped);
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(2, equipped_set_refresh, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(3, local_player_equipment_refresh, kit::reg(R_S0));
    set_verdict(reg(R_S0), DONE);
  } else {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
    KIT_CALL_NOADDR(4, eboot::equip_record_usable);
    if ((reg(R_V0) & 0xFF) == 0) {
      set_verdict(reg(R_S0), UNUSABLE);
    } else {
      LOBBY_SET_PROMPT(5, R_S0, COMMIT_TEXT_ID);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u8(box_record(reg(R_S0)) + EQUIP_ENTRY_KIND);
      KIT_CALL_NOADDR(6, equipped_record_copy);
      reg(R_V1) = psp_load_u8(box_record(reg(R_S0)) + EQUIP_ENTRY_KIND);
      if ((reg(R_V1) == KIND_MAIN_A || reg(R_V1) == KIND_MAIN_B) &&
          reg(R_V1) != psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_KIND)) {
        LOBBY_SET_PROMPT(7, R_S0, KIND_CHANGE_TEXT_ID);
      }
      set_verdict(reg(R_S0), DONE_WITH_NOTICE);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
