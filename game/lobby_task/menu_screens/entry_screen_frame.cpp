// The entry screen (lobby mode 2): its reset, its frame routine with the dispatch by state, and
// the opening states: 0 starts the talk and prepares the group rows and the read buffer, 1 takes
// an entry already held or goes on to the group list, 2 places the group cursor by mode. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/entry_screen_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using namespace entry_screen;
using kit::reg;

namespace {

constexpr u32 READ_BUFFER_ID = 25, READ_BUFFER_SIZE = 0x20000;
constexpr u32 TEXT_INPUT_BYTES = 18, INFO_INPUT_BYTES = 66;
constexpr u32 MODES = 6;
constexpr u32 HELD_PAGE_NEAR = 8, HELD_PAGE_FAR = 10, GROUP_PAGE = 0;
constexpr u32 HELD_STATE = 16, HELD_INPUT_BLOCK = 20;
constexpr u32 DIRECT_GROUP_STATE = 20;
constexpr u32 UNEQUIPPED_NOTICE = 11;
constexpr u32 CONDITION_B = 36, CONDITION_C = 43;

u32 group_cursor() { return kit::sext16(psp_load_u16(reg(R_S1) + ENTRY_LIST_MENU_GROUP_CURSOR)); }
void set_group_cursor(u32 row) { psp_store_u16(reg(R_S1) + ENTRY_LIST_MENU_GROUP_CURSOR, row); }

// The cursor at cap - 1 at most.
u32 cursor_capped(u32 row, u32 cap) { return kit::slt(row, cap) == 0 ? cap - 1 : row; }
// The cursor less `base`, held at 0 from below.
u32 cursor_less(u32 base) {
  const u32 row = kit::sub(group_cursor(), base);
  return kit::slt(row, 0) != 0 ? 0 : row;
}

}  // namespace

// 0x09a86290 rec_clear_96_124: a0 = the EntryListMenu. The reset run before the screen opens.
KIT_BODY(rec_clear_96_124) {
  KIT_ENTER(rec_clear_96_124);
  const u32 screen = reg(R_A0);
  psp_store_u16(screen + ENTRY_LIST_MENU_LIST_CURSOR, 0);
  psp_store_u16(screen + ENTRY_LIST_MENU_GROUP_CURSOR, 0);
  psp_store_u16(screen + ENTRY_LIST_MENU_INPUT_BLOCK, 0);
  for (u32 b = ENTRY_LIST_MENU_STATE; b <= ENTRY_LIST_MENU_CATEGORY; ++b) psp_store_u8(screen + b, 0);
  psp_store_u32(screen + ENTRY_LIST_MENU_FEE, 0);
  psp_store_u32(screen + ENTRY_LIST_MENU_CATEGORY_BUFFER, 0);
  psp_store_u32(screen + ENTRY_LIST_MENU_FILE_BASE, 0);
  psp_store_u32(screen + ENTRY_LIST_MENU_DOWNLOAD_SLOT, 0);
  psp_store_u16(screen + ENTRY_LIST_MENU_REQUESTED_FILE, 0xFFFF);
  KIT_RETURN();
}

// 0x09a862d0 entry_screen_frame: a0 = the EntryListMenu. One frame of the screen: the state's
// handler through the state table, or for a state past the table only the common end. The frame
// stays open for the handler and entry_screen_tail closes it.
KIT_ENTRIES(entry_screen_frame);
KIT_BODY(entry_screen_frame) {
  KIT_BEGIN(entry_screen_frame);
  kit::frame_open(FRAME);
  kit::save(R_S0, SAVE_S0);
  kit::save(R_S1, SAVE_S1);
  kit::save(R_S2, SAVE_S2);
  kit::save(R_S3, SAVE_S3);
  kit::save(R_S4, SAVE_S4);
  kit::save(R_RA, SAVE_RA);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S3) = reg(R_V0);
  reg(R_S2) = reg(R_S3) != 0 ? psp_load_u32(reg(R_S3) + PLAYER_CHARACTER_TALK_TARGET) : 0;
  if (screen_state() >= ENTRY_LIST_MENU_STATE_COUNT) {
    reg(R_A0) = reg(R_S1);
    KIT_TAIL(psp_func_09A87230);
  }
  KIT_JUMP(psp_load_u32(ENTRY_STATE_TABLE + 4 * screen_state()));
  KIT_END();
}

// 0x09a86344 entry_state_0: the talk starts; the group rows, their complete marks, the keyboard
// buffers and the read buffer are prepared; modes 2 to 4 set up the download data's buffers.
KIT_ENTRIES(entry_state_0);
KIT_BODY(entry_state_0) {
  KIT_BEGIN(entry_state_0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, talk_start);
  set_state(1);
  clear_step();
  psp_store_u16(reg(R_S1) + ENTRY_LIST_MENU_LIST_CURSOR, 0);
  if (mode() == MODE_SINGLE_GROUP) {
    ENTRY_ON_SCREEN(2, entry_groups_fill_c);
  } else if (mode() < 2) {
    ENTRY_ON_SCREEN(3, entry_groups_fill_a);
  } else {
    ENTRY_ON_SCREEN(4, entry_groups_fill_b);
  }
  ENTRY_ON_SCREEN(5, entry_groups_complete_update);
  reg(R_A0) = kit::add(reg(R_S1), ENTRY_LIST_MENU_TEXT_INPUT);
  reg(R_A1) = 0;
  reg(R_A2) = TEXT_INPUT_BYTES;
  KIT_CALL_NOADDR(6, eboot::memset);
  reg(R_A0) = kit::add(reg(R_S1), ENTRY_LIST_MENU_INFO_INPUT);
  reg(R_A1) = 0;
  reg(R_A2) = INFO_INPUT_BYTES;
  KIT_CALL_NOADDR(7, eboot::memset);
  if (psp_load_u32(reg(R_S1) + ENTRY_LIST_MENU_CATEGORY_BUFFER) == 0) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = READ_BUFFER_ID;
    reg(R_A2) = READ_BUFFER_SIZE;
    KIT_CALL_NOADDR(8, eboot::res_registry_alloc);
    psp_store_u32(reg(R_S1) + ENTRY_LIST_MENU_CATEGORY_BUFFER, reg(R_V0));
  }
  psp_store_u32(reg(R_S1) + ENTRY_LIST_MENU_FILE_BASE, psp_load_u32(reg(R_S1) + ENTRY_LIST_MENU_CATEGORY_BUFFER));
  ENTRY_ON_SCREEN(9, rec_b105_below_2);
  if (reg(R_V0) == 0 && mode() != MODE_SINGLE_GROUP) {
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(10, eboot::resource_block_setup);
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a8646c entry_state_1: an entry already held goes to the cancel question (state 16) with
// its id made current; otherwise the list header is cleared and the group cursor comes next.
// s4 keeps the mode test across the held-entry test.
KIT_ENTRIES(entry_state_1);
KIT_BODY(entry_state_1) {
  KIT_BEGIN(entry_state_1);
  ENTRY_ON_SCREEN(1, rec_b105_below_2);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, lobby_flag_or_mode_3to5);
  if (reg(R_V0) != 0) {
    ENTRY_PAGE(3, reg(R_S4) != 0 ? HELD_PAGE_NEAR : HELD_PAGE_FAR);
    set_state(HELD_STATE);
    psp_store_u16(reg(R_S1) + ENTRY_LIST_MENU_INPUT_BLOCK, HELD_INPUT_BLOCK);
    psp_store_u16(reg(R_S1) + ENTRY_LIST_MENU_ENTRY_ID,
                  psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAY_DATA));
    ENTRY_ON_SCREEN(4, entry_select);
    KIT_TAIL(entry_screen_tail);
  }
  if (reg(R_S4) == 0) ENTRY_PAGE(5, GROUP_PAGE);
  set_state(kit::add(screen_state(), 1));
  clear_step();
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = ENTRY_LIST_MENU_HEADER_SIZE;
  KIT_CALL_NOADDR(6, eboot::memset);
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

// 0x09a86594 entry_state_2: once the talk choice is answered, the group cursor starts at the
// highest group the player may open, adjusted by mode, or at the mode's row of the extra group.
KIT_ENTRIES(entry_state_2);
KIT_BODY(entry_state_2) {
  KIT_BEGIN(entry_state_2);
  ENTRY_ON_SCREEN(1, entry_talk_choice_step);
  if (reg(R_V0) != 1) KIT_TAIL(entry_screen_tail);
  ENTRY_SOUND(2, SOUND_FORWARD);
  if (psp_load_u16(reg(R_S1) + ENTRY_LIST_MENU_EXTRA_HELD) != 0) KIT_TAIL(entry_cursor_extra_by_mode);
  ENTRY_ON_SCREEN(3, entry_level_reached);
  set_group_cursor(kit::sext8(reg(R_V0) & 0xFF));
  reg(R_V0) = mode();
  if (reg(R_V0) < MODES) KIT_JUMP(psp_load_u32(ENTRY_CURSOR_ADJUST_CASES + 4 * reg(R_V0)));
  KIT_TAIL(psp_func_09A86794);
  KIT_END();
}

// The cursor adjustments by mode: the highest group reached, fitted to the mode's group rows.
// 0x09a86600 entry_cursor_cap_5 (mode 0)
KIT_BODY(entry_cursor_cap_5) {
  KIT_ENTER(entry_cursor_cap_5);
  set_group_cursor(cursor_capped(group_cursor(), 6));
  KIT_TAIL(entry_state_2_join);
}

// 0x09a8661c entry_cursor_less6_cap_2 (mode 1)
KIT_BODY(entry_cursor_less6_cap_2) {
  KIT_ENTER(entry_cursor_less6_cap_2);
  set_group_cursor(cursor_capped(cursor_less(6), 3));
  KIT_TAIL(entry_state_2_join);
}

// 0x09a86650 entry_cursor_cap_4 (mode 2)
KIT_BODY(entry_cursor_cap_4) {
  KIT_ENTER(entry_cursor_cap_4);
  set_group_cursor(cursor_capped(group_cursor(), 5));
  KIT_TAIL(entry_state_2_join);
}

// 0x09a8666c entry_cursor_less5_cap_2 (mode 3)
KIT_BODY(entry_cursor_less5_cap_2) {
  KIT_ENTER(entry_cursor_less5_cap_2);
  set_group_cursor(cursor_capped(cursor_less(5), 3));
  KIT_TAIL(entry_state_2_join);
}

// 0x09a866a0 entry_cursor_less8 (mode 4): no upper limit.
KIT_BODY(entry_cursor_less8) {
  KIT_ENTER(entry_cursor_less8);
  set_group_cursor(cursor_less(8));
  KIT_TAIL(entry_state_2_join);
}

// 0x09a866c0 entry_cursor_extra_by_mode: a screen with an extra group takes the mode's row
// through the second table; another mode keeps the cursor.
KIT_BODY(entry_cursor_extra_by_mode) {
  KIT_ENTER(entry_cursor_extra_by_mode);
  reg(R_V0) = mode();
  if (reg(R_V0) < MODES) KIT_JUMP(psp_load_u32(ENTRY_EXTRA_CURSOR_CASES + 4 * reg(R_V0)));
  KIT_TAIL(psp_func_09A86794);
}

// 0x09a866e8 entry_cursor_extra_cond20 (mode 0): row 5 once the extra group's condition holds.
KIT_ENTRIES(entry_cursor_extra_cond20);
KIT_BODY(entry_cursor_extra_cond20) {
  KIT_BEGIN(entry_cursor_extra_cond20);
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  KIT_CALL_NOADDR(1, game_sub::id_condition_wrapper);
  set_group_cursor(reg(R_V0) != 0 ? 5 : 6);
  KIT_TAIL(entry_state_2_join);
  KIT_END();
}

// 0x09a86714 entry_cursor_set_3 (mode 1)
KIT_BODY(entry_cursor_set_3) {
  KIT_ENTER(entry_cursor_set_3);
  set_group_cursor(3);
  KIT_TAIL(entry_state_2_join);
}

// 0x09a86720 entry_cursor_extra_cond36 (mode 2)
KIT_ENTRIES(entry_cursor_extra_cond36);
KIT_BODY(entry_cursor_extra_cond36) {
  KIT_BEGIN(entry_cursor_extra_cond36);
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = CONDITION_B;
  KIT_CALL_NOADDR(1, game_sub::id_condition_checks);
  set_group_cursor(reg(R_V0) != 0 ? 4 : 5);
  KIT_TAIL(entry_state_2_join);
  KIT_END();
}

// 0x09a86750 entry_cursor_extra_cond43 (mode 3)
KIT_ENTRIES(entry_cursor_extra_cond43);
KIT_BODY(entry_cursor_extra_cond43) {
  KIT_BEGIN(entry_cursor_extra_cond43);
  reg(R_A0) = psp_load_u32(ID_CONDITION_OBJECT_PTR);
  reg(R_A1) = CONDITION_C;
  KIT_CALL_NOADDR(1, game_sub::id_condition_checks);
  set_group_cursor(reg(R_V0) != 0 ? 2 : 3);
  KIT_TAIL(entry_state_2_join);
  KIT_END();
}

// 0x09a86780 entry_cursor_set_3b (mode 4)
KIT_BODY(entry_cursor_set_3b) {
  KIT_ENTER(entry_cursor_set_3b);
  set_group_cursor(3);
  KIT_TAIL(entry_state_2_join);
}

// 0x09a8678c entry_cursor_set_0 (mode 5), then the join of state 2: 0x09a86790 entry_state_2_join
// reloads the mode, 0x09a86794 takes it in v0. Mode 5 opens its one group directly (state 20);
// the others go to the group list (state 3), with the warning of an unusable weapon.
KIT_ENTRIES(entry_cursor_set_0, inner(0x09a86790), inner(0x09a86794));
KIT_BODY(entry_cursor_set_0) {
  KIT_BEGIN(entry_cursor_set_0);
  set_group_cursor(0);
  KIT_LABEL(0x09a86790);
  reg(R_V0) = mode();
  KIT_LABEL(0x09a86794);
  if (reg(R_V0) == MODE_SINGLE_GROUP) {
    set_state(DIRECT_GROUP_STATE);
    KIT_TAIL(entry_screen_tail);
  }
  set_state(kit::add(screen_state(), 1));
  if (reg(R_S3) != 0) {
    reg(R_A0) = reg(R_S3);
    KIT_CALL_NOADDR(1, eboot::pouch_lacks_masked_type2_item);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = UNEQUIPPED_NOTICE;
      KIT_CALL_NOADDR(2, lobby_post_msg);
    }
  }
  KIT_TAIL(entry_screen_tail);
  KIT_END();
}

}  // namespace game::lobby_task
