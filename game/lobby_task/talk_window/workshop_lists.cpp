// The slot-item workshop's first list (the recipes of the item recipe table in mode 0, every
// equipment-box position in modes 1 and 2) rebuilt with its remembered selection and help line.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/equip_entry.h"
#include "game/lobby_task/talk_window/slot_lists.h"
#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/equip_recipe.h"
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
constexpr u32 LIST_PAGED = 3;
constexpr u32 LIST_BOX = 4;
constexpr u32 END_KIND = 0xFF;
constexpr u32 ITEM_TABLE = 2;  // recipe_status's selector of ITEM_RECIPES
constexpr u32 CAN_MAKE = 2;    // recipe_status: every line met

// recipe_list_build's 32-byte frame (ours): s2 +0, s3 +4, s4 +8, s5 +12, s6 +16, ra +20, the
// recipe's status while its entry is filled +24.
constexpr u32 RECIPE_FRAME = 32;
constexpr u32 RECIPE_STATUS = 24;
// box_record_list_build's 64-byte frame (ours): the local record +16, s1 +28, s2 +32, s3 +36,
// s4 +40, s5 +44, ra +48.
constexpr u32 BOX_FRAME = 64;
constexpr u32 BOX_RECORD = 16;

u32 mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_CURSOR_B)); }

}  // namespace

// 0x09aa71f8 workshop_list_refresh: a0 the screen; the first list of the mode rebuilt, the
// remembered box position put back (list kind 4), and the help line. 16-byte frame (ours): s0
// the screen +0, ra +4.
constexpr kit::frame_layout WORKSHOP_LIST_REFRESH_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(workshop_list_refresh) {
  KIT_BEGIN(workshop_list_refresh);
  KIT_FRAME_OPEN(WORKSHOP_LIST_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (mode(reg(R_S0)) == MAKE) {
    KIT_CALL_NOADDR_WITH(1, recipe_list_build, kit::reg(R_S0));
  } else if (mode(reg(R_S0)) == ATTACH || mode(reg(R_S0)) == REMOVE) {
    KIT_CALL_NOADDR_WITH(2, box_record_list_build, kit::reg(R_S0));
  }
  if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_DRAW_STATE)) == LIST_BOX) {
    const u32 at = psp_load_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX, at);
    kit::div(at, 100);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, guest_regs.hi & 0xFFFF);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_BOX_PAGE, guest_regs.lo & 0xFFFF);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGE, 0);
  }
  KIT_CALL_NOADDR_WITH(3, equip_list_help_update, kit::reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa72c8 recipe_list_build: a0 the screen; an entry per listed recipe of ITEM_RECIPES (status
// 0 leaves none), state 0 only when the funds cover the cost, every line is met and one can be
// made now. The loop (0x09aa733c): s2 the recipe index, s3 the next entry, s4 the recipe, s5 the
// screen, s6 the entries made; then the end (0x09aa7404): the count, the pages, the list kind and
// verdict, the outer list active, and the frame released.
constexpr kit::frame_layout RECIPE_LIST_BUILD_FRAME{
    RECIPE_FRAME, {{R_RA, 20}, {R_S6, 16}, {R_S5, 12}, {R_S4, 8}, {R_S3, 4}, {R_S2, 0}}};
KIT_ENTRIES(recipe_list_build, inner(0x09aa733c), inner(0x09aa7404));
KIT_BODY(recipe_list_build) {
  KIT_BEGIN(recipe_list_build);
  KIT_FRAME_OPEN(RECIPE_LIST_BUILD_FRAME);
  reg(R_S5) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, eboot::memset, reg(R_S5) + ITEM_SCREEN_ENTRY_ARRAY, 0, slot_lists::LIST_BYTES);
  LOBBY_SET_PROMPT(2, R_S5, RECIPE_LIST_TEXT_ID);
  reg(R_S2) = 0;
  reg(R_S3) = reg(R_S5) + ITEM_SCREEN_ENTRY_ARRAY;
  reg(R_S4) = ITEM_RECIPES;
  reg(R_S6) = 0;
  if (psp_load_u8(reg(R_S4) + EQUIP_RECIPE_KIND) == END_KIND) goto end;
  KIT_LABEL(0x09aa733c);  // recipe_list_build_loop
  for (;;) {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = ITEM_TABLE;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, eboot::recipe_status);
    if (reg(R_V0) != 0) {
      psp_store_u32(reg(R_SP) + RECIPE_STATUS, reg(R_V0));
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(reg(R_S4) + EQUIP_RECIPE_ID);
      KIT_CALL_NOADDR(4, eboot::game_data_table1_record);
      psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = psp_load_u16(reg(R_S4) + EQUIP_RECIPE_ID);
      KIT_CALL_NOADDR(5, item_half_value);
      psp_store_u32(reg(R_S3) + ITEM_LIST_ENTRY_PRICE, reg(R_V0));
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_KIND, 0);
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_ITEM, psp_load_u16(reg(R_S4) + EQUIP_RECIPE_ID));
      psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_HALF_14, reg(R_S2) & 0xFFFF);
      reg(R_A0) = reg(R_S5);
      reg(R_A1) = psp_load_u32(reg(R_S3) + ITEM_LIST_ENTRY_PRICE);
      KIT_CALL_NOADDR(6, player_value_at_least);
      if (reg(R_V0) == 0 || psp_load_u32(reg(R_SP) + RECIPE_STATUS) != CAN_MAKE) {
        psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_GREYED);
      } else {
        reg(R_A0) = reg(R_S5);
        reg(R_A1) = reg(R_S3);
        reg(R_A2) = 1;
        KIT_CALL_NOADDR(7, make_quantity_possible);
        psp_store_u16(reg(R_S3) + ITEM_LIST_ENTRY_MARK, reg(R_V0) == 1 ? 0 : ITEM_LIST_ENTRY_MARK_GREYED);
      }
      reg(R_S6) = kit::add(reg(R_S6), 1);
      reg(R_S3) = kit::add(reg(R_S3), ITEM_LIST_ENTRY_SIZE);
    }
    reg(R_S4) = kit::add(reg(R_S4), EQUIP_RECIPE_SIZE);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (psp_load_u8(reg(R_S4) + EQUIP_RECIPE_KIND) == END_KIND) break;
  }
end:
  KIT_LABEL(0x09aa7404);  // recipe_list_build_end
  psp_store_u32(reg(R_S5) + ITEM_SCREEN_COUNT, reg(R_S6));
  psp_store_u16(reg(R_S5) + ITEM_SCREEN_PAGES, slot_lists::pages_of(reg(R_S6)) & 0xFFFF);
  psp_store_u8(reg(R_S5) + ITEM_SCREEN_DRAW_STATE, LIST_PAGED);
  psp_store_u8(reg(R_S5) + ITEM_SCREEN_DRAW_STATE_B, 0);
  psp_store_u32(reg(R_S5) + ITEM_SCREEN_ENTRIES, reg(R_S5) + ITEM_SCREEN_ENTRY_ARRAY);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa7478 box_record_list_build: a0 the screen; an entry per box position: empty ones state 2,
// the others the record's free slots (mode 1) or attached items (mode 2) in +14, state 1 when
// that is 0. The loop (0x09aa74e4): s1 the positions, s2 12 x the index, s3 the index, s4 the
// next entry, s5 the screen; then the end (0x09aa75d0): the count, the box's pages, the list kind,
// the box-list flag and verdict 1, the outer list active, and the frame released.
constexpr kit::frame_layout BOX_RECORD_LIST_BUILD_FRAME{
    BOX_FRAME, {{R_RA, 48}, {R_S5, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32}, {R_S1, 28}}};
KIT_ENTRIES(box_record_list_build, inner(0x09aa74e4), inner(0x09aa75d0));
KIT_BODY(box_record_list_build) {
  KIT_BEGIN(box_record_list_build);
  KIT_FRAME_OPEN(BOX_RECORD_LIST_BUILD_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::record_value_times_100);
  reg(R_S1) = reg(R_V0);
  for (u32 i = 0; i < EQUIP_ENTRY_SIZE; i += 4) psp_store_u32(reg(R_SP) + BOX_RECORD + i, 0);
  KIT_CALL_NOADDR_WITH(2, eboot::memset, reg(R_S5) + ITEM_SCREEN_ENTRY_ARRAY, 0, slot_lists::LIST_BYTES);
  psp_store_u32(reg(R_S5) + ITEM_SCREEN_PROMPT, 0);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  reg(R_S4) = reg(R_S5) + ITEM_SCREEN_ENTRY_ARRAY;
  KIT_LABEL(0x09aa74e4);  // box_record_list_loop
  for (; kit::slt(reg(R_S3), reg(R_S1)) != 0; reg(R_S3) = kit::add(reg(R_S3), 1)) {
    equip_entry_copy(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX, reg(R_S2)), reg(R_SP) + BOX_RECORD);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(3, eboot::equip_box_slot_empty);
    if (reg(R_V0) == 1) {
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK, ITEM_LIST_ENTRY_MARK_EMPTY);
    } else {
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = reg(R_SP) + BOX_RECORD;
      if (mode(reg(R_S5)) == ATTACH) {
        KIT_CALL_NOADDR(4, eboot::equip_record_free_slots);
      } else {
        KIT_CALL_NOADDR(5, eboot::slot_items_attached_count);
      }
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_HALF_14, reg(R_V0) & 0xFFFF);
      reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
      reg(R_A1) = psp_load_u8(reg(R_SP) + BOX_RECORD + EQUIP_ENTRY_KIND);
      reg(R_A2) = psp_load_u16(reg(R_SP) + BOX_RECORD + EQUIP_ENTRY_ID);
      KIT_CALL_NOADDR(6, eboot::equip_kind_dispatch_a);
      psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_RECORD, reg(R_V0));
      psp_store_u32(reg(R_S4) + ITEM_LIST_ENTRY_PRICE, 0);
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_KIND, psp_load_u8(reg(R_SP) + BOX_RECORD + EQUIP_ENTRY_KIND));
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_ITEM, psp_load_u16(reg(R_SP) + BOX_RECORD + EQUIP_ENTRY_ID));
      psp_store_u16(reg(R_S4) + ITEM_LIST_ENTRY_MARK,
                    psp_load_u16(reg(R_S4) + ITEM_LIST_ENTRY_HALF_14) == 0 ? ITEM_LIST_ENTRY_MARK_GREYED : 0);
    }
    reg(R_S4) = kit::add(reg(R_S4), ITEM_LIST_ENTRY_SIZE);
    reg(R_S2) = kit::add(reg(R_S2), EQUIP_ENTRY_SIZE);
  }
  KIT_LABEL(0x09aa75d0);  // box_record_list_end
  psp_store_u32(reg(R_S5) + ITEM_SCREEN_COUNT, reg(R_S1));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(7, eboot::equip_box_page_count);
  psp_store_u16(reg(R_S5) + ITEM_SCREEN_PAGES, reg(R_V0) & 0xFFFF);
  psp_store_u8(reg(R_S5) + ITEM_SCREEN_DRAW_STATE, LIST_BOX);
  set_flags(reg(R_S5), ITEM_SCREEN_FLAG_BOX_LIST);
  psp_store_u8(reg(R_S5) + ITEM_SCREEN_DRAW_STATE_B, 1);
  psp_store_u32(reg(R_S5) + ITEM_SCREEN_ENTRIES, reg(R_S5) + ITEM_SCREEN_ENTRY_ARRAY);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
