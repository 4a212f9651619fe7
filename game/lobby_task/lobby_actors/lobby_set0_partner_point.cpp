// Motion set 0, numbers 5 to 12: the partner link and the reply motions (5 to 8), taking up a
// lobby point with its confirmation window and panel (9 to 11), and the timed pose (12).
// Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_actors/lobby_actor_common.h"

#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/split_frame_close.h"
#include "game/lobby_task/lobby_actors/lobby_actor_angles.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/lobby_player_character.h"

namespace game::lobby_task {
namespace {

using lobby_actor::is_local_player;
using lobby_actor::layer0_running;

constexpr u32 MOTION_MARKED = 0x8;   // in the motion flags: set by the link behaviours every frame
constexpr u32 MOTION_HELD = 0x4;
constexpr u32 BUTTON_CIRCLE = 0x2000;
constexpr u32 MEMBER_GONE = 5;       // member state of a partner that has left
constexpr u32 PARTNER_ADDRESS_BYTES = 8;
constexpr u32 REPLY_WAIT = 151;      // the reply is given up on this frame count

constexpr u32 MODE_SPOT_CONFIRM = 15;
constexpr u32 MODE_PANEL_CLOSED = 31;
constexpr u32 POINT_GLIDE = 20;
constexpr u32 PANEL_DELAY = 60;
constexpr u32 POSE_FRAMES = 240;     // motion-timer units (2 a frame)

u32 step_of(u32 c) { return psp_load_u8(c + PLAYER_CHARACTER_ACTION_STEP); }
void set_step(u32 c, u32 step) { psp_store_u8(c + PLAYER_CHARACTER_ACTION_STEP, static_cast<u8>(step)); }

u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }

}  // namespace

constexpr kit::frame_layout BEHAVIOUR_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// The link behaviours' frame prologue: the motion flag mark and, for the local player, the hold
// on the menu context renewed.
#define LINK_PROLOGUE(N)                                                                        \
  KIT_FRAME_OPEN(BEHAVIOUR_FRAME);                                                              \
  reg(R_S0) = reg(R_A0);                                                                        \
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS,                                        \
                psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) | MOTION_MARKED);         \
  if (is_local_player(reg(R_S0))) {                                                             \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                 \
    reg(R_A1) = reg(R_S0) + PLAYER_CHARACTER_UI_TICKET;                                         \
    KIT_CALL_NOADDR(N, eboot::menu_hold_claim);                                                 \
  }

// The point behaviours serve only the local player: any other character goes back to (0, 0).
#define POINT_PROLOGUE(N)                                                                       \
  KIT_FRAME_OPEN(BEHAVIOUR_FRAME);                                                              \
  reg(R_S0) = reg(R_A0);                                                                        \
  if (!is_local_player(reg(R_S0))) {                                                            \
    reg(R_A0) = reg(R_S0);                                                                      \
    reg(R_A1) = 0;                                                                              \
    reg(R_A2) = 0;                                                                              \
    KIT_CALL_NOADDR(N, lobby_actor_set_motion_pair);                                            \
    goto done;                                                                                  \
  }

// 0x09aab3b8 lobby_motion05_partner_link: a0 = character; motion 60 while linked; the local
// player's link ends when the partner is gone, a reply came or circle is pressed. In the search:
// t2 = the SessionObject, t3 = the count, t0 = record index, t1 = byte index, v0 = found.
KIT_ENTRIES(lobby_motion05_partner_link, inner(0x09aab4a4), inner(0x09aab4c8), inner(0x09aab538),
            inner(0x09aab53c), inner(0x09aab5b0), inner(0x09aab5b4));
KIT_BODY(lobby_motion05_partner_link) {
  KIT_BEGIN(lobby_motion05_partner_link);
  LINK_PROLOGUE(1)
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 60, 4, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS,
                  psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & ~MOTION_HELD);
    goto exit;
  }
  if (!is_local_player(reg(R_S0))) goto exit;
  reg(R_T2) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_T3) = kit::sext8(psp_load_u8(reg(R_T2) + NET_SESSION_MEMBER_COUNT));
  reg(R_V0) = 0;
  reg(R_T0) = 0;
  if (!kit::slt(reg(R_T0), reg(R_T3))) goto scan_done;
  KIT_LABEL(0x09aab4a4);  // scan record t0
scan_record:
  reg(R_T1) = 0;
  KIT_LABEL(0x09aab4c8);  // scan loop: byte t1 of record t0
scan_loop:
  if (reg(R_T1) < SESSION_MEMBER_ADDRESS_SIZE) {
    if (psp_load_u8(netlink_member(reg(R_T2), reg(R_T0)) + reg(R_T1)) ==
        psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_SEND_ADDRESS + reg(R_T1))) {
      reg(R_T1) = kit::add(reg(R_T1), 1);
      goto scan_loop;
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    if (kit::slt(reg(R_T0), reg(R_T3))) goto scan_record;
    goto scan_done;
  }
  reg(R_V0) = psp_load_u8(netlink_member(reg(R_T2), reg(R_T0)) + SESSION_MEMBER_STATE) != MEMBER_GONE ? 1 : 0;
  KIT_LABEL(0x09aab538);  // scan done: v0 = found
scan_done:
  if ((reg(R_V0) & 0xFF) == 0) psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE, 1);
  KIT_LABEL(0x09aab53c);  // the link check
  if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_PAD_PRESSED) & BUTTON_CIRCLE) == 0 &&
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE) == 0) {
    goto exit;
  }
  KIT_CALL_NOADDR_WITH(4, obj_vcall27_mark, reg(R_S0), 0, 7, 0);
  reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_SEND_ADDRESS;
  reg(R_A1) = 0;
  reg(R_A2) = PARTNER_ADDRESS_BYTES;
  KIT_CALL_NOADDR(5, eboot::memset);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_ITEM, 0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_EXCHANGE_COUNT, 0);
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE, 0);
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL_NOADDR(6, eboot::session_local_link_clear);
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL(0x09aab5a8, eboot::netlink_local_member_republish);  // resumes at the exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aab5b4);  // epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09aab5c0 lobby_motion06_await_reply: a0 = character; the default motion while the reply is
// awaited, at most 150 frames; reply 1 asks for (0, 8), anything else restarts the default.
KIT_BODY(lobby_motion06_await_reply) {
  KIT_BEGIN(lobby_motion06_await_reply);
  LINK_PROLOGUE(1)
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_timer_update, reg(R_S0), 0);
    if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != 1) {
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), 1, 6, 0);
    }
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    goto done;
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
  if (kit::slt(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), REPLY_WAIT) &&
      psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE) == 0) {
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_RESPONSE) == 1) {
    KIT_CALL_NOADDR_WITH(5, obj_vcall27_mark, reg(R_S0), 0, 8, 0);
  } else {
    KIT_CALL_NOADDR_WITH(6, lobby_actor_restart, reg(R_S0), 0, 2, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// Numbers 7 and 8: one motion played once, then the default (blend 6).
#define LOBBY_PLAY_ONCE(F, CODE)                                                          \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    LINK_PROLOGUE(1)                                                                      \
    if (step_of(reg(R_S0)) == 0) {                                                        \
      set_step(reg(R_S0), 1);                                                             \
      KIT_CALL_NOADDR_WITH(2, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);     \
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_timer_update, reg(R_S0), 0);      \
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), CODE, 4, 0); \
    } else if (!layer0_running(reg(R_S0))) {                                              \
      KIT_CALL_NOADDR_WITH(5, lobby_actor_restart, reg(R_S0), 0, 6, 0);                   \
    }                                                                                     \
    KIT_FRAME_RETURN();                                                                   \
    KIT_END();                                                                            \
  }

// 0x09aab6e0 lobby_motion07_play_once
LOBBY_PLAY_ONCE(lobby_motion07_play_once, 61)
// 0x09aab7b8 lobby_motion08_play_once
LOBBY_PLAY_ONCE(lobby_motion08_play_once, 640)

// Taking the point: the glide onto the stored spot with its facing.
#define TAKE_POINT(N)                                                                                    \
  lobby_angles::copy_quad(reg(R_S0) + PLAYER_CHARACTER_MOVE_TARGET, reg(R_S0) + LOBBY_PLAYER_CHARACTER_SPOT_POSITION); \
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, psp_load_u16(reg(R_S0) + LOBBY_PLAYER_CHARACTER_SPOT_YAW));  \
  reg(R_A0) = reg(R_S0);                                                                                 \
  reg(R_A1) = POINT_GLIDE;                                                                               \
  KIT_CALL_NOADDR(N, eboot::actor_glide_start)

// 0x09aab890 lobby_motion09_point_confirm: a0 = character; the confirmation window: outcome 1
// takes the point and arms the panel, 2 gives it up, 3 hands over to mode 31 and holds.
KIT_BODY(lobby_motion09_point_confirm) {
  KIT_BEGIN(lobby_motion09_point_confirm);
  POINT_PROLOGUE(1)
  if (step_of(reg(R_S0)) == 3) goto done;
  if (step_of(reg(R_S0)) == 2) {
    if (kit::slt(0, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER))) {
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    } else {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, lobby_panel_step);
    }
    if (!layer0_running(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(3, obj_vcall27_mark, reg(R_S0), 0, 10, 0);
    }
    goto done;
  }
  if (step_of(reg(R_S0)) != 1) {
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(4, eboot::resource_block_setup);
    set_step(reg(R_S0), step_of(reg(R_S0)) + 1);
  }
  reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
  KIT_CALL_NOADDR(5, eboot::confirm_window_step);
  if (reg(R_V0) == 1) {
    TAKE_POINT(6);
    psp_store_u32(lobby() + LOBBY_CONTEXT_MODE, MODE_SPOT_CONFIRM);
    KIT_CALL_NOADDR_WITH(7, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(8, eboot::actor_layer_motion_code_set, reg(R_S0), 426, 6, 0);
    set_step(reg(R_S0), step_of(reg(R_S0)) + 1);
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    KIT_CALL_NOADDR(9, eboot::resource_free_by_block);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(10, lobby_panel_arm);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, PANEL_DELAY);
  } else if (reg(R_V0) == 2) {
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    KIT_CALL_NOADDR(11, eboot::resource_free_by_block);
    psp_store_u32(lobby() + LOBBY_CONTEXT_MODE, 0);
    KIT_CALL_NOADDR_WITH(12, lobby_actor_restart, reg(R_S0), 0, 6, 0);
  } else if (reg(R_V0) == 3) {
    reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    KIT_CALL_NOADDR(13, eboot::resource_free_by_block);
    reg(R_A0) = lobby();
    KIT_CALL_NOADDR(14, ctl_request_mode31);
    set_step(reg(R_S0), 3);
    TAKE_POINT(15);
    KIT_CALL_NOADDR_WITH(16, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(17, eboot::actor_layer_motion_code_set, reg(R_S0), 426, 6, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aabac0 lobby_motion10_panel_idle: a0 = character; motion 427 kept going and the panel
// stepped once per frame until it closes (1: the turn-about, 2: mode 31).
KIT_BODY(lobby_motion10_panel_idle) {
  KIT_BEGIN(lobby_motion10_panel_idle);
  POINT_PROLOGUE(1)
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 427, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, PANEL_DELAY);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(4, lobby_actor_motion427_keep);
  if (psp_load_u32(lobby() + LOBBY_CONTEXT_MODE) == MODE_PANEL_CLOSED) goto done;
  psp_store_u8(reg(R_S0) + LOBBY_PLAYER_CHARACTER_PANEL_SKIP, 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, lobby_panel_step);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, lobby_actor_request_turn_about);
  } else if (reg(R_V0) == 2) {
    reg(R_A0) = lobby();
    KIT_CALL_NOADDR(7, ctl_request_mode31);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aabbc0 lobby_motion11_turn_about: a0 = character; half a turn with motion 429, then the
// interaction ends and the default restarts.
KIT_BODY(lobby_motion11_turn_about) {
  KIT_BEGIN(lobby_motion11_turn_about);
  POINT_PROLOGUE(1)
  if (step_of(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR_WITH(2, eboot::actor_byte640_flags_update, reg(R_S0), 0, 0, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    reg(R_V1) = kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW), 0x8000) & 0xFFFF;
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, reg(R_V1));
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, static_cast<u16>(reg(R_V1)));
    KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 429, 0, 0);
    set_step(reg(R_S0), step_of(reg(R_S0)) + 1);
  } else if (!layer0_running(reg(R_S0))) {
    psp_store_u32(lobby() + LOBBY_CONTEXT_MODE, 0);
    KIT_CALL_NOADDR_WITH(4, lobby_actor_restart, reg(R_S0), 0, 6, 0);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aabca8 lobby_motion12_timed_pose: a0 = character; motions 1, 21 and 5 in turn, then (0, 13)
// once 240 timer units have passed since entry; the control step on every call.
KIT_BODY(lobby_motion12_timed_pose) {
  KIT_BEGIN(lobby_motion12_timed_pose);
  KIT_FRAME_OPEN(BEHAVIOUR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    reg(R_V1) = psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID);
    if (reg(R_V1) == 216) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, reg(R_S0), 21, 4, 0);
    } else if (reg(R_V1) != 1) {
      KIT_CALL_NOADDR_WITH(2, eboot::actor_layer_motion_code_set, reg(R_S0), 1, 8, 0);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_LAYER0_GATE) == 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, eboot::actor_layer_motion_code_set, reg(R_S0), 21, 4, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (!layer0_running(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(4, eboot::actor_layer_motion_code_set, reg(R_S0), 5, 4, 144);
    }
  } else if (!kit::slt(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER), POSE_FRAMES)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 13;
    KIT_CALL_NOADDR(5, lobby_actor_set_motion_pair);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, lobby_player_control_step);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
