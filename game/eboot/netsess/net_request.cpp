// The NetRequest members that follow a shut-down and an access-point start: the shut-down
// start, the polls of both with their outcome entries, the record's handler of control events
// and the per-frame copy of the connection controller's result. Only with the CPU token.
//
// The calling functions keep a 16-byte guest frame: ra at +12, s0 (the record) at +8.
#include "game/kit/prelude.h"

#include "game_records/eboot/net_request.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

// The game's six-word outcome tables, one entry address per status 0-5.
constexpr u32 REQUEST_OUTCOMES = 6;

constexpr u32 EVENT_LINK_UP = 2;
constexpr u32 EVENT_LINK_DOWN = 4;

}  // namespace

// 0x088ade38 net_request_poll_mode2: a0 record -> v0 0 pending, 1 finished. A status past the
// table always finishes and ends the busy state.
KIT_ENTRIES(net_request_poll_mode2, inner(0x088ade64), inner(0x088ade6c), inner(0x088ade70),
            inner(0x088ade74));
KIT_BODY(net_request_poll_mode2) {
  KIT_BEGIN(net_request_poll_mode2);
  reg(R_V1) = psp_load_u32(reg(R_A0) + NET_REQUEST_STATUS);
  if (reg(R_V1) < REQUEST_OUTCOMES) KIT_JUMP(psp_load_u32(MODE2_OUTCOME_TABLE + 4 * reg(R_V1)));
  psp_store_u8(reg(R_A0) + NET_REQUEST_BUSY, 0);
  reg(R_V0) = 1;
  goto done;
  KIT_LABEL(0x088ade64);  // pending
  reg(R_V0) = 0;
  goto done;
  KIT_LABEL(0x088ade6c);  // finished, and the record is free again
  psp_store_u8(reg(R_A0) + NET_REQUEST_BUSY, 0);
  KIT_LABEL(0x088ade70);  // finished
  reg(R_V0) = 1;
  KIT_LABEL(0x088ade74);  // the shared return
done:
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088ade7c net_request_start_shutdown: a0 record (s0). The status is cleared before the
// record turns busy, so a poll before the next update sees a pending shut-down.
KIT_ENTRIES(net_request_start_shutdown);
KIT_BODY(net_request_start_shutdown) {
  KIT_BEGIN(net_request_start_shutdown);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, net_conn_request_shutdown);
  psp_store_u32(reg(R_S0) + NET_REQUEST_STATUS, 0);
  psp_store_u8(reg(R_S0) + NET_REQUEST_BUSY, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088adeac net_request_poll_shutdown: a0 record -> v0 0 pending, 1 finished; as the mode-2
// poll with the shut-down table.
KIT_ENTRIES(net_request_poll_shutdown, inner(0x088aded8), inner(0x088adee0), inner(0x088adee4),
            inner(0x088adee8));
KIT_BODY(net_request_poll_shutdown) {
  KIT_BEGIN(net_request_poll_shutdown);
  reg(R_V1) = psp_load_u32(reg(R_A0) + NET_REQUEST_STATUS);
  if (reg(R_V1) < REQUEST_OUTCOMES) KIT_JUMP(psp_load_u32(SHUTDOWN_OUTCOME_TABLE + 4 * reg(R_V1)));
  psp_store_u8(reg(R_A0) + NET_REQUEST_BUSY, 0);
  reg(R_V0) = 1;
  goto done;
  KIT_LABEL(0x088aded8);  // pending
  reg(R_V0) = 0;
  goto done;
  KIT_LABEL(0x088adee0);  // finished, and the record is free again
  psp_store_u8(reg(R_A0) + NET_REQUEST_BUSY, 0);
  KIT_LABEL(0x088adee4);  // finished
  reg(R_V0) = 1;
  KIT_LABEL(0x088adee8);  // the shared return
done:
  KIT_RETURN();
  KIT_END();
}

// 0x088adef0 net_request_event_handler: a0 event argument, a1 event code, a2 record -> v0 0.
// Every event is recorded; only the link events move the link flag.
KIT_BODY(net_request_event_handler) {
  KIT_ENTER(net_request_event_handler);
  psp_store_u32(reg(R_A2) + NET_REQUEST_EVENT_CODE, reg(R_A1));
  psp_store_u32(reg(R_A2) + NET_REQUEST_EVENT_ARG, reg(R_A0));
  if (reg(R_A1) == EVENT_LINK_UP) {
    psp_store_u8(reg(R_A2) + NET_REQUEST_LINK, 1);
  } else if (reg(R_A1) == EVENT_LINK_DOWN) {
    psp_store_u8(reg(R_A2) + NET_REQUEST_LINK, 0);
  }
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088adf24 net_request_update: a0 record (s0). While busy, the controller runs one step and
// its result becomes the status; an idle record does not step the controller.
KIT_ENTRIES(net_request_update);
KIT_BODY(net_request_update) {
  KIT_BEGIN(net_request_update);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + NET_REQUEST_BUSY) != 0) {
    KIT_CALL_NOADDR(1, net_conn_step);
    psp_store_u32(reg(R_S0) + NET_REQUEST_STATUS, reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
