// The item box menu's equipment entry: its list of four to six options with a cursor, an option
// opened on cross (the colour options only when the own player may colour the parts) and its
// sub-screen run every frame until it reports that it is finished. Main thread only, while the
// lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/box_view_row.h"

namespace game::lobby_task {
namespace {

constexpr u32 OPTIONS = 6;  // the options of a BOX_VIEW_TABLE row
constexpr u32 CROSS = 0x4000, FINISHED = 0x2000;
constexpr u32 SHEET_OPEN = 0x4;  // in MENU_CONTEXT_MENU_FLAGS
constexpr u32 CHANGE_OPEN = 0x2, SET_OPEN = 0x4, NAME_SHOWN = 0x8;  // in BOX_SCREEN_RECORD_LAYOUT_FLAGS
constexpr u32 OPTION_PALETTE = 4, OPTION_FREE_COLOUR = 5;
constexpr u32 SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 CODE_SET_EQUIP = 42, CODE_NO_SET = 33, CODE_SET_LIST = 28, CODE_SET_REGISTER = 39;
constexpr u32 LAST_SET = 19;

u32 record() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(record() + offset); }
u32 option() { return psp_load_u8(kit::add(reg(R_S2), byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST))); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
void menu_flags(u32 set, u32 clear) {
  psp_store_u32(menu_context() + MENU_CONTEXT_MENU_FLAGS,
                (psp_load_u32(menu_context() + MENU_CONTEXT_MENU_FLAGS) & ~clear) | set);
}
void layout_flags(u32 set, u32 clear) {
  psp_store_u32(record() + BOX_SCREEN_RECORD_LAYOUT_FLAGS,
                (psp_load_u32(record() + BOX_SCREEN_RECORD_LAYOUT_FLAGS) & ~clear) | set);
}

}  // namespace

#define RUN_SHEET(N, SHEET)  \
  reg(R_A0) = record();      \
  reg(R_A1) = reg(R_S1);     \
  KIT_CALL_NOADDR(N, SHEET); \
  reg(R_S1) = reg(R_V0) & 0xFFFF

// 0x09adf650 equipment_menu_screen: a0 the menu record, a1 the pad buttons; v0 the buttons the
// menu sees (0x2000: leave the entry). The opening cases 0x09adf848 .. 0x09adf974 and the running
// cases 0x09adfa18 .. 0x09adfa7c through the tables at 0x09b0fb48 and 0x09b0fb30. 32-byte frame:
// the sound's stacked argument +0, s0 (the record) +16, s1 (the buttons, then the result) +20, s2
// (the option row) +24, ra +28.
constexpr kit::frame_layout EQUIPMENT_MENU_SCREEN_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(equipment_menu_screen, inner(0x09adf848), inner(0x09adf888), inner(0x09adf8f0), inner(0x09adf920),
            inner(0x09adf950), inner(0x09adf974), inner(0x09adfa18), inner(0x09adfa2c), inner(0x09adfa40),
            inner(0x09adfa54), inner(0x09adfa68), inner(0x09adfa7c));
KIT_BODY(equipment_menu_screen) {
  KIT_BEGIN(equipment_menu_screen);
  KIT_FRAME_OPEN(EQUIPMENT_MENU_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_A0) = record();
  KIT_CALL_NOADDR(1, state_6ac3d_count);
  reg(R_V1) = reg(R_V0) & 0xFF;
  psp_store_u32(reg(R_SP) + 4, reg(R_V1));  // the line count, for the cursor
  reg(R_A0) = record();
  KIT_CALL_NOADDR(2, state_6ac3d_bits);
  reg(R_S2) = BOX_VIEW_TABLE + BOX_VIEW_ROW_SIZE * (reg(R_V0) & 0xFF);
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 1) goto run;
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) != 0) goto leave;

  menu_flags(0, SHEET_OPEN);
  reg(R_A0) = menu_context();
  reg(R_A1) = record() + BOX_SCREEN_RECORD_ACTIVE_LIST;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = psp_load_u32(reg(R_SP) + 4);
  KIT_CALL_NOADDR(3, eboot::menu_cursor_input);
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  if (option() == OPTION_PALETTE || option() == OPTION_FREE_COLOUR) {
    reg(R_A0) = record();
    reg(R_A1) = option() == OPTION_PALETTE ? 2 : 3;
    reg(R_A2) = 5;
    KIT_CALL_NOADDR(4, own_piece_attr_equals);
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto leave;
    }
  }
  psp_store_u8(record() + BOX_SCREEN_RECORD_SUB_STATE, kit::add(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1));
  for (const u32 f : {BOX_SCREEN_RECORD_SCREEN_STEP, BOX_SCREEN_RECORD_VIEW, BOX_SCREEN_RECORD_LIST_PAGE,
                      BOX_SCREEN_RECORD_ENTRY_CATEGORY, BOX_SCREEN_RECORD_SET_CURSOR}) {
    psp_store_u8(record() + f, 0);
  }
  menu_flags(SHEET_OPEN, 0);
  layout_flags(0, NAME_SHOWN);
  if (option() >= OPTIONS) goto opened;
  KIT_JUMP(psp_load_u32(EQUIPMENT_MENU_OPEN_CASES + 4 * option()));

  KIT_LABEL(0x09adf848);  // the equipment change
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(6, eboot::player_table_get);
  reg(R_A0) = reg(R_V0);
  KIT_CALL_NOADDR(7, eboot::player_skill_slots_reset);
  layout_flags(CHANGE_OPEN, 0);
  reg(R_A0) = record();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(8, equipment_change_screen);
  goto opened;

  KIT_LABEL(0x09adf888);  // equip a saved set: the first one stepping on from the last slot
  layout_flags(SET_OPEN, 0);
  psp_store_u16(menu_context() + MENU_CONTEXT_ENTRY_CODE, CODE_SET_EQUIP);
  psp_store_u8(record() + BOX_SCREEN_RECORD_SET_CURSOR, LAST_SET);
  reg(R_A0) = record();
  reg(R_A1) = record() + BOX_SCREEN_RECORD_SET_CURSOR;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(9, equip_set_cursor_step);
  if (reg(R_V0) == 0) {
    psp_store_u8(record() + BOX_SCREEN_RECORD_SET_CURSOR, 0);
    psp_store_u16(menu_context() + MENU_CONTEXT_ENTRY_CODE, CODE_NO_SET);
  }
  KIT_CALL_NOADDR_WITH(10, equip_set_skill_preview, record(), byte_of(BOX_SCREEN_RECORD_SET_CURSOR));
  goto opened;

  KIT_LABEL(0x09adf8f0);  // the saved-set list
  layout_flags(SET_OPEN, 0);
  psp_store_u16(menu_context() + MENU_CONTEXT_ENTRY_CODE, CODE_SET_LIST);
  KIT_CALL_NOADDR_WITH(11, equip_set_skill_preview, record(), byte_of(BOX_SCREEN_RECORD_SET_CURSOR));
  goto opened;

  KIT_LABEL(0x09adf920);  // register a set
  layout_flags(SET_OPEN, 0);
  psp_store_u16(menu_context() + MENU_CONTEXT_ENTRY_CODE, CODE_SET_REGISTER);
  KIT_CALL_NOADDR_WITH(12, equip_set_skill_preview, record(), byte_of(BOX_SCREEN_RECORD_SET_CURSOR));
  goto opened;

  KIT_LABEL(0x09adf950);  // the palette colours
  psp_store_u8(record() + BOX_SCREEN_RECORD_ROW_CURSOR, 0);
  psp_store_u8(record() + BOX_SCREEN_RECORD_COLOUR_STATE, 0);
  menu_flags(0, SHEET_OPEN);
  goto opened;

  KIT_LABEL(0x09adf974);  // the free colours
  psp_store_u8(record() + BOX_SCREEN_RECORD_ROW_CURSOR, 0);
  psp_store_u8(record() + BOX_SCREEN_RECORD_COLOUR_STATE, 0);
  menu_flags(0, SHEET_OPEN);

opened:
  KIT_CALL_NOADDR_WITH(13, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_S1) = 0;
  goto leave;

run:
  if (option() >= OPTIONS) goto finished_test;
  KIT_JUMP(psp_load_u32(EQUIPMENT_MENU_RUN_CASES + 4 * option()));
  KIT_LABEL(0x09adfa18);
  RUN_SHEET(14, equipment_change_screen);
  goto finished_test;
  KIT_LABEL(0x09adfa2c);
  RUN_SHEET(15, set_equip_screen);
  goto finished_test;
  KIT_LABEL(0x09adfa40);
  RUN_SHEET(16, set_list_screen);
  goto finished_test;
  KIT_LABEL(0x09adfa54);
  RUN_SHEET(17, set_register_screen);
  goto finished_test;
  KIT_LABEL(0x09adfa68);
  RUN_SHEET(18, colour_palette_screen);
  goto finished_test;
  KIT_LABEL(0x09adfa7c);
  RUN_SHEET(19, colour_rgb_screen);
finished_test:
  if ((reg(R_S1) & FINISHED) != 0) {
    reg(R_S1) &= ~FINISHED;
    menu_flags(0, SHEET_OPEN);
    psp_store_u8(record() + BOX_SCREEN_RECORD_SUB_STATE, 0);
    KIT_CALL_NOADDR_WITH(20, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    layout_flags(0, CHANGE_OPEN | SET_OPEN);
  }
leave:
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef RUN_SHEET

}  // namespace game::lobby_task
