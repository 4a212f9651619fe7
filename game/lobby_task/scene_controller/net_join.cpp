// The two scene handlers that take the lobby into a network session: the join (network mode on,
// the link up, a session opened, an entry of the session list joined automatically or picked by
// the player) and the re-join (the current session ended and the link cycled before the same
// join, with a question and a new pick after a refusal). Both start every call with the
// connection check and end it with the lobby's scene frame, apart from their error exits. Game
// thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/net_session.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/scene_controller/adhoc_relay.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/net_request.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 PANEL_STYLE = 0x82, QUESTION_STYLE = 3, PANEL_VALUE = 18;
constexpr u32 JOIN_OPEN_ERROR = 0x09B03680;

// NET_SESSION_REQUESTS bits of the session's asynchronous operations.
constexpr u32 OPENING = 0x1, JOINING = 0x2;
constexpr u32 JOIN_REFUSED_CODE = 0x8052;

constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CIRCLE = 0x2000, CROSS = 0x4000;
constexpr u32 SOUND_CURSOR = 23, SOUND_CONFIRM = 19, SOUND_BACK = 20;
constexpr u32 MENU_SOUND_CLOSE = 6;
constexpr u32 COVER_FRAMES = 16, COVER = 1;
constexpr u32 JOIN_LOBBY_MODE = 38;

// The 32-byte frame: the sound's stacked argument +0 (LOBBY_SOUND_EFFECT), s0 (the controller) +8, ra +12, the
// hand-over constant's copy +16.
constexpr u32 HANDLER_COPY = 16;

u32 step() { return psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 context() { return lobby_context(); }
u32 netlink() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 busy() { return psp_load_u32(netlink() + NET_SESSION_REQUESTS); }
bool refused() { return psp_load_u32(netlink() + NET_SESSION_RESULT_CODE) == JOIN_REFUSED_CODE; }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
u32 repeated() { return psp_load_u32(PAD_LATCHED_PTR); }
u32 list_index() { return kit::sext8(psp_load_u8(game_state() + GAME_STATE_GRID_ENTRY)); }
u32 choice() { return psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_CHOICE); }
void set_choice(u32 c) { psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_CHOICE, c); }
void leave_lobby_mode() {
  psp_store_u8(context() + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u32(context() + LOBBY_CONTEXT_MODE, 0);
}

// The session list's cursor over two columns (0 .. h - 1 left, h .. n - 1 right, h = n / 2): the
// index after the directions of the auto-repeat word, or the index unchanged.
u32 list_moved(u32 keys) {
  const u32 n = kit::sext8(psp_load_u8(netlink() + NET_SESSION_SCAN_COUNT));
  const u32 h = static_cast<u32>(kit::as_signed(n) / 2);
  const u32 i = list_index();
  if ((keys & UP) != 0) return i == 0 ? kit::sub(h, 1) : i == h ? kit::sub(n, 1) : kit::sub(i, 1);
  if ((keys & DOWN) != 0) return i == kit::sub(h, 1) ? 0 : i == kit::sub(n, 1) ? h : kit::add(i, 1);
  return kit::slt(i, h) != 0 ? kit::add(i, h) : kit::sub(i, h);
}

}  // namespace

// The message panel with the text of the message id at MESSAGE, in STYLE, its byte +5 cleared
// when BYTE5 (N##0 .. N##2).
#define OPEN_PANEL(N, MESSAGE, STYLE)                             \
  reg(R_A0) = context();                                          \
  reg(R_A1) = psp_load_u16(MESSAGE);                              \
  KIT_CALL_NOADDR(N##0, lobby_msg_text);                          \
  reg(R_A2) = reg(R_V0);                                          \
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                       \
  reg(R_A1) = (STYLE);                                            \
  reg(R_A3) = PANEL_VALUE;                                        \
  KIT_CALL_NOADDR(N##1, game_sub::text_panel_init)

#define PANEL_BYTE5(N, VALUE) \
  reg(R_A1) = (VALUE);        \
  KIT_CALL_NOADDR_WITH(N, game_sub::record_byte5_set, psp_load_u32(TEXT_PANEL_PTR))

#define PANEL_CHOICE(N, VALUE) \
  reg(R_A1) = (VALUE);         \
  KIT_CALL_NOADDR_WITH(N, game_sub::record_byte4_set, psp_load_u32(TEXT_PANEL_PTR))

#define LINK_DOWN(N)                                                                     \
  KIT_CALL_NOADDR_WITH(N##0, eboot::net_session_close, psp_load_u32(LOBBY_SESSION_PTR)); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::adhoc_link_shutdown_start, psp_load_u32(ADHOC_LAYER_PTR))

// The refusal: its message, the session closed and the link taken down.
#define REFUSAL(N)                                 \
  OPEN_PANEL(N##0, MESSAGE_REFUSED, PANEL_STYLE); \
  PANEL_BYTE5(N##1, 0);                            \
  LINK_DOWN(N##2)

// The connection check's error exit and the open error: the message drawn by the handler
// itself (the hand-over and the return without the scene frame follow).
#define ERROR_EXIT(N, MESSAGE)                        \
  OPEN_PANEL(N##0, MESSAGE, PANEL_STYLE);             \
  PANEL_BYTE5(N##1, 0);                               \
  KIT_CALL_NOADDR_WITH(N##2, game_sub::text_panel_draw, psp_load_u32(TEXT_PANEL_PTR))

// The connection check before the step: a lost link or a radio that is not on raises the
// session's error flag; the check is skipped while a join runs or while SKIPPED() holds for the
// step; otherwise the radio's state goes to byte +58 and a radio that is off or the error flag
// takes the error exit (goto connection_error).
#define CONNECTION_CHECK(N, SKIPPED)                                                      \
  bool radio_on = false;                                                                  \
  if (psp_load_u8(psp_load_u32(ADHOC_LAYER_PTR) + NET_REQUEST_LINK) == 0) {    \
    KIT_IMPORT_NOADDR(N##0, sceWlanGetSwitchState);                                       \
    radio_on = reg(R_V0) == 1;                                                            \
  }                                                                                       \
  if (!radio_on) psp_store_u8(netlink() + NET_SESSION_ERROR, 1);                                  \
  if ((busy() & JOINING) == 0 && !(SKIPPED)) {                                            \
    KIT_IMPORT_NOADDR(N##1, sceWlanGetSwitchState);                                       \
    psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_WLAN_SWITCH, reg(R_V0) == 1 ? 1 : 0); \
    if (reg(R_V0) != 1 || psp_load_u8(netlink() + NET_SESSION_ERROR) != 0) goto connection_error; \
  }

// The session list step: the cursor moved by the directions (with the cursor sound), cross
// confirms into CONFIRM_STEP, circle goes back to BACK_STEP; the index stored and the list drawn
// on every call.
#define SESSION_LIST_STEP(N, CONFIRM_STEP, BACK_STEP)                                \
  if ((repeated() & (UP | DOWN | LEFT | RIGHT)) != 0) {                              \
    reg(R_A1) = list_moved(repeated());                                              \
    psp_store_u8(game_state() + GAME_STATE_GRID_ENTRY, reg(R_A1));                   \
    KIT_CALL_NOADDR_WITH(N##0, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                  \
  } else if ((pressed() & CROSS) != 0) {                                             \
    set_step(CONFIRM_STEP);                                                          \
    KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                 \
  } else if ((pressed() & CIRCLE) != 0) {                                            \
    set_step(BACK_STEP);                                                             \
    KIT_CALL_NOADDR_WITH(N##2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                    \
  }                                                                                  \
  reg(R_A0) = reg(R_S0);                                                             \
  reg(R_A1) = list_index();                                                          \
  KIT_CALL_NOADDR(N##3, session_list_draw)

// After the refusal panel: once the link is down the panel shows its prompt; cross closes it
// with the menu sound and goes on to NEXT_STEP.
#define REFUSAL_PROMPT(N, NEXT_STEP)                                                          \
  KIT_CALL_NOADDR_WITH(N##0, eboot::adhoc_link_shutdown_poll, psp_load_u32(ADHOC_LAYER_PTR)); \
  if (reg(R_V0) != 0) {                                                                       \
    PANEL_BYTE5(N##1, 1);                                                                     \
    if ((pressed() & CROSS) != 0) {                                                           \
      KIT_CALL_NOADDR_WITH(N##2, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));   \
      reg(R_A1) = MENU_SOUND_CLOSE;                                                           \
      KIT_CALL_NOADDR_WITH(N##3, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR));           \
      set_step(NEXT_STEP);                                                                    \
    }                                                                                         \
  }

#define JOIN_ENTRY(N, INDEX)   \
  reg(R_A1) = (INDEX);         \
  KIT_CALL_NOADDR_WITH(N, eboot::net_session_join, psp_load_u32(LOBBY_SESSION_PTR))

#define HANDOVER(N, CONSTANT) SCENE_HANDOVER(N, R_S0, 0, CONSTANT, HANDLER_COPY)

// The 32-byte frame of the join and the re-join: s0 (the controller) +8, ra +12.
constexpr kit::frame_layout NET_JOIN_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};

// 0x09a6fdb8 lobby_scene_net_rejoin: one frame of the re-join (steps 0-3 end the session and
// take the link down, 10-15 bring it up and join the remembered entry, 20-23 the refusal, the
// question and a new pick).
KIT_BODY(lobby_scene_net_rejoin) {
  KIT_ENTER(lobby_scene_net_rejoin);
  KIT_FRAME_OPEN(NET_JOIN_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    CONNECTION_CHECK(99, (step() <= 2 || (step() >= 10 && step() <= 12)));
  }
  if (step() == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::lobby_session_send_type7, psp_load_u32(LOBBY_SESSION_PTR));
    set_step(1);
  } else if (step() == 1) {
    if (busy() == 0) {
      KIT_CALL_NOADDR_WITH(3, eboot::lobby_session_leave, psp_load_u32(LOBBY_SESSION_PTR));
      set_step(2);
    }
  } else if (step() == 2) {
    if (busy() == 0) {
      LINK_DOWN(4);
      set_step(3);
    }
  } else if (step() == 3) {
    KIT_CALL_NOADDR_WITH(5, eboot::adhoc_link_shutdown_poll, psp_load_u32(ADHOC_LAYER_PTR));
    if (reg(R_V0) != 0) set_step(10);
  } else if (step() == 10 || step() == 11 || step() == 12) {
    if (step() != 12) {
      KIT_CALL_NOADDR_WITH(6, eboot::adhoc_link_start, psp_load_u32(ADHOC_LAYER_PTR));
      set_step(12);
    }
    KIT_CALL_NOADDR_WITH(7, eboot::adhoc_link_start_done, psp_load_u32(ADHOC_LAYER_PTR));
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(8, eboot::lobby_session_init, psp_load_u32(LOBBY_SESSION_PTR));
      reg(R_A1) = 0;
      KIT_CALL_NOADDR_WITH(9, eboot::lobby_session_start, psp_load_u32(LOBBY_SESSION_PTR));
      set_step(13);
    }
  } else if (step() == 13) {
    if ((busy() & OPENING) == 0) {
      JOIN_ENTRY(10, list_index());
      psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_JOIN_INDEX, list_index());
      set_step(14);
    }
  } else if (step() == 14) {
    if ((busy() & JOINING) == 0) {
      if (refused()) {
        set_step(20);
        REFUSAL(11);
      } else {
        reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
        reg(R_A1) = COVER_FRAMES;
        reg(R_A2) = COVER;
        KIT_CALL_NOADDR(12, eboot::screen_fade_start_black);
        set_step(15);
      }
    }
  } else if (step() == 15) {
    if (scene::fade_idle()) {
      psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, 0);
      HANDOVER(13, REJOIN_JOINED)
    }
  } else if (step() == 20) {
    REFUSAL_PROMPT(14, 21);
  } else if (step() == 21 || step() == 22) {
    if (step() == 21) {
      OPEN_PANEL(15, MESSAGE_QUESTION, QUESTION_STYLE);
      PANEL_CHOICE(16, 0);
      set_choice(1);
      set_step(22);
    }
    if (choice() == 0 && (pressed() & LEFT) != 0) {
      set_choice(1);
      PANEL_CHOICE(17, 0);
      KIT_CALL_NOADDR_WITH(18, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (choice() != 0 && (pressed() & RIGHT) != 0) {
      set_choice(0);
      PANEL_CHOICE(19, 1);
      KIT_CALL_NOADDR_WITH(20, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CURSOR, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed() & CROSS) != 0) {
      reg(R_A1) = MENU_SOUND_CLOSE;
      KIT_CALL_NOADDR_WITH(21, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR));
      if (choice() != 0) {
        set_step(23);
      } else {
        psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, 0);
        HANDOVER(22, REJOIN_DECLINED)
      }
      KIT_CALL_NOADDR_WITH(23, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR));
    }
  } else if (step() == 23) {
    SESSION_LIST_STEP(24, 10, 21);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(25, lobby_scene_frame);
  KIT_FRAME_RETURN();

connection_error:
  ERROR_EXIT(26, psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_WLAN_SWITCH) == 0 ? MESSAGE_SWITCH_OFF
                                                                                 : MESSAGE_CONNECTION);
  psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_MAIN_SELECT, 0);
  HANDOVER(27, REJOIN_ERROR)
  KIT_FRAME_RETURN();
}

// 0x09a70730 lobby_scene_net_join: one frame of the join (steps 0-4 network mode, link and
// session, 5-7 the picked entry, 10-12 the automatic join entry by entry, 20-21 the refusal,
// 30-31 the cancel; any other step is the success exit).
KIT_BODY(lobby_scene_net_join) {
  KIT_ENTER(lobby_scene_net_join);
  KIT_FRAME_OPEN(NET_JOIN_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    CONNECTION_CHECK(99, step() <= 2);
  }
  if (step() <= 4) {
    if (step() == 0) {
      psp_store_u8(context() + LOBBY_CONTEXT_BUSY, 1);
      psp_store_u32(context() + LOBBY_CONTEXT_MODE, JOIN_LOBBY_MODE);
      psp_store_u32(game_state() + GAME_STATE_WORD_1148, 0);
      psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_JOIN_BYTE, 0);
      psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY, 0);
      set_step(1);
    }
    if (step() == 1) {
      KIT_CALL_NOADDR_WITH(2, eboot::online_flag_set, psp_load_u32(WORK_AREA_PTR));
      KIT_CALL_NOADDR_WITH(3, eboot::adhoc_link_start, psp_load_u32(ADHOC_LAYER_PTR));
      set_step(2);
      goto frame;
    }
    if (step() == 2) {
      KIT_CALL_NOADDR_WITH(4, eboot::adhoc_link_start_done, psp_load_u32(ADHOC_LAYER_PTR));
      if (reg(R_V0) == 0) goto frame;
      set_step(3);
    }
    if (step() == 3) {
      KIT_CALL_NOADDR_WITH(5, eboot::lobby_session_init, psp_load_u32(LOBBY_SESSION_PTR));
      reg(R_A1) = 0;
      KIT_CALL_NOADDR_WITH(6, eboot::lobby_session_start, psp_load_u32(LOBBY_SESSION_PTR));
      set_step(4);
    }
    if (psp_load_u8(netlink() + NET_SESSION_ERROR) != 0) {
      ERROR_EXIT(7, MESSAGE_CONNECTION);
      HANDOVER(8, JOIN_OPEN_ERROR)
      KIT_FRAME_RETURN();
    }
    if ((busy() & OPENING) != 0) goto frame;
    if (kit::sext8(psp_load_u8(game_state() + GAME_STATE_SETTING_SWITCH)) == 0) {
      set_step(10);
      goto frame;
    }
    set_step(5);
  }
  if (step() == 5) {
    SESSION_LIST_STEP(9, 6, 30);
  } else if (step() == 6) {
    JOIN_ENTRY(10, list_index());
    psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_JOIN_INDEX, list_index());
    set_step(7);
  } else if (step() == 7) {
    if ((busy() & JOINING) == 0) {
      if (refused()) {
        set_step(20);
        REFUSAL(11);
      } else {
        set_step(8);
      }
    }
  } else if (step() == 10) {
    JOIN_ENTRY(12, kit::sext8(psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY)));
    set_step(11);
  } else if (step() == 11) {
    if ((busy() & JOINING) == 0) {
      if (refused()) {
        psp_store_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY,
                     kit::add(psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY), 1));
        if (kit::slt(kit::sext8(psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY)),
                     kit::sext8(psp_load_u8(netlink() + NET_SESSION_SCAN_COUNT))) != 0) {
          LINK_DOWN(13);
          set_step(12);
        } else {
          set_step(20);
          REFUSAL(14);
        }
      } else {
        psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_JOIN_INDEX,
                     psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_JOIN_ENTRY));
        set_step(8);
      }
    }
  } else if (step() == 12) {
    KIT_CALL_NOADDR_WITH(15, eboot::adhoc_link_shutdown_poll, psp_load_u32(ADHOC_LAYER_PTR));
    if (reg(R_V0) != 0) set_step(1);
  } else if (step() == 20) {
    REFUSAL_PROMPT(16, 21);
  } else if (step() == 21) {
    KIT_CALL_NOADDR_WITH(17, eboot::online_flag_clear, psp_load_u32(WORK_AREA_PTR));
    leave_lobby_mode();
    HANDOVER(18, JOIN_REFUSED)
  } else if (step() == 30) {
    LINK_DOWN(19);
    set_step(31);
  } else if (step() == 31) {
    KIT_CALL_NOADDR_WITH(20, eboot::adhoc_link_shutdown_poll, psp_load_u32(ADHOC_LAYER_PTR));
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(21, eboot::online_flag_clear, psp_load_u32(WORK_AREA_PTR));
      leave_lobby_mode();
      HANDOVER(22, JOIN_CANCELLED)
    }
  } else {
    HANDOVER(23, JOIN_JOINED)
  }
frame:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(24, lobby_scene_frame);
  KIT_FRAME_RETURN();

connection_error:
  ERROR_EXIT(25, psp_load_u8(reg(R_S0) + SCENE_REQUEST_CONTROLLER_WLAN_SWITCH) == 0 ? MESSAGE_SWITCH_OFF
                                                                                 : MESSAGE_CONNECTION);
  HANDOVER(26, JOIN_ERROR)
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
