// The entry-select screen: one guest procedure that runs once per frame in a 128-byte frame (+0
// the sound requests' ninth argument, +32 a camera triple, s0 +16, s1 +20 the task, s2 +24, ra
// +28), with 14 states reached through the screen's state table: the set-up and the choice of one
// of the entry's five presets, the restart after a fade, the local Yes/No confirmation, the
// hand-over of the entry, the waits for its characters and for the session, the question before
// leaving the session and the lost-connection notice. Every state ends in the common part
// (loading step, drawing), which returns from the procedure. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game/kit/split_frame_close.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/player_character.h"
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
bool nothing_pending() { return psp_load_u32(kit::add(session(), NET_SESSION_REQUESTS)) == 0; }

constexpr u32 FRAME = 128;
constexpr u32 STATES = 14;
constexpr u32 VECTOR = 32;  // the camera triple's place in the frame
constexpr u32 BUTTON_START = 0x0008, BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 EVENT_DROP_OUT = 0x0400;
constexpr u32 SLOTS = 5;
constexpr u32 STATE_CHOOSE = 1, STATE_RESTART = 2, STATE_CONFIRM = 3, STATE_HAND_OVER = 4;
constexpr u32 STATE_LOADING = 5, STATE_REPORT = 6, STATE_REPORTED = 7, STATE_QUESTION = 8;
constexpr u32 STATE_LEFT_SESSION = 9, STATE_NOTICE = 11, STATE_NOTICE_WAIT = 12, STATE_NOTICE_RESTORE = 13;
constexpr u32 SOUND_PAIR = 16;
constexpr u32 REQUEST_ARM = 0, REQUEST_TEXT_LINE = 2;  // state_word_168712_set kinds
constexpr u32 STRING_NAME = 0;
constexpr u32 BACKDROP_PICTURE = 1;
constexpr u32 MSG_QUESTION = 22, MSG_REPORT = 37, MSG_LEAVE_STARTER = 38, MSG_LEAVE_MEMBER = 39;
constexpr u32 MSG_NET_LINE = 87, MSG_TITLE = 324;
constexpr u32 PANEL_NOTICE = 1, PANEL_QUESTION = 3, PANEL_ATTRIBUTE = 18;

}  // namespace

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

// 0x09a65150 arcade_preset_select: a0 the task. The failure check ends the frame at once;
// otherwise the state copy, the play clock, the drop-out notice and the state's case; a state
// outside the table goes straight to the common part.
constexpr kit::frame_layout ARCADE_PRESET_SELECT_FRAME{FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(arcade_preset_select, inner(0x09a651e8), inner(0x09a651f0), inner(0x09a655cc), inner(0x09a65790),
            inner(0x09a65810), inner(0x09a659c8), inner(0x09a65b40), inner(0x09a65c14), inner(0x09a65c78),
            inner(0x09a65c9c), inner(0x09a65d44), inner(0x09a65dd4), inner(0x09a65e90), inner(0x09a65f28),
            inner(0x09a65fc8), inner(0x09a65fcc), inner(0x09a66200));
KIT_BODY(arcade_preset_select) {
  KIT_BEGIN(arcade_preset_select);
  KIT_FRAME_OPEN(ARCADE_PRESET_SELECT_FRAME);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(10001, arcade_net_error_check);
  if (reg(R_V0) != 0) {
    KIT_FRAME_RELOAD_RA();
    goto release;
  }
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(10002, eboot::play_clock_tick);
  reg(R_V1) = psp_load_u32(kit::add(session(), NET_SESSION_EVENTS));
  if ((reg(R_V1) & EVENT_DROP_OUT) != 0) {
    psp_store_u32(kit::add(session(), NET_SESSION_EVENTS), reg(R_V1) & ~EVENT_DROP_OUT);
    psp_store_u8(task(ARCADE_TASK_STATE), STATE_NOTICE);
  }
  reg(R_V0) = field_s8(ARCADE_TASK_STATE);
  if (reg(R_V0) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_ENTRY_SELECT_STATES, kit::sll(reg(R_V0), 2))));
  goto tail;

  // 0x09a651e8 arcade_preset_select_setup, state 0: the choice follows in the same frame.
  KIT_LABEL(0x09a651e8);  // arcade_preset_select_setup
  psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CHOOSE);
  // 0x09a651f0 arcade_preset_select_choose, state 1: Left and Right step round the five presets,
  // Circle puts the own loadout back and leaves (in network play after a question), Cross takes the
  // preset and goes on to the confirmation, Start takes it and leaves the screen when its slot
  // holds a character; only the first of them in this order counts.
  KIT_LABEL(0x09a651f0);  // arcade_preset_select_choose
  psp_store_u8(task(ARCADE_TASK_PREV_CURSOR), psp_load_u8(task(ARCADE_TASK_CHAR_SLOT)));
  if ((pressed() & BUTTON_LEFT) != 0) {
    reg(R_V0) = kit::sub(field_s8(ARCADE_TASK_CHAR_SLOT), 1);
    psp_store_u8(task(ARCADE_TASK_CHAR_SLOT), kit::slt(reg(R_V0), 0) != 0 ? SLOTS - 1 : reg(R_V0));
    if (field_s8(ARCADE_TASK_CHAR_SLOT) != field_s8(ARCADE_TASK_PREV_CURSOR)) {
      KIT_CALL_NOADDR_WITH(10101, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((pressed() & BUTTON_RIGHT) != 0) {
    reg(R_V0) = kit::add(field_s8(ARCADE_TASK_CHAR_SLOT), 1);
    psp_store_u8(task(ARCADE_TASK_CHAR_SLOT), reg(R_V0) == SLOTS ? 0 : reg(R_V0));
    if (field_s8(ARCADE_TASK_CHAR_SLOT) != field_s8(ARCADE_TASK_PREV_CURSOR)) {
      KIT_CALL_NOADDR_WITH(10102, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((pressed() & BUTTON_CIRCLE) != 0) {
    if (screen_network_play()) {
      if (psp_load_u8(task(ARCADE_TASK_STARTER)) == 0) {
        SELECT_PANEL_OPEN(10103, PANEL_QUESTION, MSG_LEAVE_MEMBER);
      } else {
        SELECT_PANEL_OPEN(10104, PANEL_QUESTION, MSG_LEAVE_STARTER);
      }
      KIT_CALL_NOADDR_WITH(10105, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 1);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_QUESTION);
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
    } else {
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_RESTART);
      KIT_CALL_NOADDR_WITH(10106, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR),
                           FADE_FRAME_COUNT, 1);
      SCREEN_LOAD_CANCEL(10107, R_S1);
    }
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(10108, arcade_loadout_restore);
    KIT_CALL_NOADDR_WITH(10109, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(10110, arcade_loadout_apply, reg(R_S1), psp_load_u16(task(ARCADE_TASK_ENTRY_ID)),
                         field_s8(ARCADE_TASK_CHAR_SLOT));
    if (screen_network_play()) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(10111, arcade_own_record_publish);
      SELECT_PANEL_OPEN(10112, PANEL_NOTICE, MSG_REPORT);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_REPORT);
    } else {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CONFIRM);
    }
    KIT_CALL_NOADDR_WITH(10113, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
    KIT_CALL_NOADDR(10114, arcade_entry_data);
    reg(R_V0) = psp_load_u8(kit::add(kit::add(reg(R_V0), kit::mul(ARCADE_LOADOUT_SIZE, field_s8(ARCADE_TASK_CHAR_SLOT))),
                                     ARCADE_LOADOUT_NUMBER));
    psp_store_u32(kit::add(psp_load_u32(NOTICE_PANEL_STATE_PTR), NOTICE_PANEL_STATE_PERCENT), reg(R_V0));
  } else if ((pressed() & BUTTON_START) != 0) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
    KIT_CALL_NOADDR(10115, eboot::player_table_get);
    if (reg(R_V0) != 0) {
      psp_store_u8(menu(MENU_CONTEXT_SUB_SCREEN), 0);
      psp_store_u8(menu(MENU_CONTEXT_MENU_CURSOR), 0);
      psp_store_u8(menu(MENU_CONTEXT_POUCH_CURSOR), 0);
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), 0);
      psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), 0);
      KIT_CALL_NOADDR_WITH(10116, arcade_loadout_apply, reg(R_S1), psp_load_u16(task(ARCADE_TASK_ENTRY_ID)),
                           field_s8(ARCADE_TASK_CHAR_SLOT));
      KIT_CALL_NOADDR_WITH(10117, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
      SCREEN_CAMERA(10118, R_S1, ARCADE_PRESET_SELECT_START_PHASE, VECTOR);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
    }
  }
  goto tail;

  // 0x09a655cc arcade_preset_select_leave_confirm, state 8: the question whether to leave the
  // session, the right choice (stay) highlighted first; the first match of the cursor and the
  // buttons counts.
  KIT_LABEL(0x09a655cc);  // arcade_preset_select_leave_confirm
  if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
    if ((pressed() & BUTTON_LEFT) != 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
      KIT_CALL_NOADDR_WITH(10801, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 0);
      KIT_CALL_NOADDR_WITH(10802, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
      KIT_CALL_NOADDR_WITH(10803, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CHOOSE);
      reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
      KIT_CALL_NOADDR(10804, game_sub::text_panel_clear);
    }
  } else if ((pressed() & (BUTTON_RIGHT | BUTTON_CIRCLE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
    KIT_CALL_NOADDR_WITH(10805, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR), 1);
    KIT_CALL_NOADDR_WITH(10806, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_CROSS) != 0) {
    reg(R_A0) = session();
    KIT_CALL_NOADDR(10807, eboot::session_leave_request);
    KIT_CALL_NOADDR_WITH(10808, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LEFT_SESSION);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(10809, game_sub::text_panel_clear);
    SCREEN_LOAD_CANCEL(10810, R_S1);
  }
  goto tail;

  // 0x09a65790 arcade_entry_select_op_wait, state 7: once nothing is pending, the fade to black,
  // the peer address cleared and the restart.
  KIT_LABEL(0x09a65790);  // arcade_entry_select_op_wait
  if (nothing_pending()) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_RESTART);
    KIT_CALL_NOADDR_WITH(10701, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR),
                         FADE_FRAME_COUNT, 1);
    reg(R_A0) = kit::add(session(), NET_SESSION_JOINED_HOST_KEY);
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(10702, eboot::memset);
    KIT_CALL_NOADDR_WITH(10703, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 3, 29, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

  // 0x09a65810 arcade_entry_select_state2, state 2: after a fade to black. The preview keeps its
  // yaw while the fade and the file read finish; then the fade in and the restart with the camera
  // of the kind of play (the other members of a session go on to the confirmation's wait).
  KIT_LABEL(0x09a65810);  // arcade_entry_select_state2
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
  KIT_CALL_NOADDR(10201, eboot::player_table_get);
  if (reg(R_V0) != 0) psp_store_u32(kit::add(reg(R_V0), PLAYER_CHARACTER_YAW), psp_load_u32(task(ARCADE_TASK_PREVIEW_ANGLE)));
  if (screen_fade_running()) goto tail;
  SCREEN_READ_STATUS(10202);
  if (reg(R_V0) != 0) goto tail;
  KIT_CALL_NOADDR_WITH(10203, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                       0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(10204, arcade_char_preview_end);
  if (!screen_network_play()) {
    SCREEN_CAMERA(10205, R_S1, ARCADE_ENTRY_SELECT_LOCAL_VECTOR, VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
    psp_store_u32(task(ARCADE_TASK_LOCAL_RESTART), 0);
  } else if (psp_load_u8(task(ARCADE_TASK_STARTER)) != 0) {
    SCREEN_CAMERA(10206, R_S1, ARCADE_ENTRY_SELECT_STARTER_VECTOR, VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
  } else {
    SCREEN_CAMERA(10207, R_S1, ARCADE_ENTRY_SELECT_MEMBER_VECTOR, VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CONFIRM);
  }
  goto tail;

  // 0x09a659c8 arcade_entry_select_state3, state 3: the Yes/No confirmation; the first button in
  // the order Left, Right, Cross, Circle counts, even when it changes nothing.
  KIT_LABEL(0x09a659c8);  // arcade_entry_select_state3
  if ((pressed() & BUTTON_LEFT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) == 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 1);
      KIT_CALL_NOADDR_WITH(10301, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((pressed() & BUTTON_RIGHT) != 0) {
    if (psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
      psp_store_u8(task(ARCADE_TASK_YES_NO), 0);
      KIT_CALL_NOADDR_WITH(10302, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((pressed() & BUTTON_CROSS) != 0 && psp_load_u8(task(ARCADE_TASK_YES_NO)) != 0) {
    KIT_CALL_NOADDR_WITH(10303, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR),
                         FADE_FRAME_COUNT, 1);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = SOUND_PAIR;
    KIT_CALL_NOADDR(10304, eboot::music_fade_out_both);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_HAND_OVER);
    KIT_CALL_NOADDR_WITH(10305, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & (BUTTON_CROSS | BUTTON_CIRCLE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_CHOOSE);
    KIT_CALL_NOADDR_WITH(10306, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

  // 0x09a65b40 arcade_entry_select_state4, state 4: after the fade, the chosen entry's id and name
  // into the GameState, the scene request with its text line and a one-frame fade.
  KIT_LABEL(0x09a65b40);  // arcade_entry_select_state4
  if (!screen_fade_running()) {
    reg(R_V1) = psp_load_u32(GAME_STATE_PTR);
    psp_store_u16(kit::add(reg(R_V1), GAME_STATE_PLAY_DATA), psp_load_u16(task(ARCADE_TASK_ENTRY_ID)));
    psp_store_u32(kit::add(reg(R_V1), GAME_STATE_WORD_1148), 0);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
    reg(R_A2) = STRING_NAME;
    KIT_CALL_NOADDR(10401, arcade_entry_string);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_POSTED_RECORD);
    KIT_CALL_NOADDR(10402, eboot::strcpy);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = REQUEST_ARM;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(10403, eboot::state_word_168712_set);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(START_RECORD_INDEX);
    KIT_CALL_NOADDR(10404, eboot::game_data_table0_record);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    reg(R_A1) = REQUEST_TEXT_LINE;
    KIT_CALL_NOADDR(10405, eboot::state_word_168712_set);
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(10406, eboot::screen_fade_start);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LOADING);
  }
  goto tail;

  // 0x09a65c14 arcade_entry_select_state5, state 5: once the entry's characters are loaded, the
  // leave flag and the leave camera, every frame until the task moves on.
  KIT_LABEL(0x09a65c14);  // arcade_entry_select_state5
  if (psp_load_u8(task(ARCADE_TASK_LOAD_DONE)) != 0) {
    psp_store_u8(task(ARCADE_TASK_LEAVE), 1);
    SCREEN_CAMERA(10501, R_S1, ARCADE_ENTRY_SELECT_LEAVE_VECTOR, VECTOR);
  }
  goto tail;

  // 0x09a65c78 arcade_entry_select_load_wait, state 6: once the characters are loaded, the
  // session's 0x800 operation reports it.
  KIT_LABEL(0x09a65c78);  // arcade_entry_select_load_wait
  if (psp_load_u8(task(ARCADE_TASK_LOAD_DONE)) != 0) {
    reg(R_A0) = session();
    KIT_CALL_NOADDR(10601, eboot::session_mode_on_request);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_REPORTED);
  }
  goto tail;

  // 0x09a65c9c arcade_entry_select_state9, state 9: once the session is left, the restart camera,
  // the set-up state and the panel cleared.
  KIT_LABEL(0x09a65c9c);  // arcade_entry_select_state9
  if (nothing_pending()) {
    SCREEN_CAMERA(10901, R_S1, ARCADE_ENTRY_SELECT_RESTART_VECTOR, VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(10902, game_sub::text_panel_clear);
    KIT_CALL_NOADDR_WITH(10903, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 3, 30, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

  // 0x09a65d44 arcade_entry_select_cross_wait, state 10: on Cross the panel goes, the fade to
  // black, the loading is cancelled with its characters and file reads, and the restart.
  KIT_LABEL(0x09a65d44);  // arcade_entry_select_cross_wait
  if ((pressed() & BUTTON_CROSS) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(11001, game_sub::text_panel_clear);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_RESTART);
    KIT_CALL_NOADDR_WITH(11002, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR),
                         FADE_FRAME_COUNT, 1);
    SCREEN_LOAD_CANCEL(11003, R_S1);
    KIT_CALL_NOADDR_WITH(11005, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

  // 0x09a65dd4 arcade_entry_select_state11: the lost-connection notice's set-up. Loading stops
  // and the spawned characters go before the session is left; the wait follows in the same frame.
  KIT_LABEL(0x09a65dd4);  // arcade_entry_select_state11
  SCREEN_LOAD_CANCEL(11101, R_S1);
  SCREEN_NOTICE_SETUP(11102, R_S1, STATE_NOTICE_WAIT);

  // 0x09a65e90 arcade_entry_select_state12: the notice's wait and acknowledge.
  KIT_LABEL(0x09a65e90);  // arcade_entry_select_state12
  SCREEN_NOTICE_WAIT(11201, R_S1, STATE_NOTICE_RESTORE, tail);
  goto tail;

  // 0x09a65f28 arcade_entry_select_state13: the notice's restore and fade in.
  KIT_LABEL(0x09a65f28);  // arcade_entry_select_state13
  SCREEN_NOTICE_RESTORE(11301, R_S1, ARCADE_ENTRY_SELECT_NOTICE_VECTOR, VECTOR, tail);

  // 0x09a65fc8 arcade_entry_select_tail: the cases' shared end, v0 = the load request.
  KIT_LABEL(0x09a65fc8);  // arcade_entry_select_tail
tail:
  reg(R_V0) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));

  // 0x09a65fcc arcade_entry_select_draw, the common part (v0 the load request): the loading
  // step, then (not while the screen hands over or waits for the characters) the preview,
  // backdrop, window, title, the chosen slot's loadout, the button guide and the window's line;
  // the text panel always.
  KIT_LABEL(0x09a65fcc);  // arcade_entry_select_draw
  if (reg(R_V0) != 0) {
    SCREEN_LOAD_STEP(12001, R_S1);
  }
  if (field_s8(ARCADE_TASK_STATE) == STATE_LOADING || field_s8(ARCADE_TASK_NEXT_STATE) == STATE_LOADING) goto panel;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(12002, arcade_char_preview_update);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(12003, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(12004, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(12005, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(12006, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = field_s8(ARCADE_TASK_LIST_CURSOR);
  reg(R_A2) = field_s8(ARCADE_TASK_CHAR_SLOT);
  KIT_CALL_NOADDR(12007, arcade_loadout_equip_draw);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = field_s8(ARCADE_TASK_LIST_CURSOR);
  reg(R_A2) = field_s8(ARCADE_TASK_CHAR_SLOT);
  KIT_CALL_NOADDR(12008, arcade_loadout_items_draw);
  if (screen_network_play()) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
    KIT_CALL_NOADDR(12009, arcade_slot_guide_draw);
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = field_s8(ARCADE_TASK_LIST_CURSOR);
    reg(R_A2) = field_s8(ARCADE_TASK_CHAR_SLOT);
    KIT_CALL_NOADDR(12010, arcade_entry_guide_draw);
  }
  reg(R_V0) = field_s8(ARCADE_TASK_STATE);
  if (reg(R_V0) == STATE_CONFIRM || reg(R_V0) == STATE_HAND_OVER) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = msg_id(MSG_QUESTION);
    KIT_CALL_NOADDR(12011, arcade_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S1);
    reg(R_A2) = psp_load_u8(task(ARCADE_TASK_YES_NO));
    KIT_CALL_NOADDR(12012, arcade_choice_prompt_draw);
    goto panel;
  }
  // The line's format lives in s0 across the entry's lookup.
  if (screen_network_play()) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = msg_id(MSG_NET_LINE);
    KIT_CALL_NOADDR(12013, arcade_msg_text);
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(kit::add(psp_load_u32(task(ARCADE_TASK_SHOWN_LIST)), kit::sll(field_s8(ARCADE_TASK_LIST_CURSOR), 1)));
    reg(R_A2) = field_s8(ARCADE_TASK_CHAR_SLOT);
    KIT_CALL_NOADDR(12014, arcade_msg_by_key_column);
  }
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));
  KIT_CALL_NOADDR(12015, arcade_entry_data);
  reg(R_A2) = psp_load_u8(kit::add(kit::add(reg(R_V0), kit::mul(ARCADE_LOADOUT_SIZE, field_s8(ARCADE_TASK_CHAR_SLOT))),
                                   ARCADE_LOADOUT_NUMBER));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(12016, arcade_msg_window_printf_u8);
panel:
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(12017, game_sub::text_panel_draw);
  KIT_FRAME_RELOAD_RA();

  // 0x09a66200 arcade_entry_select_return: the frame released; the failure check ends here too.
  KIT_LABEL(0x09a66200);  // arcade_entry_select_return
release:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
