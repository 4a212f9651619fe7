// The entry-select screen's frame and its first cases: the per-frame dispatch through the
// screen's 14-state table, the set-up, the choice of one of the entry's five presets and the
// question before leaving the session. The screen keeps the task in s1 and opens the 128-byte
// frame its other cases run in (+0 the sound requests' ninth argument, +32 a phase pointer's
// copy, s0 +16, s1 +20, s2 +24, ra +28). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 task(u32 field) { return kit::add(reg(R_S1), field); }
u32 field_s8(u32 field) { return kit::sext8(psp_load_u8(task(field))); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
u32 menu(u32 field) { return kit::add(psp_load_u32(MENU_CONTEXT_PTR), field); }

constexpr u32 FRAME = 128;
constexpr u32 STATES = 14;
constexpr u32 PHASE_COPY = 32;  // the phase pointer's copy in the frame
constexpr u32 BUTTON_START = 0x0008, BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 EVENT_DROP_OUT = 0x0400;
constexpr u32 SLOTS = 5;
constexpr u32 STATE_CHOOSE = 1, STATE_LEAVING = 2, STATE_CONFIRM = 3, STATE_REPORT = 6, STATE_QUESTION = 8;
constexpr u32 STATE_LEFT_SESSION = 9, STATE_NOTICE = 11;
constexpr u32 MSG_REPORT = 37, MSG_LEAVE_STARTER = 38, MSG_LEAVE_MEMBER = 39;
constexpr u32 PANEL_NOTICE = 1, PANEL_QUESTION = 3, PANEL_ATTRIBUTE = 18;

}  // namespace

// The panel's highlighted choice: 0 the left one, 1 the right one.
#define SELECT_PANEL_CHOICE(N, VALUE)                          \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                    \
  reg(R_A1) = (VALUE);                                         \
  KIT_CALL_NOADDR(N, game_sub::record_byte4_set)

// The panel filled with message K of the given kind.
#define SELECT_PANEL_OPEN(N, KIND, K)                          \
  reg(R_A0) = reg(R_S1);                                       \
  reg(R_A1) = msg_id(K);                                       \
  KIT_CALL_NOADDR(N##1, arcade_msg_text);                      \
  reg(R_A2) = reg(R_V0);                                       \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                    \
  reg(R_A1) = (KIND);                                          \
  reg(R_A3) = PANEL_ATTRIBUTE;                                 \
  KIT_CALL_NOADDR(N##2, game_sub::text_panel_init)

// The chosen preset of the entry taken into the own character's loadout.
#define SELECT_PRESET_APPLY(N)                                 \
  reg(R_A0) = reg(R_S1);                                       \
  reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));        \
  reg(R_A2) = field_s8(ARCADE_TASK_CHAR_SLOT);                 \
  KIT_CALL_NOADDR(N, arcade_loadout_apply)

// 0x09a65150 arcade_preset_select: a0 the task. The failure check ends the frame at once;
// otherwise the state copy, the play clock, the drop-out notice and the state's case; a state
// outside the table goes straight to the common part.
KIT_BODY(arcade_preset_select) {
  KIT_ENTER(arcade_preset_select);
  kit::frame_open(FRAME);
  kit::save(R_RA, 28);
  kit::save(R_S2, 24);
  kit::save(R_S1, 20);
  kit::save(R_S0, 16);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(1, arcade_net_error_check);
  if (reg(R_V0) != 0) {
    kit::restore(R_RA, 28);
    kit::restore(R_S2, 24);
    kit::restore(R_S1, 20);
    kit::restore(R_S0, 16);
    kit::frame_close(FRAME);
    KIT_RETURN();
  }
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_clock_tick);
  reg(R_V1) = psp_load_u32(kit::add(session(), NET_SESSION_EVENTS));
  if ((reg(R_V1) & EVENT_DROP_OUT) != 0) {
    psp_store_u32(kit::add(session(), NET_SESSION_EVENTS), reg(R_V1) & ~EVENT_DROP_OUT);
    psp_store_u8(task(ARCADE_TASK_STATE), STATE_NOTICE);
  }
  reg(R_V0) = field_s8(ARCADE_TASK_STATE);
  if (reg(R_V0) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_ENTRY_SELECT_STATES, kit::sll(reg(R_V0), 2))));
  reg(R_V0) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_entry_select_draw);
}

// 0x09a651e8 arcade_preset_select_setup: the choice follows in the same frame.
KIT_BODY(arcade_preset_select_setup) {
  KIT_ENTER(arcade_preset_select_setup);
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CHOOSE);
  KIT_TAIL(arcade_preset_select_choose);
}

// 0x09a651f0 arcade_preset_select_choose: Left and Right step round the five presets, Circle
// puts the own loadout back and leaves (in network play after a question), Cross takes the
// preset and goes on to the confirmation, Start takes it and leaves the screen when its slot
// holds a character; only the first of them in this order counts.
KIT_BODY(arcade_preset_select_choose) {
  KIT_ENTER(arcade_preset_select_choose);
  psp_store_u8(task(ARCADE_TASK_PREV_CURSOR), psp_load_u8(task(ARCADE_TASK_CHAR_SLOT)));
  if ((pressed() & BUTTON_LEFT) != 0) {
    reg(R_V0) = kit::sub(field_s8(ARCADE_TASK_CHAR_SLOT), 1);
    psp_store_u8(task(ARCADE_TASK_CHAR_SLOT), kit::slt(reg(R_V0), 0) != 0 ? SLOTS - 1 : reg(R_V0));
    if (field_s8(ARCADE_TASK_CHAR_SLOT) != field_s8(ARCADE_TASK_PREV_CURSOR)) {
      SCREEN_SOUND(1, 0, 23);
    }
  } else if ((pressed() & BUTTON_RIGHT) != 0) {
    reg(R_V0) = kit::add(field_s8(ARCADE_TASK_CHAR_SLOT), 1);
    psp_store_u8(task(ARCADE_TASK_CHAR_SLOT), reg(R_V0) == SLOTS ? 0 : reg(R_V0));
    if (field_s8(ARCADE_TASK_CHAR_SLOT) != field_s8(ARCADE_TASK_PREV_CURSOR)) {
      SCREEN_SOUND(2, 0, 23);
    }
  } else if ((pressed() & BUTTON_CIRCLE) != 0) {
    if (screen_network_play()) {
      if (psp_load_u8(task(ARCADE_TASK_STARTER)) == 0) {
        SELECT_PANEL_OPEN(3, PANEL_QUESTION, MSG_LEAVE_MEMBER);
      } else {
        SELECT_PANEL_OPEN(4, PANEL_QUESTION, MSG_LEAVE_STARTER);
      }
      SELECT_PANEL_CHOICE(5, 1);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_QUESTION);
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
    } else {
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LEAVING);
      SCREEN_FADE(6, 1);
      SCREEN_LOAD_CANCEL(7, R_S1);
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(8, arcade_loadout_restore);
    SCREEN_SOUND(9, 0, 20);
  } else if ((pressed() & BUTTON_CROSS) != 0) {
    SELECT_PRESET_APPLY(10);
    if (screen_network_play()) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(11, arcade_own_record_publish);
      SELECT_PANEL_OPEN(12, PANEL_NOTICE, MSG_REPORT);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_REPORT);
    } else {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CONFIRM);
    }
    SCREEN_SOUND(13, 0, 19);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
    KIT_CALL_NOADDR(14, arcade_entry_data);
    reg(R_V0) = psp_load_u8(kit::add(kit::add(reg(R_V0), kit::mul(ARCADE_LOADOUT_SIZE, field_s8(ARCADE_TASK_CHAR_SLOT))),
                                     ARCADE_LOADOUT_NUMBER));
    psp_store_u32(kit::add(psp_load_u32(NOTICE_PANEL_STATE_PTR), NOTICE_PANEL_STATE_PERCENT), reg(R_V0));
  } else if ((pressed() & BUTTON_START) != 0) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
    KIT_CALL_NOADDR(15, eboot::player_table_get);
    if (reg(R_V0) != 0) {
      psp_store_u8(menu(MENU_CONTEXT_SUB_SCREEN), 0);
      psp_store_u8(menu(MENU_CONTEXT_MENU_CURSOR), 0);
      psp_store_u8(menu(MENU_CONTEXT_POUCH_CURSOR), 0);
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), 0);
      psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), 0);
      SELECT_PRESET_APPLY(16);
      SCREEN_SOUND(17, 0, 19);
      SCREEN_CAMERA(18, R_S1, ARCADE_PRESET_SELECT_START_PHASE, PHASE_COPY);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
    }
  }
  KIT_TAIL(arcade_entry_select_tail);
}

// 0x09a655cc arcade_preset_select_leave_confirm: the question whether to leave the session, the
// right choice (stay) highlighted first; the first match of the cursor and the buttons counts.
KIT_BODY(arcade_preset_select_leave_confirm) {
  KIT_ENTER(arcade_preset_select_leave_confirm);
  if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
    if ((pressed() & BUTTON_LEFT) != 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
      SELECT_PANEL_CHOICE(1, 0);
      SCREEN_SOUND(2, 0, 23);
    } else if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
      SCREEN_SOUND(3, 0, 20);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CHOOSE);
      reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
      KIT_CALL_NOADDR(4, game_sub::text_panel_clear);
    }
  } else if ((pressed() & (BUTTON_RIGHT | BUTTON_CIRCLE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
    SELECT_PANEL_CHOICE(5, 1);
    SCREEN_SOUND(6, 0, 23);
  } else if ((pressed() & BUTTON_CROSS) != 0) {
    reg(R_A0) = session();
    KIT_CALL_NOADDR(7, eboot::session_leave_request);
    SCREEN_SOUND(8, 0, 19);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LEFT_SESSION);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(9, game_sub::text_panel_clear);
    SCREEN_LOAD_CANCEL(10, R_S1);
  }
  KIT_TAIL(arcade_entry_select_tail);
}

}  // namespace game::arcade_task
