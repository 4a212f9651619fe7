// The four scene handlers that end the lobby's network mode: a notice to confirm, the close of
// the session behind an open panel, and the full teardown (session, link, network resources and
// the other players) with or without a panel. None runs the lobby scene frame; those with a
// panel draw it every frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/save_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 CONFIRM_BUTTON = 0x4000;
constexpr u32 PANEL_STYLE = 130, PANEL_VALUE = 18;
constexpr u32 CLOSE_SOUND = 6;
constexpr u32 CLOSE_NOTICE_HANDLER = 0x09B03610;
// Registry ids of the network resources, and the mode request the teardown leaves.
constexpr u32 NET_BLOCK = 25, NET_BLOCK_OPTIONAL = 23;
constexpr u32 TEARDOWN_MODE_ARGUMENT = 13;
constexpr u32 PLAYER_SLOTS = 6;

u32 step() { return psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP); }
void set_step(u32 step) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, step); }
u32 context() { return psp_load_u32(LOBBY_OBJECT_PTR); }
bool teardown_held() {
  const u32 savedata = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  return psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) != 0 ||
         psp_load_u8(savedata + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0 || psp_load_u8(savedata + SAVE_MANAGER_MSG_ACTIVE) != 0;
}

}  // namespace

// The buttons newly pressed, 0 while input is blocked, into v0.
#define READ_BUTTONS(N)                     \
  KIT_CALL_NOADDR_WITH(N, eboot::buttons_unless_blocked, psp_load_u32(GAME_STATE_PTR))

// The session is closed and the link's shutdown started.
#define SESSION_SHUTDOWN(N)                                                              \
  KIT_CALL_NOADDR_WITH(N##0, eboot::net_session_close, psp_load_u32(LOBBY_SESSION_PTR)); \
  KIT_CALL_NOADDR_WITH(N##1, eboot::adhoc_link_shutdown_start, psp_load_u32(ADHOC_LAYER_PTR))

#define PANEL_CLOSE_SOUND(N)                                                            \
  KIT_CALL_NOADDR_WITH(N##0, game_sub::text_panel_clear, psp_load_u32(TEXT_PANEL_PTR)); \
  reg(R_A1) = CLOSE_SOUND;                                                              \
  KIT_CALL_NOADDR_WITH(N##1, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR))

// The confirm close of the notice handlers, when the confirm button is in v0: the panel closed
// with its sound, the scene mode released, network mode off, a pending main request dropped and
// the hand-over to CONSTANT.
#define CONFIRM_CLOSE(N, CONSTANT)                                                           \
  if ((reg(R_V0) & CONFIRM_BUTTON) != 0) {                                                   \
    PANEL_CLOSE_SOUND(N##0);                                                                 \
    psp_store_u8(context() + LOBBY_CONTEXT_BUSY, 0);                                         \
    psp_store_u32(context() + LOBBY_CONTEXT_MODE, 0);                                        \
    KIT_CALL_NOADDR_WITH(N##1, eboot::work_area_net_bit_clear, psp_load_u32(WORK_AREA_PTR)); \
    reg(R_A0) = reg(R_S0);                                                                   \
    KIT_CALL_NOADDR(N##2, ctl_request_clear);                                                \
    SCENE_HANDOVER(N##3, R_S0, 0, CONSTANT, 16);                                             \
  }

// The teardown's release up to its player loop: the network resources, the pending counters,
// the session's busy byte, the menu's pending items and the record's items; then step 0,
// network mode off, the hand-over to CONSTANT and the mode-16 request with argument 13.
#define RELEASE_NETWORK(N, CONSTANT)                                                              \
  reg(R_A1) = NET_BLOCK;                                                                          \
  KIT_CALL_NOADDR_WITH(N##0, eboot::res_registry_free_id, psp_load_u32(RESOURCE_REGISTRY_PTR));   \
  KIT_CALL_NOADDR_WITH(N##1, eboot::object_halfword1812_set, psp_load_u32(PLAY_STATE_PTR));       \
  reg(R_A1) = NET_BLOCK_OPTIONAL;                                                                 \
  KIT_CALL_NOADDR_WITH(N##2, eboot::res_registry_find, psp_load_u32(RESOURCE_REGISTRY_PTR));      \
  if (reg(R_V0) != 0) {                                                                           \
    reg(R_A1) = NET_BLOCK_OPTIONAL;                                                               \
    KIT_CALL_NOADDR_WITH(N##3, eboot::res_registry_free_id, psp_load_u32(RESOURCE_REGISTRY_PTR)); \
    KIT_CALL_NOADDR_WITH(N##4, eboot::object_halfword1812_set, psp_load_u32(PLAY_STATE_PTR));     \
  }                                                                                               \
  KIT_CALL_NOADDR_WITH(N##5, eboot::object_word1148_update, psp_load_u32(GAME_STATE_PTR));        \
  psp_store_u8(context() + LOBBY_CONTEXT_SESSION_BUSY, 0);                                        \
  KIT_CALL_NOADDR_WITH(N##6, eboot::menu_context_entry_step, psp_load_u32(MENU_CONTEXT_PTR));     \
  reg(R_A0) = context() + LOBBY_CONTEXT_POINT_SUB_RECORD;                                         \
  KIT_CALL_NOADDR(N##7, give_record_items);                                                       \
  set_step(0);                                                                                    \
  KIT_CALL_NOADDR_WITH(N##8, eboot::work_area_net_bit_clear, psp_load_u32(WORK_AREA_PTR));        \
  SCENE_INSTALL(N##9, R_S0, CONSTANT, 16);                                                        \
  reg(R_A0) = context();                                                                          \
  reg(R_A1) = TEARDOWN_MODE_ARGUMENT;                                                             \
  reg(R_A2) = 0;                                                                                  \
  KIT_CALL_NOADDR(N, ctl_request_mode16)

// One player slot of the release loop (s1 the slot, s0 = 140 x the slot): its GameState record
// cleared, its data and resource released, its object destroyed when there is one.
#define RELEASE_PLAYER(N)                                                                          \
  psp_store_u8(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_RECORDS, reg(R_S0)), 0);  \
  reg(R_A1) = reg(R_S1);                                                                           \
  KIT_CALL_NOADDR_WITH(N##0, eboot::player_slot_data_release, psp_load_u32(PLAYER_MANAGER_PTR));   \
  reg(R_A1) = reg(R_S1);                                                                           \
  KIT_CALL_NOADDR_WITH(N##1, eboot::player_resource_release, psp_load_u32(PLAYER_MANAGER_PTR));    \
  reg(R_A1) = reg(R_S1);                                                                           \
  KIT_CALL_NOADDR_WITH(N##2, eboot::player_table_get, psp_load_u32(PLAYER_MANAGER_PTR));           \
  if (reg(R_V0) != 0) {                                                                            \
    reg(R_A1) = reg(R_S1);                                                                         \
    KIT_CALL_NOADDR_WITH(N##3, eboot::player_object_destroy, psp_load_u32(PLAYER_MANAGER_PTR));    \
  }                                                                                                \
  reg(R_S0) = kit::add(reg(R_S0), PLAYER_RECORD_SIZE);                                             \
  reg(R_S1) = kit::add(reg(R_S1), 1)

// After the loop: the own record into its packet and the notice list emptied.
#define RELEASE_END(N)                                                                     \
  KIT_CALL_NOADDR_WITH(N##0, eboot::actor_record_to_packet, psp_load_u32(GAME_STATE_PTR)); \
  KIT_CALL_NOADDR_WITH(N##1, slots7_clear, psp_load_u32(CHAR_QUEUE_PTR))

// 0x09a6f538 lobby_scene_net_notice: step 0 opens the panel with the notice, step 1 waits for
// the confirm button. 32-byte frame: s0 (the controller) +8, ra +12, the constant copied to +16.
constexpr kit::frame_layout LOBBY_SCENE_NET_NOTICE_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_net_notice) {
  KIT_ENTER(lobby_scene_net_notice);
  KIT_FRAME_OPEN(LOBBY_SCENE_NET_NOTICE_FRAME);
  reg(R_S0) = reg(R_A0);
  READ_BUTTONS(1);
  if (step() == 0) {
    reg(R_A0) = context();
    reg(R_A1) = psp_load_u16(SWITCH_OFF_MESSAGE);
    KIT_CALL_NOADDR(2, lobby_msg_text);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    reg(R_A1) = PANEL_STYLE;
    reg(R_A3) = PANEL_VALUE;
    KIT_CALL_NOADDR(3, game_sub::text_panel_init);
    set_step(1);
  } else if (step() == 1) {
    CONFIRM_CLOSE(4, NOTICE_HANDLER);
  }
  KIT_CALL_NOADDR_WITH(5, game_sub::text_panel_draw, psp_load_u32(TEXT_PANEL_PTR));
  KIT_FRAME_RETURN();
}

// 0x09a6f670 lobby_scene_net_close_notice: with a panel already open, step 0 fades for a frame
// and starts the session's shutdown, step 1 shows the confirm prompt once the link is down, step
// 2 waits for the confirm button. 32-byte frame as the notice's.
constexpr kit::frame_layout LOBBY_SCENE_NET_CLOSE_NOTICE_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(lobby_scene_net_close_notice) {
  KIT_ENTER(lobby_scene_net_close_notice);
  KIT_FRAME_OPEN(LOBBY_SCENE_NET_CLOSE_NOTICE_FRAME);
  reg(R_S0) = reg(R_A0);
  READ_BUTTONS(1);
  if (step() == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::screen_fade_start, psp_load_u32(SCREEN_FADE_PTR), 1, 0, 0);
    SESSION_SHUTDOWN(3);
    set_step(1);
  } else if (step() == 1) {
    KIT_CALL_NOADDR_WITH(4, eboot::adhoc_link_shutdown_poll, psp_load_u32(ADHOC_LAYER_PTR));
    if ((reg(R_V0) & 0xFF) != 0) {
      reg(R_A1) = 1;
      KIT_CALL_NOADDR_WITH(5, game_sub::record_byte5_set, psp_load_u32(TEXT_PANEL_PTR));
      set_step(2);
    }
  } else if (step() == 2) {
    CONFIRM_CLOSE(6, CLOSE_NOTICE_HANDLER);
  }
  KIT_CALL_NOADDR_WITH(7, game_sub::text_panel_draw, psp_load_u32(TEXT_PANEL_PTR));
  KIT_FRAME_RETURN();
}

// 0x09a6f7e8 lobby_scene_net_teardown_notice: once no keyboard or savedata work holds it, a
// one-frame fade; the session's shutdown; once the link is down the notices and file requests
// dropped; once the file system is idle the confirm prompt; on the confirm button the panel
// closes and the release runs. 32-byte frame: s0 (the controller, then 140 x the slot) +4, s1
// (the slot) +8, ra +12, the constant copied to +16. The release's player loop runs from
// 0x09a6fa7c, the panel's draw and the return from 0x09a6fafc.
constexpr kit::frame_layout LOBBY_SCENE_NET_TEARDOWN_NOTICE_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_scene_net_teardown_notice, inner(0x09a6fa7c), inner(0x09a6fafc));
KIT_BODY(lobby_scene_net_teardown_notice) {
  KIT_BEGIN(lobby_scene_net_teardown_notice);
  KIT_FRAME_OPEN(LOBBY_SCENE_NET_TEARDOWN_NOTICE_FRAME);
  reg(R_S0) = reg(R_A0);
  READ_BUTTONS(1);
  if (step() == 0) {
    if (!teardown_held()) {
      KIT_CALL_NOADDR_WITH(2, eboot::screen_fade_start, psp_load_u32(SCREEN_FADE_PTR), 1, 0, 0);
      set_step(1);
    }
  } else if (step() == 1) {
    SESSION_SHUTDOWN(3);
    set_step(2);
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(4, eboot::adhoc_link_shutdown_poll, psp_load_u32(ADHOC_LAYER_PTR));
    if ((reg(R_V0) & 0xFF) != 0) {
      KIT_CALL_NOADDR_WITH(5, slots6_clear, psp_load_u32(CHAR_QUEUE_PTR));
      KIT_CALL_NOADDR_WITH(6, eboot::file_requests_cancel, psp_load_u32(FILE_SYSTEM_PTR));
      set_step(3);
    }
  } else if (step() == 3) {
    reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
    KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
    if (reg(R_V0) == 0) {
      reg(R_A1) = 1;
      KIT_CALL_NOADDR_WITH(8, game_sub::record_byte5_set, psp_load_u32(TEXT_PANEL_PTR));
      set_step(4);
    }
  } else if (step() == 4 && (reg(R_V0) & CONFIRM_BUTTON) != 0) {
    PANEL_CLOSE_SOUND(9);
    RELEASE_NETWORK(10, TEARDOWN_NOTICE_HANDLER);
    reg(R_S1) = 1;
    reg(R_S0) = PLAYER_RECORD_SIZE;
    do {
      KIT_LABEL(0x09a6fa7c);
      RELEASE_PLAYER(11);
    } while (kit::slt(reg(R_S1), PLAYER_SLOTS) != 0);
    RELEASE_END(12);
  }
  KIT_LABEL(0x09a6fafc);
  KIT_CALL_NOADDR_WITH(13, game_sub::text_panel_draw, psp_load_u32(TEXT_PANEL_PTR));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6fb20 lobby_scene_net_teardown: the teardown without panel, file-request cancel or
// confirm button: once nothing holds it a one-frame fade, the session's shutdown, and on the call
// after the link is down the release. The buttons are read but not tested. 32-byte frame as the
// teardown notice's. The release's player loop runs from 0x09a6fd24; 0x09a6fda4 restores ra and
// 0x09a6fda8 the rest before the return.
constexpr kit::frame_layout LOBBY_SCENE_NET_TEARDOWN_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_scene_net_teardown, inner(0x09a6fd24), inner(0x09a6fda4), inner(0x09a6fda8));
KIT_BODY(lobby_scene_net_teardown) {
  KIT_BEGIN(lobby_scene_net_teardown);
  KIT_FRAME_OPEN(LOBBY_SCENE_NET_TEARDOWN_FRAME);
  reg(R_S0) = reg(R_A0);
  READ_BUTTONS(1);
  if (step() == 0) {
    if (!teardown_held()) {
      KIT_CALL_NOADDR_WITH(2, eboot::screen_fade_start, psp_load_u32(SCREEN_FADE_PTR), 1, 0, 0);
      set_step(1);
    }
  } else if (step() == 1) {
    SESSION_SHUTDOWN(3);
    set_step(2);
  } else if (step() == 2) {
    KIT_CALL_NOADDR_WITH(4, eboot::adhoc_link_shutdown_poll, psp_load_u32(ADHOC_LAYER_PTR));
    if ((reg(R_V0) & 0xFF) != 0) set_step(3);
  } else if (step() == 3) {
    RELEASE_NETWORK(5, TEARDOWN_HANDLER);
    reg(R_S1) = 1;
    reg(R_S0) = PLAYER_RECORD_SIZE;
    do {
      KIT_LABEL(0x09a6fd24);
      RELEASE_PLAYER(6);
    } while (kit::slt(reg(R_S1), PLAYER_SLOTS) != 0);
    RELEASE_END(7);
  }
  KIT_LABEL(0x09a6fda4);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6fda8);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
