// The host join screen's keyboard and join steps: the text a host may ask for, typed on the
// on-screen keyboard, and the join request to the chosen host with the session's answer, an error
// panel by its status code on failure. Both run on the record's sub-step and answer 2 while they
// run. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/osk_system.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/host_entry.h"
#include "game_records/lobby_task/host_join_screen.h"
#include "game_records/eboot/net_session.h"

namespace game::lobby_task {
namespace {

constexpr u32 DONE = 0, FAILED = 1, RUNNING = 2, CANCELLED = 3;
constexpr u32 OSK_INPUT_MODE = 2, OSK_LENGTH = 9, OSK_LINES = 1;
constexpr u32 PANEL_KIND = 2, PANEL_SIZE = 18;
// The join errors' message ids (u16, lobby data), by the session's status code.

u32 sub_step(u32 screen) { return kit::sext8(psp_load_u8(screen + HOST_JOIN_SCREEN_SUB_STEP)); }

}  // namespace

// The error panel with the message whose id lies at ID_AT, the error flag FLAG, the sub-step back to
// 0 and v0 = 1 (calls N1, N2).
#define JOIN_ERROR_PANEL(N, ID_AT, FLAG)                              \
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
    psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_ERROR_FLAG, (FLAG));    \
    reg(R_V0) = FAILED;                                               \
  } while (0)

// 0x09a8fa90 osk_entry_step: a0 = HostJoinScreen, a1 = output buffer. Sub-step 0 opens the
// keyboard (mode 2, 9 characters, 1 line; 2); 1 waits for it to close (2); 2 reads its result: 3
// cancelled, else 0, the sub-step back to 0. Other sub-steps: 2. 16-byte frame (its layout is
// ours): s0 +8 the screen, ra +12.
constexpr kit::frame_layout OSK_ENTRY_STEP_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(osk_entry_step);
KIT_BODY(osk_entry_step) {
  KIT_BEGIN(osk_entry_step);
  KIT_FRAME_OPEN(OSK_ENTRY_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = RUNNING;
  if (sub_step(reg(R_S0)) == 0) {
    reg(R_T0) = reg(R_A1);
    reg(R_A0) = psp_load_u32(OSK_SYSTEM_PTR);
    reg(R_A1) = OSK_INPUT_MODE;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    reg(R_T1) = OSK_LENGTH;
    reg(R_T2) = OSK_LINES;
    KIT_CALL_NOADDR(1, eboot::osk_open);
    psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, kit::add(psp_load_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP), 1));
    reg(R_V0) = RUNNING;
  } else if (sub_step(reg(R_S0)) == 1) {
    if (psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) == 0) psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, 2);
  } else if (sub_step(reg(R_S0)) == 2) {
    psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, 0);
    reg(R_V0) = psp_load_u32(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_FIELD_RESULT) == OSK_SYSTEM_RESULT_CANCELLED ? CANCELLED : DONE;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8fb48 join_request_step: a0 = HostJoinScreen. Sub-step 0: the join request to the chosen
// host (with the typed text when it asks for one); not in the slots or not started: its error (1).
// Sub-step 1: once the session is idle, 0 on success, else the error of its status code (1; the
// flag +9 1 for the four known codes, 0 for another). Other sub-steps: 2. 16-byte frame (its
// layout is ours): s0 +8 the screen, ra +12.
constexpr kit::frame_layout JOIN_REQUEST_STEP_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(join_request_step);
KIT_BODY(join_request_step) {
  KIT_BEGIN(join_request_step);
  KIT_FRAME_OPEN(JOIN_REQUEST_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = RUNNING;
  if (sub_step(reg(R_S0)) == 0) {
    KIT_CALL_NOADDR(1, host_slot_find);
    if (reg(R_V0) != 0) {
      reg(R_A2) = psp_load_u8(reg(R_V0) + HOST_ENTRY_TEXT_REQUIRED) != 0 ? reg(R_S0) + HOST_JOIN_SCREEN_TYPED_TEXT : 0;
      reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
      reg(R_A1) = psp_load_u32(reg(R_S0) + HOST_JOIN_SCREEN_CHOSEN_ADDRESS);
      KIT_CALL_NOADDR(2, eboot::net_host_join_with_text);
      reg(R_V0) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
    }
    if (reg(R_V0) == 1) {
      psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, kit::add(psp_load_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP), 1));
      reg(R_V0) = RUNNING;
    } else {
      JOIN_ERROR_PANEL(3, MSG_NOT_STARTED, 1);
    }
  } else if (sub_step(reg(R_S0)) == 1) {
    const u32 session = psp_load_u32(LOBBY_SESSION_PTR);
    if (psp_load_u32(session + NET_SESSION_REQUESTS) != 0) {
      reg(R_V0) = RUNNING;
    } else if (psp_load_u8(session + NET_SESSION_RESULT) != 0) {  // the join succeeded
      psp_store_u8(reg(R_S0) + HOST_JOIN_SCREEN_SUB_STEP, 0);
      reg(R_V0) = DONE;
    } else {
      const u32 status = psp_load_u32(session + NET_SESSION_RESULT_CODE);
      if (status == 0x8001) {
        JOIN_ERROR_PANEL(4, JOIN_REFUSED_MESSAGE, 1);
      } else if (status == 0x8011) {
        JOIN_ERROR_PANEL(5, MSG_8011, 1);
      } else if (status == 0x8012) {
        JOIN_ERROR_PANEL(6, MSG_8012, 1);
      } else if (status == 0x8014) {
        JOIN_ERROR_PANEL(7, MSG_NOT_STARTED, 1);
      } else {
        JOIN_ERROR_PANEL(8, JOIN_REFUSED_MESSAGE, 0);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
