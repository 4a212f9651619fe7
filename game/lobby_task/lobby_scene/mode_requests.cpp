// The lobby scene's mode requests: each writes the scene mode (and, for most, the busy byte) of the
// LobbyContext and raises one request bit of the scene controller, whose handlers take it up.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 NO_ARGUMENT = 0xFFFFFFFF;
constexpr u32 NETWORK_PLAY = 0x1;  // of WORK_AREA_FLAGS
constexpr u32 MODE41_ARGUMENT = 4;
constexpr u32 MODE62_SOUND_BANK = 3;
constexpr u32 MODE62_SOUND = 31;

// The busy byte and the mode word, in the order the requests write them.
void enter_busy(u32 mode) {
  psp_store_u8(reg(R_A0) + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE, mode);
}

void enter_with_no_argument(u32 mode) {
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE_ARGUMENT, NO_ARGUMENT);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE, mode);
}

void controller_in_a0() { reg(R_A0) = psp_load_u32(NETLINK_PEER_TABLE_PTR); }

}  // namespace

// A request that sets the busy byte and the mode, then continues into the controller's bit setter.
#define BUSY_MODE_REQUEST(F, MODE, SETTER) \
  KIT_BODY(F) {                           \
    KIT_ENTER(F);                         \
    enter_busy(MODE);                     \
    controller_in_a0();                   \
    KIT_TAIL(SETTER);                     \
  }

// 0x09a7b7f0 ctl_request_mode16: a1 the mode argument, a2 the flag handed to ctl_request_main.
KIT_BODY(ctl_request_mode16) {
  KIT_ENTER(ctl_request_mode16);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE_ARGUMENT, reg(R_A1));
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE, 16);
  reg(R_A1) = reg(R_A2);
  controller_in_a0();
  KIT_TAIL(ctl_request_main);
}

// 0x09a7b810 ctl_request_mode29: a1 the argument byte the controller takes from the GameState.
KIT_BODY(ctl_request_mode29) {
  KIT_ENTER(ctl_request_mode29);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE_ARGUMENT, NO_ARGUMENT);
  const u32 state = psp_load_u32(GAME_STATE_PTR);
  psp_store_u8(state + GAME_STATE_PENDING_EVENT, reg(R_A1) & 0xFF);
  const u32 net = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & NETWORK_PLAY;
  psp_store_u8(state + GAME_STATE_CONTROLLER_MODE_NET, net != 0 ? 1 : 0);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE, 29);
  controller_in_a0();
  KIT_TAIL(ctl_request_4);
}

// 0x09a7b870 ctl_request_mode31
KIT_BODY(ctl_request_mode31) {
  KIT_ENTER(ctl_request_mode31);
  enter_with_no_argument(31);
  controller_in_a0();
  KIT_TAIL(ctl_request_4);
}

// 0x09a7b890 ctl_request_mode41
KIT_BODY(ctl_request_mode41) {
  KIT_ENTER(ctl_request_mode41);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE_ARGUMENT, NO_ARGUMENT);
  const u32 state = psp_load_u32(GAME_STATE_PTR);
  psp_store_u8(state + GAME_STATE_PENDING_EVENT, MODE41_ARGUMENT);
  psp_store_u8(state + GAME_STATE_CONTROLLER_MODE_NET, 0);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE, 41);
  controller_in_a0();
  KIT_TAIL(ctl_request_4);
}

// 0x09a7b8d8 lobby_enter_mode1: continues into the reset of the mode-1 record.
KIT_BODY(lobby_enter_mode1) {
  KIT_ENTER(lobby_enter_mode1);
  enter_busy(1);
  reg(R_A0) = kit::add(reg(R_A0), LOBBY_CONTEXT_MODE1_SCREEN);
  KIT_TAIL(host_join_screen_init);
}

// 0x09a7b8f0 ctl_request_mode39
BUSY_MODE_REQUEST(ctl_request_mode39, 39, ctl_request_8)

// 0x09a7b910 ctl_request_mode47_plus: a1 the offset above mode 47; the busy byte stays.
KIT_BODY(ctl_request_mode47_plus) {
  KIT_ENTER(ctl_request_mode47_plus);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE, kit::add(reg(R_A1), 47));
  controller_in_a0();
  KIT_TAIL(ctl_request_20);
}

// 0x09a7b928 ctl_request_mode51
BUSY_MODE_REQUEST(ctl_request_mode51, 51, ctl_request_40)
// 0x09a7b948 ctl_request_mode52
BUSY_MODE_REQUEST(ctl_request_mode52, 52, ctl_request_80)
// 0x09a7b968 ctl_request_mode53
BUSY_MODE_REQUEST(ctl_request_mode53, 53, ctl_request_100)
// 0x09a7b988 ctl_request_mode59
BUSY_MODE_REQUEST(ctl_request_mode59, 59, ctl_request_1000)
// 0x09a7b9a8 ctl_request_mode60
BUSY_MODE_REQUEST(ctl_request_mode60, 60, ctl_request_2000)
// 0x09a7b9c8 ctl_request_mode61
BUSY_MODE_REQUEST(ctl_request_mode61, 61, ctl_request_4000)

// 0x09a7b9e8 lobby_enter_mode62: a1 the argument mode 62 hands to ctl_request_mode29 once the cue
// has played. 32-byte frame, ra at +28; the sound request's stack argument at sp+0.
constexpr kit::frame_layout LOBBY_ENTER_MODE62_FRAME{32, {{R_RA, 28}}};
KIT_BODY(lobby_enter_mode62) {
  KIT_BEGIN(lobby_enter_mode62);
  KIT_FRAME_OPEN(LOBBY_ENTER_MODE62_FRAME);
  enter_busy(62);
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE62_ARG, reg(R_A1));
  psp_store_u32(reg(R_A0) + LOBBY_CONTEXT_MODE62_DELAY, 1);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = MODE62_SOUND_BANK;
  reg(R_A2) = MODE62_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP), 0);
  KIT_CALL_NOADDR(1, eboot::sound_effect_request);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
