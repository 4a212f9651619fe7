// The scene handler that takes the player out of a network session: the session's two ending
// operations, its close, the ad hoc link taken down and network mode switched off, then the
// hand-over. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 STEPS = 6;
// The session object's busy bits of its asynchronous operations.
constexpr u32 BUSY_ASYNC10 = 0x10, BUSY_ASYNC4 = 0x4;

u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
bool session_busy(u32 bit) { return (psp_load_u32(session() + NET_SESSION_REQUESTS) & bit) != 0; }
void next_step() {
  psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP,
                kit::add(psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP), 1));
}

}  // namespace

// 0x09a711c8 lobby_scene_net_leave: one step a frame through the step table, steps 1 and 3
// running on into the next step once their wait is over; a step of 6 or more only runs the
// scene frame, as every call does at its end. 32-byte frame: s0 (the controller) +8, ra +12,
// the constant copied to +16. The steps are 0x09a71204 (first ending operation), 0x09a71220
// (its wait), 0x09a71244 (second ending operation), 0x09a71260 (its wait and the close),
// 0x09a71290 (the link's shutdown) and 0x09a712ac (its wait and the hand-over); 0x09a7131c and
// 0x09a71320 are the frame tail with and without a0 = s0.
constexpr kit::frame_layout LOBBY_SCENE_NET_LEAVE_FRAME{32, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lobby_scene_net_leave, inner(0x09a71204), inner(0x09a71220), inner(0x09a71244), inner(0x09a71260),
            inner(0x09a71290), inner(0x09a712ac), inner(0x09a7131c), inner(0x09a71320));
KIT_BODY(lobby_scene_net_leave) {
  KIT_BEGIN(lobby_scene_net_leave);
  KIT_FRAME_OPEN(LOBBY_SCENE_NET_LEAVE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V0) = psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP);
  if (reg(R_V0) >= STEPS) goto tail;
  KIT_JUMP(psp_load_u32(NET_LEAVE_STEP_TABLE + 4 * reg(R_V0)));

  KIT_LABEL(0x09a71204);  // step 0
  reg(R_A0) = session();
  KIT_CALL_NOADDR(1, eboot::net_session_async10);
  next_step();
  goto tail;

  KIT_LABEL(0x09a71220);  // step 1: until the first operation is over, then step 2 at once
  if (session_busy(BUSY_ASYNC10)) goto tail;
  next_step();

  KIT_LABEL(0x09a71244);  // step 2
  reg(R_A0) = session();
  KIT_CALL_NOADDR(2, eboot::net_session_async4);
  next_step();
  goto tail;

  KIT_LABEL(0x09a71260);  // step 3: until the second is over; the close, then step 4 at once
  if (session_busy(BUSY_ASYNC4)) goto tail;
  reg(R_A0) = session();
  KIT_CALL_NOADDR(3, eboot::net_session_close);
  next_step();

  KIT_LABEL(0x09a71290);  // step 4
  reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
  KIT_CALL_NOADDR(4, eboot::adhoc_link_shutdown_start);
  next_step();
  goto tail;

  KIT_LABEL(0x09a712ac);  // step 5: once the link is down, network mode ends and we hand over
  reg(R_A0) = psp_load_u32(ADHOC_LAYER_PTR);
  KIT_CALL_NOADDR(5, eboot::adhoc_link_shutdown_poll);
  if ((reg(R_V0) & 0xFF) == 0) goto tail;
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(6, eboot::work_area_net_bit_clear);
  SCENE_HANDOVER(7, R_S0, 0, LEFT_HANDLER, 16);

tail:
  KIT_LABEL(0x09a7131c);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a71320);
  KIT_CALL_NOADDR(8, lobby_scene_frame_common);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
