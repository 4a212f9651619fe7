// The network sync phase of the lobby scene: in ad hoc play, when the current place entry asks
// for it, the local member's data goes to the lobby network layer and the phase waits for the
// exchange; in every case it ends in its finish block (a kind-2 message with a fresh random
// number in network play) and switches to the next phase. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/sound_driver/lobby_session.h"
#include "game/kit/split_frame_close.h"
#include "game/lobby_task/scene_controller/adhoc_relay.h"
#include "game/lobby_task/scene_controller/scene_handover.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/lobby_table20_entry.h"
#include "game_records/eboot/scene_request_controller.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/net_session.h"

namespace game::lobby_task {
namespace {

constexpr u32 STEP_COUNT = 6;
constexpr u32 STEP_FINISH = 0xFFFFFFFF;
constexpr u32 NO_ENTRY = 0xFFFFFFFF;
constexpr u32 TRANSFER_BUSY = 0x08;   // in NET_SESSION_REQUESTS
constexpr u32 REQUEST_BUSY = 0x20;
constexpr u32 MEMBER_DATA_SIZE = 124;
constexpr u32 MESSAGE_RANDOM = 2;
constexpr u32 RANDOM_STREAM = 1;

// The 48-byte frame: the message at +16, the phase constant's copy at +24, s0 (the controller)
// at +40, ra at +44.
constexpr u32 MESSAGE = 16;
constexpr u32 PHASE_COPY = 24;

u32 netlink() { return psp_load_u32(LOBBY_SESSION_PTR); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
void set_step(u32 step) { psp_store_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP, step); }

}  // namespace

// 0x09a6d540 scene_phase_net_sync: a0 the controller. Steps 0..5 through the step table; 6 and
// above (and -1) the finish block.
constexpr kit::frame_layout SCENE_PHASE_NET_SYNC_FRAME{48, {{R_RA, 44}, {R_S0, 40}}};
KIT_ENTRIES(scene_phase_net_sync, inner(0x09a6d5c4), inner(0x09a6d62c), inner(0x09a6d660), inner(0x09a6d6ac),
            inner(0x09a6d6d0), inner(0x09a6d6e8), inner(0x09a6d70c), inner(0x09a6d7d0), inner(0x09a6d7d4));
KIT_BODY(scene_phase_net_sync) {
  KIT_BEGIN(scene_phase_net_sync);
  KIT_FRAME_OPEN(SCENE_PHASE_NET_SYNC_FRAME);
  reg(R_S0) = reg(R_A0);
  scene::adhoc_notice_relay();
  reg(R_V0) = psp_load_u32(reg(R_S0) + SCENE_REQUEST_CONTROLLER_STEP);
  if (reg(R_V0) >= STEP_COUNT) goto finish;
  KIT_JUMP(psp_load_u32(NET_SYNC_STEPS + 4 * reg(R_V0)));

  KIT_LABEL(0x09a6d5c4);  // step 0: the place entry decides
  psp_store_u8(game_state() + GAME_STATE_PLAYER_INDEX, 0);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  KIT_CALL_NOADDR(1, lobby_control_halfword40_clear);
  reg(R_A1) = psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE_ARGUMENT);
  if (reg(R_A1) == NO_ENTRY) {
    set_step(STEP_FINISH);
    goto leave;
  }
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  KIT_CALL_NOADDR(2, lobby_table20_entry);
  set_step((psp_load_u8(reg(R_V0) + LOBBY_TABLE20_ENTRY_FLAGS) & LOBBY_TABLE20_ENTRY_FLAG_EXCHANGES) != 0 ? 1 : STEP_FINISH);
  goto leave;

  KIT_LABEL(0x09a6d62c);  // step 1: only in network play
  if (!network_play()) {
    set_step(STEP_FINISH);
    goto leave;
  }
  set_step(2);
  KIT_LABEL(0x09a6d660);  // step 2: the local member's data to the network layer
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(3, eboot::actor_record_to_packet);
  reg(R_A0) = netlink();
  reg(R_A1) = game_state() + GAME_STATE_CHARACTER;
  reg(R_A2) = game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_LOOKS;
  reg(R_A3) = MEMBER_DATA_SIZE;
  KIT_CALL_NOADDR(4, eboot::netlink_member_setup);
  reg(R_A0) = netlink();
  reg(R_A1) = kit::add(reg(R_S0), SCENE_REQUEST_CONTROLLER_PEER_ADDRESSES);
  KIT_CALL_NOADDR(5, eboot::net_lobby_state_copy);
  set_step(3);
  goto leave;

  KIT_LABEL(0x09a6d6ac);  // step 3: the member transfer
  if ((psp_load_u32(netlink() + NET_SESSION_REQUESTS) & TRANSFER_BUSY) != 0) goto leave;
  set_step(4);
  KIT_LABEL(0x09a6d6d0);  // step 4: the asynchronous request
  reg(R_A0) = netlink();
  KIT_CALL_NOADDR(6, eboot::netlink_async_start);
  set_step(5);
  KIT_LABEL(0x09a6d6e8);  // step 5: its completion
  if ((psp_load_u32(netlink() + NET_SESSION_REQUESTS) & REQUEST_BUSY) != 0) goto leave;
  set_step(STEP_FINISH);
finish:
  KIT_LABEL(0x09a6d70c);  // scene_phase_net_sync_finish
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(7, eboot::game_state_halfwords_423794_set);
  reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
  KIT_CALL_NOADDR(8, eboot::text_store_clear);
  psp_store_u32(psp_load_u32(LOBBY_LIST_WINDOW_PTR) + LOBBY_LIST_WINDOW_PACK_LOAD_STATE, 0);
  if (network_play()) {
    psp_store_u32(reg(R_SP) + MESSAGE, 0);
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = RANDOM_STREAM;
    KIT_CALL_NOADDR(9, eboot::random16);
    psp_store_u32(reg(R_SP) + MESSAGE + 4, reg(R_V0) & 0xFFFF);
    reg(R_A0) = netlink();
    reg(R_A1) = 0;
    reg(R_A2) = MESSAGE_RANDOM;
    reg(R_A3) = kit::add(reg(R_SP), MESSAGE);
    KIT_CALL_NOADDR(10, eboot::netlink_message_send);
  }
  SCENE_HANDOVER(11, R_S0, 0, NET_SYNC_NEXT_PHASE, PHASE_COPY)
leave:
  KIT_LABEL(0x09a6d7d0);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6d7d4);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
