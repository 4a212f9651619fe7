// The host join screen's service steps: the pick of a host from the four slots, the input of the
// picked host's details sheet (which also watches the host and rebuilds its member text), and the
// wait for a join or for the entry data request with its error panel. Each answers 0 done, 1
// failed, 2 go on or 3 backed out. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/sound_driver/lobby_session.h"
#include "game/lobby_task/menu_screens/host_member_text.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/host_entry.h"
#include "game_records/lobby_task/host_join_screen.h"
#include "game_records/eboot/peer_exchange.h"
#include "game_records/eboot/net_session.h"

namespace game::lobby_task {
namespace {

constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, SQUARE = 0x8000;
constexpr u32 DONE = 0, FAILED = 1, GO_ON = 2, BACKED_OUT = 3;
constexpr u32 SOUND_ACCEPT = 0, SOUND_BACK = 3, SOUND_PAGE = 6, SOUND_REFUSE = 7;
constexpr u32 SLOT_COUNT = 4;
constexpr u32 PAGE_COUNT = 3;
constexpr u32 HOST_GONE = 1, HOST_FULL = 2;
constexpr u32 MSG_HOST_GONE = 7, MSG_HOST_FULL = 8;
constexpr u32 JOIN_WAIT = 1, JOIN_START = 0, REQUEST_WAIT = 11, REQUEST_START = 10;
constexpr u32 REQUEST_FINISHED = 0, REQUEST_FAILED = 2, REQUEST_REFUSED = 3;
constexpr u32 PANEL_KIND = 2, PANEL_SIZE = 18;
constexpr u32 NO_ENTRY = 0xFFFF;

u32 sub_step(u32 screen) { return kit::sext8(psp_load_u8(screen + HOST_JOIN_SCREEN_SUB_STEP)); }

}  // namespace

// v0 = the pad of this frame, 16 bits (call N).
#define HOST_SERVICE_PAD(N)                           \
  do {                                                \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);         \
    KIT_CALL_NOADDR(N, eboot::buttons_unless_blocked); \
    reg(R_V0) &= 0xFFFF;                              \
  } while (0)

// 0x09a8f068 host_pick_step: a0 = HostJoinScreen. The slots refreshed; cross on a present slot with
// room takes its entry id into +4 (v0 = 0), on another slot refuses (2); circle backs out (3); else
// the cursor over the four slots (2). 16-byte frame (its layout is ours): s0 +4 the screen, s1 +8
// the pad, ra +12.
constexpr kit::frame_layout HOST_PICK_STEP_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(host_pick_step);
KIT_BODY(host_pick_step) {
  KIT_BEGIN(host_pick_step);
  KIT_FRAME_OPEN(HOST_PICK_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  HOST_SERVICE_PAD(1);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, host_slots_refresh);
  if ((reg(R_S1) & CROSS) != 0) {
    const u32 slot = kit::add(reg(R_S0) + HOST_JOIN_SCREEN_SLOTS,
                              kit::mul(HOST_ENTRY_SIZE, kit::sext8(psp_load_u8(reg(R_S0) + HOST_JOIN_SCREEN_CHOSEN_SLOT))));
    if (psp_load_u8(slot + HOST_ENTRY_PRESENT) == 0 ||
        psp_load_u8(slot + HOST_ENTRY_MEMBERS) >= psp_load_u8(slot + HOST_ENTRY_MEMBER_LIMIT)) {
      KIT_CALL_NOADDR_WITH(3, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_REFUSE);
      reg(R_V0) = GO_ON;
    } else {
      psp_store_u16(reg(R_S0) + HOST_JOIN_SCREEN_ENTRY_ID, psp_load_u32(slot + HOST_ENTRY_HOST_WORD) & 0xFFFF);
      KIT_CALL_NOADDR_WITH(4, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
      reg(R_V0) = DONE;
    }
  } else if ((reg(R_S1) & CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_BACK);
    reg(R_V0) = BACKED_OUT;
  } else {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + HOST_JOIN_SCREEN_CHOSEN_SLOT));
    reg(R_A2) = SLOT_COUNT;
    KIT_CALL_NOADDR(6, cursor_step_wrap);
    psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_CHOSEN_SLOT, reg(R_V0));
    reg(R_V0) = GO_ON;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f4b8 details_input_step: a0 = HostJoinScreen. The chosen host gone or full ends the sheet
// with its lobby message (v0 = 3); cross confirms (0), circle backs out (3); square turns the page
// (0..2); then the member text rebuilt (2). 16-byte frame (its layout is ours): s0 +0 the screen, s1
// +4 the pad (then the slot, then the separator text), s2 +8 the count text, ra +12.
constexpr kit::frame_layout DETAILS_INPUT_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(details_input_step);
KIT_BODY(details_input_step) {
  KIT_BEGIN(details_input_step);
  KIT_FRAME_OPEN(DETAILS_INPUT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  HOST_SERVICE_PAD(1);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, host_slot_status);
  if (reg(R_V0) == HOST_FULL || reg(R_V0) == HOST_GONE) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = reg(R_V0) == HOST_FULL ? MSG_HOST_FULL : MSG_HOST_GONE;
    KIT_CALL_NOADDR(3, lobby_post_msg);
    KIT_CALL_NOADDR_WITH(4, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_BACK);
    reg(R_V0) = BACKED_OUT;
  } else if ((reg(R_S1) & CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_ACCEPT);
    reg(R_V0) = DONE;
  } else if ((reg(R_S1) & CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(6, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_BACK);
    reg(R_V0) = BACKED_OUT;
  } else {
    if ((reg(R_S1) & SQUARE) != 0) {
      const u32 page = kit::add(kit::sext8(psp_load_u8(reg(R_S0) + HOST_JOIN_SCREEN_DETAILS_PAGE)), 1);
      psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_DETAILS_PAGE,
                   kit::as_signed(kit::sext8(page & 0xFF)) >= static_cast<s32>(PAGE_COUNT) ? 0 : page);
      KIT_CALL_NOADDR_WITH(7, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_PAGE);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, host_slot_find);
    reg(R_S1) = reg(R_V0);
    HOST_MEMBER_TEXT(9, R_S1, R_S2, R_S1);
    reg(R_V0) = GO_ON;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The error panel with the message whose id lies at ID_AT, the error flag set, the sub-step back
// to 0 and v0 = 1 (calls N1, N2).
#define JOIN_WAIT_ERROR(N, ID_AT)                                     \
  do {                                                                \
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                       \
    reg(R_A1) = psp_load_u16(ID_AT);                                  \
    KIT_CALL_NOADDR(N##1, lobby_msg_text);                            \
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);                         \
    reg(R_A1) = PANEL_KIND;                                           \
    reg(R_A2) = reg(R_V0);                                            \
    reg(R_A3) = PANEL_SIZE;                                           \
    KIT_CALL_NOADDR(N##2, game_sub::text_panel_init);                 \
    psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, 0);           \
    psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_ERROR_FLAG, 1);         \
    reg(R_V0) = FAILED;                                               \
  } while (0)

// 0x09a8f320 join_wait_step: a0 = HostJoinScreen. Sub-steps 0/1: the join, once the session is
// idle: joined (0) or the join error (1). Sub-steps 10/11: the entry data request by its status:
// finished (the buffer holds the entry +4, 0), failed or refused (no entry, its error, 1), else 2.
// The first call checks at once. 16-byte frame (its layout is ours): s0 +8 the screen, ra +12.
constexpr kit::frame_layout JOIN_WAIT_STEP_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(join_wait_step);
KIT_BODY(join_wait_step) {
  KIT_BEGIN(join_wait_step);
  KIT_FRAME_OPEN(JOIN_WAIT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = GO_ON;
  if (sub_step(reg(R_S0)) == JOIN_START) psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, JOIN_WAIT);
  if (sub_step(reg(R_S0)) == REQUEST_START) psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, REQUEST_WAIT);
  if (sub_step(reg(R_S0)) == JOIN_WAIT) {
    const u32 session = psp_load_u32(LOBBY_SESSION_PTR);
    if (psp_load_u32(session + NET_SESSION_REQUESTS) == 0) {
      if (psp_load_u8(session + NET_SESSION_RESULT) != 0) {  // the join succeeded
        psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, 0);
        reg(R_V0) = DONE;
      } else {
        JOIN_WAIT_ERROR(1, JOIN_ERROR_MESSAGE);
      }
    }
  } else if (sub_step(reg(R_S0)) == REQUEST_WAIT) {
    const u32 status = psp_load_u32(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_TRANSFER + PEER_EXCHANGE_STATUS);
    if (status == REQUEST_REFUSED || status == REQUEST_FAILED) {
      psp_store_u16(reg(R_S0) + HOST_JOIN_SCREEN_DATA_ENTRY, NO_ENTRY);
      if (status == REQUEST_REFUSED) {
        JOIN_WAIT_ERROR(2, JOIN_ERROR_MESSAGE);
      } else {
        JOIN_WAIT_ERROR(3, REQUEST_ERROR_MESSAGE);
      }
    } else if (status == REQUEST_FINISHED) {
      psp_store_u16(reg(R_S0) + HOST_JOIN_SCREEN_DATA_ENTRY, psp_load_u16(reg(R_S0) + HOST_JOIN_SCREEN_ENTRY_ID));
      psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, 0);
      reg(R_V0) = DONE;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
