// The arcade task's network menu phase: the four-row menu shown while the player is in a
// wireless session; three rows switch to other phases at once, the fourth leaves the session
// behind a fade (its requests finished, the session closed, the link shut down, network mode
// left). One guest function split into registered entries that run in the frame
// arcade_net_menu_phase opens. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// The frame: +0 the sound requests' ninth argument, +16 the menu's four label ids, +24 a phase
// pointer's copy, s0 +40 (the task), s1 +44 (the voice), ra +48.
constexpr u32 FRAME = 56, LABELS = 16, PHASE_COPY = 24;
constexpr u32 STATES = 6;
constexpr u32 BUTTON_UP = 0x0010, BUTTON_DOWN = 0x0040, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 STATE_MENU = 1, STATE_FINISH = 2, STATE_CLOSE = 3, STATE_LINK_DOWN = 4, STATE_FADE = 5;
constexpr u32 ROWS = 4, LEAVE_ROW = 3;
constexpr u32 ROW_LABELS[ROWS] = {47, 48, 18, 9};
constexpr u32 ROW_HELP[ROWS] = {80, 81, 23, 83};
constexpr u32 MSG_TITLE = 45, MSG_HELP_FIRST = 28, MSG_HELP_SECOND = 112;
constexpr u32 MOTION_CHOSEN = 698;
constexpr u32 VOICE_BANK = 7, VOICE_ODD = 110, VOICE_EVEN = 111, RANDOM_STREAM = 1;
constexpr u32 SESSION_IN_USE = 0x80;  // in GAME_STATE_FLAGS
constexpr u32 BACKDROP_PICTURE = 3;
constexpr u32 MENU_X = 312, MENU_Y = 24, MENU_STEP = 36;

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 cursor() { return kit::sext8(psp_load_u8(task(ARCADE_TASK_NET_MENU_CURSOR))); }
void set_next(u32 state) { psp_store_u8(task(ARCADE_TASK_NEXT_STATE), state); }
bool session_idle() { return psp_load_u32(kit::add(session(), NET_SESSION_REQUESTS)) == 0; }
// The help line's message: the first hint until a key was handled, then the row's own.
u32 help_message() {
  if (psp_load_u8(task(ARCADE_TASK_CURSOR_MOVED + 1)) == 0) return MSG_HELP_FIRST;
  if (psp_load_u8(task(ARCADE_TASK_CURSOR_MOVED)) == 0) return MSG_HELP_SECOND;
  // The menu keeps its cursor on the rows; a cursor that another phase left outside them has
  // no help of its own and shows the first hint.
  return cursor() < ROWS ? ROW_HELP[cursor()] : MSG_HELP_FIRST;
}

}  // namespace

// 0x09a61180 arcade_net_menu_phase: a0 the task. The network watch (its answer is the result of a
// frame it takes over), the state copy, the play clock and the state's entry; a state outside
// the table only draws. Every state ends at 0x09a616c0 (a0 = the task), the drawing 0x09a616c4,
// the return 0x09a61810.
constexpr kit::frame_layout ARCADE_NET_MENU_PHASE_FRAME{FRAME, {{R_RA, 48}, {R_S1, 44}, {R_S0, 40}}};
KIT_ENTRIES(arcade_net_menu_phase, inner(0x09a611dc), inner(0x09a611f8), inner(0x09a61578), inner(0x09a615a4),
            inner(0x09a61604), inner(0x09a61624), resume(0x09a616c0), inner(0x09a616c4), inner(0x09a61810));
KIT_BODY(arcade_net_menu_phase) {
  KIT_BEGIN(arcade_net_menu_phase);
  KIT_FRAME_OPEN(ARCADE_NET_MENU_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, arcade_net_error_check);
  if (reg(R_V0) != 0) goto out;
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_clock_tick);
  reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE)));
  if (reg(R_V0) >= STATES) {
    reg(R_A0) = reg(R_S0);
    goto draw;
  }
  KIT_JUMP(psp_load_u32(kit::add(ARCADE_NET_MENU_STATES, kit::sll(reg(R_V0), 2))));

  KIT_LABEL(0x09a611dc);  // state 0: the start; the menu follows in the same frame
  psp_store_u8(task(ARCADE_TASK_LOAD_REQUEST), 0);
  psp_store_u8(task(ARCADE_TASK_LOAD_DONE), 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, arcade_player_slots_clear);
  psp_store_u8(task(ARCADE_TASK_SPAWN_SLOT), 0);
  set_next(STATE_MENU);

  KIT_LABEL(0x09a611f8);  // state 1: the menu; the first of Up, Down, Circle, Cross counts
  reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
  if ((reg(R_V1) & BUTTON_UP) != 0) {
    psp_store_u8(task(ARCADE_TASK_NET_MENU_CURSOR), cursor() == 0 ? LEAVE_ROW : kit::sub(cursor(), 1));
    KIT_CALL_NOADDR_WITH(4, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_V1) & BUTTON_DOWN) != 0) {
    reg(R_V1) = kit::add(cursor(), 1);
    psp_store_u8(task(ARCADE_TASK_NET_MENU_CURSOR), reg(R_V1) == ROWS ? 0 : reg(R_V1));
    KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
    if (cursor() != LEAVE_ROW) {
      KIT_CALL_NOADDR_WITH(6, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    psp_store_u8(task(ARCADE_TASK_NET_MENU_CURSOR), LEAVE_ROW);
  } else if ((reg(R_V1) & BUTTON_CROSS) != 0) {
    reg(R_V0) = cursor();
    if (reg(R_V0) == 0) {
      SCREEN_CAMERA(7, R_S0, ARCADE_NET_MENU_PHASE_ROW0, PHASE_COPY);
      set_next(0);
      psp_store_u8(task(ARCADE_TASK_STARTER), 1);
      psp_store_u32(task(ARCADE_TASK_LOCAL_RESTART), 0);
      KIT_CALL_NOADDR_WITH(8, arcade_own_char_motion_play, reg(R_S0), MOTION_CHOSEN);
    } else if (reg(R_V0) == 1) {
      SCREEN_CAMERA(9, R_S0, ARCADE_NET_MENU_PHASE_ROW1, PHASE_COPY);
      set_next(0);
      psp_store_u8(task(ARCADE_TASK_STARTER), 0);
      KIT_CALL_NOADDR_WITH(10, arcade_own_char_motion_play, reg(R_S0), MOTION_CHOSEN);
    } else if (reg(R_V0) == 2) {
      KIT_CALL_NOADDR_WITH(11, arcade_own_char_motion_play, reg(R_S0), MOTION_CHOSEN);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(12, arcade_menu_context_reset);
      SCREEN_CAMERA(13, R_S0, ARCADE_NET_MENU_PHASE_ROW2, PHASE_COPY);
      set_next(0);
    } else if (reg(R_V0) == LEAVE_ROW) {
      reg(R_A0) = session();
      KIT_CALL_NOADDR(14, eboot::lobby_session_send_type7);
      set_next(STATE_FINISH);
      KIT_CALL_NOADDR_WITH(15, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR),
                           FADE_FRAME_COUNT, 1);
    }
    KIT_CALL_NOADDR_WITH(16, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(17, eboot::random16);
    reg(R_S1) = (reg(R_V0) & 1) != 0 ? VOICE_ODD : VOICE_EVEN;
    KIT_CALL_NOADDR_WITH(18, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), VOICE_BANK, reg(R_S1), 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    goto end;
  }
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED), 1);
  psp_store_u8(task(ARCADE_TASK_CURSOR_MOVED + 1), 1);
  goto end;

  KIT_LABEL(0x09a61578);  // state 2: once idle, the first leaving request
  if (!session_idle()) goto end;
  reg(R_A0) = session();
  KIT_CALL_NOADDR(19, eboot::lobby_session_leave);
  set_next(STATE_CLOSE);
  goto end;

  KIT_LABEL(0x09a615a4);  // state 3: once idle, the session closed and the link's shut-down
  if (!session_idle()) goto end;
  reg(R_A0) = session();
  KIT_CALL_NOADDR(20, eboot::lobby_session_reset);
  reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
  KIT_CALL_NOADDR(21, eboot::net_request_start_shutdown);
  set_next(STATE_LINK_DOWN);
  reg(R_V1) = kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_FLAGS);
  psp_store_u32(reg(R_V1), psp_load_u32(reg(R_V1)) & ~SESSION_IN_USE);
  goto end;

  KIT_LABEL(0x09a61604);  // state 4: once the link is down
  reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
  KIT_CALL_NOADDR(22, eboot::net_request_poll_shutdown);
  if (reg(R_V0) != 0) set_next(STATE_FADE);
  goto end;

  KIT_LABEL(0x09a61624);  // state 5: once black, network mode off, the left phase, the fade in
  if (screen_fade_running()) goto end;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(23, eboot::online_flag_clear);
  SCREEN_CAMERA(24, R_S0, ARCADE_NET_MENU_PHASE_LEFT, PHASE_COPY);
  set_next(0);
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_FRAME_COUNT;
  reg(R_A2) = 0;
  KIT_CALL(0x09a616b8, eboot::screen_fade_start_black);  // the fade in; resumes at the states' end
end:
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a616c4);  // the drawing, a0 the task
draw:
  KIT_CALL_NOADDR(26, arcade_scene_update);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(27, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(28, arcade_msg_window_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(29, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(30, arcade_screen_title_draw);
  reg(R_V0) = psp_load_u8(task(ARCADE_TASK_STATE));
  if (reg(R_V0) <= STATE_LINK_DOWN) {
    for (u32 i = 0; i < ROWS; ++i) psp_store_u16(stack(kit::add(LABELS, 2 * i)), msg_id(ROW_LABELS[i]));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MENU_X;
    reg(R_A2) = MENU_Y;
    reg(R_A3) = MENU_STEP;
    reg(R_T0) = cursor();
    reg(R_T1) = ROWS;
    reg(R_T2) = stack(LABELS);
    KIT_CALL_NOADDR(31, arcade_menu_list_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = msg_id(help_message());
    KIT_CALL_NOADDR(32, arcade_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(33, arcade_msg_window_text);
  }
  KIT_LABEL(0x09a61810);  // the return
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
