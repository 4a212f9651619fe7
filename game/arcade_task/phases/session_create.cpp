// The arcade task's session-create screen: the form (session type from the entry's presets, the
// passcode switch and its four digits, the start), the create request, the wait for it and for
// the query of the new session, the avatar's leaving motion, the fade and scene reset, and the
// failed create's notice. One procedure whose sub-state handlers run in its frame and end in its
// common frame work. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// The frame: +0 the sound requests' ninth argument, +8 the create's 8-byte parameter block, +16
// a phase pointer's copy, s0 +32 (the task), s1 +36 (the entry record), ra +40.
constexpr u32 FRAME = 48, PARAMETERS = 8, PHASE_COPY = 16;
constexpr u32 STATES = 9;
constexpr u32 BUTTON_UP = 0x0010, BUTTON_RIGHT = 0x0020, BUTTON_DOWN = 0x0040, BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 ROW_TYPE = 0, ROW_SWITCH = 1, ROW_CODE = 2, ROW_START = 3, ROWS = 4, DIGITS = 4, CODE_BYTES = 18;
constexpr u32 STATE_FORM = 2, STATE_CODE = 3, STATE_MOTION = 4, STATE_FADE = 5, STATE_CREATE = 6;
constexpr u32 STATE_QUERY = 7, STATE_FAILED = 8;
constexpr u32 MSG_CREATING = 37, MSG_FAILED = 75, MSG_TITLE = 97, MSG_HELP = 69;
constexpr u32 PANEL_NOTICE = 1, PANEL_FAILURE = 2, PANEL_ATTRIBUTE = 18;
constexpr u32 RANDOM_STREAM = 0, PARAMETER_BYTES = 8;
constexpr u32 OWN_SLOT = 5, MOTION_BUSY = 1, MOTION_LEAVING = 699;
constexpr u32 ADDRESS_BYTES = 8;
constexpr u32 BACKDROP_PICTURE = 3;

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 field_s8(u32 field) { return kit::sext8(psp_load_u8(task(field))); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
bool session_idle() { return psp_load_u32(kit::add(session(), NET_SESSION_REQUESTS)) == 0; }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
void set_next(u32 state) { psp_store_u8(task(ARCADE_TASK_NEXT_STATE), state); }
u32 row() { return psp_load_u32(task(ARCADE_TASK_CODE_ROW)); }
bool code_on() { return psp_load_u8(task(ARCADE_TASK_CODE_ON)) != 0; }

}  // namespace

// v0 = the count byte of the current entry's preset list (its session types).
#define CREATE_TYPE_COUNT(N)                                  \
  reg(R_A0) = reg(R_S0);                                      \
  reg(R_A1) = psp_load_u16(task(ARCADE_TASK_ENTRY_ID));       \
  KIT_CALL_NOADDR(N, arcade_entry_data);                      \
  reg(R_V0) = psp_load_u8(reg(R_V0))

#define CREATE_PANEL(N, KIND, K)                              \
  reg(R_A0) = reg(R_S0);                                      \
  reg(R_A1) = msg_id(K);                                      \
  KIT_CALL_NOADDR(N##1, arcade_msg_text);                     \
  reg(R_A2) = reg(R_V0);                                      \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                   \
  reg(R_A1) = (KIND);                                         \
  reg(R_A3) = PANEL_ATTRIBUTE;                                \
  KIT_CALL_NOADDR(N##2, game_sub::text_panel_init)

// Byte 2 + I of the create's parameter block: the low byte of a random value of stream 0.
#define CREATE_RANDOM_BYTE(N, I)                              \
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);                    \
  reg(R_A1) = RANDOM_STREAM;                                  \
  KIT_CALL_NOADDR(N, eboot::random16);                        \
  psp_store_u8(stack(PARAMETERS + 2 + (I)), reg(R_V0))

// The failed create's notice with its result code.
#define CREATE_FAILED(N)                                                                   \
  CREATE_PANEL(N, PANEL_FAILURE, MSG_FAILED);                                              \
  psp_store_u32(task(ARCADE_TASK_CREATE_RESULT), psp_load_u32(kit::add(session(), NET_SESSION_RESULT_CODE))); \
  set_next(STATE_FAILED)

// 0x09a64558 arcade_session_create: a0 the task. The failure check ends the frame at once;
// otherwise the state copy, the play clock and the sub-state's handler; a sub-state outside the
// table goes straight to the common frame work. The handlers are entered through the game's
// sub-state table in this frame, and each ends in the common frame work, which returns.
constexpr kit::frame_layout ARCADE_SESSION_CREATE_FRAME{FRAME, {{R_RA, 40}, {R_S1, 36}, {R_S0, 32}}};
KIT_ENTRIES(arcade_session_create, inner(0x09a645b8), inner(0x09a64628), inner(0x09a64acc), inner(0x09a64d00),
            inner(0x09a64d40), inner(0x09a64e04), inner(0x09a64e70), inner(0x09a64eb4), inner(0x09a64f7c),
            inner(0x09a65064), inner(0x09a65068), resume(0x09a6513c));
KIT_BODY(arcade_session_create) {
  KIT_BEGIN(arcade_session_create);
  KIT_FRAME_OPEN(ARCADE_SESSION_CREATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, arcade_net_error_check);
  if (reg(R_V0) != 0) {
    KIT_FRAME_RETURN();
  }
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_clock_tick);
  reg(R_V0) = field_s8(ARCADE_TASK_STATE);
  if (reg(R_V0) < STATES) KIT_JUMP(psp_load_u32(kit::add(ARCADE_SESSION_CREATE_STATES, kit::sll(reg(R_V0), 2))));
  goto common;

  // 0x09a645b8 arcade_session_create_setup: the form reset with the last type chosen and "0000" in
  // both code buffers; the form follows in the same frame.
  KIT_LABEL(0x09a645b8);  // arcade_session_create_setup
  psp_store_u32(task(ARCADE_TASK_CODE_ROW), ROW_TYPE);
  CREATE_TYPE_COUNT(1001);
  psp_store_u8(task(ARCADE_TASK_CODE_ROW0_VALUE), kit::sub(reg(R_V0), 1));
  psp_store_u8(task(ARCADE_TASK_CODE_ON), 0);
  psp_store_u32(task(ARCADE_TASK_CODE_DIGIT), 0);
  reg(R_A0) = task(ARCADE_TASK_CODE_DIGITS);
  reg(R_A1) = 0;
  reg(R_A2) = CODE_BYTES;
  KIT_CALL_NOADDR(1002, eboot::memset);
  reg(R_A0) = task(ARCADE_TASK_CODE_BACKUP);
  reg(R_A1) = 0;
  reg(R_A2) = CODE_BYTES;
  KIT_CALL_NOADDR(1003, eboot::memset);
  for (u32 i = 0; i < DIGITS; ++i) {
    psp_store_u8(task(ARCADE_TASK_CODE_DIGITS + i), '0');
    psp_store_u8(task(ARCADE_TASK_CODE_BACKUP + i), '0');
  }
  set_next(STATE_FORM);

  // 0x09a64628 arcade_session_create_form: Up and Down move over the rows (over the code row while
  // the switch is off), Circle leaves the screen, otherwise the row's own buttons.
  KIT_LABEL(0x09a64628);  // arcade_session_create_form
  if ((pressed() & BUTTON_UP) != 0) {
    reg(R_V0) = row() == 0 ? ROWS - 1 : kit::sub(row(), 1);
    if (!code_on() && reg(R_V0) == ROW_CODE) reg(R_V0) = ROW_SWITCH;
    psp_store_u32(task(ARCADE_TASK_CODE_ROW), reg(R_V0));
    KIT_CALL_NOADDR_WITH(2001, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_DOWN) != 0) {
    reg(R_V0) = kit::add(row(), 1);
    if (reg(R_V0) == ROWS) reg(R_V0) = 0;
    if (!code_on() && reg(R_V0) == ROW_CODE) reg(R_V0) = ROW_START;
    psp_store_u32(task(ARCADE_TASK_CODE_ROW), reg(R_V0));
    KIT_CALL_NOADDR_WITH(2002, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_CIRCLE) != 0) {
    SCREEN_CAMERA(2003, R_S0, ARCADE_SESSION_CREATE_LEFT_PHASE, PHASE_COPY);
    set_next(0);
    KIT_CALL_NOADDR_WITH(2004, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    SCREEN_LOAD_CANCEL(2005, R_S0);
  } else if (row() == ROW_TYPE) {
    if ((pressed() & BUTTON_RIGHT) != 0) {
      psp_store_u8(task(ARCADE_TASK_CODE_ROW0_VALUE), kit::add(psp_load_u8(task(ARCADE_TASK_CODE_ROW0_VALUE)), 1));
      CREATE_TYPE_COUNT(2006);
      if (kit::slt(kit::sub(reg(R_V0), 1), field_s8(ARCADE_TASK_CODE_ROW0_VALUE)) != 0)
        psp_store_u8(task(ARCADE_TASK_CODE_ROW0_VALUE), 0);
      KIT_CALL_NOADDR_WITH(2007, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed() & BUTTON_LEFT) != 0) {
      psp_store_u8(task(ARCADE_TASK_CODE_ROW0_VALUE), kit::sub(psp_load_u8(task(ARCADE_TASK_CODE_ROW0_VALUE)), 1));
      if (kit::slt(field_s8(ARCADE_TASK_CODE_ROW0_VALUE), 0) != 0) {
        CREATE_TYPE_COUNT(2008);
        psp_store_u8(task(ARCADE_TASK_CODE_ROW0_VALUE), kit::sub(reg(R_V0), 1));
      }
      KIT_CALL_NOADDR_WITH(2009, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    // Type 0 never has a passcode.
    if (psp_load_u8(task(ARCADE_TASK_CODE_ROW0_VALUE)) == 0) psp_store_u8(task(ARCADE_TASK_CODE_ON), 0);
  } else if (row() == ROW_SWITCH) {
    if (psp_load_u8(task(ARCADE_TASK_CODE_ROW0_VALUE)) != 0 && (pressed() & (BUTTON_LEFT | BUTTON_RIGHT)) != 0) {
      psp_store_u8(task(ARCADE_TASK_CODE_ON), code_on() ? 0 : 1);
      KIT_CALL_NOADDR_WITH(2010, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if (row() == ROW_CODE) {
    if ((pressed() & BUTTON_CROSS) != 0) {
      psp_store_u32(task(ARCADE_TASK_CODE_DIGIT), 0);
      KIT_CALL_NOADDR_WITH(2011, eboot::memcpy, task(ARCADE_TASK_CODE_BACKUP), task(ARCADE_TASK_CODE_DIGITS),
                           DIGITS);
      set_next(STATE_CODE);
      KIT_CALL_NOADDR_WITH(2012, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if (row() == ROW_START) {
    if ((pressed() & BUTTON_CROSS) != 0) {
      CREATE_PANEL(2013, PANEL_NOTICE, MSG_CREATING);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(kit::add(psp_load_u32(task(ARCADE_TASK_SHOWN_LIST)), kit::sll(field_s8(ARCADE_TASK_LIST_CURSOR), 1)));
      KIT_CALL_NOADDR(2014, arcade_entry_find);
      reg(R_S1) = reg(R_V0);
      psp_store_u8(stack(PARAMETERS), psp_load_u8(kit::add(reg(R_S1), ARCADE_ENTRY_KIND)));
      psp_store_u8(stack(PARAMETERS + 1), 0);
      CREATE_RANDOM_BYTE(2018, 0);
      CREATE_RANDOM_BYTE(2019, 1);
      CREATE_RANDOM_BYTE(2020, 2);
      CREATE_RANDOM_BYTE(2021, 3);
      // The block's last two bytes carry nothing; they go out as zeros, not as stack leftovers.
      psp_store_u16(stack(PARAMETERS + 6), 0);
      reg(R_A0) = session();
      reg(R_A1) = code_on() ? task(ARCADE_TASK_CODE_DIGITS) : 0;
      reg(R_A2) = 0;
      reg(R_A3) = psp_load_u16(kit::add(reg(R_S1), ARCADE_ENTRY_ID));
      reg(R_T0) = kit::add(psp_load_u8(task(ARCADE_TASK_CODE_ROW0_VALUE)), 1) & 0xFF;
      reg(R_T1) = stack(PARAMETERS);
      reg(R_T2) = PARAMETER_BYTES;
      KIT_CALL_NOADDR(2016, eboot::lobby_session_send);
      set_next(STATE_CREATE);
      KIT_CALL_NOADDR_WITH(2017, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
  goto common;

  // 0x09a64acc arcade_session_create_passcode: Left and Right move over the four digits, Down and
  // Up step the digit round "0".."9", Cross keeps the code, Circle puts the old one back.
  KIT_LABEL(0x09a64acc);  // arcade_session_create_passcode
  reg(R_V1) = task(kit::add(ARCADE_TASK_CODE_DIGITS, psp_load_u32(task(ARCADE_TASK_CODE_DIGIT))));
  if ((pressed() & BUTTON_LEFT) != 0) {
    reg(R_V0) = psp_load_u32(task(ARCADE_TASK_CODE_DIGIT));
    psp_store_u32(task(ARCADE_TASK_CODE_DIGIT), reg(R_V0) == 0 ? DIGITS - 1 : kit::sub(reg(R_V0), 1));
    KIT_CALL_NOADDR_WITH(3001, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_RIGHT) != 0) {
    reg(R_V0) = kit::add(psp_load_u32(task(ARCADE_TASK_CODE_DIGIT)), 1);
    psp_store_u32(task(ARCADE_TASK_CODE_DIGIT), reg(R_V0) == DIGITS ? 0 : reg(R_V0));
    KIT_CALL_NOADDR_WITH(3002, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_DOWN) != 0) {
    reg(R_V0) = kit::sub(kit::sext8(psp_load_u8(reg(R_V1))), 1);
    psp_store_u8(reg(R_V1), kit::slt(reg(R_V0), '0') != 0 ? '9' : reg(R_V0));
    KIT_CALL_NOADDR_WITH(3003, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_UP) != 0) {
    reg(R_V0) = kit::add(kit::sext8(psp_load_u8(reg(R_V1))), 1);
    psp_store_u8(reg(R_V1), kit::slt('9', reg(R_V0)) != 0 ? '0' : reg(R_V0));
    KIT_CALL_NOADDR_WITH(3004, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_CROSS) != 0) {
    set_next(STATE_FORM);
    KIT_CALL_NOADDR_WITH(3005, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((pressed() & BUTTON_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(3006, eboot::memcpy, task(ARCADE_TASK_CODE_DIGITS), task(ARCADE_TASK_CODE_BACKUP),
                         DIGITS);
    set_next(STATE_FORM);
    KIT_CALL_NOADDR_WITH(3007, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto common;

  // 0x09a64d00 arcade_session_create_wait_create: once the create has run, its failure notice, or
  // (from 0x09a64d40) the own session's address copied, the session found in the list and its
  // query started. A session the list does not hold counts as a failed create: an index outside
  // the list is never queried.
  KIT_LABEL(0x09a64d00);  // arcade_session_create_wait_create
  if (!session_idle()) goto common;
  if (psp_load_u8(kit::add(session(), NET_SESSION_RESULT)) == 0) {
    CREATE_FAILED(4001);
    goto common;
  }
  KIT_LABEL(0x09a64d40);  // the own session's address
  KIT_CALL_NOADDR(4002, eboot::net_lobby_state_get);
  for (u32 i = 0; i < ADDRESS_BYTES; ++i) psp_store_u8(task(ARCADE_TASK_OWN_ADDRESS + i), psp_load_u8(kit::add(reg(R_V0), i)));
  reg(R_A0) = session();
  reg(R_A1) = task(ARCADE_TASK_OWN_ADDRESS);
  KIT_CALL_NOADDR(4003, eboot::host_list_index_of);
  if (kit::slt(reg(R_V0), 0) != 0) {
    CREATE_FAILED(4004);
    goto common;
  }
  reg(R_A1) = reg(R_V0) & 0xFF;
  reg(R_A0) = session();
  KIT_CALL_NOADDR(4005, eboot::host_join_by_index);
  set_next(STATE_QUERY);
  KIT_CALL_NOADDR_WITH(4006, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 3, 28, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto common;

  // 0x09a64e04 arcade_session_create_wait_query: once the query has run (whatever its result), the
  // panel hidden and the avatar's leaving motion.
  KIT_LABEL(0x09a64e04);  // arcade_session_create_wait_query
  if (session_idle()) {
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(5001, game_sub::text_panel_clear);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MOTION_LEAVING;
    KIT_CALL_NOADDR(5002, arcade_own_char_motion_play);
    set_next(STATE_MOTION);
    KIT_CALL_NOADDR_WITH(5003, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 7, 112, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto common;

  // 0x09a64e70 arcade_session_create_wait_motion: once the avatar's motion is over, the fade to
  // black. An empty avatar slot has no motion to wait for.
  KIT_LABEL(0x09a64e70);  // arcade_session_create_wait_motion
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = OWN_SLOT;
  KIT_CALL_NOADDR(6001, eboot::player_table_get);
  if (reg(R_V0) == 0 || (psp_load_u16(kit::add(reg(R_V0), PLAYER_CHARACTER_LAYER0_FLAGS)) & MOTION_BUSY) == 0) {
    KIT_CALL_NOADDR_WITH(6002, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR),
                         FADE_FRAME_COUNT, 1);
    set_next(STATE_FADE);
  }
  goto common;

  // 0x09a64eb4 arcade_session_create_wait_fade: once black (or idle), the scene reset, the list
  // cursor kept, the parked fade state back, the fade in and the created session's phase.
  KIT_LABEL(0x09a64eb4);  // arcade_session_create_wait_fade
  if (!screen_fade_running()) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(7001, arcade_char_preview_begin);
    psp_store_u8(task(ARCADE_TASK_START_MARK), psp_load_u8(task(ARCADE_TASK_LIST_CURSOR)));
    reg(R_V1) = psp_load_u32(SCREEN_FADE_PTR);
    if (psp_load_u32(kit::add(reg(R_V1), SCREEN_FADE_STATE)) == 0)
      psp_store_u32(kit::add(reg(R_V1), SCREEN_FADE_STATE), psp_load_u32(kit::add(reg(R_V1), SCREEN_FADE_PARKED_STATE)));
    KIT_CALL_NOADDR_WITH(7002, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR),
                         FADE_FRAME_COUNT, 0);
    SCREEN_CAMERA(7003, R_S0, ARCADE_SESSION_CREATE_DONE_PHASE, PHASE_COPY);
    set_next(0);
    psp_store_u8(task(ARCADE_TASK_CHAR_SLOT), 0);
  }
  goto common;

  // 0x09a64f7c arcade_session_create_failed: on Cross the notice goes, the failed phase, and the
  // load given up.
  KIT_LABEL(0x09a64f7c);  // arcade_session_create_failed
  if ((pressed() & BUTTON_CROSS) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(8001, game_sub::text_panel_clear);
    KIT_CALL_NOADDR_WITH(8002, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    SCREEN_CAMERA(8003, R_S0, ARCADE_SESSION_CREATE_FAILED_PHASE, PHASE_COPY);
    set_next(0);
    KIT_CALL_NOADDR_WITH(8004, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    SCREEN_LOAD_CANCEL(8005, R_S0);
  }
  goto common;

  // 0x09a65064 arcade_session_create_common: the load step (0x09a65068, v0 = the load request), the
  // scene, backdrop, window, title, form and help line, the panel; 0x09a6513c frees the
  // procedure's frame.
common:
  KIT_LABEL(0x09a65064);  // arcade_session_create_common
  reg(R_V0) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_LABEL(0x09a65068);
  if (reg(R_V0) != 0) {
    SCREEN_LOAD_STEP(9001, R_S0);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9002, arcade_scene_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(9003, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9004, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(9005, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9006, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9007, arcade_code_settings_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_HELP);
  KIT_CALL_NOADDR(9008, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9009, arcade_msg_window_text);
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL(0x09a65134, game_sub::text_panel_draw);  // resumes at the procedure's epilogue
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
