// The lobby's idle scene handler, installed while no scripted sequence runs: in network play it
// watches the link (a lost link or the switched-off radio ends the phase with a notice) and keeps
// the four peer slots in step with the session's members; it counts down the lobby's two
// halfword timers, runs the per-frame routines and the full scene frame, and then serves the
// highest request bit of the word +32 by handing over to that request's handler. Game thread
// only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/session_member.h"
#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/adhoc_relay.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/lobby_character.h"
#include "game_records/lobby_task/lobby_player_character.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// The link watch's three notices (u16 message ids) and the phase a failed link hands over to.
constexpr u32 NET_EVENT_FLAGGED = 0x8000;  // in NET_SESSION_EVENTS: an event of the network support to show
constexpr u32 PANEL_STYLE = 130, PANEL_VALUE = 18;

constexpr u32 PEER_SLOTS = 4;
constexpr u32 ADDRESS_BYTES = 6;
constexpr u32 KEEPALIVE_FRAMES = 300;
constexpr u32 MESSAGE_KEEPALIVE = 14;

// The hand-over constants of the request service, by request.
constexpr u32 REQUEST8_FOV = 0x3F490FDB;  // 0.7853982, pi / 4
constexpr u32 LAYOUT_FIRST = 6, LAYOUT_SECOND = 7;
// Requests 0x20 .. 0x4000, one bit each, with their constants 16 bytes apart from 0x09b03500.
constexpr u32 SINGLE_FIRST_BIT = 0x20, SINGLE_LAST_BIT = 0x4000;
constexpr u32 OWN_PLAYER_RECORD = 1;  // of the resource record table, released by request 0x4

// The 336-byte frame: s0 +12, s1 +16, s2 +20, s3 +24, ra +28; the camera copies of request 0x8
// at +32 (eye), +48 (target) and +64 (field of view), the hand-over constant's copy at +320.
constexpr u32 EYE_COPY = 32, TARGET_COPY = 48, FOV_COPY = 64, HANDLER_COPY = 320;

u32 netlink() { return psp_load_u32(LOBBY_SESSION_PTR); }
u32 context() { return psp_load_u32(LOBBY_OBJECT_PTR); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
u32 requests() { return psp_load_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_REQUESTS); }

// A signed halfword timer of the lobby context above 0 runs down by one.
void count_down(u32 field) {
  const u32 value = kit::sext16(psp_load_u16(context() + field));
  if (kit::as_signed(value) > 0) psp_store_u16(context() + field, kit::sub(value, 1));
}

bool slot_empty() {
  for (u32 i = 0; i < ADDRESS_BYTES; ++i) {
    if (psp_load_u8(kit::add(reg(R_S1), SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES + i)) != 0) return false;
  }
  return true;
}

}  // namespace

// Steps 0 and the hand-over to CONSTANT for the controller in s3; N numbers the call.
#define IDLE_HANDOVER(N, CONSTANT) SCENE_HANDOVER(N, R_S3, 0, CONSTANT, HANDLER_COPY)

// 0x09a6ddd0 lobby_scene_idle: a0 the controller, kept in s3. In the peer loop s2 is the slot
// (1..3), s1 the controller + 8 x slot and s0 the presence mask of the slots filled this frame;
// the member search keeps a3 the session, a2 its member count, t3 the member, t1 the session +
// 200 x member, a1 the member record and t2 the address byte. 0x09a6e2d8 is the main request's
// shared hand-over with the chosen constant in a1 (a register picked here), 0x09a6e348 the start
// of request 0x4.
constexpr kit::frame_layout LOBBY_SCENE_IDLE_FRAME{
    336, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_ENTRIES(lobby_scene_idle, inner(0x09a6e010), inner(0x09a6e08c), inner(0x09a6e098), inner(0x09a6e118),
            inner(0x09a6e11c), inner(0x09a6e148), resume(0x09a6e1a4), inner(0x09a6e1a8), resume(0x09a6e1c0),
            inner(0x09a6e2d8), inner(0x09a6e348), inner(0x09a6eb7c), inner(0x09a6eb80));
KIT_BODY(lobby_scene_idle) {
  KIT_BEGIN(lobby_scene_idle);
  KIT_FRAME_OPEN(LOBBY_SCENE_IDLE_FRAME);
  reg(R_S3) = reg(R_A0);
  if (network_play()) {
    scene::adhoc_notice_relay();
    KIT_IMPORT_NOADDR(1, sceWlanGetSwitchState);
    psp_store_u8(reg(R_S3) + SCENE_REQUEST_CONTROLLER_WLAN_SWITCH, reg(R_V0) == 1 ? 1 : 0);
    if (reg(R_V0) != 1 || psp_load_u8(netlink() + NET_SESSION_ERROR) != 0 ||
        (psp_load_u32(netlink() + NET_SESSION_EVENTS) & NET_EVENT_FLAGGED) != 0) {
      // The flagged event is shown once, before the radio or the lost link.
      if ((psp_load_u32(netlink() + NET_SESSION_EVENTS) & NET_EVENT_FLAGGED) != 0) {
        psp_store_u32(netlink() + NET_SESSION_EVENTS, psp_load_u32(netlink() + NET_SESSION_EVENTS) & ~NET_EVENT_FLAGGED);
        reg(R_A1) = psp_load_u16(MESSAGE_REFUSED);
      } else if (psp_load_u8(reg(R_S3) + SCENE_REQUEST_CONTROLLER_WLAN_SWITCH) == 0) {
        reg(R_A1) = psp_load_u16(MESSAGE_SWITCH_OFF);
      } else {
        reg(R_A1) = psp_load_u16(MESSAGE_CONNECTION);
      }
      reg(R_A0) = context();
      KIT_CALL_NOADDR(2, lobby_msg_text);
      reg(R_A2) = reg(R_V0);
      reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
      reg(R_A1) = PANEL_STYLE;
      reg(R_A3) = PANEL_VALUE;
      KIT_CALL_NOADDR(3, game_sub::text_panel_init);
      reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(4, game_sub::record_byte5_set);
      reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
      KIT_CALL_NOADDR(5, game_sub::text_panel_draw);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      KIT_CALL_NOADDR(6, eboot::start_menu_close);
      IDLE_HANDOVER(7, LINK_FAILED_PHASE)
      goto leave;
    }
  }
  count_down(LOBBY_CONTEXT_MSG_COOLDOWN);
  count_down(LOBBY_CONTEXT_END_DELAY);
  if (!network_play()) goto requests_served;
  reg(R_A0) = netlink();
  reg(R_A1) = kit::add(reg(R_S3), SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES);
  KIT_CALL_NOADDR(8, eboot::lobby_peer_slots_sync);
  reg(R_S0) = reg(R_V0) & 0xFF;
  reg(R_S2) = 1;
  reg(R_S1) = kit::add(reg(R_S3), 8);

slot_step:
  KIT_LABEL(0x09a6e010);  // member_slot_step: slot s2
  if (slot_empty()) {
    reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(9, char_queue_remove_player);
    reg(R_S2) = kit::add(reg(R_S2), 1);
    goto next_slot;
  }
  reg(R_T0) = 1;
  if ((reg(R_S0) & kit::sll(reg(R_T0), reg(R_S2))) == 0) goto peer_absent;
  reg(R_A2) = kit::sext8(psp_load_u8(netlink() + NET_SESSION_MEMBER_COUNT));
  if (kit::as_signed(reg(R_A2)) <= 0) goto peer_unknown;
  reg(R_A3) = netlink();
  reg(R_T3) = 0;
  reg(R_T1) = reg(R_A3);
  reg(R_V1) = 0xFFFFFFFF;

search_member:
  KIT_LABEL(0x09a6e08c);  // member_search_next: member t3
  reg(R_T2) = 0;
  reg(R_A1) = kit::add(reg(R_T1), NET_SESSION_MEMBERS);

compare_byte:
  KIT_LABEL(0x09a6e098);  // member_address_compare: byte t2 of member t3 against the slot's
  if (psp_load_u8(kit::add(reg(R_A1), reg(R_T2))) ==
      psp_load_u8(kit::add(reg(R_S1), kit::add(SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES, reg(R_T2))))) {
    reg(R_T2) = kit::add(reg(R_T2), 1);
    if (reg(R_T2) < ADDRESS_BYTES) goto compare_byte;
    reg(R_V0) = kit::add(kit::add(reg(R_A3), kit::mul(reg(R_T3), SESSION_MEMBER_SIZE)), NET_SESSION_MEMBERS);
    goto peer_post;
  }
  reg(R_T3) = kit::add(reg(R_T3), 1);
  reg(R_T1) = kit::add(reg(R_T1), SESSION_MEMBER_SIZE);
  if (kit::slt(reg(R_T3), reg(R_A2)) != 0) goto search_member;

peer_unknown:
  KIT_LABEL(0x09a6e118);  // no member has the slot's address
  reg(R_V0) = 0;
peer_post:
  KIT_LABEL(0x09a6e11c);  // the slot's peer joins the lobby's characters, v0 its member record
  reg(R_A2) = reg(R_V0) == 0 ? 0 : kit::add(reg(R_V0), SESSION_MEMBER_DATA);
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(10, char_queue_add_player);
  goto slot_done;

peer_absent:
  KIT_LABEL(0x09a6e148);  // a peer filled before this frame: its keep-alive
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(11, eboot::player_table_get);
  if (reg(R_V0) != 0 && (psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_OBJECT_FLAGS) & PLAYER_CHARACTER_OBJECT_HIDDEN_4) != 0) {
    psp_store_u32(reg(R_V0) + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN, kit::sub(psp_load_u32(reg(R_V0) + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN), 1));
    if (kit::as_signed(psp_load_u32(reg(R_V0) + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN)) <= 0) {
      psp_store_u32(reg(R_V0) + LOBBY_PLAYER_CHARACTER_KEEPALIVE_COUNTDOWN, KEEPALIVE_FRAMES);
      reg(R_A0) = netlink();
      reg(R_A1) = kit::add(reg(R_S1), SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES);
      reg(R_A2) = MESSAGE_KEEPALIVE;
      reg(R_A3) = 0;
      KIT_CALL(0x09a6e19c, eboot::peer_message_send);  // resumes at 0x09a6e1a4
    }
  }
slot_done:
  reg(R_S2) = kit::add(reg(R_S2), 1);
next_slot:
  KIT_LABEL(0x09a6e1a8);  // the next slot, then the member records' upkeep
  reg(R_S1) = kit::add(reg(R_S1), 8);
  if (kit::slt(reg(R_S2), PEER_SLOTS) != 0) goto slot_step;
  reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
  KIT_CALL(0x09a6e1b8, eboot::peer_slots_expire);  // resumes at 0x09a6e1c0

requests_served:
  // lobby_scene_idle_requests (0x09a6e1c0, placed by the call above): the delayed character
  // sound plays on the frame its countdown reaches 0.
  if (psp_load_u8(context() + LOBBY_CONTEXT_BYTE_29) != 0) {
    psp_store_u8(context() + LOBBY_CONTEXT_BYTE_29, kit::sub(psp_load_u8(context() + LOBBY_CONTEXT_BYTE_29), 1));
    if (psp_load_u8(context() + LOBBY_CONTEXT_BYTE_29) == 0 && psp_load_u32(context() + LOBBY_CONTEXT_WORD_12) != 0) {
      reg(R_A0) = psp_load_u32(context() + LOBBY_CONTEXT_WORD_12);
      reg(R_A1) = kit::sext8(psp_load_u8(context() + LOBBY_CONTEXT_BYTE_30));
      reg(R_A2) = kit::add(reg(R_A0), LOBBY_CHARACTER_POSITION);
      KIT_CALL_NOADDR(12, lobby_obj_sound_by_talk_id);
    }
  }
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(13, pending_flag_messages_post);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(14, area13_frame_update);
  reg(R_A0) = reg(R_S3);
  KIT_CALL_NOADDR(15, lobby_scene_frame);

  // The request service: the first bit set in the order below is taken, the rest are dropped.
  if ((requests() & 0x1) != 0) {
    if ((requests() & 0x2) != 0) {
      if (network_play()) {
        reg(R_A1) = psp_load_u8(reg(R_S3) + SCENE_REQUEST_CONTROLLER_MAIN_SELECT) == 0 ? MAIN_NET_FIRST : MAIN_NET_SECOND;
      } else {
        KIT_IMPORT_NOADDR(16, sceWlanGetSwitchState);
        reg(R_A1) = reg(R_V0) == 1 ? MAIN_RADIO_ON : MAIN_RADIO_OFF;
      }
    } else {
      reg(R_A1) = network_play() ? MAIN_PLAIN_NET : MAIN_PLAIN;
    }
    KIT_LABEL(0x09a6e2d8);  // the main request's hand-over, a1 the constant: the step after the copy
    SCENE_INSTALL(17, R_S3, reg(R_A1), HANDLER_COPY)
    psp_store_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_STEP, 0);
    goto served;
  }
  if ((requests() & 0x4) != 0) {
    KIT_LABEL(0x09a6e348);  // request 0x4: the own player's file dropped
    IDLE_HANDOVER(18, REQUEST4_HANDLER)
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(19, eboot::player_table_get);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(MEMORY_OBJECT_PTR);
    KIT_CALL_NOADDR(20, eboot::scene_object_word428_clear);
    reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);
    reg(R_A1) = OWN_PLAYER_RECORD;
    KIT_CALL_NOADDR(21, eboot::resource_record_release);
    goto served;
  }
  if ((requests() & 0x8) != 0) {
    // The camera's fixed view is set even when the request's constant is null.
    for (u32 w = 0; w < 4; ++w) {
      psp_store_u32(kit::add(reg(R_SP), EYE_COPY + 4 * w), psp_load_u32(REQUEST8_EYE + 4 * w));
      psp_store_u32(kit::add(reg(R_SP), TARGET_COPY + 4 * w), psp_load_u32(REQUEST8_TARGET + 4 * w));
    }
    psp_store_u32(kit::add(reg(R_SP), FOV_COPY), REQUEST8_FOV);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = kit::add(reg(R_SP), EYE_COPY);
    reg(R_A2) = kit::add(reg(R_SP), TARGET_COPY);
    reg(R_A3) = kit::add(reg(R_SP), FOV_COPY);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(22, eboot::camera_focus_set_points);
    IDLE_HANDOVER(23, REQUEST8_HANDLER)
    goto served;
  }
  if ((requests() & 0x10) != 0) {
    IDLE_HANDOVER(24, REQUEST10_HANDLER)
    goto served;
  }
  if ((requests() & 0x8000) != 0) {
    IDLE_HANDOVER(25, REQUEST8000_HANDLER)
    goto served;
  }
  if ((requests() & 0x30000) != 0) {
    psp_store_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_STEP, 0);
    psp_store_u8(reg(R_S3) + SCENE_REQUEST_CONTROLLER_SKIP, 0);
    psp_store_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ROSTER_MODE,
                  (requests() & 0x10000) != 0 ? LAYOUT_FIRST : LAYOUT_SECOND);
    IDLE_HANDOVER(26, LAYOUT_HANDLER)
    goto served;
  }
  for (reg(R_A1) = SINGLE_FIRST_BIT, reg(R_A2) = SINGLE_HANDLERS; reg(R_A1) <= SINGLE_LAST_BIT;
       reg(R_A1) = kit::sll(reg(R_A1), 1), reg(R_A2) = kit::add(reg(R_A2), 16)) {
    if ((requests() & reg(R_A1)) != 0) {
      IDLE_HANDOVER(27, reg(R_A2))
      goto served;
    }
  }
served:
  psp_store_u32(reg(R_S3) + SCENE_REQUEST_CONTROLLER_REQUESTS, 0);
leave:
  KIT_LABEL(0x09a6eb7c);  // lobby_scene_idle_exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6eb80);  // lobby_scene_idle_exit_b
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
