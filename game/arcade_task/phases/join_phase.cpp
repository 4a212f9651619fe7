// The arcade task's join phase: network mode on, the link up, the session object opened, the
// host list awaited and one host joined (automatically in list order, or the one the player
// picks); after a join the player's data, a first message and the session search, then the fade
// and the next phase. A refusal tries the next host or shows a notice and leaves network mode.
// One guest function split into registered entries that run in the frame arcade_join_phase
// opens. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// The frame: +0 the sound requests' ninth argument, +16 the first message's 8 bytes, +24 the
// top menu's four label ids, +32 a phase pointer's copy, s0 +48 (the task), ra +52.
constexpr u32 FRAME = 64, MESSAGE = 16, LABELS = 24, PHASE_COPY = 32;
constexpr u32 STATES = 17;
constexpr u32 BUTTON_UP = 0x0010, BUTTON_RIGHT = 0x0020, BUTTON_DOWN = 0x0040, BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 STATE_LINK = 2, STATE_OPEN = 3, STATE_HOSTS = 4, STATE_PICK = 5, STATE_JOINING = 6;
constexpr u32 STATE_BEGIN = 7, STATE_IDLE_1 = 8, STATE_FIRST_MESSAGE = 9, STATE_IDLE_2 = 10, STATE_SCAN = 11;
constexpr u32 STATE_IDLE_3 = 12, STATE_FADE = 13, STATE_LEAVE = 14, STATE_REFUSED = 15, STATE_RETRY = 16;
constexpr u32 BUSY_OPEN = 0x01, BUSY_CONNECT = 0x02;
constexpr u32 RESULT_REFUSED = 0x8052, RESULT_LINK_LOST = 0x8003;
constexpr u32 SESSION_IN_USE = 0x80;  // in GAME_STATE_FLAGS
constexpr u32 OPEN_MODE = 1;
constexpr u32 PROFILE = 64, PROFILE_SIZE = 124;  // the player's profile in the GameState
constexpr u32 FIRST_MESSAGE_KIND = 2, RANDOM_STREAM = 1;
constexpr u32 MSG_CONNECTING = 59, MSG_REFUSED = 76, MSG_HELP = 56;
constexpr u32 MENU_LABELS[4] = {44, 45, 99, 46};
constexpr u32 PANEL_NOTICE = 1, PANEL_REFUSAL = 2, PANEL_ATTRIBUTE = 18;
constexpr u32 BACKDROP_PICTURE = 2;
constexpr u32 MENU_X = 312, MENU_Y = 24, MENU_STEP = 36, MENU_ROWS = 4;

u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 session_at(u32 field) { return kit::add(session(), field); }
u32 busy() { return psp_load_u32(session_at(NET_SESSION_REQUESTS)); }
u32 link() { return psp_load_u32(ADHOC_LAYER_PTR); }
u32 game_state(u32 field) { return kit::add(psp_load_u32(GAME_STATE_PTR), field); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 state_s8() { return kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE))); }
void set_next(u32 state) { psp_store_u8(task(ARCADE_TASK_NEXT_STATE), state); }
bool picks_host() { return psp_load_u8(game_state(GAME_STATE_SETTING_SWITCH)) != 0; }
u32 host_count() { return kit::sext8(psp_load_u8(session_at(NET_SESSION_SCAN_COUNT))); }
u32 host_cursor() { return kit::sext8(psp_load_u8(game_state(GAME_STATE_LIST_WINDOW_CURSOR))); }
void session_given_up() {
  psp_store_u32(game_state(GAME_STATE_FLAGS), psp_load_u32(game_state(GAME_STATE_FLAGS)) & ~SESSION_IN_USE);
}
// A host index the session may be asked to join: one of the listed hosts.
bool listed(u32 index) { return kit::slt(index, 0) == 0 && kit::slt(index, host_count()) != 0; }

}  // namespace

// The panel filled with message K in STYLE.
#define JOIN_PANEL(N, STYLE, K)                             \
  reg(R_A0) = reg(R_S0);                                    \
  reg(R_A1) = msg_id(K);                                    \
  KIT_CALL_NOADDR(N##1, arcade_msg_text);                   \
  reg(R_A2) = reg(R_V0);                                    \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                 \
  reg(R_A1) = (STYLE);                                      \
  reg(R_A3) = PANEL_ATTRIBUTE;                              \
  KIT_CALL_NOADDR(N##2, game_sub::text_panel_init)

// The link going down after a refusal with no host left: the notice with its prompt hidden and
// the session no longer in use.
#define JOIN_REFUSAL_NOTICE(N)                              \
  KIT_CALL_NOADDR_WITH(N##1, eboot::net_request_start_shutdown, link()); \
  set_next(STATE_REFUSED);                                  \
  JOIN_PANEL(N##2, PANEL_REFUSAL, MSG_REFUSED);             \
  KIT_CALL_NOADDR_WITH(N##3, game_sub::record_byte5_set, psp_load_u32(TEXT_PANEL_PTR), 0); \
  session_given_up()

// 0x09a60710 arcade_join_phase: a0 the task. The link check, the network watch (not while the
// join's result is awaited; its answer is the result of a frame it takes over), the state copy,
// the play clock and the state's entry; a state outside the table only draws. Every state ends
// at 0x09a61094 (a0 = the task), the drawing 0x09a61098, the return 0x09a61170.
constexpr kit::frame_layout ARCADE_JOIN_PHASE_FRAME{FRAME, {{R_RA, 52}, {R_S0, 48}}};
KIT_ENTRIES(arcade_join_phase, inner(0x09a60784), inner(0x09a607bc), inner(0x09a60804), inner(0x09a60830),
            inner(0x09a6084c), inner(0x09a608b0), inner(0x09a60bbc), inner(0x09a60db0), inner(0x09a60dd0),
            inner(0x09a60dfc), inner(0x09a60e20), inner(0x09a60e88), inner(0x09a60eac), inner(0x09a60ec4),
            inner(0x09a60f0c), inner(0x09a60fa4), inner(0x09a6101c), inner(0x09a61094), inner(0x09a61098),
            resume(0x09a61170));
KIT_BODY(arcade_join_phase) {
  KIT_BEGIN(arcade_join_phase);
  KIT_FRAME_OPEN(ARCADE_JOIN_PHASE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, arcade_wlan_check);
  if (state_s8() != STATE_JOINING) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, arcade_net_error_check);
    if (reg(R_V0) != 0) goto out;
  }
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(3, eboot::play_clock_tick);
  reg(R_V0) = state_s8();
  if (reg(R_V0) >= STATES) {
    reg(R_A0) = reg(R_S0);
    goto draw;
  }
  KIT_JUMP(psp_load_u32(kit::add(ARCADE_JOIN_PHASE_STATES, kit::sll(reg(R_V0), 2))));

  KIT_LABEL(0x09a60784);  // state 0: the start; the link follows in the same frame
  psp_store_u8(task(ARCADE_TASK_JOIN_INDEX), 0);
  psp_store_u8(task(ARCADE_TASK_SUB_STEP), 0);
  JOIN_PANEL(60, PANEL_NOTICE, MSG_CONNECTING);
  set_next(1);

  KIT_LABEL(0x09a607bc);  // state 1: network mode on, the link's start-up
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(5, eboot::online_flag_set);
  KIT_CALL_NOADDR_WITH(6, eboot::net_request_start_mode1, link());
  set_next(STATE_LINK);
  psp_store_u32(game_state(GAME_STATE_FLAGS), psp_load_u32(game_state(GAME_STATE_FLAGS)) | SESSION_IN_USE);
  goto end;

  KIT_LABEL(0x09a60804);  // state 2: once the link is up, the session object reset
  KIT_CALL_NOADDR_WITH(7, eboot::net_request_poll, link());
  if (reg(R_V0) == 0) goto end;
  KIT_CALL_NOADDR_WITH(8, eboot::lobby_session_init, session());
  set_next(STATE_OPEN);
  goto end;

  KIT_LABEL(0x09a60830);  // state 3: the session object opened
  reg(R_A0) = session();
  reg(R_A1) = OPEN_MODE;
  KIT_CALL_NOADDR(9, eboot::lobby_session_start);
  set_next(STATE_HOSTS);
  goto end;

  KIT_LABEL(0x09a6084c);  // state 4: once the host list is there, the automatic join or the list
  if ((busy() & BUSY_OPEN) != 0) goto end;
  if (!picks_host()) {
    // No host found: the same end as a refusal with no host left, never a join of a host that
    // is not listed.
    if (!listed(kit::sext8(psp_load_u8(task(ARCADE_TASK_JOIN_INDEX))))) {
      KIT_CALL_NOADDR_WITH(10, eboot::lobby_session_reset, session());
      JOIN_REFUSAL_NOTICE(11);
      goto end;
    }
    reg(R_A0) = session();
    reg(R_A1) = kit::sext8(psp_load_u8(task(ARCADE_TASK_JOIN_INDEX)));
    KIT_CALL_NOADDR(12, eboot::lobby_session_join);
    set_next(STATE_JOINING);
  } else {
    set_next(STATE_PICK);
    KIT_CALL_NOADDR_WITH(13, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
  }
  goto end;

  KIT_LABEL(0x09a608b0);  // state 5: the host list in two columns; the first action counts
  {
    const u32 n = host_count();
    const u32 h = kit::as_signed(n) / 2;  // the left column's hosts, rounded toward zero
    const u32 c = host_cursor();
    const u32 repeat = psp_load_u32(PAD_LATCHED_PTR);
    const u32 pressed = psp_load_u32(PAD_PRESSED_WORD);
    u32 to = c;
    bool moved = true;
    if ((repeat & BUTTON_UP) != 0) {
      to = c == 0 ? kit::sub(h, 1) : c == h ? kit::sub(n, 1) : kit::sub(c, 1);
    } else if ((repeat & BUTTON_DOWN) != 0) {
      to = c == kit::sub(h, 1) ? 0 : c == kit::sub(n, 1) ? h : kit::add(c, 1);
    } else if ((repeat & (BUTTON_LEFT | BUTTON_RIGHT)) != 0) {
      to = kit::slt(c, h) != 0 ? kit::add(c, h) : kit::sub(c, h);
    } else {
      moved = false;
    }
    if (moved) {
      psp_store_u8(game_state(GAME_STATE_LIST_WINDOW_CURSOR), to);
      reg(R_V0) = 0;
    } else {
      reg(R_V0) = (pressed & BUTTON_CROSS) != 0 ? 1 : (pressed & BUTTON_CIRCLE) != 0 ? 2 : 3;
    }
  }
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(14, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 23, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if (reg(R_V0) == 1) {
    // Only a listed host is joined.
    if (listed(host_cursor())) {
      reg(R_A0) = session();
      reg(R_A1) = host_cursor();
      KIT_CALL_NOADDR(15, eboot::lobby_session_join);
      set_next(STATE_JOINING);
      JOIN_PANEL(61, PANEL_NOTICE, MSG_CONNECTING);
      KIT_CALL_NOADDR_WITH(17, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if (reg(R_V0) == 2) {
    KIT_CALL_NOADDR_WITH(18, eboot::lobby_session_reset, session());
    KIT_CALL_NOADDR_WITH(19, eboot::net_request_start_shutdown, link());
    set_next(STATE_LEAVE);
    session_given_up();
    KIT_CALL_NOADDR_WITH(20, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto end;

  KIT_LABEL(0x09a60bbc);  // state 6: the join's result
  if ((busy() & BUSY_CONNECT) != 0) goto end;
  reg(R_V0) = psp_load_u32(session_at(NET_SESSION_RESULT_CODE));
  if (reg(R_V0) == RESULT_REFUSED) {
    if (!picks_host()) {
      psp_store_u8(task(ARCADE_TASK_JOIN_INDEX), kit::add(psp_load_u8(task(ARCADE_TASK_JOIN_INDEX)), 1));
      KIT_CALL_NOADDR_WITH(21, eboot::lobby_session_reset, session());
      if (kit::slt(kit::sext8(psp_load_u8(task(ARCADE_TASK_JOIN_INDEX))), host_count()) != 0) {
        KIT_CALL_NOADDR_WITH(22, eboot::net_request_start_shutdown, link());
        set_next(STATE_RETRY);
      } else {
        JOIN_REFUSAL_NOTICE(23);
      }
    } else {
      KIT_CALL_NOADDR_WITH(24, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
      JOIN_REFUSAL_NOTICE(25);
    }
  } else if (reg(R_V0) == RESULT_LINK_LOST) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(26, arcade_net_error_check);
  } else {
    psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_JOIN_INDEX),
                 picks_host() ? psp_load_u8(game_state(GAME_STATE_LIST_WINDOW_CURSOR))
                              : psp_load_u8(task(ARCADE_TASK_JOIN_INDEX)));
    set_next(STATE_BEGIN);
  }
  goto end;

  KIT_LABEL(0x09a60db0);  // state 16: once the link is down, the start-up again
  KIT_CALL_NOADDR_WITH(27, eboot::net_request_poll_shutdown, link());
  if (reg(R_V0) != 0) set_next(1);
  goto end;

  KIT_LABEL(0x09a60dd0);  // state 7: the player's data to the session
  reg(R_A0) = session();
  reg(R_A1) = game_state(GAME_STATE_CHARACTER);
  reg(R_A2) = game_state(PROFILE);
  reg(R_A3) = PROFILE_SIZE;
  KIT_CALL_NOADDR(28, eboot::lobby_session_open);
  set_next(STATE_IDLE_1);
  goto end;

  KIT_LABEL(0x09a60dfc);  // state 8
  if (busy() == 0) set_next(STATE_FIRST_MESSAGE);
  goto end;

  KIT_LABEL(0x09a60e20);  // state 9: the first exchange and the first message
  KIT_CALL_NOADDR_WITH(29, eboot::lobby_session_complete_now, session());
  set_next(STATE_IDLE_2);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(30, eboot::own_profile_refresh);
  reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
  KIT_CALL_NOADDR(31, eboot::record_grid_init);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
  KIT_CALL_NOADDR(32, eboot::random16);
  psp_store_u32(stack(MESSAGE), 0);
  psp_store_u32(stack(MESSAGE + 4), reg(R_V0));
  reg(R_A0) = session();
  reg(R_A1) = 0;
  reg(R_A2) = FIRST_MESSAGE_KIND;
  reg(R_A3) = stack(MESSAGE);
  KIT_CALL_NOADDR(33, eboot::peer_message_send);
  goto end;

  KIT_LABEL(0x09a60e88);  // state 10
  if (busy() == 0) set_next(STATE_SCAN);
  goto end;

  KIT_LABEL(0x09a60eac);  // state 11: the search for hosted sessions
  KIT_CALL_NOADDR_WITH(34, eboot::lobby_session_post_kind7, session());
  set_next(STATE_IDLE_3);
  goto end;

  KIT_LABEL(0x09a60ec4);  // state 12: once idle, the fade out
  if (busy() != 0) goto end;
  KIT_CALL_NOADDR_WITH(35, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                       1);
  set_next(STATE_FADE);
  KIT_CALL_NOADDR_WITH(36, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
  goto end;

  KIT_LABEL(0x09a60f0c);  // state 13: once black, the joined phase and the fade in
  if (screen_fade_running()) goto end;
  SCREEN_CAMERA(37, R_S0, ARCADE_JOIN_PHASE_JOINED, PHASE_COPY);
  set_next(0);
  KIT_CALL_NOADDR_WITH(38, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                       0);
  psp_store_u8(task(ARCADE_TASK_NET_MENU_CURSOR), 0);
  goto end;

  KIT_LABEL(0x09a60fa4);  // state 14: once the link is down, network mode off and the left phase
  KIT_CALL_NOADDR_WITH(39, eboot::net_request_poll_shutdown, link());
  if (reg(R_V0) == 0) goto end;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(40, eboot::online_flag_clear);
  SCREEN_CAMERA(41, R_S0, ARCADE_JOIN_PHASE_LEFT, PHASE_COPY);
  set_next(0);
  goto end;

  KIT_LABEL(0x09a6101c);  // state 15: once the link is down, the refusal's prompt until Cross
  KIT_CALL_NOADDR_WITH(42, eboot::net_request_poll_shutdown, link());
  if (reg(R_V0) == 0) goto end;
  KIT_CALL_NOADDR_WITH(43, game_sub::record_byte5_set, psp_load_u32(TEXT_PANEL_PTR), 1);
  if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CROSS) != 0) {
    set_next(STATE_LEAVE);
    KIT_CALL_NOADDR_WITH(44, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    KIT_CALL_NOADDR_WITH(45, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }

  KIT_LABEL(0x09a61094);  // the states' end
end:
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a61098);  // the drawing, a0 the task: the top menu behind the phase, the host list, the panel
draw:
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(46, arcade_backdrop_draw);
  if (!picks_host() || kit::slt(state_s8(), STATE_PICK) != 0) {
    for (u32 i = 0; i < MENU_ROWS; ++i) psp_store_u16(stack(kit::add(LABELS, 2 * i)), msg_id(MENU_LABELS[i]));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = MENU_X;
    reg(R_A2) = MENU_Y;
    reg(R_A3) = MENU_STEP;
    reg(R_T0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_PHASE_CURSOR)));
    reg(R_T1) = MENU_ROWS;
    reg(R_T2) = stack(LABELS);
    KIT_CALL_NOADDR(47, arcade_menu_list_draw);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(48, arcade_msg_window_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = msg_id(MSG_HELP);
    KIT_CALL_NOADDR(49, arcade_msg_text);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(50, arcade_msg_window_text);
  }
  if (state_s8() == STATE_PICK) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(51, arcade_list_window_draw);
  }
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL(0x09a61168, game_sub::text_panel_draw);  // resumes at the return
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
