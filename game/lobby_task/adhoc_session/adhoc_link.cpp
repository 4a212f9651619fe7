// The lobby's ad hoc link session: the firmware stack's start-up and teardown, the worker's state
// getters, the four buffer setters, the adhocctl event handler and the static session's deleting
// destructor. Game thread only, apart from the event handler (any thread the firmware delivers
// adhocctl events on; it writes one byte).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/game_sub/adhoc_session.h"
#include "game_records/game_sub/globals.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// The worker's last state: the run has ended (its blocks freed, the thread joined).
constexpr u32 WORKER_DONE = 4;
constexpr u32 WORKER_SEARCH_SUCCEEDED = 2;
constexpr u32 EVENT_CONNECTED = 7;

constexpr u32 NET_POOL_SIZE = 0x80000, NET_THREAD_PRIORITY = 30, NET_THREAD_STACK = 30;
constexpr u32 ADHOCCTL_STACK = 0x2000, ADHOCCTL_PRIORITY = 0x30;
constexpr u32 SEARCH_MODE = 1, SEARCH_PARAM = 60;
constexpr u32 NO_HANDLER = 0xFFFFFFFFu;

// adhoc_init's 32-byte frame (none is given for it; chosen here): the search name's temporary
// +16..+23, s0 (the session) +24, ra +28.
constexpr u32 INIT_FRAME = 32, INIT_NAME_COPY = 16, INIT_S0 = 24, INIT_RA = 28;

}  // namespace

// 0x09aee6d0 adhoc_init
constexpr kit::frame_layout ADHOC_INIT_FRAME{INIT_FRAME, {{R_RA, INIT_RA}, {R_S0, INIT_S0}}};
KIT_BODY(adhoc_init) {
  KIT_BEGIN(adhoc_init);
  KIT_FRAME_OPEN(ADHOC_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + ADHOC_SESSION_STATE, 0);
  psp_store_u8(reg(R_S0) + ADHOC_SESSION_ROLE, 0);
  psp_store_u8(ADHOC_EVENT_FLAG, 0);
  psp_store_u32(reg(R_S0) + ADHOC_SESSION_HANDLER_ID, NO_HANDLER);

  reg(R_A0) = NET_POOL_SIZE;
  reg(R_A1) = NET_THREAD_PRIORITY;
  reg(R_A2) = 0;
  reg(R_A3) = NET_THREAD_STACK;
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(1, sceNetInit);
  if (kit::as_signed(reg(R_V0)) < 0) goto done;

  KIT_IMPORT_NOADDR(2, sceNetAdhocInit);
  if (kit::as_signed(reg(R_V0)) < 0) {
    kit::save(R_V0, INIT_NAME_COPY);  // the failure outlives the undoing call
    KIT_IMPORT_NOADDR(3, sceNetTerm);
    kit::restore(R_V0, INIT_NAME_COPY);
    goto done;
  }

  reg(R_A0) = ADHOCCTL_STACK;
  reg(R_A1) = ADHOCCTL_PRIORITY;
  reg(R_A2) = ADHOC_PRODUCT_RECORD;
  KIT_IMPORT_NOADDR(4, sceNetAdhocctlInit);
  if (kit::as_signed(reg(R_V0)) < 0) {
    kit::save(R_V0, INIT_NAME_COPY);
    KIT_IMPORT_NOADDR(5, sceNetAdhocTerm);
    KIT_IMPORT_NOADDR(6, sceNetTerm);
    kit::restore(R_V0, INIT_NAME_COPY);
    goto done;
  }

  reg(R_A0) = adhoc_event_handler::address;
  reg(R_A1) = 0;
  KIT_IMPORT_NOADDR(7, sceNetAdhocctlAddHandler);
  if (kit::as_signed(reg(R_V0)) < 0) goto undo;
  psp_store_u32(reg(R_S0) + ADHOC_SESSION_HANDLER_ID, reg(R_V0));

  reg(R_A0) = kit::add(reg(R_SP), INIT_NAME_COPY);
  reg(R_A1) = ADHOC_SEARCH_NAME;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(8, eboot::memcpy);
  psp_store_u32(reg(R_S0) + ADHOC_SESSION_SEARCH_MODE, SEARCH_MODE);
  reg(R_A0) = reg(R_S0) + ADHOC_SESSION_SEARCH_NAME;
  reg(R_A1) = kit::add(reg(R_SP), INIT_NAME_COPY);
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(9, eboot::memcpy);
  psp_store_u32(reg(R_S0) + ADHOC_SESSION_SEARCH_PARAM, SEARCH_PARAM);
  psp_store_u32(reg(R_S0) + ADHOC_SESSION_SEARCH_OUTCOME, 0);

  reg(R_A0) = reg(R_S0) + ADHOC_SESSION_OWN_MAC;
  KIT_IMPORT_NOADDR(10, sceWlanGetEtherAddr);
  if (kit::as_signed(reg(R_V0)) < 0) goto undo;
  reg(R_V0) = 0;
  goto done;

undo:
  kit::save(R_V0, INIT_NAME_COPY);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(11, adhoc_shutdown);
  kit::restore(R_V0, INIT_NAME_COPY);

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aeeac8 adhoc_shutdown
constexpr kit::frame_layout ADHOC_SHUTDOWN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(adhoc_shutdown) {
  KIT_BEGIN(adhoc_shutdown);
  KIT_FRAME_OPEN(ADHOC_SHUTDOWN_FRAME);
  reg(R_S0) = reg(R_A0);
  if (kit::as_signed(psp_load_u32(reg(R_S0) + ADHOC_SESSION_HANDLER_ID)) >= 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + ADHOC_SESSION_HANDLER_ID);
    KIT_IMPORT_NOADDR(1, sceNetAdhocctlDelHandler);
    psp_store_u32(reg(R_S0) + ADHOC_SESSION_HANDLER_ID, NO_HANDLER);
  }
  KIT_IMPORT_NOADDR(2, sceNetAdhocctlTerm);
  KIT_IMPORT_NOADDR(3, sceNetAdhocTerm);
  KIT_IMPORT_NOADDR(4, sceNetTerm);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aeeb20 adhoc_worker_running
KIT_BODY(adhoc_worker_running) {
  KIT_ENTER(adhoc_worker_running);
  reg(R_V0) = psp_load_u8(reg(R_A0) + ADHOC_SESSION_STATE) != WORKER_DONE ? 1 : 0;
  KIT_RETURN();
}

// 0x09aeeb30 adhoc_state_is_2
KIT_BODY(adhoc_state_is_2) {
  KIT_ENTER(adhoc_state_is_2);
  reg(R_V0) = psp_load_u8(reg(R_A0) + ADHOC_SESSION_STATE) == WORKER_SEARCH_SUCCEEDED ? 1 : 0;
  KIT_RETURN();
}

// 0x09aeeb40 adhoc_flag_get
KIT_BODY(adhoc_flag_get) {
  KIT_ENTER(adhoc_flag_get);
  reg(R_V0) = psp_load_u8(ADHOC_EVENT_FLAG);
  KIT_RETURN();
}

// The buffer setters: a1 = the caller's buffer, a2 = its size, stored unchecked.
#define ADHOC_BUFFER_SETTER(F, BUFFER, SIZE)     \
  KIT_BODY(F) {                                  \
    KIT_ENTER(F);                                \
    psp_store_u32(reg(R_A0) + BUFFER, reg(R_A1)); \
    psp_store_u32(reg(R_A0) + SIZE, reg(R_A2));   \
    KIT_RETURN();                                \
  }

// 0x09aeeb50 adhoc_set_buffer1
ADHOC_BUFFER_SETTER(adhoc_set_buffer1, ADHOC_SESSION_BUFFER1, ADHOC_SESSION_SIZE1)
// 0x09aeeb60 adhoc_set_buffer2
ADHOC_BUFFER_SETTER(adhoc_set_buffer2, ADHOC_SESSION_BUFFER2, ADHOC_SESSION_SIZE2)
// 0x09aeeb70 adhoc_set_buffer3
ADHOC_BUFFER_SETTER(adhoc_set_buffer3, ADHOC_SESSION_BUFFER3, ADHOC_SESSION_SIZE3)
// 0x09aeeb80 adhoc_set_buffer4
ADHOC_BUFFER_SETTER(adhoc_set_buffer4, ADHOC_SESSION_BUFFER4, ADHOC_SESSION_SIZE4)

// 0x09aef2d0 adhoc_event_handler
KIT_BODY(adhoc_event_handler) {
  KIT_ENTER(adhoc_event_handler);
  if (reg(R_A0) == EVENT_CONNECTED) psp_store_u8(ADHOC_EVENT_FLAG, 1);
  KIT_RETURN();
}

// 0x09aef468 adhoc_session_delete
constexpr kit::frame_layout FRAME_OF_ADHOC_SESSION_DELETE{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(adhoc_session_delete) {
  KIT_BEGIN(adhoc_session_delete);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME_OF_ADHOC_SESSION_DELETE);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(ADHOC_SESSION_PTR, 0);
  if (kit::as_signed(kit::sext16(reg(R_A1) & 0xFFFF)) > 0) {
    KIT_CALL_NOADDR(1, eboot::operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
