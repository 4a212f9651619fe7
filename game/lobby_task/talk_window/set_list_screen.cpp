// The equipment menu's saved-set sub-screen: the 20 sets one at a time, editing one in a working
// copy (a piece from the equipment box for each of its six lines, then the weapon's class test),
// equipping it after a question and a wait for the lobby, and deleting it after a question. A
// seven-state machine entered through the state table. Main thread only, while the lobby overlay
// is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/box_screen_calls.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

using namespace box_screens;

constexpr u32 STATES = 7, DONE_LINE = 6, LINES = 7, PAGE_ROWS = 7, SETS = 20;
constexpr u32 WEAPON_KINDS = 5, EMPTY = 0xFFFF;
constexpr u32 DETAIL_OPEN = 0x8;  // in BOX_SCREEN_RECORD_LAYOUT_FLAGS
constexpr u32 WORKING_COPY = 0xFFFFFFFF;  // equip_set_skill_preview's slot for the copy at WORK_LIST
constexpr u32 CODE_WEAPON_UNFIT = 12, CODE_CHANGING = 18, CODE_SETS = 28, CODE_PIECE_LINE = 29, CODE_DONE_LINE = 30,
              CODE_SOME_UNFIT = 32, CODE_STORED = 34, CODE_WEAPON = 35, CODE_PART = 36, CODE_PART_HELD = 38,
              CODE_PART_UNFIT = 41, CODE_DELETE = 46;
constexpr u32 SOUND_DETAIL = 17, SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21, SOUND_MOVE = 23;
constexpr u32 SOUND_EQUIPPED = 137;  // bank 1
constexpr u32 PAGE = 16, ROW = 17;  // frame bytes of the piece list's page and row

u32 slot_set() {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_SETS,
                  kit::mul(EQUIP_SET_SIZE, byte_of(BOX_SCREEN_RECORD_SET_CURSOR)));
}
u32 copy() { return menu() + BOX_SCREEN_RECORD_WORK_LIST; }
u32 line_kind() { return psp_load_u32(BOX_CATEGORY_FILTERS + 4 * byte_of(BOX_SCREEN_RECORD_EDIT_LINE)); }
u32 part_half(u32 kind) { return copy() + EQUIP_SET_ARMOUR + 2 * kind; }
void set_flags(u32 set, u32 clear) {
  const u32 at = menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS;
  psp_store_u32(at, (psp_load_u32(at) & ~clear) | set);
}
// The last page of a list of n pieces, seven to a page (a full last page has no page after it).
u32 last_rows(u32 n) { return n % PAGE_ROWS; }
u32 last_page(u32 n) { return kit::sub(n / PAGE_ROWS, last_rows(n) == 0 ? 1 : 0); }
void state(u32 value) { set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, value); }
void back_to_sets() {
  state(0);
  set_code(CODE_SETS);
}

}  // namespace

// 0x09ae0250 set_list_screen: a0 the menu record, a1 the pad buttons; v0 0x2000 closes the
// sub-screen. The states are the entries of the table SET_LIST_STATE_CASES: 0x09ae029c the set
// list, 0x09ae0404 the edit list, 0x09ae0630 picking a piece, 0x09ae0ad8 the unfitting parts'
// question, 0x09ae0c4c set_list_equip_confirm, 0x09ae0e00 set_list_equip_wait and 0x09ae0e3c
// set_list_delete_confirm; each ends the call. A 48-byte frame: the sound's stacked argument +0,
// the piece list's page +16 and row +17, s0 (the record) +24, s1 (the buttons) +28, s2 (the
// piece) +32, s3 (the kind's piece count) +36, ra +40.
constexpr kit::frame_layout SET_LIST_SCREEN_FRAME{
    48, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_RA, 40}}};
KIT_ENTRIES(set_list_screen, inner(0x09ae029c), inner(0x09ae0404), inner(0x09ae0630), inner(0x09ae0ad8),
            inner(0x09ae0c4c), inner(0x09ae0e00), inner(0x09ae0e3c));
KIT_BODY(set_list_screen) {
  KIT_BEGIN(set_list_screen);
  KIT_FRAME_OPEN(SET_LIST_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) >= STATES) goto done;
  KIT_JUMP(psp_load_u32(SET_LIST_STATE_CASES + 4 * byte_of(BOX_SCREEN_RECORD_SCREEN_STEP)));

  KIT_LABEL(0x09ae029c);  // the set list
  if ((reg(R_S1) & CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(1, eboot::memcpy, copy(), slot_set(), EQUIP_SET_SIZE);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_byte(BOX_SCREEN_RECORD_EDIT_LINE, 0);
    set_byte(BOX_SCREEN_RECORD_VIEW, 0);
    if (psp_load_u16(copy() + EQUIP_SET_WEAPON) == EMPTY) {
      // An empty set goes straight to choosing its weapon.
      set_half(BOX_SCREEN_RECORD_ENTRY_POSITION, 0);
      state(2);
    } else {
      state(1);
      set_code(CODE_PIECE_LINE);
    }
    goto done;
  }
  if ((reg(R_S1) & TRIANGLE) != 0 && psp_load_u16(slot_set() + EQUIP_SET_WEAPON) != EMPTY) {
    set_byte(BOX_SCREEN_RECORD_VIEW, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_code(CODE_DELETE);
    set_byte(BOX_SCREEN_RECORD_CHOICE, 1);
    state(6);
    goto done;
  }
  KIT_CALL_NOADDR_WITH(4, eboot::menu_context_input_b, context(), menu() + BOX_SCREEN_RECORD_SET_CURSOR, reg(R_S1),
                       SETS);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(5, equip_set_skill_preview, menu(), byte_of(BOX_SCREEN_RECORD_SET_CURSOR));
    goto done;
  }
  KIT_CALL_NOADDR_WITH(6, box_view_cycle_step, menu(), reg(R_S1));
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  goto leave;

  KIT_LABEL(0x09ae0404);  // the edit list: six piece lines and the done line
  if ((reg(R_S1) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_EDIT_LINE) != DONE_LINE) {
    reg(R_A0) = menu();
    reg(R_A1) = line_kind();
    KIT_CALL_NOADDR(7, equip_box_count_kind);
    if (kit::as_signed(reg(R_V0)) >= 1) {
      set_half(BOX_SCREEN_RECORD_ENTRY_POSITION, 0);
      set_flags(0, DETAIL_OPEN);
      set_byte(BOX_SCREEN_RECORD_VIEW, 0);
      set_byte(BOX_SCREEN_RECORD_DETAIL_PAGE, 0);
      state(2);
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      KIT_CALL_NOADDR_WITH(9, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    goto done;
  }
  if ((reg(R_S1) & CROSS) != 0) {
    set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
    set_byte(BOX_SCREEN_RECORD_VIEW, 0);
    KIT_CALL_NOADDR_WITH(10, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_A0) = menu();
    reg(R_A1) = 0;
    reg(R_A2) = copy();
    KIT_CALL_NOADDR(11, psp_func_09AEC000);
    if (reg(R_V0) == 1) {
      state(4);
      set_code(CODE_STORED);
      KIT_CALL_NOADDR_WITH(12, eboot::memcpy, slot_set(), copy(), EQUIP_SET_SIZE);
    } else {
      state(3);
      set_code(CODE_SOME_UNFIT);
    }
    goto done;
  }
  KIT_CALL_NOADDR_WITH(13, box_view_cycle_step, menu(), reg(R_S1));
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  if ((reg(R_S1) & CIRCLE) != 0) {
    // Leaving the edit list drops the working copy.
    KIT_CALL_NOADDR_WITH(14, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_code(CODE_SETS);
    KIT_CALL_NOADDR_WITH(15, equip_set_skill_preview, menu(), byte_of(BOX_SCREEN_RECORD_SET_CURSOR));
    state(0);
    goto done;
  }
  if (byte_of(BOX_SCREEN_RECORD_VIEW) < 2) {
    KIT_CALL_NOADDR_WITH(16, eboot::menu_cursor_input, context(), menu() + BOX_SCREEN_RECORD_EDIT_LINE, reg(R_S1),
                         LINES);
  }
  set_code(byte_of(BOX_SCREEN_RECORD_EDIT_LINE) == DONE_LINE ? CODE_DONE_LINE : CODE_PIECE_LINE);
  goto done;

  KIT_LABEL(0x09ae0630);  // picking a piece for the line: the kind's pieces, seven to a page
  if ((reg(R_S1) & CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(17, equip_box_index_at, menu(), byte_of(BOX_SCREEN_RECORD_EDIT_LINE),
                         half_of(BOX_SCREEN_RECORD_ENTRY_POSITION));
    reg(R_S2) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(18, equip_piece_fits_set, menu(), copy(), reg(R_S2));
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(19, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto done;
    }
    if (line_kind() >= WEAPON_KINDS) {
      psp_store_u16(copy() + EQUIP_SET_WEAPON, reg(R_S2));
    } else {
      // Choosing the part the copy holds takes it out.
      const u32 at = part_half(line_kind());
      psp_store_u16(at, psp_load_u16(at) == (reg(R_S2) & 0xFFFF) ? EMPTY : reg(R_S2));
    }
    set_code(CODE_PIECE_LINE);
    state(1);
    set_flags(0, DETAIL_OPEN);
    KIT_CALL_NOADDR_WITH(20, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    KIT_CALL_NOADDR_WITH(21, equip_set_skill_preview, menu(), WORKING_COPY);
    goto done;
  }
  reg(R_A0) = menu();
  reg(R_A1) = line_kind();
  KIT_CALL_NOADDR(22, equip_box_count_kind);
  reg(R_S3) = reg(R_V0);
  psp_store_u8(reg(R_SP) + PAGE, half_of(BOX_SCREEN_RECORD_ENTRY_POSITION) / PAGE_ROWS);
  psp_store_u8(reg(R_SP) + ROW, half_of(BOX_SCREEN_RECORD_ENTRY_POSITION) % PAGE_ROWS);
  KIT_CALL_NOADDR_WITH(23, eboot::menu_context_input_b, context(), reg(R_SP) + PAGE, reg(R_S1),
                       kit::add(last_page(reg(R_S3)), 1));
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_SP) + ROW, 0);
  } else {
    const bool short_page = psp_load_u8(reg(R_SP) + PAGE) == last_page(reg(R_S3)) && last_rows(reg(R_S3)) != 0;
    KIT_CALL_NOADDR_WITH(24, eboot::menu_cursor_input, context(), reg(R_SP) + ROW, reg(R_S1),
                         short_page ? last_rows(reg(R_S3)) : PAGE_ROWS);
  }
  set_half(BOX_SCREEN_RECORD_ENTRY_POSITION,
           kit::add(kit::mul(psp_load_u8(reg(R_SP) + PAGE), PAGE_ROWS), psp_load_u8(reg(R_SP) + ROW)));
  KIT_CALL_NOADDR_WITH(25, equip_box_index_at, menu(), byte_of(BOX_SCREEN_RECORD_EDIT_LINE),
                       half_of(BOX_SCREEN_RECORD_ENTRY_POSITION));
  reg(R_S2) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(26, equip_piece_fits_set, menu(), copy(), reg(R_S2));
  if (reg(R_V0) == 1) {
    if (line_kind() >= WEAPON_KINDS) {
      set_code(CODE_WEAPON);
    } else {
      set_code(psp_load_u16(part_half(line_kind())) == (reg(R_S2) & 0xFFFF) ? CODE_PART_HELD : CODE_PART);
    }
  } else {
    set_code(line_kind() >= WEAPON_KINDS ? CODE_WEAPON_UNFIT : CODE_PART_UNFIT);
  }
  if ((psp_load_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS) & DETAIL_OPEN) == 0) {
    if ((reg(R_S1) & CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(27, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      if (psp_load_u16(copy() + EQUIP_SET_WEAPON) == EMPTY) {
        set_code(CODE_SETS);
        state(0);
      } else {
        set_code(CODE_PIECE_LINE);
        state(1);
      }
    } else if ((reg(R_S1) & SQUARE) != 0) {
      set_flags(DETAIL_OPEN, 0);
      KIT_CALL_NOADDR_WITH(28, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_DETAIL, 0, 0, 0, 0, 0, ::kit::stacked(0));
      set_byte(BOX_SCREEN_RECORD_DETAIL_PAGE, 0);
    }
    goto done;
  }
  if ((reg(R_S1) & (CIRCLE | SQUARE)) != 0) {
    set_flags(0, DETAIL_OPEN);
    KIT_CALL_NOADDR_WITH(29, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto done;
  }
  KIT_CALL_NOADDR_WITH(30, equip_box_index_at, menu(), byte_of(BOX_SCREEN_RECORD_EDIT_LINE),
                       half_of(BOX_SCREEN_RECORD_ENTRY_POSITION));
  reg(R_A0) = context();
  reg(R_A1) = kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX, kit::mul(EQUIP_ENTRY_SIZE, reg(R_V0)));
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(31, eboot::ui_equip_card_page_count);
  set_byte(BOX_SCREEN_RECORD_VIEW_PAGES, reg(R_V0));
  if (byte_of(BOX_SCREEN_RECORD_DETAIL_PAGE) >= byte_of(BOX_SCREEN_RECORD_VIEW_PAGES))
    set_byte(BOX_SCREEN_RECORD_DETAIL_PAGE, kit::sub(byte_of(BOX_SCREEN_RECORD_VIEW_PAGES), 1));
  reg(R_A0) = menu();
  reg(R_A1) = menu() + BOX_SCREEN_RECORD_DETAIL_PAGE;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = byte_of(BOX_SCREEN_RECORD_VIEW_PAGES);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(32, list_page_step_lr);
  goto done;

  KIT_LABEL(0x09ae0ad8);  // some parts do not fit the weapon: store without them?
  KIT_CALL_NOADDR_WITH(33, ::game::lobby_task::box_toggle_step, ::game::lobby_task::box_screens::menu(), reg(R_S1), 0);
  if ((reg(R_S1) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_CHOICE) == 0) {
    reg(R_A0) = menu();
    reg(R_A1) = slot_set();
    reg(R_A2) = copy();
    KIT_CALL_NOADDR(34, psp_func_09AEC000);
    state(4);
    set_code(CODE_STORED);
    KIT_CALL_NOADDR_WITH(35, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & CIRCLE) != 0 && (reg(R_S1) & CROSS) == 0 && byte_of(BOX_SCREEN_RECORD_CHOICE) == 0) {
    set_byte(BOX_SCREEN_RECORD_CHOICE, 1);
    KIT_CALL_NOADDR_WITH(36, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MOVE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & (CROSS | CIRCLE)) != 0) {
    state(1);
    set_code(CODE_DONE_LINE);
    KIT_CALL_NOADDR_WITH(37, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto done;

  KIT_LABEL(0x09ae0c4c);  // set_list_equip_confirm: equip the stored set?
  KIT_CALL_NOADDR_WITH(38, equip_set_skill_preview, menu(), byte_of(BOX_SCREEN_RECORD_SET_CURSOR));
  KIT_CALL_NOADDR_WITH(39, ::game::lobby_task::box_toggle_step, ::game::lobby_task::box_screens::menu(), reg(R_S1), 0);
  if ((reg(R_S1) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_CHOICE) == 0) {
    state(kit::add(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1));
    set_code(CODE_CHANGING);
    KIT_CALL_NOADDR_WITH(40, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_EQUIPPED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    KIT_CALL_NOADDR_WITH(41, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_A0) = menu();
    reg(R_A1) = slot_set();
    KIT_CALL_NOADDR(42, equip_set_apply);
    reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
    KIT_CALL_NOADDR(43, equipment_apply);
    goto done;
  }
  goto answer;

  KIT_LABEL(0x09ae0e00);  // set_list_equip_wait: until the lobby request is carried out
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(44, word_is_nonzero);
  if ((reg(R_V0) & 0xFF) != 0) goto done;
  reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
  KIT_CALL_NOADDR(45, own_character_refresh);
  back_to_sets();
  goto done;

  KIT_LABEL(0x09ae0e3c);  // set_list_delete_confirm: delete the set? (asked with the cursor on no)
  KIT_CALL_NOADDR_WITH(46, ::game::lobby_task::box_toggle_step, ::game::lobby_task::box_screens::menu(), reg(R_S1), 0);
  if ((reg(R_S1) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_CHOICE) == 0) {
    reg(R_A0) = slot_set();
    reg(R_A1) = 0;
    reg(R_A2) = EQUIP_SET_SIZE;
    KIT_CALL_NOADDR(47, eboot::memset);
    {
      // An emptied set: no pieces, and colours {0x00, 0xFF, 0xFF, 0xFF}.
      const u32 set = slot_set();
      for (u32 k = 0; k < 6; ++k) psp_store_u16(set + 2 * k, EMPTY);
      for (u32 p = 0; p < 5; ++p) {
        psp_store_u8(set + EQUIP_SET_COLOURS + 4 * p, 0);
        for (u32 c = 1; c < 4; ++c) psp_store_u8(set + EQUIP_SET_COLOURS + 4 * p + c, 0xFF);
      }
    }
    KIT_CALL_NOADDR_WITH(48, equip_set_skill_preview, menu(), byte_of(BOX_SCREEN_RECORD_SET_CURSOR));
    KIT_CALL_NOADDR_WITH(49, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    back_to_sets();
    goto done;
  }

answer:
  // Cross on no leaves the question; circle moves yes to no, then leaves on no.
  if ((reg(R_S1) & CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(50, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    back_to_sets();
  } else if ((reg(R_S1) & CIRCLE) != 0) {
    if (byte_of(BOX_SCREEN_RECORD_CHOICE) == 0) {
      set_byte(BOX_SCREEN_RECORD_CHOICE, 1);
      KIT_CALL_NOADDR_WITH(51, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MOVE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      back_to_sets();
      KIT_CALL_NOADDR_WITH(52, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }

done:
  reg(R_S1) = 0;

leave:
  reg(R_V0) = reg(R_S1) & 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
