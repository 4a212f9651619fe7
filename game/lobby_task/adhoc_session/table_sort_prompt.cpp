// The sort offer of the lobby's item and equipment table screens: SELECT opens a yes/no prompt
// over the sorted preview; while it is open the step moves the choice, cancels, or writes the
// sorted table back and puts the cursor on the first page. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 SELECT = 0x0001, LR = 0x0300, CIRCLE = 0x2000, CROSS = 0x4000;
constexpr u32 CODE_PROMPT = 27, PAGE_ENTRIES = 100;
constexpr u32 SOUND_OPEN = 15, SOUND_SORTED = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;

u32 record() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(record() + offset); }
void set_byte(u32 offset, u32 value) { psp_store_u8(record() + offset, value); }
void prompt_code() {
  psp_store_u16(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_ENTRY_CODE, CODE_PROMPT);
}

}  // namespace

// 0x09aec4b0 table_sort_prompt_step: a0 the screen's record, a1 the pad bits, a2 the table kind
// (0 the item table); v0 the pad bits left, 0 when the step took them. A 32-byte frame: the
// sound's stacked argument +0, s0 (the record) +16, s1 (the pad bits) +20, s2 (the kind) +24,
// ra +28.
constexpr kit::frame_layout TABLE_SORT_PROMPT_STEP_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_BODY(table_sort_prompt_step) {
  KIT_ENTER(table_sort_prompt_step);
  KIT_FRAME_OPEN(TABLE_SORT_PROMPT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) == 0) {
    if ((reg(R_S1) & SELECT) == 0) goto leave;
    set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 1);
    set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
    set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
    prompt_code();
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_POINT_SUB_RECORD;
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(2, box_sort_build);
    goto consumed;
  }
  reg(R_A0) = record();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, box_toggle_step);
  if ((reg(R_S1) & CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 0);
    goto consumed;
  }
  if ((reg(R_S1) & CROSS) == 0) {
    prompt_code();
    if ((reg(R_S1) & LR) != 0) KIT_CALL_NOADDR_WITH(5, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto consumed;
  }
  if (byte_of(BOX_SCREEN_RECORD_CHOICE) == 0) {
    reg(R_A0) = record();
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(6, box_sort_commit);
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_SORTED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    {
      // The cursor keeps its place within the first page.
      const u32 cursor = record() + BOX_SCREEN_RECORD_ITEM_CURSOR + 2 * reg(R_S2);
      psp_store_u16(cursor, psp_load_u16(cursor) % PAGE_ENTRIES);
    }
  } else {
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 0);

consumed:
  reg(R_S1) = 0;

leave:
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
