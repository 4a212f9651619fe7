// Two small modes of the lobby menu: the setting of one of visitors 0..2 (mode 0) and the
// served visitor's joining of the roster (mode 4). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/lobby_menu_common.h"
#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/lobby_menu_record.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Each of the two steps handles one frame of its menu mode: it reads the pad, updates the menu
// record through s0 and leaves a result in v0 for stay, done or back. The setting step lets the
// cursor move first and takes Cross or Circle only in a frame without movement. The join step
// either marks the served visitor at once or opens a Yes/No question and acts on the answer in a
// later frame. Leaving a mode means writing the record's step byte as well as returning the
// result.
constexpr u32 SETTING_ENTRIES = 6;
// The sixth entry takes the setting away.
constexpr u32 ENTRY_NONE = 5;
constexpr u32 FLAGS_SETTING = 0x05;
constexpr u32 FLAG_PICKER = 0x08;
constexpr u32 FLAG_CONFIRMING = 0x10;
constexpr u32 STEP_PICKER = 3;
constexpr u32 STEP_CLOSING = 5;
constexpr u32 HELP_PICKER = 35;
// The help line for entry 0; the entries use 25 to 30 in cursor order.
constexpr u32 HELP_SETTING_ENTRIES = 25;
constexpr u32 HELP_JOIN = 24;
constexpr u32 HELP_JOIN_BACK = 38;
constexpr u32 SUB_START = 0;
constexpr u32 SUB_QUESTION = 1;
constexpr u32 VARIANT_MARK_AT_ONCE = 1;
constexpr u32 STATE_MARKED = 0x10;
constexpr u32 STATE_JOINED = 0x20;
constexpr u32 STATE_JOINED_FLAG = 0x40;
// The stored answer is 0 for Yes and 1 for No.
constexpr u32 NO = 1;

// The menu helpers find the record through s0, so they work only after the body has copied a0
// there.
u32 menu(u32 field) { return kit::add(reg(R_S0), field); }
u32 menu_u8(u32 field) { return psp_load_u8(menu(field)); }
void menu_set(u32 field, u32 value) { psp_store_u8(menu(field), value & 0xFF); }
// Clearing comes after setting, so a bit given in both arguments ends up clear.
void menu_flags(u32 set, u32 clear) {
  menu_set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, (menu_u8(LOBBY_MENU_RECORD_DISPLAY_FLAGS) | set) & ~clear);
}
// The row chosen in the picker selects the visitor, so it must still be 0..2 here.
u32 setting_byte() { return kit::add(roster_game_state() + GAME_STATE_RECORD_MARKS, menu_u8(LOBBY_MENU_RECORD_ROW)); }
// Game state and the menu's mirror must change together: an exchange in the visitor list copies
// the mirror's first three bytes back to the game state and would otherwise restore the old
// setting.
void set_setting(u32 value) {
  psp_store_u8(setting_byte(), value);
  menu_set(kit::add(LOBBY_MENU_RECORD_SETTING_MIRROR, menu_u8(LOBBY_MENU_RECORD_ROW)), value);
}
u32 served() { return psp_load_u32(menu(LOBBY_MENU_RECORD_SERVED_VISITOR)); }
// The state is the record's first byte, so the record's address serves as its address. The OR
// keeps the bits already there.
void served_state_set(u32 bits) { psp_store_u8(served(), psp_load_u8(served()) | bits); }

}  // namespace

// 0x09c21b90 visitor_setting_menu_step: a0 the LobbyMenuRecord; v0 = 0 when the row's visitor
// took a new setting, 3 back to the visitor picker, else 2. Choosing the setting the visitor
// already has is refused. 16-byte frame: s0 (the record) +4, s1 (the buttons) +8, ra +12.
constexpr kit::frame_layout VISITOR_SETTING_MENU_STEP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Accepting and Circle both leave through the picker label, which restores the picker's step, help
// line and flag. A refusal and an ordinary frame skip it.
KIT_BODY(visitor_setting_menu_step) {
  KIT_BEGIN(visitor_setting_menu_step);
  KIT_FRAME_OPEN(VISITOR_SETTING_MENU_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = roster_game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  // The buttons go into s1 because they are still needed after the cursor call, which may
  // overwrite the argument and result registers.
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  menu_flags(FLAGS_SETTING, FLAG_PICKER);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  // The cursor's address is passed, not its value, so the call can move it in the record.
  reg(R_A1) = menu(LOBBY_MENU_RECORD_CURSOR);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = SETTING_ENTRIES;
  KIT_CALL_NOADDR(2, eboot::menu_cursor_input);
  // A low byte other than 0 means the cursor moved. Cross and Circle are then ignored for this
  // frame and only the help line is renewed.
  if ((reg(R_V0) & 0xFF) == 0) {
    if ((reg(R_S1) & MENU_BUTTON_CROSS) != 0) {
      reg(R_V1) = menu_u8(LOBBY_MENU_RECORD_CURSOR);
      // Stored settings start at 1, with 0 for none: cursor 0 becomes 1, cursor 4 becomes 5, and
      // cursor 5, the last entry, becomes 0.
      reg(R_V1) = reg(R_V1) < ENTRY_NONE ? kit::add(reg(R_V1), 1) : 0;
      // This also refuses the last entry for a visitor without a setting, since both values are 0.
      if (psp_load_u8(setting_byte()) == reg(R_V1)) {
        KIT_CALL_NOADDR_WITH(3, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                             MENU_SOUND_REFUSED);
        reg(R_V0) = MENU_RESULT_STAY;
        goto leave;
      }
      set_setting(reg(R_V1));
      reg(R_V0) = MENU_RESULT_DONE;
      goto picker;
    }
    if ((reg(R_S1) & MENU_BUTTON_CIRCLE) != 0) {
      reg(R_V0) = MENU_RESULT_BACK;
      goto picker;
    }
  }
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, kit::add(HELP_SETTING_ENTRIES, menu_u8(LOBBY_MENU_RECORD_CURSOR)));
  reg(R_V0) = MENU_RESULT_STAY;
  goto leave;
// v0 already holds the result here, and the helpers below leave it alone.
picker:
  menu_set(LOBBY_MENU_RECORD_STEP, STEP_PICKER);
  menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_PICKER);
  menu_flags(FLAG_PICKER, 0);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c222d0 visitor_join_menu_step: a0 the LobbyMenuRecord; v0 = 0 when the served visitor
// was marked (variant 1, at once) or joined the roster (Yes), and the menu closes; 3 back to the
// visitor picker; else 2. 16-byte frame: s0 (the record) +8, ra +12; v1 keeps the buttons up to
// the first call after the pad read.
constexpr kit::frame_layout VISITOR_JOIN_MENU_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Sub-state 0 acts or opens the question and sub-state 1 waits for the answer. With any other
// value the step only sets the picker flag and returns 2.
KIT_BODY(visitor_join_menu_step) {
  KIT_BEGIN(visitor_join_menu_step);
  KIT_FRAME_OPEN(VISITOR_JOIN_MENU_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = roster_game_state();
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_V1) = reg(R_V0) & 0xFFFF;
  menu_flags(FLAG_PICKER, 0);
  // The default result for the paths that set none. It must follow the pad read, which returns the
  // buttons in v0.
  reg(R_V0) = MENU_RESULT_STAY;
  if (menu_u8(LOBBY_MENU_RECORD_SUB_STATE) == SUB_START) {
    if (menu_u8(LOBBY_MENU_RECORD_VARIANT) == VARIANT_MARK_AT_ONCE) {
      psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_RANK_SOURCE, 0);
      served_state_set(STATE_MARKED);
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_CLOSING);
      reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);
      KIT_CALL_NOADDR(2, lobby_task::ctl_request_8000);
      reg(R_V0) = MENU_RESULT_DONE;
    } else {
      // This frame's buttons are not looked at, so the press that opened the menu cannot also
      // answer the question. The cursor starts on No, so joining takes a deliberate move.
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_JOIN);
      menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
      menu_set(LOBBY_MENU_RECORD_SUB_STATE, SUB_QUESTION);
    }
  } else if (menu_u8(LOBBY_MENU_RECORD_SUB_STATE) == SUB_QUESTION) {
    // Set on every frame of the question; the way back to the picker clears it again below.
    menu_flags(FLAG_CONFIRMING, 0);
    if ((reg(R_V1) & MENU_BUTTON_CROSS) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) == 0) {
      psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_RANK_SOURCE, 0);
      // The joined bit is set before the calls below, so roster_member_add receives a record that
      // already carries it.
      served_state_set(STATE_JOINED);
      reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(3, lobby_task::ctl_request_join);
      reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
      reg(R_A1) = served();
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(4, roster_member_add);
      reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
      reg(R_A1) = menu_u8(LOBBY_MENU_RECORD_ROW);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(5, roster_visitor_slot_spot_set);
      reg(R_A0) = psp_load_u32(RANK_SKIP_OBJECT_PTR);
      // Tests 0x40, not the 0x20 set above, and reduces it to 1 or 0 for the call. The state is
      // read again here, after the member was added.
      reg(R_A1) = (psp_load_u8(served()) & STATE_JOINED_FLAG) != 0 ? 1 : 0;
      KIT_CALL_NOADDR(6, roster_mark_joined_member);
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_CLOSING);
      reg(R_V0) = MENU_RESULT_DONE;
    } else if ((reg(R_V1) & (MENU_BUTTON_CROSS | MENU_BUTTON_CIRCLE)) != 0) {
      // Yes was handled above, so Cross arrives here only with the cursor on No, while Circle
      // arrives from either side.
      menu_flags(0, FLAG_CONFIRMING);
      menu_set(LOBBY_MENU_RECORD_HELP_LINE, HELP_JOIN_BACK);
      menu_set(LOBBY_MENU_RECORD_STEP, STEP_PICKER);
      reg(R_V0) = MENU_RESULT_BACK;
    } else if ((reg(R_V1) & MENU_BUTTON_LEFT) != 0) {
      // LEFT is tested before RIGHT and ends the chain even on Yes, so with both held the cursor
      // goes to Yes or stays there.
      if (menu_u8(LOBBY_MENU_RECORD_YES_NO) != 0) {
        KIT_CALL_NOADDR_WITH(7, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR),
                             MENU_SOUND_MOVE);
        menu_set(LOBBY_MENU_RECORD_YES_NO, 0);
        // The sound call may change v0, so the result is set again.
        reg(R_V0) = MENU_RESULT_STAY;
      }
    } else if ((reg(R_V1) & MENU_BUTTON_RIGHT) != 0 && menu_u8(LOBBY_MENU_RECORD_YES_NO) != NO) {
      KIT_CALL_NOADDR_WITH(8, lobby_task::lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), MENU_SOUND_MOVE);
      menu_set(LOBBY_MENU_RECORD_YES_NO, NO);
      reg(R_V0) = MENU_RESULT_STAY;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
